/*
 * Runs the main menu scene and checks what its first frame seeds, and what is kept across a
 * restart, a quit or a reload of the menu. Each test starts the menu through StartMenu, changes
 * state through GlobalValue, PlayerPrefs or the shared assets, and reads it back from there or
 * from the saved files. The files are read only after PlayerPrefs::Flush, because a background
 * thread puts them in place. The data folder has to be set before the menu is loaded.
 */
#include "state/MyInitializer.h"
#include "app/Subsystems.h"

#include "content/Content.h"
#include "content/GameAssets.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "levels/EventHandlerMaps.h"
#include "state/GlobalValue.h"
#include "state/MapsProgress.h"
#include "state/PlayerRecord.h"
#include "state/RosterFile.h"
#include "tests/GameFixture.h"
#include "ui/SoundManager.h"

using namespace engine;

namespace {

// Counts the change events of the menu's wallets.
class BalanceWatcher final : public Behaviour {
    KES_COMPONENT(BalanceWatcher, Behaviour)
public:
    void Coins(int v) { coins.push_back(v); }
    void Diamonds(int v) { diamonds.push_back(v); }
    std::vector<int> coins, diamonds;
};

class MyInitializerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        // Set before a scene is loaded, so that the roster and player record the menu writes land
        // in the test's own folder.
        ASSERT_TRUE(Application::SetDataFolder(data.path(), &error)) << error;
        // Its builder creates nothing, so whatever is alive after going there came from the menu.
        engine->RegisterScene({"Elsewhere", -1, nullptr, [](Scene&, std::any&) {}});
    }
    // The menu scene, up to the end of its first frame.
    void StartMenu(BalanceWatcher** watcher = nullptr) {
        engine->LoadSceneNow(content::kMainMenuScene);
        // The watcher subscribes after the scene is built but before its first frame. Subscribed
        // after Frames(1), it would miss the events the seeding raises in that frame.
        if (watcher) {
            *watcher = GameObject::Create("Watcher")->AddComponent<BalanceWatcher>();
            FindObjectOfType<CoinManager>()->CoinChanged.Subscribe(*watcher, &BalanceWatcher::Coins);
            FindObjectOfType<DiamondManager>()->DiamondChanged.Subscribe(*watcher, &BalanceWatcher::Diamonds);
        }
        Frames(1);
    }
    // A new start of the game on the same data folder.
    void Restart() {
        // Frees the old engine first. With the assignment below alone, the new engine would be
        // built while the old one still lives.
        engine.reset();
        engine = std::make_unique<Engine>();
        InstallSubsystems(*engine);
        content::RegisterAll(*engine);
    }
    content::GameAssets& Assets() { return *content::GameAssets::Of(*engine); }
    static std::string Active() {
        // Gives the selection as "map/group/mission" ids, such as "2/0/0". The tests in the
        // condition run left to right and stop at the first null, so no missing handler or choice
        // is dereferenced.
        EventHandlerMaps* l = EventHandlerMaps::Registered();
        if (!l || !l->ActiveMap() || !l->ActiveMissionGroup() || !l->ActiveMission()) return "none";
        return std::to_string(l->ActiveMap()->Id) + "/" + std::to_string(l->ActiveMissionGroup()->Id) + "/" +
               std::to_string(l->ActiveMission()->Id);
    }
};

TEST_F(MyInitializerTest, AFirstRunSeedsEverythingOnTheMenusFirstFrame) {
    GlobalValue::SetTotalCoins(100); // the seed adds to what the store already held
    BalanceWatcher* watcher = nullptr;
    StartMenu(&watcher);

    EXPECT_EQ(GlobalValue::FirstRun(), 1);
    EXPECT_EQ(GlobalValue::BgVolume(), 1.0f);
    EXPECT_EQ(GlobalValue::SoundVolume(), 1.0f);
    // The 100 stored before the start plus a seed of 2000.
    EXPECT_EQ(GlobalValue::TotalCoins(), 2100);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 50);
    // A single entry: the seed raises one event, and it carries the new balance of 2100, not the
    // 2000 that was added.
    EXPECT_EQ(watcher->coins, std::vector<int>{2100});
    EXPECT_EQ(watcher->diamonds, std::vector<int>{50});
    const size_t roster = Assets().charactersData()->characters.size();
    ASSERT_EQ(roster, 6u);
    for (size_t i = 0; i < roster; ++i) {
        // The locked characters get a key as well: key 0 holds 1 and keys 1 to 5 hold a written 0,
        // which GetInt alone could not tell from a missing key.
        EXPECT_TRUE(PlayerPrefs::HasKey(GlobalValue::UnlockKey(int(i)))) << i;
        EXPECT_EQ(PlayerPrefs::GetInt(GlobalValue::UnlockKey(int(i))), i == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(Active(), "0/0/0");
    EXPECT_EQ(Assets().mapsData()->maps[0].missionGroups[0].missions[4].name, "Level 5");
    // The same object, not an equal copy, so progress marked through the handler is also seen
    // through the assets.
    EXPECT_EQ(EventHandlerMaps::Registered()->mapsData.get(), Assets().mapsData());

    // The fresh roster and player record are on disk; the map progress waits for a success or quit.
    PlayerPrefs::Flush();
    auto roster_bytes = AtomicFile::Read(CharactersData::SaveFilePath());
    ASSERT_TRUE(roster_bytes);
    // Compares the decoded text with the roster in memory, so the check does not depend on how the
    // file is encoded.
    EXPECT_EQ(RosterFile::Decode(*roster_bytes),
              RosterFile::WriteText(Assets().charactersData()->characters));
    EXPECT_TRUE(std::filesystem::exists(PlayerData::FilePath()));
    EXPECT_EQ(GlobalValue::SaveMapData(), "");

    // The menu's sounds start at the seeded volumes, the music looping.
    SoundManager* sounds = SoundManager::Instence.get();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->ButtonSounds.size(), 6u);
    EXPECT_TRUE(sounds->Music->isPlaying() && sounds->Music->loop());
    EXPECT_EQ(sounds->Music->volume(), 1.0f);
}

