/*
 * Start sets off a chain of coroutines: the kill report, then at most one follow-up, body removal
 * in survival or mission success once the target is met.
 */
#include "combat/AiAnimalControler.h"

#include "combat/MissionLink.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"

using namespace engine;

void AiAnimalControler::RegisterMethods(MethodTable& table) {
    table.Add("ReportKill", &AiAnimalControler::ReportKill);
}

void AiAnimalControler::Start() {
    StartCoroutine(ReportKill());
}

Routine AiAnimalControler::ReportKill() {
    co_await Wait(3.0f);
    // Looked up only after the wait, as the run may have ended during those 3 seconds.
    MissionLink* game = MissionLink::Current();
    if (!game) {
        Debug::LogWarning("AiAnimalControler {}: a kill with no mission running", gameObject()->name);
        co_return;
    }
    // Counted before TargetReached is asked, so this kill can be the one that meets the target.
    game->CountKill();
    if (game->IsSurvival()) {
        game->Totalkills();
        StartCoroutine(RemoveBody());
    } else if (game->TargetReached()) {
        StartCoroutine(CompleteMission());
    }
}

Routine AiAnimalControler::RemoveBody() {
    co_await Wait(5.0f);
    Destroy(gameObject());
}

Routine AiAnimalControler::CompleteMission() {
    co_await Wait(1.5f);
    if (MissionLink* game = MissionLink::Current()) game->MissionSuccess();
}
