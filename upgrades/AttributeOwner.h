// AttributeOwner: whom the four upgrade rows report a purchase to: the attribute panel that hands
// them their state. It registers itself while it is the live panel; the rows know no panel, only
// this.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class AttributeOwner {
public:
    virtual ~AttributeOwner() = default;

    // The live owner, or null.
    static AttributeOwner* Current() { return dynamic_cast<AttributeOwner*>(current_.get()); }

    virtual void UpdateHealthData(int level, int maxHealth, int price) = 0;
    virtual void UpdateDefenceData(int level, float maxDefence, int price) = 0;
    virtual void UpdateAttackData(int level, int maxAttack, int price) = 0;
    virtual void UpdateSpeedData(int level, float maxMovementSpeed, float maxAttackSpeed, int price) = 0;
    // Writes the player record (as part of the current commit when one is open).
    virtual void Save() = 0;

protected:
    // The implementing object registers itself; the owner reads as null once that object is gone.
    static void Register(engine::Object* owner) { current_ = owner; }

private:
    static inline engine::Ref<engine::Object> current_;
};
