#include "engine/platform/SaveStatus.h"

#include "engine/platform/Debug.h"

namespace engine {

namespace {

std::string& Error() {
    static std::string error;
    return error;
}

} // namespace

void SaveStatus::Failed(const std::string& reason) {
    std::string& error = Error();
    if (error.empty()) Debug::LogError("Progress can't be saved: {}", reason);
    error = reason.empty() ? "unknown error" : reason;
}

void SaveStatus::Succeeded() {
    std::string& error = Error();
    if (error.empty()) return;
    error.clear();
    Debug::Log("Progress is being saved again");
}

bool SaveStatus::ok() {
    return Error().empty();
}

const std::string& SaveStatus::lastError() {
    return Error();
}

void SaveStatus::Reset() {
    Error().clear();
}

} // namespace engine
