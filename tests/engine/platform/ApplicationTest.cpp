/*
 * Checks where the application keeps its data and which links it agrees to open. The folder tests
 * change environment variables through EnvGuard, which restores them when it leaves scope, and
 * create folders in a temporary directory. The link tests share a fixture that starts headless
 * with an empty list of opened links, because that state and the console level are global and
 * outlive a test. The last test leaves headless mode and puts its own xdg-open first on PATH to
 * see what is really handed over.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Debug.h"
#include "tests/engine/platform/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Sets or unsets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // A null value unsets the variable, which differs from setting it to an empty string. The old
    // value is saved first, since the change overwrites it.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        // Undone newest first, so a variable set twice ends at its first value: with A at the
        // start, then B, then C, the saved entries are A and B, and the undo writes B and then A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        const char* old = std::getenv(name);
        // Copied into a string, because the pointer from getenv may not survive a later setenv.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Application, DataFolderResolution) {
    // The command line wins, even with a relative path. XDG_DATA_HOME counts only when it is
    // absolute; unset, empty and relative values all fall back to .local/share under HOME.
    const struct {
        std::optional<std::string> cli;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/custom/dir", "/xdg", "/home/p", "/custom/dir"},
        {"relative/dir", "/xdg", "/home/p", "relative/dir"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/kestrova"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/kestrova"},
        {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/kestrova"},
        {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/kestrova"},
    };
    for (const auto& c : cases) {
        // Made anew in each pass, so every case starts from the real environment.
        EnvGuard env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(Application::ResolveDataFolder(c.cli), std::filesystem::path(c.expected))
            << "cli=" << c.cli.value_or("-") << " xdg=" << (c.xdg ? c.xdg : "unset");
    }

    // Without HOME the account's home directory stands in.
    EnvGuard env;
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    const std::filesystem::path fallback = Application::ResolveDataFolder(std::nullopt);
    // An empty result is accepted too, for an account with no home directory to be found.
    EXPECT_TRUE(fallback.empty() || (fallback.is_absolute() && fallback.filename() == "kestrova"))
        << fallback;
}

TEST(Application, SetDataFolderCreatesItOrSaysWhyNot) {
    test::TempDir dir;
    std::string error;
    const auto nested = dir.path() / "a" / "b" / "kestrova";
    ASSERT_TRUE(Application::SetDataFolder(nested, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(Application::persistentDataPath(), nested);

    std::ofstream(dir.path() / "file") << "x";
    // A plain file in the folder's place, a path that runs through that file, and an empty path.
    const std::filesystem::path bad[] = {dir.path() / "file", dir.path() / "file" / "sub", ""};
    for (const auto& folder : bad) {
        // Cleared so that each failure must supply its own message.
        error.clear();
        EXPECT_FALSE(Application::SetDataFolder(folder, &error)) << folder;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Application::persistentDataPath(), nested) << "a failed set must keep the old folder";
    }
}

class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleLevel(spdlog::level::off);
        Application::ClearOpenedURLs();
        // Headless, OpenURL records an accepted link without starting a program.
        Application::SetHeadless(true);
    }
    void TearDown() override {
        Application::SetHeadless(false);
        Application::ClearOpenedURLs();
        Debug::SetConsoleLevel(spdlog::level::info);
    }
};

TEST_F(OpenURLTest, AcceptsOnlyWebAndMarketLinksOfPlainAscii) {
    // The scheme is matched without regard to case and must be followed by two slashes and
    // something more. Spaces, control characters, byte 0x7f and bytes above it are refused
    // anywhere, while a semicolon is allowed.
    const struct {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://ok.example/a?b=c", true},
        {"http://ok.example", true},
        {"HTTPS://UPPER.example", true},
        {"market://details?id=x", true},
        {"https://ok.example/a;b", true},
        {"https://x y", false},
        {"https://x\ny", false},
        {"https://x\ty", false},
        {"https://x\x7fy", false},
        {"https://caf\xc3\xa9.example", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://files.example", false},
        {"https://", false},
        {"https:/one-slash.example", false},
        {"", false},
        {"://no-scheme", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so a size of 1 or 0 shows whether this link was recorded.
        Application::ClearOpenedURLs();
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(Application::openedURLs().size(), c.accepted ? 1u : 0u) << c.url;
    }
}

TEST_F(OpenURLTest, MarketLinksAreLoggedAndRefusalsWarn) {
    Debug::Mark();
    EXPECT_TRUE(Application::OpenURL("market://details?id=games.kestrova.hunt"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    const auto lines = Debug::LinesSinceMark();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[info] OpenURL market link: market://details?id=games.kestrova.hunt");
    // rfind with position 0 tests for a prefix; the rest of the warning is left open.
    EXPECT_EQ(lines[1].rfind("[warning] OpenURL refused", 0), 0u) << lines[1];
}

// A stand-in xdg-open on PATH appends its first argument to a file, so the test sees exactly
// what would have been opened, and whether a shell ever saw the URL.
TEST_F(OpenURLTest, DesktopHandsTheUrlToXdgOpenAsOneArgumentAndHeadlessDoesNot) {
    test::TempDir dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto log = dir.path() / "opened.txt";
    {
        // The inner scope closes the stream, so the script is complete on disk before it is made
        // executable and run.
        std::ofstream script(bin / "xdg-open");
        // Prints the argument unchanged and ends it with a newline, which the wait loop below
        // takes as the sign that the write is done.
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    }
    ASSERT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
    EnvGuard env;
    const char* path = std::getenv("PATH");
    const std::string newPath = bin.string() + ":" + (path ? path : "/usr/bin:/bin");
    env.Set("PATH", newPath.c_str());

    const std::string headlessUrl = "https://headless.example/";
    // A shell would split this at the semicolon, expand ${IFS} and run the part in backquotes.
    const std::string desktopUrl =
        "https://ok.example/a;touch${IFS}" + (dir.path() / "pwned").string() + "?q=`id`";
    EXPECT_TRUE(Application::OpenURL(headlessUrl));
    Application::SetHeadless(false);
    EXPECT_TRUE(Application::OpenURL(desktopUrl));
    EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{headlessUrl, desktopUrl}));

    std::string content;
    // The program runs on its own, so its output is polled for about five seconds at most.
    for (int i = 0; i < 500 && content.find('\n') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        content = text.str();
    }
    // Equality with the one line also shows that the headless link never reached the program.
    EXPECT_EQ(content, desktopUrl + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

} // namespace
} // namespace engine
