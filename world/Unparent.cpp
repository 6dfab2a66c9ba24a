/*
 * Ties the object's lifetime to a player reference that is resolved at start, then polled.
 */
#include "world/Unparent.h"

#include "engine/runtime/Objects.h"

using namespace engine;

void Unparent::Start() {
    transform()->SetParent(nullptr, true);
    // An already assigned player is kept; if the tag lookup finds none, the next Update destroys
    // this object.
    if (!player) player = GameObject::FindWithTag("Player");
    DontDestroyOnLoad(gameObject());
}

void Unparent::Update() {
    if (!player) Destroy(gameObject());
}
