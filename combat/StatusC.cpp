/*
 * Turns hits, falls, experience and timed conditions into changes of one character's numbers.
 * Physical and magic hits meet in Hit; a fatal hit or fall marks the character dead and calls
 * Death, which sends the configured message, saves the player and swaps or destroys the object.
 * Attack and the health and mana maximums are derived by CalculateStatus, which has to run after a
 * base, equipment or buff value changes, whereas defence is added up when the hit lands. Ailments,
 * buffs and the guard are coroutines that set a flag, wait and clear it; a set flag refuses a
 * second start.
 */
#include "combat/StatusC.h"

#include "combat/GlobalConditionC.h"
#include "combat/MissionLink.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/AnimatorDriver.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

// The strings are plain text that the compiler does not tie to the method names, so renaming a
// method leaves its entry under the old name.
void StatusC::RegisterMethods(MethodTable& table) {
    table.Add("CalculateStatus", &StatusC::CalculateStatus);
    table.Add("gainEXP", &StatusC::gainEXP);
    table.Add("FallingDamage", &StatusC::FallingDamage);
    table.Add("Death", &StatusC::Death);
    table.Add("SaveData", &StatusC::SaveData);
    table.Add("AnimalDead", &StatusC::AnimalDead);
    table.Add("KillAllEnemy", &StatusC::KillAllEnemy);
    table.Add("DestroyAi", &StatusC::DestroyAi);
    table.Add("OnPoison", &StatusC::OnPoison);
    table.Add("OnSilence", &StatusC::OnSilence);
    table.Add("OnStun", &StatusC::OnStun);
    table.Add("OnWebbedUp", &StatusC::OnWebbedUp);
    table.Add("GuardUp", &StatusC::GuardUp);
    table.Add("GuardBreak", &StatusC::GuardBreak);
}

void StatusC::Start() {
    if (!characterName.empty()) gameObject()->name = characterName;
    CalculateStatus();
}

// Overwrites the derived fields from their parts, so a value written straight into addAtk or
// addMatk is lost at the next call. Current health and mana are only cut down to a lowered
// maximum; a raised maximum does not heal.
void StatusC::CalculateStatus() {
    addAtk = atk + buffAtk + weaponAtk;
    totalMaxHealth = maxHealth + addHP;
    addMatk = matk + buffMatk + weaponMatk;
    totalMaxMana = maxMana + addMP;
    if (health >= totalMaxHealth) health = totalMaxHealth;
    if (mana >= totalMaxMana) mana = totalMaxMana;
    totalResist.poisonResist = statusResist.poisonResist + eqResist.poisonResist;
    totalResist.silenceResist = statusResist.silenceResist + eqResist.silenceResist;
    totalResist.stunResist = statusResist.stunResist + eqResist.stunResist;
    totalResist.webResist = statusResist.webResist + eqResist.webResist;
}

// buffDef is read here directly, so a barrier counts from the moment it is set. addDef is an input
// that CalculateStatus leaves alone, unlike addAtk.
std::string StatusC::OnDamage(int amount, int element) {
    return Hit(amount, element, def + addDef + buffDef);
}

std::string StatusC::OnMagicDamage(int amount, int element) {
    return Hit(amount, element, mdef + addMdef + buffMdef);
}

// Returns the text for the hit: the damage as a number, or the word for why it had no effect. The
// refusals are tested in order, so an evaded hit never reaches the guard draw. A dead character
// echoes the raw amount and loses nothing, which also keeps Death from running twice.
std::string StatusC::Hit(int amount, int element, int defence) {
    if (dead) return std::to_string(amount);
    if (dodge) return "Evaded";
    if (immortal) return "Invulnerable";
    if (block) return "Guard";
    // The test for above 0 is needed because the draw can be 0, which would pass "<= 0" and guard
    // a character without the trait.
    if (hiddenStatus.autoGuard > 0 && Random::Range(0, 100) <= hiddenStatus.autoGuard) return "Guard";
    int d = amount - defence;
    // An element outside the table is taken at the normal rate rather than read out of bounds.
    int effective = 100;
    if (element >= 0 && size_t(element) < elementEffective.size()) {
        effective = elementEffective[size_t(element)].effective;
    } else {
        Debug::LogWarning("StatusC {}: no element {} in the table; the hit counts as normal",
                          gameObject()->name, element);
    }
    // The percentage is applied before dividing, so small hits keep their precision: 50 against
    // defence 20 at 150 gives 30 * 150 = 4500, then 45. A result below 100, including a negative
    // one when defence exceeds the amount, becomes 1, so a hit that gets this far costs at least
    // one point.
    d = d * effective;
    d = d >= 100 ? d / 100 : 1;
    health -= d;
    if (health <= 0) {
        health = 0;
        SetEnabled(false);
        // Set before Death so that whatever Death's message reaches already finds the character
        // dead.
        dead = true;
        Death();
    }
    return std::to_string(d);
}

