/*
 * Shows the state of the QuorlSystem on the same object in two ways: text drawn in OnGUI and a
 * ring mesh on the ground kept up in Update. Both read the system afresh and change nothing in it.
 * The rings live on a scene object of their own, made on first use and then hidden or shown, and
 * rebuilt once the player has moved far enough from where they were built.
 */
#include "world/QuorlOverlay.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Format.h"
#include "engine/runtime/Objects.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/GUI.h"
#include "state/Palette.h"
#include "world/QuorlSystem.h"

#include <cmath>
#include <set>

using namespace engine;

namespace Quorl {

std::vector<std::string> QuorlOverlay::Lines(const QuorlSystem& s) {
    std::vector<std::string> out;
    // The two numbers can differ: a death lowers the population at once, while its entry stays in
    // the registry until the body is removed.
    out.push_back("Population " + std::to_string(s.m_CurrentSpawnedObjects) + " / " +
                  std::to_string(s.m_MaxObjectsToSpawn) + " (registry " + std::to_string(s.registrySize()) +
                  (s.m_TerrainInfo ? ")" : ", disabled)"));
    out.push_back("Radii: min " + std::to_string(s.m_MinRadius) + ", max " + std::to_string(s.m_MaxRadius) +
                  ", despawn " + FormatFloat(s.m_DespawnRadius));
    // Records are shared between biomes and so are their counters, so each gets one line, under
    // the first biome that lists it.
    std::set<const Utility::QuorlObject*> seen;
    for (size_t b = 0; b < s.BiomeList.size(); ++b) {
        const std::string biome = b < s.Biome.size() ? s.Biome[b].CategoryName : "?";
        for (auto* list :
             {&s.BiomeList[b].WildlifeObjects, &s.BiomeList[b].CreatureObjects, &s.BiomeList[b].NPCObjects})
            for (auto& slot : *list) {
                const Utility::QuorlObject* r = slot.get();
                if (!r || !seen.insert(r).second) continue;
                out.push_back("  " + r->ObjectName + " [" + biome + "] " +
                              std::to_string(r->CurrentPopulation) + " / " +
                              std::to_string(r->MaxPopulation));
            }
    }
    const QuorlSystem::CandidateReport& c = s.lastCandidate();
    if (c.valid)
        out.push_back("Last candidate (" + FormatFloat(std::round(c.position.x)) + ", " +
                      FormatFloat(std::round(c.position.z)) + "): " + (c.accepted ? "taken, " : "dropped, ") +
                      c.reason);
    else
        out.push_back("No candidate yet");
    return out;
}

// Each ring is a flat band of 128 segments with two triangles each, 768 triangles for the three.
Mesh QuorlOverlay::Rings(const QuorlSystem& s, const Vector3& centre) {
    Mesh mesh;
    Terrain* terrain = Terrain::activeTerrain();
    auto ground = [&](float x, float z) {
        const Vector3 p(x, 0.0f, z);
        // SampleHeight is relative to the terrain, hence its own y is added. The lift keeps the
        // band from sinking into the ground between samples.
        return (terrain ? terrain->SampleHeight(p) + terrain->GetPosition().y : centre.y) + 0.4f;
    };
    const struct {
        float radius;
        glm::vec4 color;
    } rings[] = {{float(s.m_MinRadius), {1.0f, 0.25f, 0.2f, 1.0f}},
                 {float(s.m_MaxRadius), {0.2f, 0.95f, 0.3f, 1.0f}},
                 {s.m_DespawnRadius, {0.25f, 0.45f, 1.0f, 1.0f}}};
    constexpr int kSegments = 128;
    for (const auto& ring : rings) {
        // Wide rings get a wider band to stay visible from afar: radius 50 gives the floor of 0.4,
        // radius 200 gives 1.2, a band 2.4 across.
        const float half = std::max(0.4f, ring.radius * 0.006f);
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = float(i) / kSegments * 6.2831853f, a1 = float(i + 1) / kSegments * 6.2831853f;
            auto at = [&](float a, float r) {
                const float x = centre.x + std::cos(a) * r, z = centre.z + std::sin(a) * r;
                return Vector3(x, ground(x, z), z);
            };
            const Vector3 in0 = at(a0, ring.radius - half), out0 = at(a0, ring.radius + half);
            const Vector3 in1 = at(a1, ring.radius - half), out1 = at(a1, ring.radius + half);
            // Both triangles wind the same way, with their normals up; turning one round would
            // make it face the ground.
            mesh.AddTriangle(in0, out1, out0, ring.color);
            mesh.AddTriangle(in0, in1, out1, ring.color);
        }
    }
    return mesh;
}

void QuorlOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F8)) visible = !visible;
    QuorlSystem* s = GetComponent<QuorlSystem>();
    GameObject* shown = rings_.get();
    if (!visible || !s || !s->m_PlayerObject) {
        if (shown) shown->SetActive(false);
        return;
    }
    const Vector3 centre = s->PlayerPosition();
    // Rebuilding samples the terrain at every corner, so it waits until the player is more than 2
    // units from the last centre.
    if (!shown || glm::distance(centre, builtAt_) > 2.0f) {
        if (!shown) {
            shown = GameObject::Create("Quorl Overlay Rings");
            rings_ = shown;
            auto* r = shown->AddComponent<MeshRenderer>();
            r->castShadows = false;
            r->receiveShadows = false;
        }
        shown->GetComponent<MeshRenderer>()->SetMesh(Rings(*s, centre));
        builtAt_ = centre;
    }
    shown->SetActive(true);
}

void QuorlOverlay::OnDisable() {
    // The rings are not a child of this object, so they would stay on the ground if not hidden
    // here.
    if (GameObject* shown = rings_.get()) shown->SetActive(false);
}

void QuorlOverlay::OnGUI() {
    QuorlSystem* s = GetComponent<QuorlSystem>();
    if (!visible || !s) return;
    const std::vector<std::string> lines = Lines(*s);
    const float lineHeight = 20.0f, width = 460.0f;
    // Down the left side, below the HUD's top panels.
    const float x = 16.0f, y = 150.0f;
    GUI::color = Palette::kOverlayPanel;
    // 6 units of margin above and below the text: ten lines make a box 212 high.
    GUI::Box(Rect(x, y, width, lineHeight * float(lines.size()) + 12.0f));
    GUI::color = Palette::kWhite;
    for (size_t i = 0; i < lines.size(); ++i)
        GUI::Label(Rect(x + 8.0f, y + 6.0f + lineHeight * float(i), width - 16.0f, lineHeight), lines[i]);
}

} // namespace Quorl
