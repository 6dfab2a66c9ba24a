/*
 * Renames an unreadable save to a sibling with a fixed suffix, warning either way and returning
 * whether the rename worked.
 */
#include "state/UnreadableSave.h"

#include "engine/platform/Debug.h"

using engine::Debug;

bool UnreadableSave::Keep(const std::filesystem::path& file, const std::string& why, const char* owner) {
    std::filesystem::path copy = file;
    // Appends to the whole name, extension included: save.json becomes save.json.unreadable.
    copy += kSuffix;
    std::error_code ec;
    std::filesystem::rename(file, copy, ec);
    if (ec) {
        Debug::LogWarning("{}: '{}' cannot be read ({}) and could not be kept as '{}': {}", owner,
                          file.string(), why, copy.filename().string(), ec.message());
        return false;
    }
    Debug::LogWarning("{}: '{}' cannot be read ({}); kept as '{}'", owner, file.string(), why, copy.string());
    return true;
}
