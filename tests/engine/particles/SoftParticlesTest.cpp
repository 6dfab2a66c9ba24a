// The fade of particles near the scene's surfaces: the depth buffer's values turn back into
// distances for the camera's projection, the fade runs from nothing at a surface to all within
// its range, and only the levels that can afford the depth copy (Medium and High) use it.
#include "engine/particles/SoftParticles.h"
#include "engine/render/QualitySettings.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SoftParticles, DepthBufferValuesTurnBackIntoTheDistancesTheyCameFrom) {
    const struct {
        float nearPlane, farPlane;
    } projections[] = {{0.1f, 300.0f}, {0.3f, 150.0f}, {0.05f, 600.0f}};
    for (const auto& p : projections) {
        const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, p.nearPlane, p.farPlane);
        for (float distance : {p.nearPlane, 0.5f, 2.0f, 7.5f, 40.0f, p.farPlane * 0.9f}) {
            const glm::vec4 clip = proj * glm::vec4(0.0f, 0.0f, -distance, 1.0f);
            const float windowDepth = clip.z / clip.w * 0.5f + 0.5f;
            EXPECT_NEAR(SoftParticles::LinearDepth(windowDepth, p.nearPlane, p.farPlane), distance,
                        distance * 1e-3f)
                << "near " << p.nearPlane << " far " << p.farPlane;
        }
    }
}

TEST(SoftParticles, FadeRunsFromNothingAtTheSurfaceToAllWithinItsRange) {
    const float range = SoftParticles::kRange;
    const struct {
        float surface, particle, kept;
    } cases[] = {
        {5.0f, 5.0f, 0.0f},                // touching the ground
        {5.0f, 6.0f, 0.0f},                // behind it (the depth test hides it anyway)
        {5.0f, 5.0f - range * 0.5f, 0.5f}, // halfway in: smooth, symmetric
        {5.0f, 5.0f - range, 1.0f},        // a range in front: whole
        {80.0f, 2.0f, 1.0f},               // far in front of the sky or the hills
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SoftParticles::Fade(c.surface, c.particle, range), c.kept, 1e-5f)
            << "surface " << c.surface << " particle " << c.particle;
    float last = 0.0f;
    for (float gap = 0.0f; gap <= range; gap += range / 20.0f) {
        const float kept = SoftParticles::Fade(10.0f, 10.0f - gap, range);
        EXPECT_GE(kept, last) << "the nearer the surface, the less is kept";
        last = kept;
    }
    EXPECT_EQ(SoftParticles::Fade(1.0f, 1.0f, 0.0f), 0.0f) << "no range does not divide by zero";
}

TEST(SoftParticles, OnAtMediumAndHighOffAtLow) {
    const auto& levels = QualitySettings::levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(levels[0].softParticles) << levels[0].name;
    EXPECT_TRUE(levels[1].softParticles) << levels[1].name;
    EXPECT_TRUE(levels[2].softParticles) << levels[2].name;
}

} // namespace
} // namespace engine
