// Templates and Instantiate: templates stay asleep and hidden; copies get the template's current
// fields, references inside the hierarchy point into the copy, and the copy wakes once.
#include "engine/core/Mathf.h"
#include "engine/runtime/Resources.h"

#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Builds one enemy template through Resources, copies it in different ways, and compares copy and
// template. Health holds one reference of each kind to be remapped, plus one that must not be, and
// counts its own wake-up calls. Link does the same from a grandchild, pointing upwards. The
// template is built on the first load and then shared within a test, so changes made to it show in
// later copies.
class Health : public Behaviour {
    KES_COMPONENT(Health, Behaviour)
public:
    int hp = 10;
    std::string label = "enemy";
    Ref<GameObject> eye;
    Ref<Health> self;
    Ref<Transform> hand;
    std::vector<Ref<Transform>> parts;
    Ref<GameObject> outside;
    // Ordinary fields, so they are copied as well. Copies of a sleeping template begin at 0, while
    // a copy of an object that woke once begins at 1.
    int awakes = 0, enables = 0, starts = 0;

    void Awake() override {
        ++awakes;
        // The log allows wake-ups to be counted by name across several copies.
        Record(gameObject()->name + ".Awake");
    }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
};

// On a grandchild: points back up the hierarchy.
class Link : public Behaviour {
    KES_COMPONENT(Link, Behaviour)
public:
    Ref<Health> owner;
    Ref<GameObject> root;
};

// Counts runs of the builder. It is global, so SetUp resets it for each test.
int g_builds = 0;

// Enemy ─┬─ Eye
//        └─ Arm ── Hand (Link)
GameObject* BuildEnemy() {
    ++g_builds;
    GameObject* root = GameObject::Create("Enemy");
    root->SetTag("Enemy");
    root->transform()->SetLocalPosition({1, 2, 3});
    auto* health = root->AddComponent<Health>();
    GameObject* eye = GameObject::Create("Eye", root->transform());
    eye->transform()->SetLocalPosition({0, 1.5f, 0.25f});
    eye->transform()->SetLocalEulerAngles({0, 30, 0});
    GameObject* arm = GameObject::Create("Arm", root->transform());
    arm->transform()->SetLocalPosition({1, 0, 0});
    arm->transform()->SetLocalScale(Vector3(0.5f));
    GameObject* hand = GameObject::Create("Hand", arm->transform());
    hand->transform()->SetLocalPosition({0, -1, 0});
    auto* link = hand->AddComponent<Link>();
    link->owner = health;
    link->root = root;
    health->eye = eye;
    health->self = health;
    health->hand = hand->transform();
    // One entry from each branch and depth, so a list of references is remapped element by
    // element.
    health->parts = {eye->transform(), arm->transform(), hand->transform()};
    return root;
}

class EngineInstantiate : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_builds = 0;
        // Registers the builder only; nothing is built until the first Load.
        Resources::Register("Enemy", BuildEnemy);
    }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }
};

