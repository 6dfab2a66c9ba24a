#include "combat/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

using namespace engine;

void HitFlash::RegisterMethods(MethodTable& table) {
    table.Add("OnBitten", &HitFlash::OnBitten);
}

void HitFlash::OnBitten(int /*amount*/) {
    // A second bite during the flash lengthens it; the colours saved are still the model's own.
    if (saved_.empty()) {
        for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>()) {
            saved_.push_back({r, r->color});
            r->color *= tint;
        }
    }
    until_ = Time::time() + seconds;
}

void HitFlash::Update() {
    if (!saved_.empty() && Time::time() >= until_) Restore();
}

void HitFlash::Restore() {
    for (Saved& s : saved_)
        if (MeshRenderer* r = s.renderer.get()) r->color = s.color;
    saved_.clear();
}
