// SceneLoader: loads a scene asynchronously behind a progress bar (0 to 100), shown as soon as the
// load is ready. The splash and the loading window are both scene loaders.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

#include <string>

class SceneLoader : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> loadingSlider;
    std::string nextSceneToLoad = "MainMenu";

    void Start() override;

protected:
    engine::Routine LoadRoutine();
};
