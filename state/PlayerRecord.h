// PlayerRecord: the player record as the text of saveload.json: one pretty-printed JSON object with
// the record's members named as its fields, in field order; skills as objects of damagePercent,
// coolDownTime and unlock.
#pragma once

#include "state/PlayerProgress.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlayerRecord {
public:
    static std::string ToJson(const PlayerProgress& player);
    // A record from the text: members that are missing (or of another type) take the zero value of
    // their field, members the record does not have are ignored. Any JSON number is taken where a
    // number is expected, a whole-number field dropping the fraction. A value that cannot stand (a
    // negative price, a level below 1, a number out of range, a float that is not finite) takes
    // the value of that field in `fallback`, and `problems` (if given) says so. Nothing when the
    // text is not a JSON object.
    static std::optional<PlayerProgress> FromJson(std::string_view text, const PlayerProgress& fallback,
                                                  std::vector<std::string>* problems = nullptr);
    // The same with a fallback of zeros.
    static std::optional<PlayerProgress> FromJson(std::string_view text) {
        return FromJson(text, PlayerProgress{});
    }
};
