/*
 * Spawns the forks in a single pass in Start and links them back to this bolt; with no template
 * set it does nothing.
 */
#include "content/level1/SplitShot.h"

#include "combat/BulletChildGetDamageC.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace content {

void SplitShot::Start() {
    GameObject* fork = forkTemplate.get();
    if (!fork) return;
    auto* own = GetComponent<rpg::Bullet>();
    for (int side : {-1, 1})
        for (int i = 1; i <= forks; ++i) {
            // Counting i from 1 leaves the bolt's own heading free: with forks 2 and spread 16 the
            // angles are -16, -32, 16 and 32 degrees.
            const float angle = glm::radians(spread * float(i * side));
            const Quaternion turn = glm::angleAxis(angle, Vector3(0.0f, 1.0f, 0.0f));
            GameObject* copy = Instantiate(fork, transform()->position(), transform()->rotation() * turn);
            if (auto* child = copy->GetComponent<BulletChildGetDamageC>()) child->master = gameObject();
            if (auto* bullet = copy->GetComponent<rpg::Bullet>(); bullet && own)
                bullet->shooter = own->shooter;
        }
}

} // namespace content
