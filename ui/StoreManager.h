// StoreManager: the store window. It shows both balances, follows every wallet change and opens
// on its gifts panel (rewarded videos for coins and diamonds); its close button disposes it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/Singleton.h"

class CoinManager;
class DiamondManager;

class StoreManager final : public Singleton<StoreManager> {
    KES_COMPONENT(StoreManager, Singleton<StoreManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::Text> txtDiamonds;
    engine::Ref<engine::GameObject> winGifts;

    static StoreManager* Registered() { return m_instance.get(); }

    void Start() override;
    void OnDestroy() override;

    void UpdateCoins(int coins);
    void UpdateDiamonds(int diamonds);
    // The gifts panel's two rewarded videos.
    void OnGoldGiftClick();
    void OnDiamondGiftClick();
    void Dispose();

private:
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
};
