/*
 * Start launches a coroutine that sets moving_ after its wait, which lets Update move the object;
 * contacts are handled even during the wait.
 */
#include "combat/DelayBulletMove.h"

#include "combat/ProjectileWall.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"

using namespace engine;

void DelayBulletMove::Start() {
    hitEffect = ProjectileWall::Prepare(*gameObject());
    StartCoroutine(WaitThenFly());
}

Routine DelayBulletMove::WaitThenFly() {
    co_await Wait(delay);
    moving_ = true;
    // The lifetime starts only now, so the defaults give about 2 s in all.
    Destroy(gameObject(), duration);
}

void DelayBulletMove::Update() {
    if (!moving_) return;
    transform()->SetPosition(transform()->position() +
                             transform()->rotation() * relativeDirection * speed * Time::deltaTime());
}

void DelayBulletMove::OnTriggerEnter(Collider* other) {
    ProjectileWall::Hit(*gameObject(), other, hitEffect.get(), true);
}
