/*
 * Turns the player record into indented JSON text and back. Writing copies the fields into an
 * object that keeps insertion order, passing floats through Decimal. Reading uses one Reader per
 * JSON object, which swaps an out-of-range number for the fallback's value, while a missing or
 * wrongly typed number becomes zero without a note. ToJson and FromJson each spell out the member
 * names, so a new field needs a line in both.
 */
#include "state/PlayerRecord.h"

#include "state/JsonText.h"

#include "engine/platform/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

using nlohmann::json;
using nlohmann::ordered_json;
using Player = PlayerProgress;

namespace {

// The float's shortest decimal form as a double, so 0.1f is written "0.1" and reads back exactly.
double Decimal(float value) {
    if (!std::isfinite(value)) return 0.0; // JSON has no infinities
    char buffer[32];
    // The last byte is held back for the terminator that strtod needs. If the conversion returns
    // null, the float is widened as it is, and 0.1f would then be written as 0.10000000149011612.
    char* end = engine::FloatToChars(buffer, buffer + sizeof buffer - 1, value);
    if (!end) return double(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// Reads the members of one object, noting each value that cannot stand and replacing it with the
// fallback record's value for that field.
class Reader {
public:
    // Keeps a reference to the object, which must outlive the reader. `problems` may be null, and
    // replacements then go unreported.
    Reader(const json& object, std::vector<std::string>* problems) : o_(object), problems_(problems) {}

    // Any JSON number; a fraction is dropped. Missing or not a number: 0.
    int Int(const char* name, int fallback, int minimum = std::numeric_limits<int>::min()) {
        const json* v = JsonText::Member(&o_, name);
        // Returns before the minimum is tested, so a missing level reads as 0, not as the
        // fallback.
        if (!v || !v->is_number()) return 0;
        double d = 0.0;
        // Each stored kind is fetched as its own type, so a huge unsigned number does not wrap to
        // a negative one. A double holds every 32-bit integer exactly, which keeps the range test
        // below precise.
        if (v->is_number_unsigned())
            d = double(v->get<uint64_t>());
        else if (v->is_number_integer())
            d = double(v->get<int64_t>());
        else
            d = std::trunc(v->get<double>());
        // Must come before the cast, since converting an out-of-range double to int is undefined.
        // 2147483648 is replaced here, while 3.9 was already cut to 3 and passes.
        if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) ||
            d > double(std::numeric_limits<int>::max()))
            return Replace(name, v->dump(), "is not a 32-bit whole number", fallback);
        const int n = int(d);
        // Tested after the fraction is dropped: a level of 0.9 has become 0 and is replaced. The
        // wording covers the two minimums in use, 0 and 1; another one would need its own text.
        if (n < minimum)
            return Replace(name, v->dump(), minimum == 0 ? "is negative" : "is below 1", fallback);
        return n;
    }

    float Float(const char* name, float fallback) {
        const json* v = JsonText::Member(&o_, name);
        if (!v || !v->is_number()) return 0.0f;
        const double d = v->get<double>();
        // Checked as a double, before narrowing: 1e39 is a valid double but exceeds the largest
        // float.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            return Replace(name, v->dump(), "is not a finite number", fallback);
        return float(d);
    }

private:
    // Returns the fallback without testing it against the minimum. A saved playerLevel of 0 with a
    // fallback of 1 gives the note "playerLevel 0 is below 1; 1 is used instead".
    template <class T> T Replace(const char* name, const std::string& found, const char* what, T fallback) {
        if (problems_)
            problems_->push_back(std::string(name) + " " + found + " " + what + "; " +
                                 fmt::format("{}", fallback) + " is used instead");
        return fallback;
    }

    const json& o_;
    std::vector<std::string>* problems_;
};

// Only a JSON true counts; the number 1 or the string "true" reads as false.
bool BoolMember(const json& o, const char* name) {
    const json* v = JsonText::Member(&o, name);
    return v && v->is_boolean() && v->get<bool>();
}

} // namespace

std::string PlayerRecord::ToJson(const Player& p) {
    // The order of these assignments is the order in the file; a plain json object would sort the
    // members by name.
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
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw,
    // and a bad byte in the name would stop the save.
    return o.dump(4, ' ', false, json::error_handler_t::replace);
}

std::optional<Player> PlayerRecord::FromJson(std::string_view text, const Player& fallback,
                                             std::vector<std::string>* problems) {
    const json root = JsonText::Parse(text);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const Player& f = fallback;
    constexpr int kLevel = 1; // levels start at 1
    constexpr int kPrice = 0; // prices are never negative
    Reader r(root, problems);
    Player p;
    if (const json* name = JsonText::Member(&root, "name"); name && name->is_string())
        p.name = name->get<std::string>();
    p.playerLevel = r.Int("playerLevel", f.playerLevel, kLevel);
    p.currentXP = r.Int("currentXP", f.currentXP);
    p.requiredXP = r.Int("requiredXP", f.requiredXP);
    p.maxHuntAnimal = r.Int("maxHuntAnimal", f.maxHuntAnimal);
    p.coinAgainstHealth = r.Int("coinAgainstHealth", f.coinAgainstHealth, kPrice);
    p.currHealthCount = r.Int("currHealthCount", f.currHealthCount, kLevel);
    p.maxHealth = r.Int("maxHealth", f.maxHealth);
    p.coinAgainstDefence = r.Int("coinAgainstDefence", f.coinAgainstDefence, kPrice);
    p.currDefenceCount = r.Int("currDefenceCount", f.currDefenceCount, kLevel);
    p.maxDefence = r.Float("maxDefence", f.maxDefence);
    p.coinAgainstAttack = r.Int("coinAgainstAttack", f.coinAgainstAttack, kPrice);
    p.currAttackCount = r.Int("currAttackCount", f.currAttackCount, kLevel);
    p.maxDamage = r.Int("maxDamage", f.maxDamage);
    p.coinAgainstSpeed = r.Int("coinAgainstSpeed", f.coinAgainstSpeed, kPrice);
    p.currSpeedCount = r.Int("currSpeedCount", f.currSpeedCount, kLevel);
    p.maxMovementSpeed = r.Float("maxMovementSpeed", f.maxMovementSpeed);
    p.maxAttackSpeed = r.Float("maxAttackSpeed", f.maxAttackSpeed);
    const json::array_t& saved = JsonText::Elements(JsonText::Member(&root, "skills"));
    for (size_t i = 0; i < saved.size(); ++i) {
        const json& s = saved[i];
        // Fallback skills are matched by position, and the saved list sets the count. With two
        // fallback skills and three saved ones, an out-of-range value in the third becomes zero.
        const Player::Skill def = i < f.skills.size() ? f.skills[i] : Player::Skill{};
        Reader skill(s, problems);
        Player::Skill out;
        out.damagePercent = skill.Int("damagePercent", def.damagePercent);
        out.coolDownTime = skill.Float("coolDownTime", def.coolDownTime);
        out.unlock = BoolMember(s, "unlock");
        p.skills.push_back(out);
    }
    return p;
}
