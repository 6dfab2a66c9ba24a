// The three quality levels and their bounds.
#include "engine/render/QualitySettings.h"

#include "engine/platform/Debug.h"

#include <gtest/gtest.h>

using namespace engine;

// Compares neighbouring quality levels, then sets the shared current level from indexes inside and
// outside the range and counts the logged warnings.
TEST(QualitySettings, LevelsRiseInCostAndOutOfRangeIndexesClampWithAWarning) {
    const auto& levels = QualitySettings::levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(levels[0].shadows);
    EXPECT_TRUE(levels[2].shadows);
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].drawDistance, levels[i - 1].drawDistance);
        EXPECT_GT(levels[i].antiAliasing, levels[i - 1].antiAliasing);
    }
    const int before = QualitySettings::GetQualityLevel();
    // Keeps the expected warnings off the console; they are still read back from the mark set
    // next.
    Debug::SetConsoleLevel(spdlog::level::off);
    Debug::Mark();
    for (auto [asked, got] : {std::pair{-1, 0}, {7, 2}, {1, 1}}) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), got) << asked;
    }
    int warnings = 0;
    for (auto& line : Debug::LinesSinceMark())
        warnings += line.find("[warning] Quality level") == 0;
    EXPECT_EQ(warnings, 2);
    // The level is process-wide, so later tests would otherwise inherit the last one set here.
    QualitySettings::SetQualityLevel(before);
}

// Edge smoothing: never on Low; Medium smooths a 720p scene but not a 1080p one (there the pass
// would take a third of a software frame); High smooths at any size.
TEST(QualitySettings, EachLevelSmoothsEdgesUpToItsSize) {
    const auto& levels = QualitySettings::levels();
    struct Case {
        size_t level;
        int width, height;
        bool smooths;
    } cases[] = {{0, 1280, 720, false},  {1, 1280, 720, true}, {1, 1280, 800, true},
                 {1, 1920, 1080, false}, {2, 1280, 720, true}, {2, 1920, 1080, true}};
    for (const Case& c : cases)
        EXPECT_EQ(levels[c.level].SmoothsEdges(c.width, c.height), c.smooths)
            << levels[c.level].name << " at " << c.width << "x" << c.height;
}
