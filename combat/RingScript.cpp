/*
 * Keeps the player's health and drives the fire attack, passing both on to the current mission
 * run. Start sets the health, and DamagePlayer lowers it, reports it and leads to PlayerDeath at
 * zero. StartFire, Blast and EndFire switch the effect objects and sounds, with player 0 handled
 * differently from the others. The run is fetched afresh in each method and may be null, in which
 * case the local effects still happen.
 */
#include "combat/RingScript.h"

#include "combat/MissionLink.h"
#include "engine/anim/Animator.h"
#include "state/GlobalValue.h"
#include "state/PlayerData.h"

using namespace engine;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

MissionLink* Run() {
    return MissionLink::Current();
}

} // namespace

void RingScript::RegisterMethods(MethodTable& table) {
    table.Add("DamagePlayer", &RingScript::DamagePlayer);
    table.Add("PlayerDeath", &RingScript::PlayerDeath);
    table.Add("StartFire", &RingScript::StartFire);
    table.Add("Blast", &RingScript::Blast);
    table.Add("EndFire", &RingScript::EndFire);
}

void RingScript::Awake() {
    ins = this;
}

void RingScript::Start() {
    MissionLink* run = Run();
    PlayerData* record = run ? run->RunPlayerRecord() : nullptr;
    // Without a record, `health` keeps its preset value and StartingHealth copies it.
    health = StartingHealth = record ? record->player.maxHealth : health;
}

void RingScript::DamagePlayer(int DamageAmount) {
    if (defence > 0.0f && DamageAmount > 0) {
        // At defence 0.1, a strike of 3 gives 2.7: 2 is taken and 0.7 carried. The next gives 3.4:
        // 3 is taken and 0.4 carried.
        const float taken = float(DamageAmount) * (1.0f - defence) + carry_;
        // The small addition keeps a sum that rounding left just under a whole number, such as
        // 2.99999, from being cut to 2.
        DamageAmount = int(taken + 1e-4f);
        carry_ = taken - float(DamageAmount);
    }
    health -= DamageAmount;
    MissionLink* run = Run();
    if (run) {
        run->ReportDamageFlash(true);
        run->ReportHealth(health, StartingHealth);
    }
    StartCoroutine(HideDamageImage());
    if (health <= 0) {
        health = 0;
        // The report above may have carried a negative value, so the clamped zero is sent as well.
        if (run) run->ReportHealth(0, StartingHealth);
        PlayerDeath();
    }
}

Routine RingScript::HideDamageImage() {
    co_await Wait(1.0f);
    if (MissionLink* run = Run()) run->ReportDamageFlash(false);
}

void RingScript::PlayerDeath() {
    if (MissionLink* run = Run()) run->MissionFailed();
}

void RingScript::StartFire() {
    SetShown(FireAttack, true);
    MissionLink* run = Run();
    if (GlobalValue::CurrentPlayer() != 0) {
        SetShown(FireBall, true);
        SetShown(Fireworks, false);
    } else if (AudioSource* sound = run ? run->FireSound() : nullptr) {
        sound->Play();
    }
    if (run) run->SetFire(true);
}

void RingScript::Blast() {
    SetShown(Fireworks, true);
    MissionLink* run = Run();
    if (AudioSource* sound = run ? run->BlastSound() : nullptr) sound->Play();
}

void RingScript::EndFire() {
    // The parameter is checked first, so an animator without "Fire" is left alone.
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Fire"))
        animator->SetBool("Fire", false);
    if (GlobalValue::CurrentPlayer() != 0)
        StartCoroutine(EndFireLater());
    else
        SetShown(FireAttack, false);
    // The fireball and the blast are brief: they end with the attack.
    SetShown(FireBall, false);
    SetShown(Fireworks, false);
    MissionLink* run = Run();
    if (!run) return;
    run->SetFire(false);
    if (AudioSource* sound = run->FireSound()) sound->Stop();
}

// For players other than 0, the fire attack object and the blast sound outlast EndFire by 2
// seconds.
Routine RingScript::EndFireLater() {
    co_await Wait(2.0f);
    SetShown(FireAttack, false);
    MissionLink* run = Run();
    if (AudioSource* sound = run ? run->BlastSound() : nullptr) sound->Stop();
}
