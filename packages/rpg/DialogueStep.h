// DialogueStep: an event step that shows a dialogue window and types its pages one after another
// into the window's label (the label's typewriter answers "StartAnimate" with the page's text and
// calls FinishDialogue when the player goes on from a complete page). After the last page the
// window closes and the event goes on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/rpg/EventStep.h"

#include <string>
#include <vector>

namespace rpg {

class DialogueStep final : public EventStep {
    KES_COMPONENT(DialogueStep, EventStep)
public:
    static void RegisterMethods(engine::MethodTable& table);

    std::string speaker;
    std::vector<std::string> pages;
    // Shown while the dialogue runs.
    engine::Ref<engine::GameObject> window;
    // The label object that types the pages.
    engine::Ref<engine::GameObject> textObject;
    // The speaker's name label, when the window has one.
    engine::Ref<engine::GameObject> speakerObject;
    // Stop game time while the dialogue is open (the typing runs on real time).
    bool pauseTime = true;

    // Goes on to the next page, or closes the dialogue after the last one.
    void FinishDialogue();

    int page() const { return isRunning() ? page_ : -1; }
    const std::string& pageText() const;

protected:
    void Begin() override;

private:
    engine::Routine FirstPage();
    void ShowPage();
    void Close();
    int page_ = 0;
    float resumeScale_ = 1.0f;
};

} // namespace rpg
