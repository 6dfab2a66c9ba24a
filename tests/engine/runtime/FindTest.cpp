// Finding objects by type, name, path and tag, and activation cascading down the hierarchy.
#include "tests/engine/EngineFixture.h"

#include "engine/runtime/ComponentRegistry.h"

#include <algorithm>

namespace engine::test {
namespace {

// Checks which objects the searches return, in which order, and which callbacks run when objects
// are switched on and off. Marker carries a number, so a list of found components can be compared
// as a list of ids. Recorder, from the fixture, writes entries such as "Child.OnDisable" to a
// shared call log, which the activation test clears before each step it examines. The last test
// holds the component registry against the plain search after each change to the scene.
class Marker : public Behaviour {
    KES_COMPONENT(Marker, Behaviour)
public:
    int id = 0;
};

class EngineFind : public EngineTest {
protected:
    Marker* Make(const std::string& name, int id, Transform* parent = nullptr) {
        auto* m = GameObject::Create(name, parent)->AddComponent<Marker>();
        m->id = id;
        return m;
    }
    // Keeps the order of the search, so comparing the ids checks the order as well as the
    // contents.
    static std::vector<int> Ids(const std::vector<Marker*>& found) {
        std::vector<int> ids;
        for (Marker* m : found)
            ids.push_back(m->id);
        return ids;
    }
};

TEST_F(EngineFind, ByTypeActiveOnlyUnlessAskedAndActiveSceneFirst) {
    Marker* kept = Make("Kept", 1);
    // Moves the first marker made into the persistent scene; it has to come last in the results,
    // which shows that creation order does not decide.
    DontDestroyOnLoad(kept);
    Marker* off = Make("Off", 2);
    off->gameObject()->SetActive(false);
    Make("Here", 3);
    Marker* disabled = Make("Disabled", 4);
    // Switches off the component, not its object: the search still returns it, unlike the markers
    // on inactive objects.
    disabled->SetEnabled(false);
    // The inner call makes Holder (6) first, as the parent of Deep (5). Deactivating Holder on the
    // next line hides both.
    Marker* deep = Make("Deep", 5, Make("Holder", 6)->transform());
    deep->transform()->parent()->gameObject()->SetActive(false);

    EXPECT_EQ(FindObjectOfType<Marker>()->id, 3) << "the active scene is searched before the persistent one";
    // 2 is inactive, and 6 takes 5 with it, which leaves 3 and 4 from the active scene and then
    // the persistent 1.
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (std::vector<int>{3, 4, 1}));
    // With inactive objects included, the active scene gives all its markers, parent 6 before
    // child 5, and the persistent scene still follows.
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>(true)), (std::vector<int>{2, 3, 4, 6, 5, 1}));
    EXPECT_EQ(FindObjectOfType<Marker>(true)->id, 2);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(EngineFind, ByNamePathAndTag) {
    Transform* canvas = GameObject::Create("Canvas")->transform();
    Transform* top = GameObject::Create("TopPanel", canvas)->transform();
    GameObject* store = GameObject::Create("btnStore", top);
    GameObject* hidden = GameObject::Create("btnHidden", top);
    hidden->SetActive(false);
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    GameObject* e1 = GameObject::Create("E1");
    e1->SetTag("Enemy");
    GameObject* e2 = GameObject::Create("E2", canvas);
    e2->SetTag("Enemy");
    GameObject* e3 = GameObject::Create("E3");
    e3->SetTag("Enemy");
    e3->SetActive(false);

    // A bare name is found at any depth. A path is followed step by step, with or without a
    // leading slash, so "Canvas/btnStore" below finds nothing: TopPanel is missing from it.
    EXPECT_EQ(GameObject::Find("btnStore"), store);
    EXPECT_EQ(GameObject::Find("Canvas/TopPanel/btnStore"), store);
    EXPECT_EQ(GameObject::Find("/Canvas/TopPanel/btnStore"), store);
    EXPECT_EQ(GameObject::Find("Canvas"), canvas->gameObject());
    for (const char* missing : {"btnHidden", "Canvas/TopPanel/btnHidden", "Canvas/btnStore", "nothing"})
        EXPECT_EQ(GameObject::Find(missing), nullptr) << missing;
    // Passing true reaches the inactive object that Find passes over.
    EXPECT_EQ(FindByPath("Canvas/TopPanel/btnHidden", true), hidden);

    EXPECT_EQ(GameObject::FindWithTag("Player"), player);
    // E3 is inactive and left out. E1 comes first although E2 sits under Canvas, the first root
    // made; a walk that finished Canvas's children before the next root would give the reverse.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{e1, e2}));
    EXPECT_EQ(GameObject::FindWithTag("Wall"), nullptr);
    EXPECT_TRUE(player->CompareTag("Player"));

    // An unknown tag is reported as an error and the old tag stays.
    player->SetTag("NoSuchTag");
    EXPECT_TRUE(Logged("error", "NoSuchTag"));
    EXPECT_EQ(player->tag(), "Player");
}