TEST_F(EngineInstantiate, TemplatesNeverWakeAndAreNeverFound) {
    EXPECT_TRUE(Resources::Has("Enemy"));
    EXPECT_EQ(g_builds, 0) << "built on first use";
    GameObject* tpl = Resources::Load("Enemy");
    ASSERT_NE(tpl, nullptr);
    // The same pointer again, with one build in total: later loads reuse the template.
    EXPECT_EQ(Resources::Load("Enemy"), tpl);
    EXPECT_EQ(g_builds, 1);
    Frames(3);

    auto* health = tpl->GetComponent<Health>();
    EXPECT_EQ(health->awakes + health->enables + health->starts, 0);
    // The template's own flag stays on, so its copies come out active, yet it does not count as
    // active in a hierarchy.
    EXPECT_TRUE(tpl->activeSelf());
    EXPECT_FALSE(tpl->activeInHierarchy());
    // Templates stay hidden even from searches that include inactive objects.
    for (bool inactiveToo : {false, true}) {
        EXPECT_EQ(FindObjectOfType<Health>(inactiveToo), nullptr);
        EXPECT_TRUE(FindObjectsOfType<Link>(inactiveToo).empty());
    }
    EXPECT_EQ(GameObject::Find("Enemy"), nullptr);
    EXPECT_EQ(GameObject::Find("Enemy/Arm/Hand"), nullptr);
    EXPECT_EQ(FindByPath("Enemy/Arm", true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);

    EXPECT_EQ(Resources::Load("Nope"), nullptr);
    EXPECT_TRUE(Logged("error", "Nope"));
}

TEST_F(EngineInstantiate, CopyTakesCurrentFieldsAndRemapsReferencesIntoItself) {
    GameObject* player = GameObject::Create("Player");
    GameObject* tpl = Resources::Load("Enemy");
    auto* th = tpl->GetComponent<Health>();
    th->hp = 25; // changed after registration, before instantiating
    th->outside = player;

    GameObject* copy = Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());
    auto* h = copy->GetComponent<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->hp, 25);
    EXPECT_EQ(h->label, "enemy");

    // Looked up by path inside the copy, which gives an independent answer to compare the remapped
    // references with.
    Transform* eye = copy->transform()->Find("Eye");
    Transform* arm = copy->transform()->Find("Arm");
    Transform* hand = copy->transform()->Find("Arm/Hand");
    ASSERT_TRUE(eye && arm && hand);
    EXPECT_EQ(h->eye.get(), eye->gameObject());
    EXPECT_EQ(h->self.get(), h);
    EXPECT_EQ(h->hand.get(), hand);
    ASSERT_EQ(h->parts.size(), 3u);
    EXPECT_EQ(h->parts[0].get(), eye);
    EXPECT_EQ(h->parts[1].get(), arm);
    EXPECT_EQ(h->parts[2].get(), hand);
    EXPECT_EQ(h->outside.get(), player) << "references outside the copied hierarchy stay";
    auto* link = hand->GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->owner.get(), h);
    EXPECT_EQ(link->root.get(), copy);

    // Hierarchy and local placements.
    EXPECT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->GetChild(0), eye);
    EXPECT_TRUE(Near(copy->transform()->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(eye->localPosition(), {0, 1.5f, 0.25f}));
    EXPECT_TRUE(Near(eye->localEulerAngles(), {0, 30, 0}));
    EXPECT_TRUE(Near(arm->localScale(), Vector3(0.5f)));
    // Hand's world position is (1, 2, 3) + (1, 0, 0) + 0.5 * (0, -1, 0) = (2, 1.5, 3), so the
    // parent's scale has to be copied too.
    EXPECT_TRUE(Near(hand->position(), {2, 1.5f, 3}));

    // The template is untouched and still points at itself.
    EXPECT_EQ(th->eye.get(), tpl->transform()->Find("Eye")->gameObject());
    EXPECT_EQ(th->self.get(), th);
    // Changing the copy must not reach the template.
    h->hp = 1;
    EXPECT_EQ(th->hp, 25);

    // The copy wakes once, starts in the next frame, and is found; the template stays asleep.
    EXPECT_EQ(h->awakes, 1);
    EXPECT_EQ(h->enables, 1);
    Frames(1);
    EXPECT_EQ(h->starts, 1);
    EXPECT_EQ(h->awakes, 1);
    EXPECT_EQ(th->awakes, 0);
    EXPECT_EQ(FindObjectOfType<Health>(), h);
    EXPECT_EQ(GameObject::Find("Enemy(Clone)/Arm/Hand"), hand->gameObject());
}

