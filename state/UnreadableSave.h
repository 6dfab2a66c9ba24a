// UnreadableSave: a save that exists but cannot be read is kept beside it, as "<name>.unreadable",
// before the game replaces it, and a warning names the copy.
#pragma once

#include <filesystem>
#include <string>

class UnreadableSave {
public:
    static constexpr const char* kSuffix = ".unreadable";
    // Moves `file` aside (an older copy of the same name is replaced). `why` is the reason it
    // cannot be read; `owner` prefixes the warning. False when the move failed (also warned).
    static bool Keep(const std::filesystem::path& file, const std::string& why, const char* owner);
};
