/*
 * Creates the objects that the menu screens are assembled from and places them in one call. Apart
 * from ScreenRoot, every helper makes an object under the given parent and passes its anchors,
 * position and size to widgets::Place, either directly or through Box. Nothing is stored here: the
 * returned pointer is how a screen sets further fields, subscribes handlers or adds children.
 */
#include "content/screens/MenuStyle.h"

#include "content/widgets/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content::screens {

GameObject* ScreenRoot(const std::string& name, int sortingOrder) {
    return widgets::MakeCanvasRoot(name, sortingOrder);
}

GameObject* Box(const std::string& name, Transform* parent, glm::vec4 color, Anchor anchor,
                glm::vec2 position, glm::vec2 size) {
    GameObject* go = widgets::Panel(name, parent, color);
    widgets::Place(go, anchor.min, anchor.max, position, size);
    return go;
}

// Stretched anchors with zero offset and zero size give the layer exactly its parent's rectangle,
// whatever size that is.
GameObject* Shade(Transform* parent) {
    return Box("Shade", parent, palette::kShade, Anchor::Fill(), {0, 0}, {0, 0});
}

GameObject* Group(const std::string& name, Transform* parent, Anchor anchor, glm::vec2 position,
                  glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(5);
    widgets::Place(go, anchor.min, anchor.max, position, size);
    return go;
}

Text* Caption(const std::string& name, Transform* parent, const std::string& text, int fontSize,
              glm::vec4 color, Anchor anchor, glm::vec2 position, glm::vec2 size, TextAnchor alignment) {
    Text* label = widgets::Label(name, parent, text, fontSize, color);
    label->alignment = alignment;
    widgets::Place(label->gameObject(), anchor.min, anchor.max, position, size);
    return label;
}

Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Anchor anchor,
               glm::vec2 position, glm::vec2 size) {
    GameObject* go = Box(name, parent, {1, 1, 1, 1}, anchor, position, size);
    // Relies on the panel made by Box carrying an Image, since the result is used unchecked.
    auto* image = go->GetComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // Lets a click on an icon reach the control it lies on.
    image->raycastTarget = false;
    return image;
}

Button* Action(const std::string& name, Transform* parent, const std::string& caption, glm::vec4 color,
               Anchor anchor, glm::vec2 position, glm::vec2 size, int fontSize) {
    Button* button = widgets::MakeButton(name, parent, caption, color);
    widgets::Place(button->gameObject(), anchor.min, anchor.max, position, size);
    // The caption is found by its child name "Text"; if that name changes, the button still works
    // but fontSize and bold are skipped.
    if (auto* label = button->gameObject()->transform()->Find("Text"))
        if (auto* text = label->gameObject()->GetComponent<Text>()) {
            text->fontSize = fontSize;
            text->fontStyle = FontStyle::Bold;
        }
    return button;
}

} // namespace content::screens