TEST_F(EngineInstantiate, PlacementAndParent) {
    GameObject* tpl = Resources::Load("Enemy");
    Transform* spawn = GameObject::Create("Spawn")->transform();
    // Moved, turned and scaled, so that world and local placement give different results under
    // this parent.
    spawn->SetPosition({10, 0, 0});
    spawn->SetEulerAngles({0, 90, 0});
    spawn->SetLocalScale(Vector3(2.0f));

    const Quaternion rot = Mathf::Euler({0, 45, 0});
    GameObject* placed = Instantiate(tpl, Vector3(3, 4, 5), rot, spawn);
    EXPECT_EQ(placed->transform()->parent(), spawn);
    // The position is in world space: taken as local, it would be scaled, turned and shifted by
    // the parent.
    EXPECT_TRUE(Near(placed->transform()->position(), {3, 4, 5}));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_LT(1.0f - std::fabs(glm::dot(placed->transform()->rotation(), rot)), 1e-5f);

    GameObject* underParent = Instantiate(tpl, spawn);
    EXPECT_EQ(underParent->transform()->parent(), spawn);
    // Without an explicit position, the template's local placement is kept relative to the new
    // parent.
    EXPECT_TRUE(Near(underParent->transform()->localPosition(), {1, 2, 3}));
    EXPECT_EQ(spawn->childCount(), 2);

    GameObject* free = Instantiate(tpl, Vector3(-1, 0, 0), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(free->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(free->transform()->position(), {-1, 0, 0}));
    // With no rotation, Eye sits at the given position plus its local offset: (-1, 0, 0) + (0,
    // 1.5, 0.25).
    EXPECT_TRUE(Near(free->transform()->Find("Eye")->position(), {-1, 1.5f, 0.25f}));
    EXPECT_EQ(CountOf("Enemy(Clone).Awake"), 3u);
}

TEST_F(EngineInstantiate, InactiveCopiesWakeWhenActivated) {
    GameObject* tpl = Resources::Load("Enemy");
    // The flag is off only while the copy is made; the template is shared, so it is switched back
    // on at once.
    tpl->SetActive(false);
    GameObject* copy = Instantiate(tpl);
    tpl->SetActive(true);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<Health>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Health>()->awakes, 1);

    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* under = Instantiate(tpl, off->transform());
    // The copy's own flag is on, but the inactive parent holds back Awake until it is activated.
    EXPECT_TRUE(under->activeSelf());
    EXPECT_FALSE(under->activeInHierarchy());
    EXPECT_EQ(under->GetComponent<Health>()->awakes, 0);
    off->SetActive(true);
    EXPECT_EQ(under->GetComponent<Health>()->awakes, 1);
    EXPECT_EQ(under->GetComponent<Health>()->enables, 1);
}

TEST_F(EngineInstantiate, CopyMadeDuringASceneBuildWakesOnceWithTheScene) {
    RegisterScene("Level", 1, [] {
        GameObject* copy = Instantiate(Resources::Load("Enemy"));
        // Runs inside the builder during LoadSceneNow, when the copy exists but the scene has not
        // woken.
        EXPECT_EQ(copy->GetComponent<Health>()->awakes, 0) << "not before the scene wakes";
    });
    engine().LoadSceneNow("Level");
    auto* h = FindObjectOfType<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->awakes, 1);
    EXPECT_EQ(h->enables, 1);
}

TEST_F(EngineInstantiate, CopyingAComponentOrALiveObject) {
    GameObject* tpl = Resources::Load("Enemy");
    // Passing a component copies its whole object and returns the matching component of the copy.
    Health* h = Instantiate(tpl->GetComponent<Health>());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->gameObject()->name, "Enemy(Clone)");
    Link* l = Instantiate(tpl->transform()->Find("Arm/Hand")->GetComponent<Link>());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->gameObject()->name, "Hand(Clone)");
    // The copy starts at Hand, so the root's Health lies outside it and the reference keeps
    // pointing at the template.
    EXPECT_EQ(l->owner.get(), tpl->GetComponent<Health>()) << "its owner is outside the copied part";

    // A live, started object copies into a fresh one that wakes and starts on its own.
    Frames(1);
    GameObject* again = Instantiate(h->gameObject());
    auto* h2 = again->GetComponent<Health>();
    EXPECT_EQ(again->name, "Enemy(Clone)(Clone)");
    EXPECT_EQ(h2->self.get(), h2);
    // The source had woken once, so 1 was copied and the copy's own Awake made it 2; `starts`
    // follows the same sum after the next frame.
    EXPECT_EQ(h2->awakes, 2) << "the field was copied, then Awake ran once";
    Frames(1);
    EXPECT_EQ(h2->starts, 2);

    // The cast is needed because a bare null does not say which kind of object is meant.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(Logged("error", "null"));
}

} // namespace
} // namespace engine::test
