// UIManager: the menu scene's screen factory. It copies the screen templates (main menu, top
// panel, character selection, map selection, loading window) and shows the current character's
// model on the main menu.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "state/Singleton.h"

#include <vector>

class UIManager final : public Singleton<UIManager> {
    KES_COMPONENT(UIManager, Singleton<UIManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // Screen templates (scene settings).
    engine::Ref<engine::GameObject> winTopPanel;
    engine::Ref<engine::GameObject> menuObj;
    engine::Ref<engine::GameObject> characterSelectionObj;
    engine::Ref<engine::GameObject> winMapSelection;
    engine::Ref<engine::GameObject> winLoading;
    // Model templates, one per character, indexed like the roster.
    std::vector<engine::Ref<engine::GameObject>> CharacterList;
    // Where the main menu shows the current character's model.
    engine::Ref<engine::Transform> loc;
    // The menu camera's object.
    engine::Ref<engine::GameObject> cam;
    // The live menu model.
    engine::Ref<engine::GameObject> Character;

    // The registered live instance, or null; never creates one.
    static UIManager* Registered() { return m_instance.get(); }

    void Start() override;

    void InitMenu();
    void InitCharacterSelection();
    void InitTopPanel();
    void InitMaps();
    void InitLoading();
};
