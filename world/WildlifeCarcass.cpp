/*
 * Destroys the body once lingerSeconds have passed since Start and the player's clear view no
 * longer takes it in.
 */
#include "world/WildlifeCarcass.h"

#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "world/ClearView.h"
#include "world/QuorlSystem.h"

using namespace engine;

namespace Quorl::Example {

void WildlifeCarcass::Start() {
    since_ = Time::time();
}

void WildlifeCarcass::Update() {
    const float now = Time::time();
    if (now - since_ < lingerSeconds || now < nextLook_) return;
    // The sight test runs at most once a second.
    nextLook_ = now + 1.0f;
    if (!Utility::ClearView::Current().Sees(transform()->position(), QuorlSystem::kBodyRadius))
        Destroy(gameObject());
}

} // namespace Quorl::Example
