/*
 * Extends SceneLoader: Start runs the base class's start before logging an analytics event, and
 * Dispose destroys the window's object.
 */
#include "ui/Loading.h"

#include "ads/AnalyticsManager.h"
#include "engine/runtime/Objects.h"

void Loading::RegisterMethods(engine::MethodTable& table) {
    table.Add("Dispose", &Loading::Dispose);
}

void Loading::Start() {
    SceneLoader::Start();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEvent("loading..togameplay");
}

void Loading::Dispose() {
    engine::Destroy(gameObject());
}
