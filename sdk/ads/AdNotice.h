// AdNotice: a short message the ad network shows after its ad has gone ("Reward not earned"), a
// small card low on the screen for a couple of seconds of real time, above every screen.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace sdk {

class AdNotice final : public engine::Behaviour {
    KES_COMPONENT(AdNotice, engine::Behaviour)
public:
    static inline const char* const kName = "AdNotice";
    static constexpr double kSeconds = 2.5;

    // Shows `text`, replacing a notice still on screen.
    static AdNotice* Show(const std::string& text);
    // The notice on screen, or null.
    static AdNotice* Current();

    void Update() override;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    double remaining_ = kSeconds;
    static inline engine::Ref<AdNotice> current_;
};

} // namespace sdk
