/*
 * Copies the save files and preferences of a data folder into a replay, and writes them back out
 * from one. Capture filters what it finds through Kept, while RestoreFiles puts the names it reads
 * through SafeName, because those come from the replay and not from a folder listing. Files and
 * preferences are restored by separate calls, and both report the first failure and stop there.
 */
#include "app/SaveSnapshot.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// 8 MiB, or 8388608 bytes; Capture leaves out larger files.
constexpr uintmax_t kLargestSave = 8u << 20;

// What lives in the data folder but is not a save.
bool Kept(const fs::path& relative) {
    // The first component decides for a whole top-level folder, so whatever lies under
    // `bug-reports` is left out.
    const std::string first = relative.begin()->string();
    const std::string name = relative.filename().string();
    if (first.empty() || first[0] == '.') return false;
    if (first == "bug-reports") return false;
    // Matching by prefix also covers the files SQLite puts beside its database, such as those
    // ending in -wal and -shm.
    if (name.rfind("prefs.sqlite3", 0) == 0 || name.rfind("kestrova.log", 0) == 0) return false;
    if (name == "window.json") return false;
    for (const char* ext : {".png", ".replay", ".unreadable", ".lock"})
        if (relative.extension() == ext) return false;
    return !engine::AtomicFile::IsTemporaryName(name);
}

} // namespace

bool SaveSnapshot::SafeName(const std::string& name) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so the
    // split into parts below could miss a `..` written with it.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const fs::path& part : p) {
        const std::string s = part.string();
        // `a/../b` fails on its second part, and `a/` fails because its last part is empty.
        if (s.empty() || s == "." || s == "..") return false;
    }
    return true;
}

void SaveSnapshot::Capture(const fs::path& folder, engine::Replay& into) {
    into.files.clear();
    std::vector<fs::path> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(folder);
        if (it->is_directory(ec)) {
            // Stops the walk from entering a folder that is not kept, so its contents are not
            // tested one by one.
            if (!Kept(relative)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && Kept(relative) && it->file_size(ec) <= kLargestSave)
            found.push_back(relative);
    }
    // Directory order is unspecified; sorting gives the same folder the same order in the replay.
    std::sort(found.begin(), found.end());
    for (const fs::path& relative : found) {
        std::ifstream in(folder / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that could not be opened is skipped. An empty one is kept, because inserting no
        // characters marks `bytes` as failed and not `in`. The generic form uses `/`, so names
        // carry over between platforms.
        if (in) into.files.emplace_back(relative.generic_string(), bytes.str());
    }
    into.prefs = engine::PlayerPrefs::All();
}

bool SaveSnapshot::RestoreFiles(const engine::Replay& from, const fs::path& folder, std::string* error) {
    for (const auto& [name, bytes] : from.files) {
        if (!SafeName(name)) {
            if (error) *error = "the replay names a save file outside the data folder ('" + name + "')";
            return false;
        }
        const fs::path target = folder / fs::path(name);
        std::error_code ec;
        // The error code is not looked at here, since a missing folder makes the open below fail.
        // Files written before a failure stay in place.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            if (error) *error = "cannot write '" + target.string() + "'";
            return false;
        }
    }
    return true;
}

bool SaveSnapshot::RestorePrefs(const engine::Replay& from, std::string* error) {
    using engine::PlayerPrefs;
    // Must live until the function returns, so that the writes below fall inside the batch.
    PlayerPrefs::Batch batch("replay start");
    for (const auto& [key, kind, value] : from.prefs) {
        if (kind == "int") {
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The number has to use up the whole text: "12x" stops at the x and is refused, as is
            // a value too large for an int.
            if (ec != std::errc() || end != value.data() + value.size()) {
                if (error) *error = "the replay's preference '" + key + "' is not a whole number";
                return false;
            }
            PlayerPrefs::SetInt(key, n);
        } else if (kind == "float") {
            float f = 0.0f;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
            if (ec != std::errc() || end != value.data() + value.size()) {
                if (error) *error = "the replay's preference '" + key + "' is not a number";
                return false;
            }
            PlayerPrefs::SetFloat(key, f);
        } else if (kind == "string") {
            PlayerPrefs::SetString(key, value);
        } else {
            if (error) *error = "the replay's preference '" + key + "' has an unknown kind '" + kind + "'";
            return false;
        }
    }
    return true;
}
