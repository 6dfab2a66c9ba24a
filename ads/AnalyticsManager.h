// AnalyticsManager: the one place progress events are reported through, by name. It survives
// scene loads; a second manager arriving with a loaded scene destroys itself.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class AnalyticsManager final : public engine::Behaviour {
    KES_COMPONENT(AnalyticsManager, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The registered manager; finds (and keeps alive) one in the scene if none is; else null.
    static AnalyticsManager* Instance();

    void Awake() override;
    void Start() override {}
    // Hook for the connected analytics service.
    void InitAnalytics();
    // Hook receiving every event name, forwarded to the connected service.
    void LogEvent(std::string Message);

protected:
    bool analyticsInitialized = false;

private:
    static inline engine::Ref<AnalyticsManager> instance_;
};
