// The grass near the camera: dense patches close by, sparse ones farther, none beyond, none at
// all at Low quality; patches are made as the camera comes near and removed when it is far.
#include "content/world/GrassField.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/terrain/TerrainGenerator.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;
using content::GrassField;

namespace {

class GrassFieldTest : public CombatFixture {
protected:
    void TearDown() override {
        QualitySettings::SetQualityLevel(0);
        CombatFixture::TearDown();
    }
};

TEST_F(GrassFieldTest, ThinsWithDistanceAndFollowsTheQualityLevel) {
    TerrainGeneratorSettings s;
    s.size = {320.0f, 4.0f, 320.0f};
    s.heightmapResolution = 65;
    s.alphamapResolution = 64;
    s.waterLevel = -50.0f;
    GrassField* grass = GrassField::Build(TerrainGenerator::Generate(s, 3), glm::vec3(0.0f), 32.0f);
    ASSERT_EQ(grass->patches.size(), 100u) << "ten by ten patches of 32 m";
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({150.0f, 3.0f, 150.0f});

    QualitySettings::SetQualityLevel(1);
    Frames(1);
    const glm::vec2 reach = grass->reachByQuality[1];
    int made = 0;
    for (const GrassField::Patch& p : grass->patches) {
        const glm::vec2 d =
            glm::max(glm::abs(glm::vec2(p.center.x - 150.0f, p.center.z - 150.0f)) - 16.0f, glm::vec2(0.0f));
        const float distance = glm::length(d);
        made += bool(p.dense);
        if (distance < reach.x) {
            EXPECT_TRUE(p.dense && p.dense->enabled() && !p.sparse->enabled());
        } else if (distance < reach.y) {
            EXPECT_TRUE(p.sparse && p.sparse->enabled() && !p.dense->enabled());
        } else {
            EXPECT_FALSE(p.dense) << "nothing is made far from the camera";
        }
    }
    EXPECT_GT(grass->denseShown(), 0);
    EXPECT_GT(grass->sparseShown(), 0);
    ASSERT_GT(made, 0);
    const GrassField::Patch& near = grass->patches[4 * 10 + 4];
    ASSERT_TRUE(near.dense);
    EXPECT_GT(near.dense->mesh->triangleCount(), 2 * near.sparse->mesh->triangleCount())
        << "the sparse mesh holds a share of the tufts";

    // Low quality: no grass drawn.
    QualitySettings::SetQualityLevel(0);
    Frames(1);
    EXPECT_EQ(grass->denseShown() + grass->sparseShown(), 0);

    // Far away (and back at Medium): the patches left behind are removed.
    QualitySettings::SetQualityLevel(1);
    eye->transform()->SetPosition({10.0f, 3.0f, 10.0f});
    Frames(2);
    EXPECT_FALSE(grass->patches[4 * 10 + 4].dense);
    EXPECT_TRUE(grass->patches[0].dense);
}

} // namespace
