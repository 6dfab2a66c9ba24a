// The test runner's entry point. Two rules on top of GoogleTest's own:
// - under CI=true a skipped test fails: a machine that cannot run a test must not report it green;
// - a run whose filter selects no test fails, so a mistyped or stale filter cannot pass silently;
// - the games the tests start keep their caches (the baked navmeshes) beside the build, never in
//   the user's own cache folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// CI sets CI=true.
bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// Turns a skip into a failure before the result printer reports the test, so it ends FAILED,
// never SKIPPED.
class SkipFailsUnderCi final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (test.result()->Skipped())
            ADD_FAILURE() << "this test skipped, and under CI=true a skip is a failure: make what it "
                             "needs available on this machine";
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto cache = std::filesystem::path(KESTROVA_BINARY).parent_path() / "test-cache";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Listeners hear the end of a test last-added first, so this one runs before the printer.
    if (UnderCi()) ::testing::UnitTest::GetInstance()->listeners().Append(new SkipFailsUnderCi);
    const int result = RUN_ALL_TESTS();
    if (result == 0 && !GTEST_FLAG_GET(list_tests) &&
        ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter '%s'\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return result;
}
