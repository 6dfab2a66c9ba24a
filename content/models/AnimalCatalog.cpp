/*
 * Keeps a table of animal shapes and colours, built once, and makes models from it. MakeSpecies
 * fills the list, All holds it in a function static, and Find scans it by name. Build passes the
 * entry it finds to AnimalModelBuilder, which turns the numbers into meshes and joints. The list
 * is const after it is built, so the pointers that Find returns stay valid while the program runs.
 */
#include "content/models/AnimalCatalog.h"

#include "content/models/AnimalModelBuilder.h"
#include "engine/platform/Debug.h"

namespace content {

namespace {

// Takes channels from 0 to 255 and returns them as 0 to 1, fully opaque.
glm::vec4 Rgb(int r, int g, int b) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f};
}

// Fields that an entry doesn't set keep the defaults of AnimalSpecies. No entry sets the eye
// colour, and just the boar and the rabbit set the nose.
std::vector<AnimalSpecies> MakeSpecies() {
    std::vector<AnimalSpecies> all;

    AnimalSpecies wolf;
    wolf.name = "Wolf";
    wolf.bodyLength = 1.05f, wolf.bodyHeight = 0.36f, wolf.bodyWidth = 0.32f;
    // The builder stands the torso on the leg length: the wolf's centre is at 0.5 + 0.36 / 2 =
    // 0.68 and its back at 0.86.
    wolf.legLength = 0.5f, wolf.legThickness = 0.085f;
    wolf.neckLength = 0.2f, wolf.neckThickness = 0.2f, wolf.neckAngle = 35.0f;
    wolf.headLength = 0.28f, wolf.headHeight = 0.22f, wolf.snoutLength = 0.17f, wolf.snoutThickness = 0.1f;
    wolf.ears = AnimalSpecies::Ears::Pointed, wolf.earSize = 0.12f;
    wolf.tailLength = 0.45f, wolf.tailThickness = 0.1f, wolf.tailDroop = 30.0f;
    wolf.coat = Rgb(118, 118, 124), wolf.belly = Rgb(205, 200, 190), wolf.legs = Rgb(104, 102, 108);
    wolf.feet = Rgb(60, 58, 62), wolf.snout = Rgb(196, 190, 180), wolf.tailTip = Rgb(50, 48, 52);
    all.push_back(wolf);

    // Starts as a copy of the wolf, so whatever isn't replaced below, such as the neck angle of 35
    // and the pointed ears, follows any change made to the wolf.
    AnimalSpecies fox = wolf;
    fox.name = "Fox";
    fox.bodyLength = 0.7f, fox.bodyHeight = 0.25f, fox.bodyWidth = 0.22f;
    fox.legLength = 0.3f, fox.legThickness = 0.06f;
    fox.neckLength = 0.12f, fox.neckThickness = 0.13f;
    fox.headLength = 0.2f, fox.headHeight = 0.16f, fox.snoutLength = 0.14f, fox.snoutThickness = 0.065f;
    fox.earSize = 0.11f;
    fox.tailLength = 0.5f, fox.tailThickness = 0.13f, fox.tailDroop = 20.0f;
    fox.coat = Rgb(214, 104, 36), fox.belly = Rgb(240, 232, 220), fox.legs = Rgb(70, 40, 28);
    fox.feet = Rgb(40, 26, 20), fox.snout = Rgb(240, 232, 220), fox.tailTip = Rgb(250, 246, 240);
    all.push_back(fox);

    AnimalSpecies bear;
    bear.name = "Bear";
    bear.bodyLength = 1.5f, bear.bodyHeight = 0.8f, bear.bodyWidth = 0.75f;
    bear.legLength = 0.5f, bear.legThickness = 0.22f;
    bear.neckLength = 0.12f, bear.neckThickness = 0.42f, bear.neckAngle = 20.0f;
    bear.headLength = 0.42f, bear.headHeight = 0.38f, bear.snoutLength = 0.16f, bear.snoutThickness = 0.17f;
    bear.ears = AnimalSpecies::Ears::Round, bear.earSize = 0.13f;
    bear.tailLength = 0.1f, bear.tailThickness = 0.1f;
    bear.coat = Rgb(92, 62, 40), bear.belly = Rgb(110, 76, 50), bear.legs = Rgb(80, 54, 36);
    bear.feet = Rgb(40, 30, 22), bear.snout = Rgb(160, 124, 90), bear.tailTip = Rgb(92, 62, 40);
    all.push_back(bear);

    AnimalSpecies deer;
    deer.name = "Deer";
    deer.bodyLength = 1.2f, deer.bodyHeight = 0.45f, deer.bodyWidth = 0.36f;
    deer.legLength = 0.85f, deer.legThickness = 0.075f;
    deer.neckLength = 0.45f, deer.neckThickness = 0.16f, deer.neckAngle = 58.0f;
    deer.headLength = 0.3f, deer.headHeight = 0.19f, deer.snoutLength = 0.14f, deer.snoutThickness = 0.09f;
    deer.ears = AnimalSpecies::Ears::Pointed, deer.earSize = 0.14f;
    // The size is the length of an antler's main beam. The tines are 0.45 of it, here about 0.19.
    deer.headgear = AnimalSpecies::Headgear::Antlers, deer.headgearSize = 0.42f;
    // A negative droop lifts the tail above the horizontal, here by 10 degrees.
    deer.tailLength = 0.12f, deer.tailThickness = 0.07f, deer.tailDroop = -10.0f;
    deer.coat = Rgb(170, 112, 62), deer.belly = Rgb(236, 222, 200), deer.legs = Rgb(150, 100, 58);
    deer.feet = Rgb(46, 36, 30), deer.snout = Rgb(90, 66, 48), deer.headgearColor = Rgb(226, 212, 180);
    deer.tailTip = Rgb(245, 240, 230);
    all.push_back(deer);

    AnimalSpecies boar;
    boar.name = "Boar";
    boar.bodyLength = 1.1f, boar.bodyHeight = 0.55f, boar.bodyWidth = 0.45f;
    boar.legLength = 0.32f, boar.legThickness = 0.1f;
    // With no neck length the builder makes no neck mesh, so no thickness is needed. The neck
    // joint still exists, and the angle still tilts it.
    boar.neckLength = 0.0f, boar.neckAngle = 10.0f;
    boar.headLength = 0.42f, boar.headHeight = 0.34f, boar.snoutLength = 0.2f, boar.snoutThickness = 0.14f;
    boar.ears = AnimalSpecies::Ears::Pointed, boar.earSize = 0.1f;
    boar.headgear = AnimalSpecies::Headgear::Tusks, boar.headgearSize = 0.14f;
    boar.tailLength = 0.18f, boar.tailThickness = 0.035f, boar.tailDroop = 60.0f;
    boar.coat = Rgb(74, 58, 48), boar.belly = Rgb(92, 74, 62), boar.legs = Rgb(60, 48, 40);
    boar.feet = Rgb(30, 24, 20), boar.snout = Rgb(180, 130, 120), boar.nose = Rgb(120, 80, 76);
    boar.headgearColor = Rgb(245, 240, 222), boar.tailTip = Rgb(40, 32, 28);
    all.push_back(boar);

    AnimalSpecies rabbit;
    rabbit.name = "Rabbit";
    rabbit.bodyLength = 0.34f, rabbit.bodyHeight = 0.22f, rabbit.bodyWidth = 0.2f;
    rabbit.legLength = 0.1f, rabbit.legThickness = 0.06f;
    rabbit.neckLength = 0.04f, rabbit.neckThickness = 0.1f, rabbit.neckAngle = 60.0f;
    rabbit.headLength = 0.14f, rabbit.headHeight = 0.12f, rabbit.snoutLength = 0.03f,
    rabbit.snoutThickness = 0.06f;
    rabbit.ears = AnimalSpecies::Ears::Long, rabbit.earSize = 0.16f;
    // Thicker than it is long, so the builder's capsule shrinks to a ball 0.08 across, and the tip
    // sphere of radius 0.056 around its end makes a round puff.
    rabbit.tailLength = 0.02f, rabbit.tailThickness = 0.08f, rabbit.tailDroop = -20.0f;
    rabbit.coat = Rgb(176, 150, 122), rabbit.belly = Rgb(236, 228, 214), rabbit.legs = Rgb(160, 136, 110);
    rabbit.feet = Rgb(220, 210, 196), rabbit.snout = Rgb(236, 228, 214), rabbit.nose = Rgb(210, 130, 140);
    rabbit.tailTip = Rgb(250, 248, 244);
    all.push_back(rabbit);
    return all;
}

} // namespace

// The list is made on the first call and shared by all later ones.
const std::vector<AnimalSpecies>& AnimalCatalog::All() {
    static const std::vector<AnimalSpecies> species = MakeSpecies();
    return species;
}

// The match is exact, capitals included: "wolf" doesn't find "Wolf".
const AnimalSpecies* AnimalCatalog::Find(const std::string& name) {
    for (const AnimalSpecies& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

// The model's root object takes the species' name. Callers have to check the result for null.
engine::GameObject* AnimalCatalog::Build(const std::string& name, engine::Transform* parent) {
    const AnimalSpecies* s = Find(name);
    if (!s) {
        engine::Debug::LogWarning("AnimalCatalog: no species named \"{}\"", name);
        return nullptr;
    }
    return AnimalModelBuilder::Build(*s, parent);
}

} // namespace content
