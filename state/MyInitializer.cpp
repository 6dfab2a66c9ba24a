#include "state/MyInitializer.h"

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "state/GlobalValue.h"

using engine::Debug;
using engine::FindObjectOfType;

void MyInitializer::Awake() {
    if (MyInitializer* live = Instence.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instence = this;
    screenMngr = FindObjectOfType<ScreenManager>();
    coinManager = FindObjectOfType<CoinManager>();
    diamondManager = FindObjectOfType<DiamondManager>();
    if (dontDestroy) {
        transform()->SetParent(nullptr, true);
        engine::DontDestroyOnLoad(gameObject());
    }
}

void MyInitializer::Start() {
    if (Instence.get() != this) return; // a discarded copy, gone at the end of this frame
    // Seeding is one commit: a crash leaves a fresh install or a seeded one, never FirstRun
    // without the balances.
    engine::PlayerPrefs::Batch seeding("first run");
    if (GlobalValue::FirstRun() != 1) Seed();
    // Character 0 is owned on every start.
    engine::PlayerPrefs::SetInt(GlobalValue::UnlockKey(0), 1);
}

void MyInitializer::Seed() {
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetBgVolume(1.0f);
    GlobalValue::SetSoundVolume(1.0f);
    // The seed adds to whatever the store already held.
    if (coinManager)
        coinManager->AddCoin(2000);
    else
        Debug::LogWarning("MyInitializer: no coin wallet in the scene; coins not seeded");
    if (diamondManager)
        diamondManager->AddDiamond(50);
    else
        Debug::LogWarning("MyInitializer: no diamond wallet in the scene; diamonds not seeded");
    if (mapsData) mapsData->ResetData();
    if (charactersData) charactersData->ResetData();
    if (playerData) playerData->ResetData();
    const size_t roster = charactersData ? charactersData->characters.size() : 0;
    for (size_t i = 0; i < roster; ++i)
        engine::PlayerPrefs::SetInt(GlobalValue::UnlockKey(int(i)), 0);
    engine::PlayerPrefs::SetInt(GlobalValue::UnlockKey(0), 1);
    FirstRunSeeded.Invoke();
}

void MyInitializer::OnApplicationQuit() {
    if (Instence.get() != this) return;
    engine::PlayerPrefs::Batch save("quit-time save");
    if (mapsData) mapsData->SaveGame("");
    if (playerData) playerData->SaveData();
}
