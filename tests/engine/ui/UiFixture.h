// A fresh engine with a 1280×720 screen and helpers that build canvases and widgets placed in
// pixels from the bottom-left corner.
#pragma once

#include "tests/engine/EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiActions.h"

#include <string>

namespace engine::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        Cursor::SetLockState(CursorLockMode::None);
    }
    void TearDown() override {
        Screen::SetResolution(1280, 720);
        EngineTest::TearDown();
    }

    static GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    static EventSystem* MakeEventSystem() {
        return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // Anchored and pivoted at the parent's bottom-left corner, so `r` is in the parent's units.
    static RectTransform* Place(GameObject* go, Rect r) {
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) rt = go->AddComponent<RectTransform>();
        rt->SetRect({0, 0}, {0, 0}, r.position(), r.size(), {0, 0});
        return rt;
    }
    // An object with a raycast-target Image and, unless W is Image, the widget W.
    template <class W> static W* Widget(const std::string& name, Transform* parent, Rect r) {
        GameObject* go = GameObject::Create(name, parent);
        Place(go, r);
        Image* image = go->AddComponent<Image>();
        if constexpr (std::is_same_v<W, Image>)
            return image;
        else
            return go->AddComponent<W>();
    }
};

// Counts the calls it gets from UI events.
class ClickCounter : public Behaviour {
    KES_COMPONENT(ClickCounter, Behaviour)
public:
    int clicks = 0;
    void Hit() { ++clicks; }
};

} // namespace engine::test
