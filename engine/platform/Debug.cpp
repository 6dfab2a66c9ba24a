/*
 * Sends each log message through one spdlog logger into a fan-out sink, which passes it to stderr,
 * to an in-memory capture and, while one is open, to a log file. The shared state is built on
 * first use, so logging needs no setup call. Levels are filtered at the console sink and not at
 * the logger, so quieting the console leaves the file and the capture complete. Opening or closing
 * a log file only swaps a sink in the fan-out, under a mutex of its own.
 */
#include "engine/platform/Debug.h"

#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

constexpr size_t kRecentLines = 200;
// Past this count the oldest line is dropped, so a run that never calls Mark() still has bounded
// memory.
constexpr size_t kMarkedLines = 10000;

// Keeps formatted lines in memory: a short tail for dumps and an open-ended run since the mark.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Recent() {
        std::lock_guard lock(mutex_);
        return {recent_.begin(), recent_.end()};
    }
    std::vector<std::string> SinceMark() {
        std::lock_guard lock(mutex_);
        return {sinceMark_.begin(), sinceMark_.end()};
    }
    void Mark() {
        std::lock_guard lock(mutex_);
        sinceMark_.clear();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        recent_.clear();
        sinceMark_.clear();
    }

protected:
    // The base sink calls this with mutex_ already held; locking it here again would deadlock. The
    // line is built from the raw payload, so sink patterns don't affect it: a warning "low disk"
    // is kept as "[warning] low disk".
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const auto level = spdlog::level::to_string_view(msg.level);
        std::string line;
        // The 3 covers "[", "]" and the space: "info" with a 5-byte message takes 4 + 5 + 3 = 12
        // bytes.
        line.reserve(level.size() + msg.payload.size() + 3);
        line.append("[").append(level.data(), level.size()).append("] ");
        line.append(msg.payload.data(), msg.payload.size());
        // This call copies the line and the next one moves it, so their order matters.
        Push(recent_, line, kRecentLines);
        Push(sinceMark_, std::move(line), kMarkedLines);
    }
    void flush_() override {}

private:
    // Drops before appending, so the size never passes `cap`, which must be at least 1: pop_front
    // on an empty deque is undefined.
    static void Push(std::deque<std::string>& lines, std::string line, size_t cap) {
        if (lines.size() == cap) lines.pop_front();
        lines.push_back(std::move(line));
    }

    std::deque<std::string> recent_;
    std::deque<std::string> sinceMark_;
};

struct LogState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::logger> logger;
    std::mutex fileMutex; // guards `file`; the fan-out sink guards its own list
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;

    LogState() {
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
        fanOut->add_sink(console);
        fanOut->add_sink(capture);
        logger = std::make_shared<spdlog::logger>("kestrova", fanOut);
        // The logger's level is tested before any sink sees the message; at spdlog's default of
        // info, debug lines would never reach the file or the capture.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
        // Registering a name twice makes spdlog throw, hence the check.
        if (!spdlog::get("kestrova")) spdlog::register_logger(logger);
    }
};

// Never destroyed, so that code running in static destructors can still log. An open log file
// is a stdio stream, which exit() flushes.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

} // namespace

void Debug::Write(spdlog::level::level_enum level, std::string_view message) {
    State().logger->log(level, spdlog::string_view_t(message.data(), message.size()));
}

void Debug::Log(std::string_view message) {
    Write(spdlog::level::info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(spdlog::level::warn, message);
}
void Debug::LogError(std::string_view message) {
    Write(spdlog::level::err, message);
}

void Debug::LogDebug(std::string_view message) {
    Write(spdlog::level::debug, message);
}

void Debug::SetConsoleLevel(spdlog::level::level_enum level) {
    State().console->set_level(level);
}

bool Debug::OpenLogFile(const std::filesystem::path& path, std::string* error, bool append) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::is_directory(path, ec) ? path / "kestrova.log" : path;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> sink;
    try {
        // Opened before the current file is touched, so a failure leaves the existing log running.
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), /*truncate=*/!append);
    } catch (const spdlog::spdlog_ex& e) {
        if (error) *error = e.what();
        return false;
    }
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");

    LogState& state = State();
    std::lock_guard lock(state.fileMutex);
    // The fan-out finds a sink by its pointer, so the old one must be removed before `file` is
    // overwritten.
    if (state.file) state.fanOut->remove_sink(state.file);
    state.file = std::move(sink);
    state.fanOut->add_sink(state.file);
    return true;
}

bool Debug::KeepPreviousLog(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path log = folder / "kestrova.log";
    if (!std::filesystem::is_regular_file(log, ec)) return true;
    std::filesystem::path previous = log;
    // += extends the file name itself; /= would name an entry beneath it.
    previous += ".1";
    std::filesystem::rename(log, previous, ec);
    return !ec;
}

void Debug::CloseLogFile() {
    LogState& state = State();
    std::lock_guard lock(state.fileMutex);
    if (!state.file) return;
    // Detached first, so no other thread can write to the sink after the flush; the reset then
    // drops the last reference held here and closes the file.
    state.fanOut->remove_sink(state.file);
    state.file->flush();
    state.file.reset();
}

std::vector<std::string> Debug::CapturedLines() {
    return State().capture->Recent();
}
void Debug::Mark() {
    State().capture->Mark();
}
std::vector<std::string> Debug::LinesSinceMark() {
    return State().capture->SinceMark();
}
void Debug::ClearCapture() {
    State().capture->Clear();
}

spdlog::logger& Debug::logger() {
    return *State().logger;
}

} // namespace engine
