/*
 * Maps typed getters and setters onto PlayerPrefs entries, one constant key per pair, so the rest
 * of the game need not spell a key. The getters pass no default, so an entry that was never
 * written yields whatever PlayerPrefs returns for it. No value is range-checked here; callers own
 * that. The keys are namespace-scope strings built at program start, so initialisers of static
 * objects in other source files must not call these functions.
 */
#include "state/GlobalValue.h"

#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

// These strings are the names under which players' values are already stored. Changing even the
// odd spellings would leave existing values unreachable.
const std::string GlobalValue::FirstRunKey = "FirstRun";
const std::string GlobalValue::CurrentPlayerKey = "CurrentPlayer";
const std::string GlobalValue::TotalCoinsKey = "TotalCoins";
const std::string GlobalValue::TotalDiamondsKey = "TotalDiamonds";
const std::string GlobalValue::SaveMapDataKey = "SaveMapData";
const std::string GlobalValue::BgVolumeKey = "BgVolume";
// The stored name differs from the property's: sound volume lives under BtnVolume.
const std::string GlobalValue::SoundVolumeKey = "BtnVolume";
const std::string GlobalValue::SelectQualityKey = "qualityseting";
const std::string GlobalValue::PrivacypoilcyKey = "Privacy_";
const std::string GlobalValue::UpdatedetailKey = "updatedetail";
const std::string GlobalValue::TotalKillsKey = "totalkils_";
const std::string GlobalValue::UnlockPLayer = "playerunlcokkils_";

// MyInitializer seeds a new game whenever this is not 1, then sets it to 1.
int GlobalValue::FirstRun() {
    return PlayerPrefs::GetInt(FirstRunKey);
}
void GlobalValue::SetFirstRun(int v) {
    PlayerPrefs::SetInt(FirstRunKey, v);
}
int GlobalValue::CurrentPlayer() {
    return PlayerPrefs::GetInt(CurrentPlayerKey);
}
void GlobalValue::SetCurrentPlayer(int v) {
    PlayerPrefs::SetInt(CurrentPlayerKey, v);
}
int GlobalValue::TotalCoins() {
    return PlayerPrefs::GetInt(TotalCoinsKey);
}
void GlobalValue::SetTotalCoins(int v) {
    PlayerPrefs::SetInt(TotalCoinsKey, v);
}
int GlobalValue::TotalDiamonds() {
    return PlayerPrefs::GetInt(TotalDiamondsKey);
}
void GlobalValue::SetTotalDiamonds(int v) {
    PlayerPrefs::SetInt(TotalDiamondsKey, v);
}
// Holds the whole progress text that MapsData::SaveGame writes, not a single flag.
std::string GlobalValue::SaveMapData() {
    return PlayerPrefs::GetString(SaveMapDataKey);
}
void GlobalValue::SetSaveMapData(const std::string& v) {
    PlayerPrefs::SetString(SaveMapDataKey, v);
}
float GlobalValue::BgVolume() {
    return PlayerPrefs::GetFloat(BgVolumeKey);
}
void GlobalValue::SetBgVolume(float v) {
    PlayerPrefs::SetFloat(BgVolumeKey, v);
}
float GlobalValue::SoundVolume() {
    return PlayerPrefs::GetFloat(SoundVolumeKey);
}
void GlobalValue::SetSoundVolume(float v) {
    PlayerPrefs::SetFloat(SoundVolumeKey, v);
}
int GlobalValue::SelectQuality() {
    return PlayerPrefs::GetInt(SelectQualityKey);
}
void GlobalValue::SetSelectQuality(int v) {
    PlayerPrefs::SetInt(SelectQualityKey, v);
}
int GlobalValue::Privacypoilcy() {
    return PlayerPrefs::GetInt(PrivacypoilcyKey);
}
void GlobalValue::SetPrivacypoilcy(int v) {
    PlayerPrefs::SetInt(PrivacypoilcyKey, v);
}
int GlobalValue::Updatedetail() {
    return PlayerPrefs::GetInt(UpdatedetailKey);
}
void GlobalValue::SetUpdatedetail(int v) {
    PlayerPrefs::SetInt(UpdatedetailKey, v);
}
int GlobalValue::TotalKills() {
    return PlayerPrefs::GetInt(TotalKillsKey);
}
void GlobalValue::SetTotalKills(int v) {
    PlayerPrefs::SetInt(TotalKillsKey, v);
}

// Index 3 gives "playerunlcokkils_3"; the index is not checked against the roster.
std::string GlobalValue::UnlockKey(int index) {
    return UnlockPLayer + std::to_string(index);
}
