// The species that only missions and the roster use, derived from the catalog's shapes.
#include "content/gameplay/GameplayContent.h"
#include "content/models/AnimalCatalog.h"
#include "content/models/AnimalModelBuilder.h"
#include "engine/platform/Debug.h"

#include <vector>

namespace content {

namespace {

// Takes channels as 0 to 255 and returns them as 0 to 1 with full alpha, so 150 becomes about
// 0.588. Nothing is clamped, so the arguments must stay in that range.
glm::vec4 Rgb(int r, int g, int b) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f};
}

// Works on a copy, so the catalog's own entry keeps its shape and name. If the base isn't in the
// catalog, the result is a default AnimalSpecies that carries only the new name, with no warning
// given.
AnimalSpecies From(const std::string& base, const std::string& name) {
    const AnimalSpecies* s = AnimalCatalog::Find(base);
    AnimalSpecies out = s ? *s : AnimalSpecies{};
    out.name = name;
    return out;
}

// Multiplies the listed dimensions in place through pointers to them; a dimension left out of the
// list would keep the base animal's size. Because it multiplies, it has to run before an absolute
// size is assigned, or that size would be scaled as well.
void Scale(AnimalSpecies& s, float k) {
    for (float* f : {&s.bodyLength, &s.bodyHeight, &s.bodyWidth, &s.legLength, &s.legThickness, &s.neckLength,
                     &s.neckThickness, &s.headLength, &s.headHeight, &s.snoutLength, &s.snoutThickness,
                     &s.earSize, &s.headgearSize, &s.tailLength, &s.tailThickness})
        *f *= k;
}

// Sets three colours only. The snout, tail tip and eyes stay those of the base animal unless they
// are assigned separately, as the panther's are.
void Coat(AnimalSpecies& s, glm::vec4 coat, glm::vec4 belly, glm::vec4 legs) {
    s.coat = coat, s.belly = belly, s.legs = legs;
}

