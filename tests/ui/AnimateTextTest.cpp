// The typewriter of the dialogues and the controls tip: typing speed on real time, the continue
// keys completing a page and then finishing it through the dialogue, empty pages, the tip toggle.
#include "ui/AnimateText.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "packages/rpg/DialogueStep.h"
#include "packages/rpg/EventActivator.h"
#include "tests/world/WorldFixture.h"
#include "ui/ShowTip.h"
#include "ui/TextDialogue.h"

using namespace engine;

namespace {

// Puts a typewriter and the Text it types into on one object. The tests drive it by frames and key
// presses and read the result from that Text.
class AnimateTextTest : public WorldFixture {
protected:
    AnimateText* Typewriter() {
        GameObject* go = GameObject::Create("DialogueText");
        go->AddComponent<Text>();
        return go->AddComponent<AnimateText>();
    }
    static std::string Label(AnimateText* t) { return t->GetComponent<Text>()->text; }
};

TEST_F(AnimateTextTest, TwentyCharactersTakeAtLeastASecondOneByOneEvenWithTimeStopped) {
    AnimateText* t = Typewriter();
    Frames(1);
    // Scaled time stands still from here on, so the typing can finish only if it runs on real
    // time.
    Time::SetTimeScale(0.0f);
    t->StartAnimate("abcdefghijklmnopqrst");
    double elapsed = 0.0;
    size_t shown = 0;
    // The limit of 5 seconds, about 300 frames, ends the loop if the typing never stops.
    while (t->typing() && elapsed < 5.0) {
        Frames(1);
        elapsed += 1.0 / 60.0;
        // `shown` still holds the length after the previous frame.
        EXPECT_LE(Label(t).size(), shown + 1) << "at most one character per frame";
        shown = Label(t).size();
    }
    EXPECT_EQ(Label(t), "abcdefghijklmnopqrst");
    // Twenty characters in at least 1 s make 0.05 s each, or three frames of 1/60 s. With four
    // frames each it takes 80 frames, about 1.33 s, which is still below the upper limit.
    EXPECT_GE(elapsed, 1.0);
    EXPECT_LT(elapsed, 1.5);
}

TEST_F(AnimateTextTest, EmptyPageStopsAfterTheFirstDelayAndShowsNothing) {
    AnimateText* t = Typewriter();
    Frames(1);
    t->StartAnimate("");
    Frames(1);
    // After one frame (0.017 s) the first delay is still running; after four (0.067 s) it is over
    // and the typing has stopped.
    EXPECT_TRUE(t->typing());
    Frames(3);
    EXPECT_FALSE(t->typing());
    EXPECT_EQ(Label(t), "");
}

TEST_F(AnimateTextTest, ContinueKeysCompleteThePageThenFinishTheDialogue) {
    // Each key first completes a page, then the next press moves the dialogue on; without a source
    // the second press does nothing.
    for (KeyCode key : {KeyCode::E, KeyCode::Return, KeyCode::Space}) {
        AnimateText* t = Typewriter();
        GameObject* npc = GameObject::Create("Npc");
        auto* dialogue = npc->AddComponent<rpg::DialogueStep>();
        dialogue->pages = {"First page of the talk", "Second"};
        // The two refer to each other: the dialogue shows its pages in the typewriter's object,
        // and `source` tells the typewriter which dialogue to move on.
        dialogue->textObject = t->gameObject();
        auto* event = npc->AddComponent<rpg::EventActivator>();
        event->steps = {dialogue};
        t->source = dialogue;
        Frames(1);
        event->Activate();
        Frames(3);
        // Three frames are too few for the 22 characters of the first page, so the next press
        // finds it unfinished.
        ASSERT_TRUE(t->typing());
        Press(key);
        EXPECT_EQ(Label(t), "First page of the talk") << "completed at once";
        EXPECT_EQ(dialogue->page(), 0) << "and not finished";
        Press(key);
        EXPECT_EQ(dialogue->page(), 1);
        // On the last page the first press completes "Second" and the next one ends the dialogue,
        // and with it the event.
        Press(key);
        Press(key);
        EXPECT_FALSE(event->isRunning());
        EXPECT_EQ(event->timesFinished(), 1);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "time runs again";
        // Both objects go before the next round, so the next key does not also reach this round's
        // typewriter.
        Destroy(t->gameObject());
        Destroy(npc);
        Frames(1);
    }
    AnimateText* lone = Typewriter();
    Frames(1);
    lone->StartAnimate("Hi");
    Press(KeyCode::E);
    Press(KeyCode::E);
    EXPECT_EQ(Label(lone), "Hi");
    // A press with no source must also pass without a logged error, not just leave the text alone.
    EXPECT_EQ(LoggedCount("error"), 0u);
}

TEST_F(AnimateTextTest, TipShowsAtStartAndHTogglesIt) {
    // Fixed so that the expected rectangle below does not depend on a default resolution.
    Screen::SetResolution(1280, 720);
    GameObject::Create("Tip")->AddComponent<ShowTip>()->tip = "ControlsTip";
    // Returns the rectangle of the first draw of the tip's texture, or one of zero width when it
    // is not drawn, so the width alone tells whether the tip is visible.
    auto tipDrawn = [] {
        for (const GUICommand& c : GUI::commands())
            if (c.kind == GUICommand::Kind::Texture && c.texture == "ControlsTip") return c.rect;
        return Rect(-1, -1, 0, 0);
    };
    Frames(1);
    EXPECT_EQ(tipDrawn(), Rect(965, 285, 320, 282));
    Press(KeyCode::H);
    EXPECT_EQ(tipDrawn().width, 0.0f);
    Press(KeyCode::H);
    EXPECT_EQ(tipDrawn().width, 320.0f);
}

TEST(TextDialogueTest, PageJoinsTheLinesThatAreSet) {
    TextDialogue d;
    EXPECT_EQ(d.Page(), "");
    d.textLine1 = "Hello";
    d.textLine3 = "there";
    EXPECT_EQ(d.Page(), "Hello\nthere");
}

} // namespace