void StatusC::Heal(int hp, int mp) {
    health = std::min(health + hp, totalMaxHealth);
    mana = std::min(mana + mp, totalMaxMana);
}

void StatusC::gainEXP(int gain) {
    exp += gain;
    if (exp >= maxExp) LevelUp(exp - maxExp);
}

// Raises the base values first, then recalculates, and only then refills, since the refill reads
// the new totals. The closing gainEXP(0) checks the carried-over experience against the new
// threshold and may level up again: 250 points at a threshold of 100 leave 150 against 125, a
// second level leaves 25 against 156, and the chain stops.
void StatusC::LevelUp(int remainingEXP) {
    level += 1;
    exp = remainingEXP;
    maxHealth += 20;
    maxMana += 10;
    statusPoint += 5;
    skillPoint += 1;
    maxExp = maxExp * 125 / 100;
    CalculateStatus();
    health = totalMaxHealth;
    mana = totalMaxMana;
    ShowEffect(levelUpEffect.get(), true);
    gainEXP(0);
}

// The amount is a percentage of the base maxHealth, without the equipment bonus: 15 on a maximum
// of 120 costs 18. Defence, dodge, guard and immortal play no part, as the fall does not go
// through Hit.
void StatusC::FallingDamage(int amount) {
    if (GlobalConditionC::freezeAll) return;
    if (dead) return;
    int d = maxHealth * amount / 100;
    Debug::Log("Falling {}", d);
    health -= d;
    if (health <= 0) {
        // A fatal fall ends the character as a fatal hit does.
        health = 0;
        SetEnabled(false);
        dead = true;
        Death();
    }
}

// The message and the save come first, while the object is still active. With a death body the
// character is only deactivated and can be revived later; without one it is destroyed.
void StatusC::Death() {
    if (!sendMsgWhenDead.empty()) gameObject()->SendMessage(sendMsgWhenDead);
    if (CompareTag("Player")) SaveData();
    if (deathBody) {
        Instantiate(deathBody.get(), transform()->position(), transform()->rotation());
        gameObject()->SetActive(false);
    } else {
        Destroy(gameObject());
        Debug::Log("This Object didn't assign the Death Body");
    }
}

// The buff amounts are zeroed before CalculateStatus so the attack totals come out without them,
// and the refill follows because it reads the new maximums. This enables the component only; a
// game object that Death deactivated has to be activated by the caller.
void StatusC::Revive() {
    dead = false;
    poison = silence = web = stun = freeze = false;
    brave = barrier = mbarrier = faith = block = false;
    buffAtk = buffDef = buffMatk = buffMdef = 0;
    CalculateStatus();
    health = totalMaxHealth;
    mana = totalMaxMana;
    SetEnabled(true);
}

// Stores the base values, not the totals, so equipment and running buffs are not baked into the
// save. Current health and mana are not written either.
void StatusC::SaveData() {
    PlayerPrefs::SetInt("PreviousSave", 10);
    PlayerPrefs::SetString("TempName", characterName);
    PlayerPrefs::SetInt("TempID", characterId);
    PlayerPrefs::SetInt("TempPlayerLevel", level);
    PlayerPrefs::SetInt("TempPlayerATK", atk);
    PlayerPrefs::SetInt("TempPlayerDEF", def);
    PlayerPrefs::SetInt("TempPlayerMATK", matk);
    PlayerPrefs::SetInt("TempPlayerMDEF", mdef);
    PlayerPrefs::SetInt("TempPlayerEXP", exp);
    PlayerPrefs::SetInt("TempPlayerMaxEXP", maxExp);
    PlayerPrefs::SetInt("TempPlayerMaxHP", maxHealth);
    PlayerPrefs::SetInt("TempPlayerMaxMP", maxMana);
    PlayerPrefs::SetInt("TempPlayerSTP", statusPoint);
    PlayerPrefs::SetInt("TempPlayerSKP", skillPoint);
    // Inventory, equipment, quest and skill keys belong to the role-playing components; a character
    // without them has none to save.
    Debug::Log("Saved");
}

