// Lookups by type (GetComponent, GetComponents, FindObjectsOfType) go by each class's declared
// component type; they must find exactly what a dynamic_cast would, whatever the class tree.
#include "tests/engine/EngineFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using namespace engine::test;

namespace {

// An interface beside the component tree: found by dynamic_cast only.
struct Hittable {
    virtual ~Hittable() = default;
};

// A template base between Behaviour and the class that declares no type of its own (as the game's
// singletons do), and a class below a declared one that declares none either.
template <class T> class Middle : public Behaviour {};
class Leaf final : public Middle<Leaf>, public Hittable {
    KES_COMPONENT(Leaf, Middle<Leaf>)
};
class Tagged : public Behaviour {
    KES_COMPONENT(Tagged, Behaviour)
};
class Undeclared final : public Tagged {
public:
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Undeclared>(*this); }
};

class ComponentTypes : public EngineTest {};

} // namespace

TEST_F(ComponentTypes, LookupsFindWhatADynamicCastFinds) {
    RegisterScene("S", 0, [] {});
    engine().LoadSceneNow("S");
    GameObject* go = GameObject::Create("thing");
    auto* leaf = go->AddComponent<Leaf>();
    auto* box = go->AddComponent<BoxCollider>();
    auto* cc = go->AddComponent<CharacterController>();
    auto* undeclared = go->AddComponent<Undeclared>();

    // Every component against every type asked for: the type lookup and dynamic_cast agree.
    auto check = [&](auto* want, const char* name) {
        using T = std::remove_pointer_t<decltype(want)>;
        for (auto& c : go->components())
            EXPECT_EQ(ComponentCast<T>(c.get()), dynamic_cast<T*>(c.get()))
                << name << " of " << c->GetTypeName();
    };
    check((Component*)nullptr, "Component");
    check((Behaviour*)nullptr, "Behaviour");
    check((Transform*)nullptr, "Transform");
    check((Collider*)nullptr, "Collider");
    check((BoxCollider*)nullptr, "BoxCollider");
    check((CharacterController*)nullptr, "CharacterController");
    check((Rigidbody*)nullptr, "Rigidbody");
    check((Leaf*)nullptr, "Leaf");
    check((Middle<Leaf>*)nullptr, "Middle");
    check((Hittable*)nullptr, "Hittable");
    check((Tagged*)nullptr, "Tagged");
    check((Undeclared*)nullptr, "Undeclared");

    // The lookups built on it, first match in attach order and all matches.
    EXPECT_EQ(go->GetComponent<Collider>(), box);
    EXPECT_EQ(go->GetComponents<Collider>(), (std::vector<Collider*>{box, cc}));
    EXPECT_EQ(go->GetComponent<Behaviour>(), leaf);
    EXPECT_EQ(go->GetComponent<Hittable>(), leaf);
    EXPECT_EQ(go->GetComponent<Tagged>(), undeclared);
    EXPECT_EQ(go->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Middle<Leaf>>(), std::vector<Middle<Leaf>*>{leaf});

    // A clone's components are looked up by their own types too.
    GameObject* copy = Instantiate(go);
    EXPECT_EQ(copy->GetComponents<Collider>().size(), 2u);
    EXPECT_NE(copy->GetComponent<Undeclared>(), nullptr);
    EXPECT_NE(copy->GetComponent<Undeclared>(), undeclared);
    EXPECT_EQ(copy->transform()->gameObject(), copy);
}
