/*
 * Draws the player's bars from the live StatusC on each GUI pass, so the numbers shown are never
 * cached. Bar widths are percentages times barMultiply, while the frame and the labels keep fixed
 * sizes.
 */
#include "combat/HealthBarC.h"

#include "combat/StatusC.h"
#include "engine/ui/GUI.h"

#include <string>

using namespace engine;

void HealthBarC::Awake() {
    // A player assigned beforehand takes precedence over the tag search, which is made just this
    // once.
    if (!player) player = GameObject::FindWithTag("Player");
    // Width of a full bar, 1.6 * 100 = 160 by default, so the labels span the whole bar however
    // far it has drained.
    hptext = barMultiply * 100.0f;
}

void HealthBarC::OnGUI() {
    if (!player) return;
    auto* status = player->GetComponent<StatusC>();
    if (!status) return;
    // Percent of each bar: the whole-number product, divided in floating point.
    auto percent = [](int value, int of) { return of != 0 ? float(value * 100) / float(of) : 0.0f; };
    const float bar = float(barHeight);
    GUI::DrawTexture(Rect(maxHpBarPosition.x, maxHpBarPosition.y, float(maxHpBarWidth), float(maxHpBarHeigh)),
                     maxHpBar);
    // 50 of 200 health is 25 percent, hence a width of 1.6 * 25 = 40.
    GUI::DrawTexture(Rect(hpBarPosition.x, hpBarPosition.y,
                          barMultiply * percent(status->health, status->totalMaxHealth), bar),
                     hpBar);
    GUI::DrawTexture(Rect(mpBarPosition.x, mpBarPosition.y,
                          barMultiply * percent(status->mana, status->totalMaxMana), bar),
                     mpBar);
    GUI::DrawTexture(Rect(expBarPosition.x, expBarPosition.y,
                          barMultiply * percent(status->exp, status->maxExp), float(expBarHeight)),
                     expBar);
    GUI::Label(Rect(levelPosition.x, levelPosition.y, 50.0f, 50.0f), std::to_string(status->level),
               textStyle);
    GUI::Label(Rect(hpBarPosition.x, hpBarPosition.y, hptext, bar),
               std::to_string(status->health) + "/" + std::to_string(status->totalMaxHealth), hpTextStyle);
    GUI::Label(Rect(mpBarPosition.x, mpBarPosition.y, hptext, bar),
               std::to_string(status->mana) + "/" + std::to_string(status->totalMaxMana), hpTextStyle);
}
