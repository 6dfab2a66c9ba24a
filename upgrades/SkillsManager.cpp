/*
 * Ties a list of skills to the unlock flags of the player record by index. Start finds the
 * managers, brings the buttons in line with the record and selects skill 0; each later click moves
 * selectedIndex, which the buy click and BuyButtonHandler then work on. A purchase takes diamonds,
 * sets the flag and saves, and the record is saved again when the panel is disabled or destroyed.
 */
#include "upgrades/SkillsManager.h"

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/PlayerDataManager.h"
#include "state/ScreenManager.h"

using namespace engine;

void SkillsManager::RegisterMethods(MethodTable& table) {
    table.Add("OnSkillClick", &SkillsManager::OnSkillClick);
    table.Add("OnSkillBuyClick", &SkillsManager::OnSkillBuyClick);
}

void SkillsManager::Start() {
    // Must be found before RefreshButtons and OnSkillClick, because Owned reads the record through
    // it and reports every skill as locked without it.
    playerDataManager = FindObjectOfType<PlayerDataManager>();
    screenMngr = FindObjectOfType<ScreenManager>();
    // The wallets are taken from the screen manager's own object; without a diamond wallet a buy
    // click ends in DiamondsShort.
    if (ScreenManager* screens = screenMngr.get()) {
        CoinMngr = screens->gameObject()->GetComponent<CoinManager>();
        DiamondMngr = screens->gameObject()->GetComponent<DiamondManager>();
    }
    // The record was read once when the game started; it is not read again here.
    RefreshButtons();
    OnSkillClick(0);
}

void SkillsManager::RefreshButtons() {
    for (int k = 0; k < int(skills.size()); ++k) {
        const bool owned = Owned(k);
        const Skill& skill = skills[size_t(k)];
        if (Image* lock = skill.imgLock.get()) lock->gameObject()->SetActive(!owned);
        if (GameObject* price = skill.priceTag.get()) price->SetActive(!owned);
        if (GameObject* mark = skill.ownedTag.get()) mark->SetActive(owned);
    }
}

void SkillsManager::OnDisable() {
    Save();
}

void SkillsManager::OnDestroy() {
    Save();
}

void SkillsManager::Save() {
    if (PlayerDataManager* m = playerDataManager.get())
        if (PlayerData* data = m->playerData.get()) data->SaveData();
}

// No record, or an index outside the record's list, counts as not owned, so the panel may safely
// list more skills than the record holds.
bool SkillsManager::Owned(int index) const {
    PlayerDataManager* m = playerDataManager.get();
    PlayerData* data = m ? m->playerData.get() : nullptr;
    if (!data || index < 0 || index >= int(data->player.skills.size())) return false;
    return data->player.skills[size_t(index)].unlock;
}

void SkillsManager::OnSkillClick(int index) {
    if (index < 0 || index >= int(skills.size())) {
        Debug::LogWarning("SkillsManager: no skill {} ({} skills)", index, skills.size());
        return;
    }
    // Set before BuyButtonHandler, which updates the button and price text of whichever skill is
    // selected.
    selectedIndex = index;
    const Skill& skill = skills[size_t(index)];
    if (Text* t = txtSkillHeader.get()) t->SetText(skill.name);
    if (Text* t = txtSkillDetail.get()) t->SetText(skill.skillDetail);
    if (Image* image = imgSkill.get()) image->sprite = skill.spriteSkill;
    BuyButtonHandler(!Owned(index));
}

void SkillsManager::OnSkillBuyClick() {
    if (selectedIndex < 0 || selectedIndex >= int(skills.size())) return;
    PlayerDataManager* m = playerDataManager.get();
    PlayerData* data = m ? m->playerData.get() : nullptr;
    // A record with fewer skills than the panel cannot hold the purchase: nothing is paid.
    if (!data || selectedIndex >= int(data->player.skills.size())) {
        Debug::LogWarning("SkillsManager: the player record has no skill {}", selectedIndex);
        return;
    }
    const int price = skills[size_t(selectedIndex)].priceDiamond;
    DiamondManager* diamonds = DiamondMngr.get();
    // A missing wallet is treated like too few diamonds. A balance equal to the price is enough:
    // 50 diamonds buy a skill costing 50 and leave 0.
    if (!diamonds || diamonds->Diamond() < price) {
        DiamondsShort.Invoke();
        return;
    }
    {
        // The balance and the record commit together: a crash leaves both before or both after.
        PlayerPrefs::Batch purchase("skill purchase");
        diamonds->SetDiamond(diamonds->Diamond() - price);
        data->player.skills[size_t(selectedIndex)].unlock = true;
        // Saved inside the batch's scope, so the unlock flag is part of the same commit as the new
        // balance.
        data->SaveData();
    }
    BuyButtonHandler(false);
}

// True means the selected skill is still locked: lock, price and buy button show and the owned
// mark hides. It changes only the panel, never the record, so callers must pass a value that
// matches the unlock flag.
void SkillsManager::BuyButtonHandler(bool visible) {
    if (selectedIndex >= 0 && selectedIndex < int(skills.size())) {
        const Skill& skill = skills[size_t(selectedIndex)];
        if (Image* lock = skill.imgLock.get()) lock->gameObject()->SetActive(visible);
        if (GameObject* price = skill.priceTag.get()) price->SetActive(visible);
        if (GameObject* mark = skill.ownedTag.get()) mark->SetActive(!visible);
        // The detail says what the player can do: unlock it for its price, or nothing, it is theirs.
        if (Text* t = txtSkillPrice.get())
            t->SetText(visible ? "Unlock with " + std::to_string(skill.priceDiamond) + " diamonds" : "Owned");
    }
    if (Button* buy = btnBuySkill.get()) buy->gameObject()->SetActive(visible);
}
