/*
 * Checks, starts and times the bought skills. Update maps four keys to Use, which passes the bite
 * to AnimalController and notes when that skill is ready again.
 */
#include "upgrades/HuntSkills.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "packages/animal/AnimalController.h"

#include <algorithm>

using namespace engine;

void HuntSkills::RegisterMethods(MethodTable& table) {
    table.Add("Use", &HuntSkills::Use);
}

bool HuntSkills::Locked(int index) const {
    return index < 0 || size_t(index) >= skills.size() || !skills[size_t(index)].unlock;
}

float HuntSkills::CoolDownLeft(int index) const {
    // A skill not used yet may have no entry and counts as ready. Ready at 12.5 with the time at
    // 10 gives 2.5; at 13 it gives 0.
    if (index < 0 || size_t(index) >= readyAt_.size()) return 0.0f;
    return std::max(0.0f, readyAt_[size_t(index)] - Time::time());
}

bool HuntSkills::Use(int index) {
    if (Locked(index) || CoolDownLeft(index) > 0.0f) return false;
    // AttackWithBonus comes last in the test below, so a refused bite starts no cooldown.
    auto* controller = GetComponent<animal::AnimalController>();
    // Text or a popup over the world holds every play action.
    if (!controller || controller->PlayBlocked() ||
        !controller->AttackWithBonus(skills[size_t(index)].damagePercent))
        return false;
    // New entries are 0, which leaves the other skills ready.
    if (readyAt_.size() < skills.size()) readyAt_.resize(skills.size(), 0.0f);
    readyAt_[size_t(index)] = Time::time() + skills[size_t(index)].coolDownTime;
    ++uses_;
    return true;
}

void HuntSkills::Update() {
    static const KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    for (int i = 0; i < 4; ++i)
        if (Input::GetKeyDown(kKeys[i])) Use(i);
}
