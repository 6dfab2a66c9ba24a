// GlobalValue: the fixed preference keys of the game, one typed static property each.
// Nothing is cached: every read goes to the store and every write goes straight through.
#pragma once

#include <string>

class GlobalValue {
public:
    static const std::string FirstRunKey;
    static const std::string CurrentPlayerKey;
    static const std::string TotalCoinsKey;
    static const std::string TotalDiamondsKey;
    static const std::string SaveMapDataKey;
    static const std::string BgVolumeKey;
    static const std::string SoundVolumeKey;
    static const std::string SelectQualityKey;
    static const std::string PrivacypoilcyKey;
    static const std::string UpdatedetailKey;
    static const std::string TotalKillsKey;
    // Prefix of the per-character ownership key; the key of character i is the prefix and i.
    static const std::string UnlockPLayer;

    static int FirstRun();
    static void SetFirstRun(int value);
    static int CurrentPlayer();
    static void SetCurrentPlayer(int value);
    static int TotalCoins();
    static void SetTotalCoins(int value);
    static int TotalDiamonds();
    static void SetTotalDiamonds(int value);
    static std::string SaveMapData();
    static void SetSaveMapData(const std::string& value);
    static float BgVolume();
    static void SetBgVolume(float value);
    static float SoundVolume();
    static void SetSoundVolume(float value);
    static int SelectQuality();
    static void SetSelectQuality(int value);
    static int Privacypoilcy();
    static void SetPrivacypoilcy(int value);
    static int Updatedetail();
    static void SetUpdatedetail(int value);
    static int TotalKills();
    static void SetTotalKills(int value);

    // The ownership key of roster index `index`: the prefix followed by the index in decimal.
    static std::string UnlockKey(int index);
};
