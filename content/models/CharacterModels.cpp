/*
 * Builds a fixed list of animal descriptions by copying catalogue species and overriding some of
 * their sizes and colours, then registers one template per entry. All() creates the list on first
 * use and hands out the same vector afterwards. RegisterTemplates walks it by index, and each
 * template reads its entry back through All() when it is instantiated. An entry's position
 * therefore ties together its species and its template name, so reordering the list changes which
 * animal a given index shows.
 */
#include "content/models/CharacterModels.h"

#include "content/models/AnimalCatalog.h"
#include "content/models/AnimalModelBuilder.h"
#include "content/models/Turntable.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace content {

namespace {

glm::vec4 Rgb(int r, int g, int b) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f};
}

// Later entries are copied from earlier ones, so an edit to one can reach others: the leopard
// starts from the lynx, and the tiger and the panther both start from the leopard.
std::vector<AnimalSpecies> MakeCharacters() {

    // Both names must exist in the catalogue, because the results are dereferenced at once.
    const AnimalSpecies& wolfBase = *AnimalCatalog::Find("Wolf");
    const AnimalSpecies& bearBase = *AnimalCatalog::Find("Bear");
    std::vector<AnimalSpecies> all;

    AnimalSpecies wolf = wolfBase;
    wolf.name = "Grey Wolf";
    all.push_back(wolf);

    AnimalSpecies lynx = wolfBase;
    lynx.name = "Lynx";
    lynx.bodyLength = 0.9f, lynx.legLength = 0.52f, lynx.neckLength = 0.12f;
    lynx.headLength = 0.22f, lynx.snoutLength = 0.08f, lynx.earSize = 0.13f;
    lynx.tailLength = 0.14f, lynx.tailThickness = 0.08f, lynx.tailDroop = 10.0f;
    lynx.coat = Rgb(196, 150, 96), lynx.belly = Rgb(236, 222, 196), lynx.legs = Rgb(180, 136, 88);
    lynx.feet = Rgb(120, 90, 60), lynx.snout = Rgb(236, 222, 196), lynx.tailTip = Rgb(30, 26, 22);
    all.push_back(lynx);

    // Whatever is not overridden here stays as the lynx has it, such as the neck length of 0.12
    // and the head length of 0.22.
    AnimalSpecies leopard = lynx;
    leopard.name = "Snow Leopard";
    leopard.bodyLength = 1.15f, leopard.legLength = 0.45f;
    leopard.ears = AnimalSpecies::Ears::Round, leopard.earSize = 0.08f;
    leopard.tailLength = 0.9f, leopard.tailThickness = 0.12f, leopard.tailDroop = 25.0f;
    leopard.coat = Rgb(222, 222, 214), leopard.belly = Rgb(248, 246, 240), leopard.legs = Rgb(206, 206, 200);
    leopard.feet = Rgb(150, 150, 146), leopard.snout = Rgb(248, 246, 240), leopard.tailTip = Rgb(70, 72, 78);
    all.push_back(leopard);

    AnimalSpecies tiger = leopard;
    tiger.name = "Bengal Tiger";
    tiger.bodyLength = 1.5f, tiger.bodyHeight = 0.5f, tiger.bodyWidth = 0.44f;
    tiger.legLength = 0.55f, tiger.legThickness = 0.12f;
    tiger.headLength = 0.32f, tiger.headHeight = 0.28f, tiger.snoutLength = 0.12f,
    tiger.snoutThickness = 0.14f;
    tiger.tailLength = 0.85f, tiger.tailThickness = 0.1f;
    tiger.coat = Rgb(232, 128, 40), tiger.belly = Rgb(250, 240, 226), tiger.legs = Rgb(220, 118, 36);
    tiger.feet = Rgb(60, 36, 20), tiger.snout = Rgb(250, 240, 226), tiger.tailTip = Rgb(30, 20, 16);
    all.push_back(tiger);

    AnimalSpecies grizzly = bearBase;
    grizzly.name = "Grizzly Bear";
    grizzly.coat = Rgb(120, 82, 52), grizzly.belly = Rgb(136, 96, 62), grizzly.snout = Rgb(176, 136, 96);
    all.push_back(grizzly);

    // Copied from the leopard and not from the tiger, so it keeps the 0.9 tail and the round ears.
    AnimalSpecies panther = leopard;
    panther.name = "Black Panther";
    panther.bodyLength = 1.3f, panther.legLength = 0.5f;
    panther.coat = Rgb(40, 38, 46), panther.belly = Rgb(54, 52, 60), panther.legs = Rgb(36, 34, 42);
    panther.feet = Rgb(20, 20, 24), panther.snout = Rgb(62, 58, 68), panther.tailTip = Rgb(30, 30, 36);
    panther.eyes = Rgb(240, 210, 60);
    all.push_back(panther);
    return all;
}

} // namespace

const std::vector<AnimalSpecies>& CharacterModels::All() {
    static const std::vector<AnimalSpecies> characters = MakeCharacters();
    return characters;
}

std::string CharacterModels::TemplateName(int index) {
    return "Menu Model " + std::to_string(index);
}

void CharacterModels::RegisterTemplates(engine::Engine& engine) {
    const auto& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        // The index is captured by value, since the factory runs after this loop has ended.
        engine.RegisterTemplate(TemplateName(int(i)), [i] {
            engine::GameObject* model = AnimalModelBuilder::Build(All()[i]);
            if (model) {
                model->name = All()[i].name;
                model->AddComponent<Turntable>();
            }
            return model;
        });
    }
}

} // namespace content
