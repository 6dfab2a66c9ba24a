// SaveNotice: a small line at the top of the screen while the game's saves cannot be written
// ("Progress can't be saved: …"), gone once a write succeeds again. While it shows, what waits to
// be saved is tried again every second, so a store locked for a while catches up by itself. It
// lives across scene loads.
#pragma once

#include "state/Singleton.h"

#include <string>

class SaveNotice final : public Singleton<SaveNotice> {
    KES_COMPONENT(SaveNotice, Singleton<SaveNotice>)
public:
    // The text shown, empty while saves succeed.
    static std::string Text();

    void Update() override;
    void OnGUI() override;

private:
    float retryAt_ = 0.0f;
};
