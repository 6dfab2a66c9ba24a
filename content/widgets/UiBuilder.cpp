/*
 * Builds UI objects in code, one object or small tree per call. The element builders take their
 * object from UiObject, directly or through Box, add the graphic or control, and leave the
 * rectangle to Place. Larger elements are put together from smaller ones: a button is a Box with a
 * Caption inside, a bar is a Box holding a second Box as its fill. The functions keep no state
 * between calls, so the returned pointer is the caller's handle for later changes.
 */
#include "content/widgets/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "state/Palette.h"

using namespace engine;

namespace content::widgets {

namespace {

// Every UI object lives on the UI layer.
constexpr int kUiLayer = 5;

GameObject* UiObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(kUiLayer);
    go->AddComponent<RectTransform>();
    return go;
}

} // namespace

GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder) {
    GameObject* go = UiObject(name, nullptr);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    return go;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = MakeCanvasRoot(name, sortingOrder);
    // A second canvas in the same scene finds the event system made with the first and adds none.
    if (!FindObjectOfType<EventSystem>(true)) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return go;
}

RectTransform* Place(GameObject* go, Anchor anchor, glm::vec2 position, glm::vec2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    // Objects from UiObject already have a RectTransform; one made with a plain
    // GameObject::Create, like the fill area in Bar, gets it here.
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetRect(anchor.min, anchor.max, position, size, anchor.pivot);
    return rt;
}

GameObject* Box(const std::string& name, Transform* parent, glm::vec4 color, Anchor anchor,
                glm::vec2 position, glm::vec2 size) {
    GameObject* go = UiObject(name, parent);
    go->AddComponent<Image>()->color = color;
    Place(go, anchor, position, size);
    return go;
}

GameObject* Shade(Transform* parent) {
    // With anchors stretched over the parent, a size of zero means no growth or shrinkage, so the
    // shade covers the parent exactly.
    return Box("Shade", parent, Palette::kShade, Anchor::Fill(), {0, 0}, {0, 0});
}

GameObject* Group(const std::string& name, Transform* parent, Anchor anchor, glm::vec2 position,
                  glm::vec2 size) {
    GameObject* go = UiObject(name, parent);
    Place(go, anchor, position, size);
    return go;
}

Text* Caption(const std::string& name, Transform* parent, const std::string& text, int fontSize,
              glm::vec4 color, Anchor anchor, glm::vec2 position, glm::vec2 size, TextAnchor alignment) {
    GameObject* go = UiObject(name, parent);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // In a button the caption lies over the whole face, so it must not take the click meant for
    // the Image beneath.
    label->raycastTarget = false;
    Place(go, anchor, position, size);
    return label;
}

Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Anchor anchor,
               glm::vec2 position, glm::vec2 size) {
    // Box has just added the Image, so this lookup finds it.
    auto* image = Box(name, parent, Palette::kWhite, anchor, position, size)->GetComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Button* Action(const std::string& name, Transform* parent, const std::string& caption, glm::vec4 color,
               Anchor anchor, glm::vec2 position, glm::vec2 size, int fontSize, FontStyle fontStyle) {
    GameObject* go = Box(name, parent, color, anchor, position, size);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = go->GetComponent<Image>();
    // With an empty caption, fontSize and fontStyle go unused.
    if (!caption.empty()) {
        Text* label = Caption("Text", go->transform(), caption, fontSize, Palette::kWhite, Anchor::Fill(),
                              {0, 0}, {0, 0});
        label->fontStyle = fontStyle;
    }
    return button;
}

Slider* Bar(const std::string& name, Transform* parent, float minValue, float maxValue, glm::vec4 fillColor,
            Anchor anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* go = Box(name, parent, Palette::kTrack, anchor, position, size);
    // Made without UiObject, so the layer is set by hand and Place supplies the RectTransform.
    GameObject* area = GameObject::Create("Fill Area", go->transform());
    area->SetLayer(kUiLayer);
    Place(area, Anchor::Fill(), {0, 0}, {0, 0});
    GameObject* fill = Box("Fill", area->transform(), fillColor, Anchor::Fill(), {0, 0}, {0, 0});
    auto* slider = go->AddComponent<Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->interactable = false;
    // The range is set first, so the starting value lies inside it: a bar from 0 to 100 starts at
    // 0, with listeners not called.
    slider->SetValueWithoutNotify(minValue);
    return slider;
}

} // namespace content::widgets
