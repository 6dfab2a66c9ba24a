// The props' two details: each model's far detail is much lighter than its near one, and the areas
// show their near detail only within the quality level's reach of the camera.
#include "content/world/PropLod.h"
#include "content/world/PropModels.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;
using content::PropLod;
using content::PropModels;

namespace {

class PropLodTest : public CombatFixture {
protected:
    void TearDown() override {
        QualitySettings::SetQualityLevel(0);
        CombatFixture::TearDown();
    }
};

TEST(PropModels, FarDetailIsLighter) {
    using Model = Mesh (*)(float, float, PropModels::Detail);
    const struct {
        const char* name;
        Model model;
    } models[] = {{"conifer", &PropModels::Conifer}, {"birch", &PropModels::Birch},
                  {"oak", &PropModels::Oak},         {"log", &PropModels::FallenLog},
                  {"shrub", &PropModels::Shrub},     {"rock", &PropModels::Rock}};
    for (const auto& m : models) {
        const Mesh nearDetail = m.model(1.0f, 0.5f, PropModels::Detail::Near);
        const Mesh farDetail = m.model(1.0f, 0.5f, PropModels::Detail::Far);
        EXPECT_GT(farDetail.triangleCount(), 0) << m.name;
        EXPECT_LT(farDetail.triangleCount() * 10, nearDetail.triangleCount() * 8) << m.name;
        // The same size from afar: no tree shrinks or grows as it changes detail.
        const float nearTop = nearDetail.bounds().max.y, farTop = farDetail.bounds().max.y;
        EXPECT_NEAR(farTop, nearTop, 0.15f * nearTop) << m.name;
    }
}

TEST_F(PropLodTest, NearDetailWithinTheQualityLevelsReach) {
    GameObject* props = GameObject::Create("Props");
    auto* lod = props->AddComponent<PropLod>();
    for (float x : {0.0f, 64.0f, 128.0f, 256.0f}) {
        GameObject* area = GameObject::Create("Area", props->transform());
        PropLod::Area a;
        a.center = {x + 32.0f, 32.0f};
        a.half = 32.0f;
        a.nearDetail = area->AddComponent<MeshRenderer>();
        a.nearDetail->SetMesh(PropModels::Rock(1.0f, 0.5f));
        a.farDetail = area->AddComponent<MeshRenderer>();
        a.farDetail->SetMesh(PropModels::Rock(1.0f, 0.5f, PropModels::Detail::Far));
        lod->areas.push_back(a);
    }
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    // Over the first area: 0 m from it, 1 m from the second, 97 m and 225 m from the others.
    eye->transform()->SetPosition({63.0f, 5.0f, 30.0f});
    const struct {
        int level;
        std::vector<bool> nearShown;
    } cases[] = {
        {0, {true, true, false, false}}, {1, {true, true, false, false}}, {2, {true, true, true, false}}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        Frames(1);
        for (size_t i = 0; i < lod->areas.size(); ++i) {
            EXPECT_EQ(lod->areas[i].nearDetail->enabled(), c.nearShown[i])
                << "level " << c.level << " area " << i;
            EXPECT_NE(lod->areas[i].farDetail->enabled(), lod->areas[i].nearDetail->enabled())
                << "one detail at a time";
        }
    }
    // The camera walks off: the first areas go far.
    eye->transform()->SetPosition({500.0f, 5.0f, 30.0f});
    Frames(1);
    EXPECT_EQ(lod->nearShown(), 0);
}

} // namespace
