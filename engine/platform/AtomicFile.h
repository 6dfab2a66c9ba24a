// AtomicFile: whole-file saves that a crash cannot leave half written. The bytes go to a temporary
// file beside the target, are flushed to disk, and the temporary file is then renamed over the
// target, so a reader only ever finds the old file or the new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces `path` with `bytes`. The folder must exist. On failure the old file is untouched,
    // no temporary file is left behind, and `error` says what went wrong.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);
    // The whole file, or nothing when it cannot be read (`error` says why).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace engine