TEST_F(MyInitializerTest, ALaterStartSeedsNothingButOwnsCharacterZeroAgain) {
    StartMenu();
    // These values differ from the seeded ones (2000 coins, key 0 at 1, key 3 at 0), so a second
    // seeding would show up in the checks after the restart.
    GlobalValue::SetTotalCoins(1234);
    PlayerPrefs::SetInt(GlobalValue::UnlockKey(0), 0);
    PlayerPrefs::SetInt(GlobalValue::UnlockKey(3), 1); // bought meanwhile
    Assets().playerData()->player.currentXP = 90;
    engine->Quit();
    // Read after Quit, which stores the progress, so that the later comparison is with the saved
    // text.
    const std::string savedMaps = GlobalValue::SaveMapData();

    Restart();
    BalanceWatcher* watcher = nullptr;
    StartMenu(&watcher);
    EXPECT_EQ(GlobalValue::TotalCoins(), 1234);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 50);
    // Loading a stored balance raises no event; a second seed would have left an entry here.
    EXPECT_TRUE(watcher->coins.empty());
    // It was set to 0 before the restart, so the 1 comes from the second start.
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalValue::UnlockKey(0)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalValue::UnlockKey(3)), 1);
    EXPECT_EQ(GlobalValue::SaveMapData(), savedMaps);
    EXPECT_EQ(Active(), "0/0/0");
    // The player record on disk is the one saved at quit.
    PlayerPrefs::Flush();
    // A file that cannot be read becomes an empty text, so the failure shows at the assert below
    // and not as access to an empty optional.
    auto record = PlayerRecord::FromJson(AtomicFile::Read(PlayerData::FilePath()).value_or(""));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->currentXP, 90);
}

TEST_F(MyInitializerTest, QuittingDuringAMissionStillSavesTheProgressAndTheRecord) {
    StartMenu();
    SceneManager::LoadScene("Elsewhere");
    Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Elsewhere");
    // The initializer has to outlive the menu scene that created it.
    ASSERT_TRUE(MyInitializer::Instence);
    MapsData* maps = Assets().mapsData();
    // Both changes go straight into the assets with no save call, so finding them in the stored
    // data below shows that Quit wrote them.
    maps->maps[0].missionGroups[0].missions[0].Completed = true;
    Assets().playerData()->player.playerLevel = 3;
    engine->Quit();

    EXPECT_EQ(GlobalValue::SaveMapData(), MapsProgress::Write(maps->maps, ""));
    // The comparison above would also pass if Write left the change out, so the flag is looked for
    // by itself. It is stored as the text "true", not as a JSON boolean.
    EXPECT_NE(GlobalValue::SaveMapData().find(R"("Completed":"true")"), std::string::npos);
    PlayerPrefs::Flush();
    auto record = PlayerRecord::FromJson(AtomicFile::Read(PlayerData::FilePath()).value_or(""));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->playerLevel, 3);
}

TEST_F(MyInitializerTest, AReloadedMenuKeepsTheFirstHolderWalletsLevelModelAndInitializer) {
    StartMenu();
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    MyInitializer* initializer = MyInitializer::Instence.get();
    CoinManager* wallet = FindObjectOfType<CoinManager>();
    // A choice other than the starting one: a level model rebuilt by the reload would give "0/0/0"
    // at the end instead of "2/0/0".
    levels->SelectMap(2);

    SceneManager::LoadScene("Elsewhere");
    Frames(1);
    SceneManager::LoadScene(content::kMainMenuScene);
    // The first frame makes the scene change and the second runs the reloaded menu further, so
    // that its duplicates have had time to go.
    Frames(2);
    EXPECT_EQ(EventHandlerMaps::Registered(), levels);
    EXPECT_EQ(MyInitializer::Instence.get(), initializer);
    // The kept initializer must still refer to the first wallet, not to the copy the reload
    // brought.
    EXPECT_EQ(initializer->coinManager.get(), wallet);
    EXPECT_EQ(FindObjectsOfType<CoinManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<DiamondManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<ScreenManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<MyInitializer>().size(), 1u);
    EXPECT_EQ(Active(), "2/0/0");
    EXPECT_EQ(GlobalValue::TotalCoins(), 2000); // seeded once
}

} // namespace
