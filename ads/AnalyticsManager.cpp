/*
 * Keeps one analytics component alive across scenes and passes event names, stamped with the game
 * time, to the sink once that has accepted initialisation.
 */
#include "ads/AnalyticsManager.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "sdk/AnalyticsSink.h"

void AnalyticsManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("LogEvent", &AnalyticsManager::LogEvent);
    table.Add("InitAnalytics", &AnalyticsManager::InitAnalytics);
}

AnalyticsManager* AnalyticsManager::Instance() {
    if (!instance_) {
        if (AnalyticsManager* found = engine::FindObjectOfType<AnalyticsManager>()) {
            instance_ = found;
            engine::DontDestroyOnLoad(found->gameObject());
        }
    }
    return instance_.get();
}

void AnalyticsManager::Awake() {
    if (!instance_) {
        instance_ = this;
        engine::DontDestroyOnLoad(gameObject());
        InitAnalytics();
    } else if (instance_.get() != this) {
        engine::Destroy(gameObject());
    }
}

void AnalyticsManager::InitAnalytics() {
    // The flag holds the sink's own answer, so a successful start is not repeated while a failed
    // one can be tried again.
    if (analyticsInitialized) return;
    analyticsInitialized = sdk::AnalyticsSink::Initialize();
}

// Until initialisation has succeeded an event is only written to the log; it is not kept for later
// sending.
void AnalyticsManager::LogEvent(std::string Message) {
    engine::Debug::Log("Analytics event: {}", Message);
    if (analyticsInitialized) sdk::AnalyticsSink::Record(Message, engine::Time::time());
}