// Each entry starts as a renamed catalog animal, is adjusted, and is then copied into the list, so
// changes made after push_back would be lost. The names must differ from the catalog's, because
// GameplaySpecies searches the catalog first and would never reach a duplicate here.
std::vector<AnimalSpecies> Make() {
    std::vector<AnimalSpecies> all;
    // Prey.
    AnimalSpecies hare = From("Rabbit", "Hare");
    Scale(hare, 1.25f);
    Coat(hare, Rgb(150, 118, 84), Rgb(226, 214, 196), Rgb(136, 106, 76));
    all.push_back(hare);
    AnimalSpecies goat = From("Deer", "Goat");
    Scale(goat, 0.75f);
    goat.headgear = AnimalSpecies::Headgear::Horns;
    Coat(goat, Rgb(222, 216, 204), Rgb(240, 236, 228), Rgb(200, 192, 180));
    all.push_back(goat);
    AnimalSpecies elk = From("Deer", "Elk");
    Scale(elk, 1.3f);
    Coat(elk, Rgb(120, 82, 50), Rgb(190, 160, 120), Rgb(80, 56, 38));
    all.push_back(elk);
    AnimalSpecies moose = From("Deer", "Moose");
    Scale(moose, 1.55f);
    // Comes on top of the overall scale, so the antlers end at 1.55 * 1.3 = 2.015 times the
    // deer's.
    moose.headgearSize *= 1.3f;
    Coat(moose, Rgb(70, 52, 38), Rgb(96, 74, 56), Rgb(60, 46, 34));
    all.push_back(moose);
    AnimalSpecies gazelle = From("Deer", "Gazelle");
    Scale(gazelle, 0.8f);
    gazelle.headgear = AnimalSpecies::Headgear::Horns;
    Coat(gazelle, Rgb(200, 150, 90), Rgb(246, 240, 228), Rgb(190, 140, 86));
    all.push_back(gazelle);
    AnimalSpecies zebra = From("Deer", "Zebra");
    zebra.headgear = AnimalSpecies::Headgear::None;
    // With no Scale call the zebra keeps the deer's length and legs; only the body height and the
    // neck thickness grow.
    zebra.bodyHeight *= 1.2f, zebra.neckThickness *= 1.4f;
    Coat(zebra, Rgb(236, 236, 232), Rgb(40, 40, 42), Rgb(30, 30, 32));
    zebra.tailTip = Rgb(20, 20, 20);
    all.push_back(zebra);
    AnimalSpecies warthog = From("Boar", "Warthog");
    Scale(warthog, 0.9f);
    Coat(warthog, Rgb(120, 100, 84), Rgb(140, 118, 100), Rgb(100, 84, 70));
    all.push_back(warthog);
    AnimalSpecies buffalo = From("Bear", "Buffalo");
    Scale(buffalo, 1.1f);
    // The horn size is assigned after Scale, so 0.35 is final and isn't multiplied by 1.1.
    buffalo.headgear = AnimalSpecies::Headgear::Horns, buffalo.headgearSize = 0.35f;
    // Multiplies the already scaled legs: 1.1 * 1.2 gives 1.32 times the bear's.
    buffalo.legLength *= 1.2f;
    Coat(buffalo, Rgb(44, 40, 38), Rgb(60, 54, 50), Rgb(36, 32, 30));
    all.push_back(buffalo);
    // The roster.
    AnimalSpecies lynx = From("Fox", "Lynx");
    Scale(lynx, 1.2f);
    // Replaces the fox's scaled tail length with an absolute one, so it must follow Scale.
    lynx.tailLength = 0.12f;
    Coat(lynx, Rgb(176, 140, 100), Rgb(232, 222, 206), Rgb(160, 126, 92));
    all.push_back(lynx);
    AnimalSpecies leopard = From("Wolf", "Snow Leopard");
    leopard.tailLength = 0.8f, leopard.tailThickness = 0.14f, leopard.ears = AnimalSpecies::Ears::Round;
    Coat(leopard, Rgb(214, 212, 204), Rgb(244, 242, 238), Rgb(196, 194, 188));
    leopard.tailTip = Rgb(70, 70, 74);
    all.push_back(leopard);
    AnimalSpecies tiger = From("Wolf", "Tiger");
    Scale(tiger, 1.3f);
    tiger.ears = AnimalSpecies::Ears::Round, tiger.tailLength = 0.9f;
    Coat(tiger, Rgb(222, 120, 30), Rgb(246, 236, 220), Rgb(210, 110, 28));
    tiger.tailTip = Rgb(30, 26, 24);
    all.push_back(tiger);
    AnimalSpecies grizzly = From("Bear", "Grizzly");
    Scale(grizzly, 1.1f);
    Coat(grizzly, Rgb(120, 84, 52), Rgb(140, 100, 64), Rgb(96, 68, 44));
    all.push_back(grizzly);
    AnimalSpecies panther = From("Wolf", "Panther");
    Scale(panther, 1.15f);
    panther.ears = AnimalSpecies::Ears::Round, panther.tailLength = 0.85f;
    Coat(panther, Rgb(30, 30, 34), Rgb(44, 44, 48), Rgb(26, 26, 30));
    panther.snout = Rgb(50, 50, 54), panther.tailTip = Rgb(24, 24, 26), panther.eyes = Rgb(220, 200, 60);
    all.push_back(panther);
    // The creature that attacks.
    AnimalSpecies brute = From("Bear", "Brute");
    Scale(brute, 1.15f);
    // As with the buffalo, the headgear size is absolute and set after scaling.
    brute.headgear = AnimalSpecies::Headgear::Tusks, brute.headgearSize = 0.18f;
    Coat(brute, Rgb(58, 44, 52), Rgb(80, 60, 70), Rgb(46, 36, 42));
    brute.eyes = Rgb(230, 60, 40);
    all.push_back(brute);
    return all;
}

} // namespace

// The pointer returned from the extra list stays valid because that list is static and isn't
// changed once built. Matching is exact, including case and spaces, as in "Snow Leopard".
const AnimalSpecies* GameplaySpecies(const std::string& name) {
    if (const AnimalSpecies* s = AnimalCatalog::Find(name)) return s;
    // Built at the first name the catalog doesn't know and reused afterwards. The catalog must be
    // ready by then, since the shapes are copied from it once.
    static const std::vector<AnimalSpecies> extra = Make();
    for (const AnimalSpecies& s : extra)
        if (s.name == name) return &s;
    return nullptr;
}

// A null result is part of the contract: the animal templates test it and go on without a model.
engine::GameObject* BuildSpeciesModel(const std::string& name, engine::Transform* parent) {
    const AnimalSpecies* s = GameplaySpecies(name);
    if (!s) {
        engine::Debug::LogWarning("Gameplay: no species named \"{}\"", name);
        return nullptr;
    }
    return AnimalModelBuilder::Build(*s, parent);
}

} // namespace content
