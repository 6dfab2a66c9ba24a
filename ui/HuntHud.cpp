/*
 * Polls the player's HuntSkills and the player record every frame and carries them into the HUD.
 * Update refreshes each skill button, then calls FollowRecord, which compares the record with the
 * values seen last; a higher level starts a notice that Update hides when its time is up. UseSkill
 * goes the other way and passes a button's index to the skills.
 */
#include "ui/HuntHud.h"

#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "levels/GamePlay.h"
#include "ui/GamePlayUIHandler.h"
#include "upgrades/HuntSkills.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

HuntSkills* PlayerSkills() {
    GamePlay* game = GamePlay::Registered();
    return game && game->player ? game->player->GetComponent<HuntSkills>() : nullptr;
}

} // namespace

void HuntHud::RegisterMethods(MethodTable& table) {
    table.Add("UseSkill", &HuntHud::UseSkill);
}

void HuntHud::Start() {
    if (levelUpNotice) levelUpNotice->gameObject()->SetActive(false);
    // level_ is still -1 at this point, so the first reading fills in the values without
    // announcing a level.
    FollowRecord();
}

void HuntHud::UseSkill(int index) {
    if (HuntSkills* skills = PlayerSkills()) skills->Use(index);
}

void HuntHud::Update() {
    HuntSkills* skills = PlayerSkills();
    // Only buttons that also have a label are handled; names, icons and shades may be shorter
    // lists and are checked one by one.
    for (size_t i = 0; i < skillButtons.size() && i < skillLabels.size(); ++i) {
        Text* label = skillLabels[i].get();
        Button* button = skillButtons[i].get();
        const int index = int(i);
        const std::string title = i < skillNames.size() ? skillNames[i] + "\n" : std::string();
        std::string text;
        bool ready = false;
        float cooling = 0.0f; // the share of the cool-down still to run
        if (!skills || skills->Locked(index)) {
            text = title + "LOCKED";
        } else if (float left = skills->CoolDownLeft(index); left > 0.0f) {
            // Rounded up, so 2.1 seconds show as "3s" and a running cool-down does not read "0s".
            text = title + std::to_string(int(std::ceil(left))) + "s";
            const float whole = skills->skills[i].coolDownTime;
            // With 3 of 12 seconds left the shade covers 0.25. Without a usable whole time it
            // stays full until the skill is ready.
            cooling = whole > 0.0f ? std::min(1.0f, left / whole) : 1.0f;
        } else {
            text = std::to_string(index + 1) + " " + title + "+" +
                   std::to_string(skills->skills[i].damagePercent) + "%";
            ready = true;
        }
        if (label && label->text != text) label->SetText(text);
        if (button) button->interactable = ready;
        if (i < skillIcons.size())
            if (Image* icon = skillIcons[i].get())
                icon->color = ready ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.55f, 0.6f, 1.0f);
        if (i < skillShades.size())
            if (Image* shade = skillShades[i].get()) shade->SetFillAmount(cooling);
    }
    FollowRecord();
    // Unscaled time lets the notice run out even while game time is slowed or stopped.
    if (levelUpNotice && levelUpNotice->gameObject()->activeSelf() && Time::unscaledTime() >= noticeUntil_)
        levelUpNotice->gameObject()->SetActive(false);
}

void HuntHud::FollowRecord() {
    PlayerData* record = GamePlay::PlayerRecord();
    if (!record) return;
    const PlayerData::Player& p = record->player;
    // Leaving early here keeps the profile display from being refreshed every frame.
    if (p.playerLevel == level_ && p.currentXP == xp_ && p.requiredXP == required_) return;
    const bool levelled = level_ >= 0 && p.playerLevel > level_;
    level_ = p.playerLevel, xp_ = p.currentXP, required_ = p.requiredXP;
    if (auto* hud = GetComponent<GamePlayUIHandler>()) hud->GetProfileData();
    if (levelled && levelUpNotice) {
        levelUpNotice->SetText("LEVEL UP!  LEVEL " + std::to_string(p.playerLevel));
        levelUpNotice->gameObject()->SetActive(true);
        noticeUntil_ = Time::unscaledTime() + noticeSeconds;
    }
    if (levelled && levelUpEffect) {
        GamePlay* game = GamePlay::Registered();
        if (game && game->player) {
            Transform* at = game->player->transform();
            Instantiate(levelUpEffect.get(), at->position(), Quaternion(1, 0, 0, 0), at);
        }
    }
}
