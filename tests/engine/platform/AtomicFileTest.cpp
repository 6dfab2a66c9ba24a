/*
 * Checks that a save file is replaced as a whole or left as it was. Each test writes into its own
 * temporary folder, then reads the file back and lists the folder, so leftover temporary files are
 * noticed as well as wrong content.
 */
#include "engine/platform/AtomicFile.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using engine::AtomicFile;

namespace {

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    engine::test::TempDir dir;
    const auto file = dir.path() / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, "a much longer first version"));
    // Shorter than the first text, so any tail left from the old content would show.
    ASSERT_TRUE(AtomicFile::Write(file, "short"));
    EXPECT_EQ(AtomicFile::Read(file), "short");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"save.json"});
}

// A write that fails half way (here: the file size limit, as a full disk would) must leave the
// previous save whole and no temporary file behind.
TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
    engine::test::TempDir dir;
    const auto file = dir.path() / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, "the old save"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again. The 64 KiB write passes 4096
    // bytes and fails part way.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = AtomicFile::Write(file, std::string(64 * 1024, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(file), "the old save");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, AMissingFolderOrFileIsReportedNotCreated) {
    engine::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(dir.path() / "nowhere" / "save.json", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nowhere"));
    EXPECT_EQ(AtomicFile::Read(dir.path() / "absent.json", &error), std::nullopt);
}

} // namespace
