// The view from under a lake's surface: murky fog and sky while the eye is below it, the scene's
// own look back exactly when it rises or the water goes, and never a stale look over a reset one.
#include "content/world/UnderwaterView.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Objects.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;
using content::UnderwaterView;

namespace {

class UnderwaterViewTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        RenderSettings::Reset();
        RenderSettings::fogColor = {0.6f, 0.7f, 0.8f}; // the scene's own look
        water = GameObject::Create("Water");
        water->transform()->SetPosition({0, 8, 0});
        view = water->AddComponent<UnderwaterView>();
        GameObject* below = GameObject::Create("Underside", water->transform());
        view->underside = below->AddComponent<MeshRenderer>();
        view->underside->SetEnabled(false);
        eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }
    void TearDown() override {
        RenderSettings::Reset();
        CombatFixture::TearDown();
    }
    void EyeAt(float y) {
        eye->transform()->SetPosition({0, y, 0});
        Frames(1);
    }
    GameObject* water = nullptr;
    GameObject* eye = nullptr;
    UnderwaterView* view = nullptr;
};

TEST_F(UnderwaterViewTest, MurkyBelowTheSurfaceAndTheScenesLookBackAbove) {
    EyeAt(9.7f);
    EXPECT_FALSE(view->under());
    EXPECT_FALSE(view->underside->enabled());
    EXPECT_EQ(RenderSettings::fogColor, glm::vec3(0.6f, 0.7f, 0.8f));

    EyeAt(7.64f);
    ASSERT_TRUE(view->under());
    EXPECT_TRUE(view->underside->enabled()) << "the surface is drawn from below";
    EXPECT_EQ(RenderSettings::fogColor, view->murk);
    EXPECT_EQ(RenderSettings::skyHorizonColor, view->murk);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, view->density);

    EyeAt(8.3f);
    EXPECT_FALSE(view->under());
    EXPECT_FALSE(view->underside->enabled());
    EXPECT_EQ(RenderSettings::fogColor, glm::vec3(0.6f, 0.7f, 0.8f));
    EXPECT_EQ(RenderSettings::fogMode, FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.006f);

    // Going away while the eye is under puts the look back too...
    EyeAt(7.0f);
    ASSERT_TRUE(view->under());
    view->SetEnabled(false);
    EXPECT_EQ(RenderSettings::fogColor, glm::vec3(0.6f, 0.7f, 0.8f));

    // ...but not over a look set since (a scene unloading resets it before its objects go).
    view->SetEnabled(true);
    Frames(1);
    ASSERT_TRUE(view->under());
    RenderSettings::Reset();
    Destroy(water);
    Frames(1);
    EXPECT_EQ(RenderSettings::fogColor, glm::vec3(0.74f, 0.82f, 0.88f));
}

} // namespace
