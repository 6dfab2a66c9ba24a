// SettingsTabs: the settings window's pages (general, display, camera, controls), one shown at a
// time, with the tab of the shown page highlighted.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "state/Palette.h"

#include <vector>

class SettingsTabs final : public engine::Behaviour {
    KES_COMPONENT(SettingsTabs, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Ref<engine::Image>> tabs; // the tab buttons' backgrounds
    glm::vec4 shownColor = Palette::kWhite;
    glm::vec4 hiddenColor = Palette::kUnselected;

    void Start() override;
    void Show(int page);
    void ShowGeneral() { Show(0); }
    void ShowDisplay() { Show(1); }
    void ShowCamera() { Show(2); }
    void ShowControls() { Show(3); }
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};