// The kill is counted before the target is asked about. In survival the body is removed after a
// delay and the mission goes on; otherwise the kill that reaches the target starts the routine
// that ends the mission.
void StatusC::AnimalDead() {
    MissionLink* game = MissionLink::Current();
    if (!game) {
        Debug::LogWarning("StatusC {}: a kill with no mission running", gameObject()->name);
        return;
    }
    game->CountKill();
    if (game->IsSurvival()) {
        game->Totalkills();
        StartCoroutine(DestroyAi());
    } else if (game->TargetReached()) {
        StartCoroutine(KillAllEnemy());
    }
}

Routine StatusC::DestroyAi() {
    co_await Wait(5.0f);
    Destroy(gameObject());
}

Routine StatusC::KillAllEnemy() {
    co_await Wait(1.0f);
    // The mission is looked up again because it may have gone during the wait. The only object
    // destroyed directly here is this one.
    if (MissionLink* game = MissionLink::Current()) game->MissionSuccess();
    Destroy(gameObject());
}

// ---- Ailments, buffs and guard ----

bool StatusC::AilmentTakesHold(int resist) {
    const int chance = 100 - resist;
    // Without this exit a resistance of 100 would still fail on a draw of 0, since 0 <= 0 holds.
    // With a resistance of 30 the chance is 70 and draws of 0 to 70 let the ailment in.
    if (chance < 1) return false;
    return Random::Range(0, 100) <= chance;
}

void StatusC::ApplyAbnormalStat(int statId, float dur) {
    if (GlobalConditionC::freezePlayer) return;
    // A character already gone (dead behind its corpse) has no routines to run.
    if (!gameObject()->activeInHierarchy()) return;
    switch (statId) {
    case 0:
        // Poison counts whole ticks, so the duration is rounded down: 3.7 gives 3 ticks.
        StartCoroutine(OnPoison(int(std::floor(dur))));
        break;
    case 1:
        StartCoroutine(OnSilence(dur));
        break;
    case 2:
        StartCoroutine(OnStun(dur));
        break;
    case 3:
        StartCoroutine(OnWebbedUp(dur));
        break;
    default:
        break;
    }
}

// Buff numbers start at 1, unlike the ailments, so 0 does nothing here.
void StatusC::ApplyBuff(int statId, float dur, int amount) {
    if (!gameObject()->activeInHierarchy()) return;
    switch (statId) {
    case 1:
        StartCoroutine(OnBarrier(amount, dur));
        break;
    case 2:
        StartCoroutine(OnMagicBarrier(amount, dur));
        break;
    case 3:
        StartCoroutine(OnBrave(amount, dur));
        break;
    case 4:
        StartCoroutine(OnFaith(amount, dur));
        break;
    default:
        break;
    }
}

GameObject* StatusC::ShowEffect(GameObject* effect, bool templateRotation) {
    if (!effect) return nullptr;
    const Quaternion rotation = templateRotation ? effect->transform()->rotation() : transform()->rotation();
    return Instantiate(effect, transform()->position(), rotation, transform());
}

void StatusC::SetModelBool(const std::string& parameter, bool value) {
    GameObject* model = mainModel ? mainModel.get() : gameObject();
    // A model without an Animator or without this parameter is passed over.
    if (auto* animator = model->GetComponent<Animator>(); animator && animator->HasParameter(parameter))
        animator->SetBool(parameter, value);
}

Routine StatusC::OnPoison(int hurtTime) {
    if (poison) co_return;
    if (!AilmentTakesHold(totalResist.poisonResist)) co_return;
    poison = true;
    // Fixed at the start from the base maximum: 2 points at 100, and 0 below 50 because of the
    // integer division.
    const int tick = maxHealth * 2 / 100;
    // The flag is part of the condition so that clearing it elsewhere, as Revive does, ends the
    // poison early. A tick lasts 0.7 s, so 5 ticks take 3.5 s.
    while (poison && hurtTime > 0) {
        Ref<GameObject> effect = ShowEffect(poisonEffect.get(), true);
        co_await Wait(0.7f);
        health -= tick;
        // Poison never kills.
        if (health <= 1) health = 1;
        if (effect) Destroy(effect.get());
        hurtTime -= 1;
        if (hurtTime <= 0) poison = false;
    }
    poison = false;
}