TEST_F(EngineFind, SetActiveCascadesDownTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Child", root->transform());
    child->AddComponent<Recorder>();
    GameObject* offChild = GameObject::Create("OffChild", root->transform());
    offChild->AddComponent<Recorder>();
    offChild->SetActive(false);
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    grandchild->AddComponent<Recorder>();
    // Lets the recorders start and update once; clearing the log afterwards leaves only what
    // SetActive causes.
    Frames(1);
    CallLog().clear();

    root->SetActive(false);
    // The child's own flag stays on while its parent is off, which is how it comes back with the
    // root later.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    std::vector<std::string> disabled = CallLog();
    // Sorted because the order of the OnDisable calls is left open here. The OnEnable calls
    // further down are compared unsorted, parent before child. OffChild appears in neither, having
    // been off already.
    std::sort(disabled.begin(), disabled.end());
    EXPECT_EQ(disabled,
              (std::vector<std::string>{"Child.OnDisable", "Grandchild.OnDisable", "Root.OnDisable"}));
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("Grandchild"), nullptr);
    Frames(2);
    // Still 1, from the single frame before the root was switched off; the two frames since then
    // added nothing.
    EXPECT_EQ(child->GetComponent<Recorder>()->updates, 1);

    CallLog().clear();
    root->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    EXPECT_FALSE(offChild->activeInHierarchy());
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"Root.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"}));

    // Moving an inactive object under an active parent activates it, and back.
    CallLog().clear();
    GameObject* loose = GameObject::Create("Loose");
    loose->SetActive(false);
    GameObject* inner = GameObject::Create("Inner", loose->transform());
    // Added under an inactive parent, so not even Awake runs until the object first becomes
    // active, by the move under Root.
    inner->AddComponent<Recorder>();
    EXPECT_TRUE(CallLog().empty());
    inner->transform()->SetParent(root->transform());
    EXPECT_TRUE(inner->activeInHierarchy());
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Inner.Awake", "Inner.OnEnable"}));
    inner->transform()->SetParent(loose->transform());
    EXPECT_FALSE(inner->activeInHierarchy());
    EXPECT_EQ(CountOf("Inner.OnDisable"), 1u);
}

// The registry answers what the search answers (as a set), through creation before and after it
// was first asked, deactivation, destruction within the frame and after it, and copies.
TEST_F(EngineFind, TheRegistryKeepsWhatTheSearchWouldFind) {
    ComponentRegistry& registry = ComponentRegistry::Of(engine());
    // Both lists are sorted, since the registry promises the same markers but not the same order.
    // They remain lists, so two markers with the same id must both appear.
    auto same = [&](const char* when) {
        std::vector<int> kept = Ids(registry.Active<Marker>()), found = Ids(FindObjectsOfType<Marker>());
        std::sort(kept.begin(), kept.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(kept, found) << when;
    };
    Marker* before = Make("Before", 1);
    Make("Also", 2);
    same("made before the first question");
    Marker* later = Make("Later", 3);
    Marker* child = Make("Child", 4, later->transform());
    same("made after it");
    child->gameObject()->SetActive(false);
    same("deactivated");
    // Destroy only queues the object until the frame runs, so the two have to agree both before
    // and after that frame.
    Destroy(before->gameObject());
    same("queued for destruction");
    Frames(1);
    same("destroyed");
    Instantiate(later->gameObject());
    // Destroys the Marker alone and leaves its object in place.
    Destroy(child);
    Frames(1);
    same("a copy, and a component destroyed alone");
    // Compares addresses: one engine keeps giving the same registry.
    EXPECT_EQ(&ComponentRegistry::Of(engine()), &registry);
}

} // namespace
} // namespace engine::test
