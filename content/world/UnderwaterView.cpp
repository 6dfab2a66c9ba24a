/*
 * Swaps the global render settings for a murky look when the main camera's eye goes under, and
 * puts them back when it comes up. LateUpdate acts only on a change of state; Surface is the one
 * way back, shared with OnDisable.
 */
#include "content/world/UnderwaterView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"

using namespace engine;

namespace content {

UnderwaterView::Look UnderwaterView::Current() {
    Look l;
    l.fog = RenderSettings::fog;
    l.fogColor = RenderSettings::fogColor;
    l.fogMode = RenderSettings::fogMode;
    l.fogDensity = RenderSettings::fogDensity;
    l.fogStart = RenderSettings::fogStartDistance;
    l.fogEnd = RenderSettings::fogEndDistance;
    l.skyTop = RenderSettings::skyTopColor;
    l.skyHorizon = RenderSettings::skyHorizonColor;
    l.skyGround = RenderSettings::skyGroundColor;
    return l;
}

void UnderwaterView::Apply(const Look& l) {
    RenderSettings::fog = l.fog;
    RenderSettings::fogColor = l.fogColor;
    RenderSettings::fogMode = l.fogMode;
    RenderSettings::fogDensity = l.fogDensity;
    RenderSettings::fogStartDistance = l.fogStart;
    RenderSettings::fogEndDistance = l.fogEnd;
    RenderSettings::skyTopColor = l.skyTop;
    RenderSettings::skyHorizonColor = l.skyHorizon;
    RenderSettings::skyGroundColor = l.skyGround;
}

void UnderwaterView::LateUpdate() {
    Camera* camera = Camera::main();
    bool under = false;
    if (camera) {
        const glm::vec3 eye = camera->transform()->position();
        const float surface = transform()->position().y;
        // Below the surface's height only counts over the water's bed, not inside a bank beside it.
        Terrain* ground = Terrain::activeTerrain();
        // With no terrain the bed counts as endlessly deep, so only the eye's height decides.
        const float bed = ground ? ground->SampleHeight(eye) + ground->GetPosition().y : -1e9f;
        under = eye.y < surface && bed < surface;
    }
    if (under == under_) return;
    if (!under) {
        Surface();
        return;
    }
    // Taken on entry and before Apply, or the murk itself would be saved as the look to restore.
    above_ = Current();
    // Starting from a copy keeps the fog's start and end, which Surface compares too.
    Look water = above_;
    water.fog = true;
    water.fogColor = murk;
    water.fogMode = FogMode::Exponential;
    water.fogDensity = density;
    water.skyTop = murk * 1.35f;
    water.skyHorizon = murk;
    water.skyGround = murk * 0.7f;
    Apply(water);
    water_ = water;
    under_ = true;
    if (MeshRenderer* u = underside.get()) u->SetEnabled(true);
}

void UnderwaterView::OnDisable() {
    Surface();
}

// Does nothing when not under, so OnDisable can call it at any time. The saved look returns only
// if the settings still equal what was applied.
void UnderwaterView::Surface() {
    if (!under_) return;
    if (Current() == water_) Apply(above_);
    under_ = false;
    if (MeshRenderer* u = underside.get()) u->SetEnabled(false);
}

} // namespace content