Routine StatusC::OnSilence(float dur) {
    if (silence) co_return;
    if (!AilmentTakesHold(totalResist.silenceResist)) co_return;
    silence = true;
    Ref<GameObject> effect = ShowEffect(silenceEffect.get(), false);
    co_await Wait(dur);
    if (effect) Destroy(effect.get());
    silence = false;
}

// The effect, clip and parameter are taken by value because the coroutine outlives the call;
// references to a caller's temporaries would dangle after the wait. The flag pointer selects stun
// or web, and freeze is set beside it for IsFrozen.
Routine StatusC::Hold(bool StatusC::*flag, int resist, Ref<GameObject> effectTemplate, bool templateRotation,
                      std::string clip, std::string parameter, float dur) {
    if (this->*flag) co_return;
    if (!AilmentTakesHold(resist)) co_return;
    this->*flag = true;
    freeze = true;
    Ref<GameObject> effect = ShowEffect(effectTemplate.get(), templateRotation);
    GameObject* model = mainModel ? mainModel.get() : gameObject();
    if (!clip.empty()) {
        if (useAnimator) {
            SetModelBool(parameter, true);
        } else if (auto* legacy = model->GetComponent<Animation>()) {
            if (AnimationState* state = legacy->GetState(clip)) {
                // Higher than the layer 10 that GuardUp gives its clip.
                state->layer = 25;
                legacy->Play(clip);
            }
        }
    }
    co_await Wait(dur);
    if (effect) Destroy(effect.get());
    if (clip.empty() || useAnimator) {
        // The model is fetched afresh in this step, since the pointer from before the wait may no
        // longer be valid.
        SetModelBool(parameter, false);
    } else if (auto* legacy = (mainModel ? mainModel.get() : gameObject())->GetComponent<Animation>()) {
        legacy->Stop(clip);
    }
    this->*flag = false;
    freeze = false;
}

Routine StatusC::OnStun(float dur) {
    return Hold(&StatusC::stun, totalResist.stunResist, stunEffect, true, stunAnimation, "stun", dur);
}

Routine StatusC::OnWebbedUp(float dur) {
    return Hold(&StatusC::web, totalResist.webResist, webbedUpEffect, false, webbedUpAnimation, "struggle",
                dur);
}

// The amount replaces the field instead of adding to it, and a second start of the same buff while
// it runs is ignored, neither stacking nor extending it. CalculateStatus has to follow both
// writes, or addAtk and addMatk would miss the bonus at first and keep it at the end.
Routine StatusC::RunBuff(bool StatusC::*flag, int StatusC::*field, int amount, float dur) {
    if (this->*flag) co_return;
    this->*flag = true;
    this->*field = amount;
    CalculateStatus();
    co_await Wait(dur);
    this->*field = 0;
    this->*flag = false;
    CalculateStatus();
}

Routine StatusC::OnBarrier(int amount, float dur) {
    return RunBuff(&StatusC::barrier, &StatusC::buffDef, amount, dur);
}

Routine StatusC::OnMagicBarrier(int amount, float dur) {
    return RunBuff(&StatusC::mbarrier, &StatusC::buffMdef, amount, dur);
}

Routine StatusC::OnBrave(int amount, float dur) {
    return RunBuff(&StatusC::brave, &StatusC::buffAtk, amount, dur);
}

Routine StatusC::OnFaith(int amount, float dur) {
    return RunBuff(&StatusC::faith, &StatusC::buffMatk, amount, dur);
}

Routine StatusC::GuardUp(std::string anim) {
    if (block) co_return;
    block = true;
    float guardTime = 0.75f;
    GameObject* model = mainModel ? mainModel.get() : gameObject();
    if (!anim.empty() && !useAnimator) {
        if (auto* legacy = model->GetComponent<Animation>()) {
            if (AnimationState* state = legacy->GetState(anim)) {
                state->layer = 10;
                legacy->PlayQueued(anim, QueueMode::PlayNow);
                guardTime = state->length();
            }
        }
    } else if (!anim.empty()) {
        if (auto* driver = GetComponent<rpg::AnimatorDriver>(); driver && driver->PlayAttackAnimation(anim)) {
            if (Animator* animator = driver->animator())
                guardTime = animator->GetCurrentAnimatorStateInfo(0).length;
        }
    }
    co_await Wait(guardTime);
    GuardBreak();
}

void StatusC::GuardBreak() {
    block = false;
}
