// The automatic render scale against a modelled frame: a fixed cost, pixel work that follows the
// scale squared, and the full-screen stretch that every reduced scale adds.
#include "engine/render/DynamicResolution.h"
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Machine {
    float fixed, pixels, stretch; // milliseconds
    float FrameAt(float scale) const {
        return (fixed + pixels * scale * scale + (scale < 1.0f ? stretch : 0.0f)) / 1000.0f;
    }
};

// Runs `seconds` of frames; the share of the last `tail` seconds spent at full scale and the last
// frame's time.
struct Outcome {
    float scale, fullShare, frame;
};
Outcome Simulate(const Machine& m, int level, float seconds = 30.0f, float tail = 15.0f) {
    QualitySettings::SetQualityLevel(level);
    QualitySettings::SetRenderScaleSetting(0.0f);
    DynamicResolution dr;
    float t = 0.0f, frame = 0.0f, full = 0.0f, counted = 0.0f;
    while (t < seconds) {
        const float scale = dr.Next(frame);
        frame = m.FrameAt(scale);
        t += frame;
        if (t > seconds - tail) {
            counted += frame;
            if (scale >= 1.0f) full += frame;
        }
    }
    return {dr.scale(), full / counted, frame};
}

} // namespace

TEST(DynamicResolution, HoldsTheTargetWherePixelsCostAndKeepsFullScaleWhereScalingCannotPay) {
    const int before = QualitySettings::GetQualityLevel();
    // Medium and High aim for 60 fps (16.7 ms), Low for 90 (11.1 ms).
    struct Case {
        const char* what;
        Machine machine;
        int level;
        bool scaled;
    } cases[] = {
        {"pixel-bound: scales down until the frame fits", {4.0f, 20.0f, 1.0f}, 1, true},
        {"High too: 25 ms at full scale is not 60 fps", {4.0f, 20.0f, 1.0f}, 2, true},
        {"fast enough: stays at full scale", {3.0f, 6.0f, 1.0f}, 1, false},
        {"the stretch eats the saving: back to full scale", {9.0f, 3.0f, 3.0f}, 0, false},
    };
    for (const Case& c : cases) {
        const Outcome o = Simulate(c.machine, c.level);
        const float target = QualitySettings::current().frameTimeTarget;
        if (c.scaled) {
            EXPECT_LT(o.scale, 1.0f) << c.what;
            EXPECT_LE(o.frame, target * 1.05f) << c.what;
            EXPECT_GE(o.scale, QualitySettings::current().minRenderScale) << c.what;
        } else {
            // Probing a lower scale now and then is allowed; nearly all the time is at full.
            EXPECT_GT(o.fullShare, 0.85f) << c.what;
        }
    }
    // A burst of slow frames (a scene loading) pushes the scale down; once the frames are fast
    // again, full scale is back within two seconds.
    {
        QualitySettings::SetQualityLevel(2);
        DynamicResolution dr;
        const Machine fast{4.0f, 10.0f, 1.0f};
        float t = 0.0f, frame = 0.0f, backAt = -1.0f;
        while (t < 6.0f) {
            const float scale = dr.Next(frame);
            frame = t < 1.0f ? 0.2f : fast.FrameAt(scale);
            t += frame;
            if (t > 1.0f && scale < 1.0f) backAt = -1.0f;
            if (t > 1.0f && scale >= 1.0f && backAt < 0.0f) backAt = t;
        }
        EXPECT_GT(backAt, 0.0f) << "full scale again";
        EXPECT_LT(backAt, 3.0f) << "within two seconds of the burst";
    }
    // A fixed setting is used as it is.
    QualitySettings::SetRenderScaleSetting(0.7f);
    DynamicResolution dr;
    EXPECT_FLOAT_EQ(dr.Next(0.1f), 0.7f);
    QualitySettings::SetRenderScaleSetting(0.0f);
    QualitySettings::SetQualityLevel(before);
}

// However slow the frames, auto goes no lower than its level's floor, and reaches it: Low and
// Medium stop at half the window's resolution, High at 60 % (its shadows and distance are worth
// more pixels than the lower levels'). A floor that moved (High at 50 %) fails here.
TEST(DynamicResolution, EachLevelGoesDownToItsFloorAndNoLower) {
    const int before = QualitySettings::GetQualityLevel();
    const struct {
        int level;
        float floor;
    } floors[] = {{0, 0.5f}, {1, 0.5f}, {2, 0.6f}};
    const Machine hopeless{40.0f, 200.0f, 1.0f};
    for (auto [level, floor] : floors) {
        const Outcome o = Simulate(hopeless, level, 60.0f, 30.0f);
        EXPECT_FLOAT_EQ(o.scale, floor) << QualitySettings::levels()[size_t(level)].name;
        EXPECT_FLOAT_EQ(QualitySettings::current().minRenderScale, floor);
    }
    QualitySettings::SetQualityLevel(before);
}
