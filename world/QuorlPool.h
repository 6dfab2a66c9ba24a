// QuorlPool: recycles spawned scene objects instead of destroying them: one pool per template,
// each a stack of inactive copies. Copies are named "<template> (n)" with a counter per pool.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Quorl::Utility {

class QuorlPool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class PoolOther {
    public:
        PoolOther(engine::GameObject* source, int initialQuantity);

        int32_t nextId = 1;
        std::vector<engine::Ref<engine::GameObject>> inactive;
        engine::Ref<engine::GameObject> sourceTemplate;

        engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
        void Despawn(engine::GameObject* object);
    };

    // Added to every copy a pool makes, so Despawn finds its pool.
    class PoolMember final : public engine::Behaviour {
        KES_COMPONENT(PoolMember, engine::Behaviour)
    public:
        PoolOther* myPool = nullptr;
    };

    static engine::GameObject* Spawn(engine::GameObject* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    static void Despawn(engine::GameObject* object);
    static void Init(engine::GameObject* original, int quantity = DEFAULT_POOL_SIZE);
    static void Preload(engine::GameObject* original, int quantity = 1);

    // The pool of a template, or null when none was made.
    static PoolOther* PoolOf(engine::GameObject* original);

private:
    // Keyed by the template's handle; pools live for the whole run.
    static std::map<uint64_t, std::unique_ptr<PoolOther>>& pools();
};

} // namespace Quorl::Utility
