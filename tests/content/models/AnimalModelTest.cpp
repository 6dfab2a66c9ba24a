// The animal models of every species stand on the ground facing forward, and their rig poses them
// by named clips, also in copies made by Instantiate.
#include "content/models/AnimalCatalog.h"
#include "content/models/AnimalRig.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <limits>

using namespace engine;
using content::AnimalRig;
using content::AnimalSpecies;

namespace {

class AnimalModelTest : public test::EngineTest {};

// Lowest and highest world points of the model's meshes.
std::pair<float, float> Heights(GameObject* model) {
    // Starting from the opposite extremes lets the first vertex set both bounds. A model without
    // vertices keeps them, and the height checks then fail instead of passing on zeros.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
        glm::mat4 m = r->transform()->localToWorldMatrix();
        for (const Vertex& v : r->mesh->vertices) {
            // The 1 in w applies the matrix's translation too, which gives world heights rather
            // than offsets from the joint.
            float y = (m * glm::vec4(v.position, 1.0f)).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    return {lo, hi};
}

TEST_F(AnimalModelTest, EverySpeciesStandsOnTheGroundFacingForward) {
    for (const AnimalSpecies& s : content::AnimalCatalog::All()) {
        GameObject* model = content::AnimalCatalog::Build(s.name);
        ASSERT_NE(model, nullptr) << s.name;
        auto* rig = model->GetComponent<AnimalRig>();
        ASSERT_NE(rig, nullptr) << s.name;
        for (auto& joint : rig->joints)
            EXPECT_TRUE(joint) << s.name;
        // The heights depend on the pose, so the model is put at the start of "idle" before it is
        // measured.
        rig->SetPose("idle", 0.0f);
        auto [lo, hi] = Heights(model);
        EXPECT_NEAR(lo, 0.0f, 0.03f) << s.name << " feet on the ground";
        EXPECT_GT(hi, s.legLength) << s.name;
        // Forward is +z, so the head joint must have the larger z.
        EXPECT_GT(rig->joints[AnimalRig::Head]->position().z, rig->joints[AnimalRig::Tail]->position().z)
            << s.name << " head in front";
    }
    EXPECT_EQ(content::AnimalCatalog::Build("Unicorn"), nullptr);
}

TEST_F(AnimalModelTest, ClipsPoseTheJointsAndDeathHoldsItsLastPose) {
    GameObject* model = content::AnimalCatalog::Build("Wolf");
    auto* rig = model->GetComponent<AnimalRig>();
    // The angle is in radians: the 0.2 asked for below is about 11 degrees.
    auto swing = [&](int leg) { return glm::eulerAngles(rig->joints[size_t(leg)]->localRotation()).x; };

    rig->SetPose("walk", AnimalRig::ClipLength("walk") * 0.25f);
    // Diagonal legs swing together, the other pair the other way.
    EXPECT_GT(std::abs(swing(AnimalRig::LegFL)), 0.2f);
    EXPECT_NEAR(swing(AnimalRig::LegFL), swing(AnimalRig::LegBR), 1e-4f);
    // A negative product means the two front legs swing to opposite sides, whichever of them
    // leads.
    EXPECT_LT(swing(AnimalRig::LegFL) * swing(AnimalRig::LegFR), 0.0f);

    // Both times are meant to lie past the clip's end. The pose must be the same at 10 and at 100
    // seconds, and normalizedTime must stop at 1 instead of wrapping.
    rig->SetPose("death", 10.0f);
    float lying = rig->joints[AnimalRig::Body]->position().y;
    EXPECT_LT(lying, rig->restPosition[AnimalRig::Body].y * 0.6f) << "fallen down";
    rig->SetPose("death", 100.0f);
    EXPECT_FLOAT_EQ(rig->joints[AnimalRig::Body]->position().y, lying) << "and stays there";
    EXPECT_FLOAT_EQ(rig->normalizedTime(), 1.0f);

    // An unknown clip name is refused and leaves the current clip in place.
    EXPECT_FALSE(rig->Play("fly"));
    EXPECT_EQ(rig->clip(), "death");
}

TEST_F(AnimalModelTest, ACopyPosesItsOwnJoints) {
    GameObject* model = content::AnimalCatalog::Build("Deer");
    GameObject* copy = Instantiate(model);
    auto* rig = copy->GetComponent<AnimalRig>();
    ASSERT_TRUE(rig->joints[AnimalRig::Head]);
    // The copied rig must refer to joints below the copy's own root. If it still pointed at the
    // original's joints, posing the copy would move the original.
    EXPECT_TRUE(rig->joints[AnimalRig::Head]->IsChildOf(copy->transform()));
    const glm::quat before = model->GetComponent<AnimalRig>()->joints[AnimalRig::Head]->localRotation();
    rig->SetPose("attack", 0.4f);
    // Exact equality is right here, because nothing should have written to the original's joint.
    EXPECT_EQ(model->GetComponent<AnimalRig>()->joints[AnimalRig::Head]->localRotation(), before);
}

TEST_F(AnimalModelTest, PlayingAdvancesWithTheFramesAndLoops) {
    auto* rig = content::AnimalCatalog::Build("Fox")->GetComponent<AnimalRig>();
    rig->Play("run");
    Frames(60);
    EXPECT_GT(rig->time(), 0.9f);
    // A looping clip stays below 1, whereas a held one such as "death" reads exactly 1.
    EXPECT_LT(rig->normalizedTime(), 1.0f);
}

} // namespace
