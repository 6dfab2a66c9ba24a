// AtomicFile: whole-file saves that a crash cannot leave half written. The bytes go to a temporary
// file beside the target, are flushed to disk, and the temporary file is then renamed over the
// target, so a reader only ever finds the old file or the new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
public:
    // Replaces `path` with `bytes`. The folder must exist. On failure the old file is untouched,
    // no temporary file is left behind, and `error` says what went wrong.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);
    // Temporary files are named "<target>.tmp.XXXXXX" (six letters or digits).
    static constexpr const char* kTempMarker = ".tmp.";
    static bool IsTemporaryName(const std::string& name);
    // Removes the temporary files an interrupted Write left in `folder` and below (only names of
    // the form above, only regular files); returns what was removed.
    static std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder);

    // The whole file, or nothing when it cannot be read (`error` says why).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace engine
