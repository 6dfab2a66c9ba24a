/*
 * Update moves the object each frame, while the timer set in Start and contacts passed to
 * ProjectileWall can end it.
 */
#include "combat/BulletShotC.h"

#include "combat/ProjectileWall.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"

using namespace engine;

void BulletShotC::Start() {
    hitEffect = ProjectileWall::Prepare(*gameObject());
    Destroy(gameObject(), duration);
}

void BulletShotC::Update() {
    // With the defaults, a 0.02 s frame moves it 0.4 units.
    transform()->SetPosition(transform()->position() +
                             transform()->rotation() * relativeDirection * Speed * Time::deltaTime());
}

void BulletShotC::OnTriggerEnter(Collider* other) {
    ProjectileWall::Hit(*gameObject(), other, hitEffect.get(), true);
}
