// PlayerRecord: the player record as the text of saveload.json: one pretty-printed JSON object with
// the record's members named as its fields, in field order; skills as objects of damagePercent,
// coolDownTime and unlock.
#pragma once

#include "state/PlayerData.h"

#include <optional>
#include <string>
#include <string_view>

class PlayerRecord {
public:
    static std::string ToJson(const PlayerData::Player& player);
    // A record from the text: members that are missing (or of another type) take the zero value of
    // their field, members the record does not have are ignored. Nothing when the text is not a
    // JSON object.
    static std::optional<PlayerData::Player> FromJson(std::string_view text);
};
