#include "state/PlayerRecord.h"

#include "state/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

using nlohmann::json;
using nlohmann::ordered_json;
using Player = PlayerData::Player;

namespace {

// The float's shortest decimal form as a double, so 0.1f is written "0.1" and reads back exactly.
double Decimal(float value) {
    if (!std::isfinite(value)) return 0.0; // JSON has no infinities
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

int IntMember(const json& o, const char* name) {
    const json* v = JsonText::Member(&o, name);
    if (!v) return 0;
    if (v->is_number_integer()) {
        const int64_t n = v->is_number_unsigned() ? int64_t(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                                  : v->get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return 0;
        return int(n);
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return 0;
        return int(d);
    }
    return 0;
}

float FloatMember(const json& o, const char* name) {
    const json* v = JsonText::Member(&o, name);
    if (!v || !v->is_number()) return 0.0f;
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return 0.0f;
    return float(d);
}

bool BoolMember(const json& o, const char* name) {
    const json* v = JsonText::Member(&o, name);
    return v && v->is_boolean() && v->get<bool>();
}

} // namespace

std::string PlayerRecord::ToJson(const Player& p) {
    ordered_json o = ordered_json::object();
    o["name"] = p.name;
    o["playerLevel"] = p.playerLevel;
    o["currentXP"] = p.currentXP;
    o["requiredXP"] = p.requiredXP;
    o["maxHuntAnimal"] = p.maxHuntAnimal;
    o["coinAgainstHealth"] = p.coinAgainstHealth;
    o["currHealthCount"] = p.currHealthCount;
    o["maxHealth"] = p.maxHealth;
    o["coinAgainstDefence"] = p.coinAgainstDefence;
    o["currDefenceCount"] = p.currDefenceCount;
    o["maxDefence"] = Decimal(p.maxDefence);
    o["coinAgainstAttack"] = p.coinAgainstAttack;
    o["currAttackCount"] = p.currAttackCount;
    o["maxDamage"] = p.maxDamage;
    o["coinAgainstSpeed"] = p.coinAgainstSpeed;
    o["currSpeedCount"] = p.currSpeedCount;
    o["maxMovementSpeed"] = Decimal(p.maxMovementSpeed);
    o["maxAttackSpeed"] = Decimal(p.maxAttackSpeed);
    ordered_json skills = ordered_json::array();
    for (const Player::Skill& s : p.skills) {
        ordered_json skill = ordered_json::object();
        skill["damagePercent"] = s.damagePercent;
        skill["coolDownTime"] = Decimal(s.coolDownTime);
        skill["unlock"] = s.unlock;
        skills.push_back(std::move(skill));
    }
    o["skills"] = std::move(skills);
    return o.dump(4, ' ', false, json::error_handler_t::replace);
}

std::optional<Player> PlayerRecord::FromJson(std::string_view text) {
    const json root = JsonText::Parse(text);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    Player p;
    if (const json* name = JsonText::Member(&root, "name"); name && name->is_string())
        p.name = name->get<std::string>();
    p.playerLevel = IntMember(root, "playerLevel");
    p.currentXP = IntMember(root, "currentXP");
    p.requiredXP = IntMember(root, "requiredXP");
    p.maxHuntAnimal = IntMember(root, "maxHuntAnimal");
    p.coinAgainstHealth = IntMember(root, "coinAgainstHealth");
    p.currHealthCount = IntMember(root, "currHealthCount");
    p.maxHealth = IntMember(root, "maxHealth");
    p.coinAgainstDefence = IntMember(root, "coinAgainstDefence");
    p.currDefenceCount = IntMember(root, "currDefenceCount");
    p.maxDefence = FloatMember(root, "maxDefence");
    p.coinAgainstAttack = IntMember(root, "coinAgainstAttack");
    p.currAttackCount = IntMember(root, "currAttackCount");
    p.maxDamage = IntMember(root, "maxDamage");
    p.coinAgainstSpeed = IntMember(root, "coinAgainstSpeed");
    p.currSpeedCount = IntMember(root, "currSpeedCount");
    p.maxMovementSpeed = FloatMember(root, "maxMovementSpeed");
    p.maxAttackSpeed = FloatMember(root, "maxAttackSpeed");
    for (const json& s : JsonText::Elements(JsonText::Member(&root, "skills"))) {
        Player::Skill skill;
        skill.damagePercent = IntMember(s, "damagePercent");
        skill.coolDownTime = FloatMember(s, "coolDownTime");
        skill.unlock = BoolMember(s, "unlock");
        p.skills.push_back(skill);
    }
    return p;
}
