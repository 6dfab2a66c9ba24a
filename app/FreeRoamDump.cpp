/*
 * Builds a JSON picture of the free-roam world from live components, afresh for each dump.
 * WorldSection finds the player by tag and the other objects by type. Status writes the fields
 * that player and monsters share, and WorldSection then adds what belongs to one of them alone.
 * The top-level keys are there even when a scene lacks the thing: null for the player or the
 * dialogue, an empty array for monsters or teleporters.
 */
#include "app/FreeRoamDump.h"

#include "app/FreeRoamCommands.h"
#include "app/ScriptDriver.h"
#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/DialogueStep.h"
#include "packages/rpg/MonsterAI.h"
#include "ui/AnimateText.h"
#include "ui/SkillBarC.h"
#include "world/PlayerActivateEvent.h"
#include "world/TeleporterC.h"

using namespace engine;
using nlohmann::json;

namespace {

json Vec(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

// Lists only the flags that are on, in the table's order: a poisoned and stunned fighter gives
// ["poison", "stun"], one with none an empty array.
json Flags(const StatusC& s) {
    json f = json::array();
    const std::pair<const char*, bool> all[] = {
        {"dead", s.isDead()},     {"poison", s.poison}, {"silence", s.silence}, {"web", s.web},
        {"stun", s.stun},         {"freeze", s.freeze}, {"brave", s.brave},     {"barrier", s.barrier},
        {"mbarrier", s.mbarrier}, {"faith", s.faith},   {"block", s.block},     {"dodge", s.dodge}};
    for (auto& [name, on] : all)
        if (on) f.push_back(name);
    return f;
}

// The def written is a sum, so def 10, addDef 5 and buffDef 3 read as 18, while atk is addAtk
// alone. The maxima are the totals, not the unmodified values.
json Status(const StatusC& s) {
    return {{"object", s.transform()->Path()},
            {"position", Vec(s.transform()->position())},
            {"level", s.level},
            {"health", s.health},
            {"maxHealth", s.totalMaxHealth},
            {"mana", s.mana},
            {"maxMana", s.totalMaxMana},
            {"exp", s.exp},
            {"maxExp", s.maxExp},
            {"atk", s.addAtk},
            {"def", s.def + s.addDef + s.buffDef},
            {"spawnPointName", s.spawnPointName},
            {"flags", Flags(s)}};
}

json WorldSection() {
    json out;
    GameObject* player = GameObject::FindWithTag("Player");
    // A tagged player without a StatusC is reported as null, the same as no player at all.
    auto* status = player ? player->GetComponent<StatusC>() : nullptr;
    if (status) {
        json p = Status(*status);
        // The key is left out when the player has no such component, so a missing checkPrompt
        // differs from a false one.
        if (auto* check = player->GetComponentInChildren<PlayerActivateEvent>())
            p["checkPrompt"] = check->promptShown();
        if (auto* attack = player->GetComponent<rpg::CharacterAttack>()) {
            json skills = json::array();
            for (int k = 0; k < int(attack->skillShortcuts.size()); ++k) {
                const rpg::SkillSetting* skill = attack->SkillAt(k);
                // Slots count from 1 in the dump but from 0 in the calls: slot 1 is SkillAt(0). A
                // slot with no skill is kept as locked, with an empty name, so the later ones keep
                // their places.
                skills.push_back({{"slot", k + 1},
                                  {"name", skill ? skill->skillName : ""},
                                  {"locked", skill == nullptr},
                                  {"coolDown", skill ? skill->coolDown : 0.0f},
                                  {"coolDownLeft", attack->CooldownLeft(k)}});
            }
            p["skills"] = skills;
        }
        out["player"] = p;
    } else {
        out["player"] = nullptr;
    }
    json monsters = json::array();
    for (rpg::MonsterAI* ai : FindObjectsOfType<rpg::MonsterAI>()) {
        auto* s = ai->GetComponent<StatusC>();
        // A monster without a StatusC has no health or flags to show and is left out of the list.
        if (!s) continue;
        json m = Status(*s);
        m["name"] = ai->gameObject()->name;
        // Written as a plain number, so renumbering the modes changes what a reader of the dump
        // must match.
        m["mode"] = int(ai->mode());
        monsters.push_back(m);
    }
    out["monsters"] = monsters;
    json dialogue = nullptr;
    for (rpg::DialogueStep* d : FindObjectsOfType<rpg::DialogueStep>()) {
        // Only the first running dialogue found is written; the break below ends the search.
        if (!d->isRunning()) continue;
        dialogue = {{"speaker", d->speaker},
                    {"page", d->page()},
                    {"pages", d->pages.size()},
                    {"text", d->pageText()}};
        // The text above is the page's own; shown and typing come from the component that types it
        // out, and are absent when there is none.
        if (d->textObject)
            if (auto* typing = d->textObject->GetComponent<AnimateText>()) {
                dialogue["shown"] = typing->shown();
                dialogue["typing"] = typing->typing();
            }
        break;
    }
    out["dialogue"] = dialogue;
    json teleporters = json::array();
    for (TeleporterC* t : FindObjectsOfType<TeleporterC>())
        teleporters.push_back({{"object", t->transform()->Path()},
                               {"to", t->teleportToMap},
                               {"spawnPoint", t->spawnPointName},
                               {"position", Vec(t->transform()->position())},
                               {"travelling", t->travelling()}});
    out["teleporters"] = teleporters;
    // These last values are static, not tied to an object, so they are written even in a scene
    // without teleporters or a player.
    out["teleports"] = TeleporterC::teleports();
    out["eventVar"] = GlobalConditionC::eventVar;
    out["freezeAll"] = GlobalConditionC::freezeAll;
    out["freezePlayer"] = GlobalConditionC::freezePlayer;
    return out;
}

} // namespace

void RegisterFreeRoamDump() {
    RegisterFreeRoamCommands();
    // The function itself is registered, not its result, so a dump shows the world as it is at
    // that moment.
    ScriptDriver::AddDumpSection("world", WorldSection);
}
