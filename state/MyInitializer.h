// MyInitializer: seeds all persistent state on the very first start (volumes, balances, the fresh
// map tree, roster and player record, ownership of character 0, the first mission) and saves the
// map progress and the player record when the app quits. It holds the game's three shared data sets.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "state/CharactersData.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/MapsData.h"
#include "state/PlayerData.h"
#include "state/ScreenManager.h"

class MyInitializer final : public engine::Behaviour {
    KES_COMPONENT(MyInitializer, engine::Behaviour)
public:
    // Scene settings: the shared data sets.
    engine::Ref<MapsData> mapsData;
    engine::Ref<CharactersData> charactersData;
    engine::Ref<PlayerData> playerData;
    // Scene setting: survive scene loads, so that quitting during a mission still saves.
    bool dontDestroy = false;

    // Found when the component is created.
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
    engine::Ref<ScreenManager> screenMngr;

    // The live initialiser. A copy arriving with a reloaded scene while one is live destroys its
    // own object, so the survivor keeps its wallets and exactly one quit-time save runs.
    static inline engine::Ref<MyInitializer> Instence;
    // Raised at the end of the first-run seeding, inside its commit: the level model makes map 0,
    // group 0 and mission 0 active.
    static inline engine::Event<> FirstRunSeeded;

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    void Seed();
};
