#include "combat/EnemyHealth.h"

#include "combat/StatusC.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"

using namespace engine;

void EnemyHealth::Update() {
    Transform* parent = transform()->parent();
    auto* status = parent ? parent->gameObject()->GetComponent<StatusC>() : nullptr;
    if (!status || !healthBar) return;
    // The base maximum, as the bar was designed; a creature without one reads as empty.
    const float target = status->maxHealth != 0 ? float(status->health) / float(status->maxHealth) : 0.0f;
    healthBar->SetFillAmount(Mathf::Lerp(healthBar->fillAmount(), target, Time::deltaTime() * 5.0f));
}
