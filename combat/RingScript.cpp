/*
 * Tracks the player's mission health and turns damage, death and the fire attack into HUD, sound
 * and GamePlay updates. Start loads the health, DamagePlayer lowers it, and at zero PlayerDeath
 * reports the failed mission. StartFire raises the shared Fire flag of GamePlay and EndFire clears
 * it. The HUD and GamePlay are looked up at each use, and a missing one skips just its own part.
 */
#include "combat/RingScript.h"

#include "engine/anim/Animator.h"
#include "levels/GamePlay.h"
#include "state/GlobalValue.h"
#include "ui/GamePlayUIHandler.h"

using namespace engine;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

GamePlayUIHandler* Hud() {
    return GamePlayUIHandler::Registered();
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
    PlayerData* record = GamePlay::PlayerRecord();
    // Without a record, the health already set on the component becomes the starting value too.
    health = StartingHealth = record ? record->player.maxHealth : health;
}

void RingScript::DamagePlayer(int DamageAmount) {
    if (defence > 0.0f && DamageAmount > 0) {
        // The fraction that int() cuts off goes to the next strike: at defence 0.1 a strike of 3
        // is worth 2.7, takes 2 and carries 0.7; the next comes to 3.4 and takes 3.
        const float taken = float(DamageAmount) * (1.0f - defence) + carry_;
        // The small addend keeps a sum such as 2.99999 from being cut to 2 by float rounding.
        DamageAmount = int(taken + 1e-4f);
        carry_ = taken - float(DamageAmount);
    }
    health -= DamageAmount;
    GamePlayUIHandler* hud = Hud();
    if (hud) {
        SetShown(hud->DamageIMage, true);
        hud->UpdateHealth(health, StartingHealth);
    }
    StartCoroutine(HideDamageImage());
    if (health <= 0) {
        health = 0;
        // The HUD may just have been given a negative value, so it is updated again after the
        // clamp.
        if (hud) hud->UpdateHealth(0, StartingHealth);
        PlayerDeath();
    }
}

Routine RingScript::HideDamageImage() {
    co_await Wait(1.0f);
    if (GamePlayUIHandler* hud = Hud()) SetShown(hud->DamageIMage, false);
}

void RingScript::PlayerDeath() {
    if (GamePlay* game = GamePlay::Registered()) game->MissionFailed();
}

void RingScript::StartFire() {
    SetShown(FireAttack, true);
    GamePlay* game = GamePlay::Registered();
    // Player 0 gets the fire sound here; the others get the fireball, with the blast effect hidden
    // until Blast shows it.
    if (GlobalValue::CurrentPlayer() != 0) {
        SetShown(FireBall, true);
        SetShown(Fireworks, false);
    } else if (game && game->FireAttackSound) {
        game->FireAttackSound->Play();
    }
    if (game) game->Fire = true;
}

void RingScript::Blast() {
    SetShown(Fireworks, true);
    GamePlay* game = GamePlay::Registered();
    if (game && game->BlastAttackSound) game->BlastAttackSound->Play();
}

void RingScript::EndFire() {
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Fire"))
        animator->SetBool("Fire", false);
    // Player 0 loses the fire at once, the others 2 s later, when EndFireLater also stops the
    // blast sound.
    if (GlobalValue::CurrentPlayer() != 0)
        StartCoroutine(EndFireLater());
    else
        SetShown(FireAttack, false);
    // The fireball and the blast are brief: they end with the attack.
    SetShown(FireBall, false);
    SetShown(Fireworks, false);
    GamePlay* game = GamePlay::Registered();
    if (!game) return;
    game->Fire = false;
    if (game->FireAttackSound) game->FireAttackSound->Stop();
}

Routine RingScript::EndFireLater() {
    co_await Wait(2.0f);
    SetShown(FireAttack, false);
    GamePlay* game = GamePlay::Registered();
    if (game && game->BlastAttackSound) game->BlastAttackSound->Stop();
}
