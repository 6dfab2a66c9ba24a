// SkillsManager: the skill panel of character selection. The player selects a skill to see its
// name, description and picture, and buys a locked one with diamonds; ownership is the skill's
// unlock flag in the player record, saved when the panel goes away.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class CoinManager;
class DiamondManager;
class PlayerDataManager;
class ScreenManager;

class SkillsManager final : public engine::Behaviour {
    KES_COMPONENT(SkillsManager, engine::Behaviour)
public:
    struct Skill {
        std::string name;
        std::string skillDetail;
        int32_t damagePercent = 0; // not used by the panel
        float coolDownTime = 0.0f; // not used by the panel
        bool unlock = false;       // not used: ownership is read from the record
        int32_t priceDiamond = 0;
        std::string spriteSkill;
        engine::Ref<engine::Image> imgLock; // the lock mark on this skill's button
        // The button's price and its "Owned" mark: a skill shows one of the two.
        engine::Ref<engine::GameObject> priceTag;
        engine::Ref<engine::GameObject> ownedTag;
    };

    static void RegisterMethods(engine::MethodTable& table);

    // Raised when the diamonds fall short of the chosen skill's price: the top panel opens the store.
    static inline engine::Event<> DiamondsShort;

    std::vector<Skill> skills; // index k describes the record's skills[k]
    engine::Ref<engine::Text> txtSkillHeader;
    engine::Ref<engine::Text> txtSkillDetail;
    engine::Ref<engine::Text> txtDamagePercent, txtCoolDownTime, txtSkillPrice; // layout texts
    engine::Ref<engine::Image> imgSkill;
    engine::Ref<engine::Button> btnBuySkill;
    engine::Ref<PlayerDataManager> playerDataManager;

    int selected() const { return selectedIndex; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSkillClick(int index);
    void OnSkillBuyClick();
    void BuyButtonHandler(bool visible);
    // Every skill button shows its lock and price, or its "Owned" mark, from the record.
    void RefreshButtons();

private:
    void Save();
    bool Owned(int index) const;

    int32_t selectedIndex = 0;
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<CoinManager> CoinMngr;
    engine::Ref<DiamondManager> DiamondMngr;
};
