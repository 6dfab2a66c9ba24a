// PlayerDataManager: the holder through which the game reaches the shared player record.
#pragma once

#include "engine/core/Ref.h"
#include "state/PlayerData.h"
#include "state/Singleton.h"

class PlayerDataManager final : public Singleton<PlayerDataManager> {
    KES_COMPONENT(PlayerDataManager, Singleton<PlayerDataManager>)
public:
    engine::Ref<PlayerData> playerData; // scene setting
};
