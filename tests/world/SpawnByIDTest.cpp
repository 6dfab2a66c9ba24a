// The spawn-by-ID panel and the click-to-remove camera: the panel built when asked for and toggled
// by its key, copies made per matching record near the player and never registered, and a click
// that removes the population object at the centre of the view within reach.
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiActions.h"
#include "tests/world/PopulationFixture.h"
#include "world/DespawnObject.h"

#include <algorithm>

using namespace engine;

namespace {

class SpawnByIDTest : public PopulationFixture {
protected:
    // Counts only objects without a parent whose name matches exactly. Each comparison yields 0 or
    // 1, which is added straight to the total.
    size_t Copies(const std::string& name) {
        size_t n = 0;
        for (Transform* t : FindObjectsOfType<Transform>())
            n += t->gameObject()->name == name && t->parent() == nullptr;
        return n;
    }
};

TEST_F(SpawnByIDTest, CopiesPerMatchingRecordNearThePlayer) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    QuorlObject* deer = Record("deer");
    QuorlObject* brute = Record("brute");
    AddBiome(s, "One", {0}, {deer});
    AddBiome(s, "Two", {1}, {deer});
    // The creature goes into both the object list and the ID list of each biome, because the
    // lookup goes by the ID list while the object list holds the record to copy.
    for (auto& b : s->Biome) {
        b.CreaturesToSpawn.emplace_back(brute);
        b.CreaturesSpawnId.push_back("brute");
    }
    Start(s);
    // Later counts are taken relative to this one, so objects already present after the start do
    // not matter.
    const size_t before = Copies("Test Animal(Clone)");
    s->SpawnByID("nobody");
    EXPECT_EQ(Copies("Test Animal(Clone)"), before);
    s->SpawnByID("deer"); // one copy per matching wildlife record
    EXPECT_EQ(Copies("Test Animal(Clone)"), before + 2);
    s->SpawnByID("brute"); // one per biome whose creature IDs hold it
    EXPECT_EQ(Copies("Test Animal(Clone)"), before + 4);
    // Copies made by ID stay outside the population: neither the registry nor the record's own
    // count may change.
    EXPECT_EQ(s->registrySize(), 0u);
    EXPECT_EQ(deer->CurrentPopulation, 0);
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject()->name == "Test Animal(Clone)") {
            // Copies may lie up to 10 units from the player; the extra 0.01 absorbs float
            // rounding.
            EXPECT_LE(glm::distance(t->position(), Vector3(100, 0, 200)), 10.01f);
        }
}

TEST_F(SpawnByIDTest, ThePanelToggleAndItsButtonSpawnTheTypedID) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    // Has to be set before the system starts, since the panel is expected to exist right
    // afterwards, still hidden.
    s->UseSpawnIDs = QuorlSystem::UseSpawnIDsEnum::Yes;
    AddBiome(s, "One", {0}, {Record("deer")});
    Start(s);
    ASSERT_TRUE(s->SpawnIDMenu);
    EXPECT_FALSE(s->SpawnIDMenu->activeSelf());
    EXPECT_TRUE(s->InputText);
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    // Releasing the key and running another frame shows that one press toggles the panel once and
    // that it stays open.
    Input::SetKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(s->MenuToggle);
    EXPECT_TRUE(s->SpawnIDMenu->activeSelf());
    auto* field = s->SpawnIDMenu->GetComponentInChildren<InputField>();
    field->AppendText("deer");
    Frames(1);
    EXPECT_TRUE(ui::Click(s->SpawnIDMenu->GetComponentInChildren<Button>()).ok);
    EXPECT_EQ(s->EnteredSpawnID, "deer");
    // A single biome holds a single matching record, so the click must produce exactly one copy.
    EXPECT_EQ(Copies("Test Animal(Clone)"), 1u);
}

TEST_F(SpawnByIDTest, AClickRemovesThePopulationObjectInTheCentreOfTheViewWithinReach) {
    MakeTerrain();
    GameObject* player = MakePlayer({100, 0, 200});
    QuorlSystem* s = MakeSystem(player);
    QuorlObject* r = Record("deer");
    r->GroupSpawnRadius = 0;
    AddBiome(s, "One", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    GameObject* animal = s->m_SpawnedObjects()[0];
    auto* body = animal->AddComponent<SphereCollider>();
    body->radius = 0.25f;
    body->center = Vector3(0, 1, 0);
    GameObject* stranger = GameObject::Create("Deer");
    // The name and tag make this object look like an animal, but it isn't in the registry. A click
    // on it must log a warning and leave it active.
    stranger->SetTag("AI");
    auto* strangerBody = stranger->AddComponent<SphereCollider>();
    strangerBody->radius = 0.25f;
    strangerBody->center = Vector3(0, 1, 0);

    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    eye->AddComponent<Quorl::Example::DespawnObject>();
    auto click = [&](Vector3 target, float distance) {
        // `distance` to the near side of the body.
        eye->transform()->SetPosition(target + Vector3(0, 1, -distance - 0.25f));
        // Colliders and the eye were moved through their transforms, so physics has to take over
        // the new positions before the click is tested against them.
        Physics::SyncTransforms();
        Frames(1);
        Input::SetKey(KeyCode::Mouse0, true);
        Frames(1);
        Input::SetKey(KeyCode::Mouse0, false);
        Frames(1);
    };
    // Placed 40 units to the side of the animal, so neither body stands in the line of a click
    // meant for the other.
    stranger->transform()->SetPosition({60, 0, 250});
    click(animal->transform()->position(), 15.5f); // out of reach
    EXPECT_TRUE(s->IsRegistered(animal));
    click(stranger->transform()->position(), 10.0f); // not placed by the system
    EXPECT_TRUE(Logged("warning", "The object Deer wasn't created with Quorl - Ignoring Object"));
    EXPECT_TRUE(stranger->activeSelf());
    click(animal->transform()->position(), 10.0f);
    EXPECT_FALSE(s->IsRegistered(animal));
    // Removal switches the object off and does not destroy it at once, which is why the pointer
    // can still be read here. The record's count drops back to 0 as well.
    EXPECT_FALSE(animal->activeSelf());
    EXPECT_EQ(r->CurrentPopulation, 0);
}

} // namespace
