// The saves a replay starts from: only save files are kept, and names from a replay file never
// reach outside the scratch folder they are written to.
#include "app/SaveSnapshot.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Checks single names against SafeName first, then a whole replay. A doubled slash passes, while a
// backslash or a lone dot segment is refused even where the path would stay inside.
TEST(SaveSnapshot, NamesThatLeaveTheFolderAreRefused) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"saveload.json", true},
        {"SaveSystemData/slot 1/save.json", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"dir/../../x", false},
        {"/etc/passwd", false},
        {"a//b", true},
        {"a\\b", false},
        {"a/./b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveSnapshot::SafeName(c.name), c.safe) << c.name;

    engine::Replay bad;
    // The good entry comes first, so the refusal has to come from the second one, and the error
    // must quote that name.
    bad.files = {{"ok.json", "1"}, {"../escaped.json", "2"}};
    const fs::path folder = fs::temp_directory_path() / ("kestrova-snapshot-" + std::to_string(::getpid()));
    // Restoring into "inner" means an escape would land in the parent, which this test owns, so it
    // can look for the file there and clean up.
    fs::create_directories(folder / "inner");
    std::string error;
    EXPECT_FALSE(SaveSnapshot::RestoreFiles(bad, folder / "inner", &error));
    EXPECT_NE(error.find("../escaped.json"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder / "escaped.json"));
    fs::remove_all(folder);
}

TEST(SaveSnapshot, KeepsTheSavesAndNothingElse) {
    const fs::path folder = fs::temp_directory_path() / ("kestrova-capture-" + std::to_string(::getpid()));
    // A process id can be reused, so leftovers of an earlier run go first; a stray save would
    // break the count of two.
    fs::remove_all(folder);
    for (const char* name : {"saveload.json", "SaveSystemData/a/b.json", "prefs.sqlite3", "prefs.sqlite3-wal",
                             "kestrova.log", "kestrova.log.1", "window.json", "screenshot-1.png",
                             "bug-reports/bug-1.replay", ".lock", "saveload.json.unreadable"}) {
        // An ofstream does not create folders, so nested names need their parents first.
        fs::create_directories((folder / name).parent_path());
        // Each file holds its own name, so the content check below also proves that the right file
        // was read.
        std::ofstream(folder / name) << name;
    }
    engine::Replay r;
    SaveSnapshot::Capture(folder, r);
    ASSERT_EQ(r.files.size(), 2u);
    // The order is by byte value, where the capital "S" sorts before the small "s".
    EXPECT_EQ(r.files[0].first, "SaveSystemData/a/b.json");
    EXPECT_EQ(r.files[1].first, "saveload.json");
    EXPECT_EQ(r.files[1].second, "saveload.json");
    fs::remove_all(folder);
}

} // namespace
