// The remembered window size: a size file that cannot be used in any way leaves the default size,
// with one warning, and never stops the game.
#include "engine/platform/Debug.h"
#include "engine/render/Window.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(WindowSizeFile, AnUnusableFileKeepsTheDefaultSizeWithOneWarning) {
    Debug::SetConsoleLevel(spdlog::level::off);
    const struct {
        const char* name;
        const char* text; // null: a folder in its place
        bool usable;
    } cases[] = {
        {"a folder", nullptr, false},
        {"garbage", "\x01\xff not json", false},
        {"a size out of range", "{\"width\": 5, \"height\": 600}", false},
        {"a size that is no number", "{\"width\": 900, \"height\": \"tall\"}", false},
        {"a number too large for an int", "{\"width\": 99999999999, \"height\": 600}", false},
        {"a good size", "{\"width\": 900, \"height\": 600, \"fullscreen\": true}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir.path() / "window.json";
        if (c.text)
            std::ofstream(file) << c.text;
        else
            fs::create_directories(file / "inside");
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
        Debug::Mark();
        EXPECT_EQ(Window::LoadSize(file, size, &fullscreen), c.usable);
        int warnings = 0;
        for (const std::string& line : Debug::LinesSinceMark())
            warnings += line.find("window.json") != std::string::npos;
        EXPECT_EQ(warnings, c.usable ? 0 : 1);
        EXPECT_EQ(size, c.usable ? glm::ivec2(900, 600) : glm::ivec2(1280, 720));
        EXPECT_EQ(fullscreen, c.usable);
    }
    // Never saved: the default size, quietly.
    test::TempDir dir;
    glm::ivec2 size{1280, 720};
    Debug::Mark();
    EXPECT_FALSE(Window::LoadSize(dir.path() / "window.json", size));
    EXPECT_TRUE(Debug::LinesSinceMark().empty());
    Debug::SetConsoleLevel(spdlog::level::info);
}

} // namespace
} // namespace engine
