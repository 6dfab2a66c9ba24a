/*
 * Reads the designer's JSON files into GameData and refuses the whole set at the first mistake,
 * with a message that names the file and field. ReadFile parses one file and hands its root to a
 * reader, which takes members by name through Fields; a bad member throws Bad, which ReadFile
 * turns into the error text. Load runs the readers in turn, checks the population against the hunt
 * data and hands the result over only when everything passed. Current keeps one shared copy,
 * loaded on first use unless SetCurrent supplied one.
 */
#include "content/GameData.h"

#include "engine/platform/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

using nlohmann::json;

namespace content {

namespace {

// Thrown by Fields and the readers and caught in ReadFile. It does not derive from std::exception,
// so a reader run outside ReadFile needs its own handler. The field is a full path such as
// maps[0].missionGroups[1].name, and is empty when the root itself is wrong.
struct Bad {
    std::string field;
    std::string what;
};

// Names what was found, for the error messages. Texts and numbers are quoted as they stand in
// JSON; lists and objects are named by kind alone, which keeps the message short.
std::string Describe(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::string:
        return "the text " + v.dump();
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    default:
        return "the number " + v.dump();
    }
}

// One object of a data file: its members are taken by name, and any member left untaken (a typo,
// or a field the game does not have) is an error too.
class Fields {
public:
    // Keeps a reference to the object, so the parsed document must outlive this reader. The root
    // is given an empty path, which Path turns into names without a leading dot.
    Fields(const json& object, std::string path) : o_(object), path_(std::move(path)) {
        if (!o_.is_object()) throw Bad{path_, "expected an object, found " + Describe(o_)};
    }

    // The fallback covers a missing member only; a member that is present but blank is still an
    // error. Without a fallback Take throws on a missing name, so the dereference below is reached
    // only when a fallback exists.
    std::string Text(const std::string& name, std::optional<std::string> fallback = std::nullopt) {
        const json* v = Take(name, fallback.has_value());
        if (!v) return *fallback;
        if (!v->is_string()) throw Bad{Path(name), "expected a text, found " + Describe(*v)};
        std::string s = v->get<std::string>();
        // Text made of blanks counts as empty, but accepted text is returned untrimmed.
        if (s.find_first_not_of(" \t\r\n") == std::string::npos) throw Bad{Path(name), "must not be empty"};
        return s;
    }
    // The default minimum of 0 refuses negative values unless a caller passes a lower one. A
    // number written with a fraction, even 3.0, is stored as floating point by the parser and is
    // refused.
    int Int(const std::string& name, int minimum = 0) {
        const json& v = *Take(name, false);
        bool fits = false;
        // Unsigned is tested first because is_number_integer is true for unsigned values too. The
        // range is checked before the conversion, which would otherwise wrap silently: 4294967297
        // would arrive as 1.
        if (v.is_number_unsigned())
            fits = v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
        else if (v.is_number_integer())
            fits = v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                   v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw Bad{Path(name), "expected a whole number, found " + Describe(v)};
        const int n = v.get<int>();
        if (n < minimum)
            throw Bad{Path(name), "must be at least " + std::to_string(minimum) + ", found " + v.dump()};
        return n;
    }
    // Hands out the raw member, marked as taken, for a nested object that the caller checks with
    // Fields of its own.
    const json& Value(const std::string& name) { return *Take(name, false); }
    // Whole numbers are accepted as well. The size is checked as a double, because converting a
    // value beyond the range of float is undefined.
    float Number(const std::string& name, float minimum = 0.0f) {
        const json& v = *Take(name, false);
        if (!v.is_number() || !std::isfinite(v.get<double>()) ||
            std::fabs(v.get<double>()) > double(std::numeric_limits<float>::max()))
            throw Bad{Path(name), "expected a number, found " + Describe(v)};
        const float f = v.get<float>();
        // Compared after the conversion, so a file value of 0.1 meets a minimum of 0.1f. As a
        // double it would lie slightly below that float and be refused.
        if (f < minimum)
            throw Bad{Path(name), "must not be below " + json(minimum).dump() + ", found " + v.dump()};
        return f;
    }
    // A missing flag reads as false, so data files need to state only the true ones.
    bool Flag(const std::string& name) {
        const json* v = Take(name, true);
        if (!v) return false;
        if (!v->is_boolean()) throw Bad{Path(name), "expected true or false, found " + Describe(*v)};
        return v->get<bool>();
    }
    // Refuses an empty list as well as a missing one, so a map needs a group and a group needs a
    // mission. The reference points into the parsed document, and the items themselves are left
    // for the caller to check.
    const json::array_t& List(const std::string& name) {
        const json& v = *Take(name, false);
        if (!v.is_array()) throw Bad{Path(name), "expected a list, found " + Describe(v)};
        if (v.empty()) throw Bad{Path(name), "must not be empty"};
        return v.get_ref<const json::array_t&>();
    }
    std::string Path(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }
    std::string Item(const std::string& name, size_t i) const {
        return Path(name) + "[" + std::to_string(i) + "]";
    }

    // Call after the last member was taken.
    void Done() const {
        // Optional members count as taken even when absent, so what remains is a name that no
        // reader asked for. Called too early, this would reject valid members that are read
        // afterwards.
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!taken_.count(it.key())) throw Bad{Path(it.key()), "is not a field of this record"};
    }

private:
    // Returns null only for an absent optional member, which is why the required readers
    // dereference without a test. A member written as null is present, so it goes on to the type
    // check and fails there instead of using the fallback.
    const json* Take(const std::string& name, bool optional) {
        taken_.insert(name);
        auto it = o_.find(name);
        if (it == o_.end()) {
            if (optional) return nullptr;
            throw Bad{Path(name), "missing"};
        }
        return &*it;
    }

    const json& o_;
    std::string path_;
    std::set<std::string> taken_;
};

Missions ReadMission(const json& j, const std::string& path, size_t index) {
    Fields f(j, path);
    Missions m;
    // The Id is the position in the list, so reordering the file renumbers the missions. An Id
    // written in the file would be rejected by Done as an unknown field.
    m.Id = int(index);
    // Counted from 1 for display: the entry at index 0 without a name becomes "Level 1".
    m.name = f.Text("name", "Level " + std::to_string(index + 1));
    m.missionObjective = f.Text("missionObjective");
    m.Description = f.Text("Description");
    const json::array_t& animals = f.List("animals");
    for (size_t i = 0; i < animals.size(); ++i) {
        // List vouches for the list alone, so the items are checked here; the index goes into the
        // path, as in animals[2].
        if (!animals[i].is_string() || animals[i].get_ref<const std::string&>().empty())
            throw Bad{f.Item("animals", i),
                      "expected the name of an animal template, found " + Describe(animals[i])};
        m.animals.push_back(Animals{animals[i].get<std::string>()});
    }
    m.rewardCoins = f.Int("rewardCoins");
    m.rewardDiamond = f.Int("rewardDiamond");
    m.rewardXP = f.Int("rewardXP");
    m.unlock = f.Flag("unlock");
    m.selected = f.Flag("selected");
    m.Completed = f.Flag("Completed");
    f.Done();
    return m;
}

MissionGroups ReadGroup(const json& j, const std::string& path, size_t index) {
    Fields f(j, path);
    MissionGroups g;
    g.Id = int(index);
    g.name = f.Text("name");
    g.modeImage = f.Text("modeImage");
    // The match is exact, including capitals, and anything else is an error instead of falling
    // back to a default mode.
    const std::string mode = f.Text("modeType");
    if (mode == "MissionMode")
        g.modeType = Mode::MissionMode;
    else if (mode == "Survival")
        g.modeType = Mode::Survival;
    else
        throw Bad{f.Path("modeType"), "expected \"MissionMode\" or \"Survival\", found \"" + mode + "\""};
    g.unlock = f.Flag("unlock");
    g.selected = f.Flag("selected");
    g.Completed = f.Flag("Completed");
    const json::array_t& missions = f.List("missions");
    for (size_t i = 0; i < missions.size(); ++i)
        g.missions.push_back(ReadMission(missions[i], f.Item("missions", i), i));
    f.Done();
    return g;
}

// The path grows with the nesting, so a mistake deep in the tree is reported as, say,
// maps[0].missionGroups[1].missions[2].rewardCoins. Ids are positions here too.
std::vector<Maps> ReadMaps(const json& root) {
    Fields top(root, "");
    std::vector<Maps> out;
    const json::array_t& maps = top.List("maps");
    for (size_t i = 0; i < maps.size(); ++i) {
        Fields f(maps[i], top.Item("maps", i));
        Maps m;
        m.Id = int(i);
        m.name = f.Text("name");
        m.mapImage = f.Text("mapImage");
        m.unlock = f.Flag("unlock");
        m.selected = f.Flag("selected");
        m.Completed = f.Flag("Completed");
        const json::array_t& groups = f.List("missionGroups");
        for (size_t j = 0; j < groups.size(); ++j)
            m.missionGroups.push_back(ReadGroup(groups[j], f.Item("missionGroups", j), j));
        f.Done();
        out.push_back(std::move(m));
    }
    top.Done();
    return out;
}

// Follows the same pattern as the maps: the Id is the position, and Done runs on the entry before
// it is stored. Only playerLevelsDetails has a default text; the flags default to false and the
// rest is required.
std::vector<CharactersData::Characters> ReadCharacters(const json& root) {
    Fields top(root, "");
    std::vector<CharactersData::Characters> out;
    const json::array_t& list = top.List("characters");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], top.Item("characters", i));
        CharactersData::Characters c;
        c.Id = int(i);
        c.name = f.Text("name");
        c.playerDescription = f.Text("playerDescription");
        c.characterShownSprite = f.Text("characterShownSprite");
        c.characterObject = f.Text("characterObject");
        c.playerLevelsDetails = f.Text("playerLevelsDetails", "maps");
        c.priceCoins = f.Int("priceCoins");
        c.priceDiamonds = f.Int("priceDiamonds");
        c.unlock = f.Flag("unlock");
        c.selected = f.Flag("selected");
        f.Done();
        out.push_back(std::move(c));
    }
    top.Done();
    return out;
}

// The record sits inside a "player" member, and the root may hold nothing beside it. The level,
// the required experience and the maximum health start from 1, so a zero in them is refused; the
// other numbers may be 0.
PlayerData::Player ReadPlayer(const json& root) {
    Fields top(root, "");
    Fields f(top.Value("player"), "player");
    PlayerData::Player p;
    p.name = f.Text("name");
    p.playerLevel = f.Int("playerLevel", 1);
    p.currentXP = f.Int("currentXP");
    p.requiredXP = f.Int("requiredXP", 1);
    p.maxHuntAnimal = f.Int("maxHuntAnimal");
    p.coinAgainstHealth = f.Int("coinAgainstHealth");
    p.currHealthCount = f.Int("currHealthCount");
    p.maxHealth = f.Int("maxHealth", 1);
    p.coinAgainstDefence = f.Int("coinAgainstDefence");
    p.currDefenceCount = f.Int("currDefenceCount");
    p.maxDefence = f.Number("maxDefence");
    p.coinAgainstAttack = f.Int("coinAgainstAttack");
    p.currAttackCount = f.Int("currAttackCount");
    p.maxDamage = f.Int("maxDamage");
    p.coinAgainstSpeed = f.Int("coinAgainstSpeed");
    p.currSpeedCount = f.Int("currSpeedCount");
    p.maxMovementSpeed = f.Number("maxMovementSpeed");
    p.maxAttackSpeed = f.Number("maxAttackSpeed");
    const json::array_t& skills = f.List("skills");
    for (size_t i = 0; i < skills.size(); ++i) {
        Fields s(skills[i], f.Item("skills", i));
        PlayerData::Player::Skill skill;
        skill.damagePercent = s.Int("damagePercent");
        skill.coolDownTime = s.Number("coolDownTime");
        skill.unlock = s.Flag("unlock");
        s.Done();
        p.skills.push_back(skill);
    }
    f.Done();
    top.Done();
    return p;
}

FreeRoamData ReadFreeRoam(const json& root) {
    Fields top(root, "");
    FreeRoamData d;
    {
        Fields f(top.Value("manaRegen"), "manaRegen");
        d.manaRegenAmount = f.Int("amount");
        d.manaRegenInterval = f.Number("interval", 0.125f);
        f.Done();
    }
    const json& exp = top.Value("arenaKillExp");
    // Built before the loop so that a value that is not an object is refused first; items() on a
    // list would otherwise offer its indexes as names.
    Fields f(exp, "arenaKillExp");
    // The member names here are data, so they come from the object itself and not from a fixed
    // set. Taking them through Int applies the usual checks and marks them for Done. An empty
    // object is accepted and leaves the map empty.
    for (const auto& [name, value] : exp.items())
        d.arenaKillExp[name] = f.Int(name);
    f.Done();
    top.Done();
    return d;
}

// Checks single values as they are read and relations between them as soon as both sides are
// known. The prey list is read before the hunter, so the comparison with the hunter's reach waits
// for a second pass over the species.
HuntData ReadHunt(const json& root) {
    Fields top(root, "");
    HuntData h;
    const json::array_t& prey = top.List("prey");
    std::set<std::string> names;
    for (size_t i = 0; i < prey.size(); ++i) {
        Fields f(prey[i], top.Item("prey", i));
        PreySpecies s;
        s.name = f.Text("name");
        // Load looks species up by name for the population data, so a name has to be unique.
        if (!names.insert(s.name).second) throw Bad{f.Path("name"), "\"" + s.name + "\" is listed twice"};
        s.health = f.Int("health", 1);
        s.walkSpeed = f.Number("walkSpeed");
        s.runSpeed = f.Number("runSpeed");
        s.noticeStalk = f.Number("noticeStalk");
        s.noticeWalk = f.Number("noticeWalk");
        s.noticeRun = f.Number("noticeRun");
        // Together with the checks on noticeRun and sight this keeps the chain noticeStalk <=
        // noticeWalk <= noticeRun <= sight. Equal neighbours are allowed.
        if (s.noticeWalk < s.noticeStalk) throw Bad{f.Path("noticeWalk"), "must not be below noticeStalk"};
        if (s.noticeRun < s.noticeWalk) throw Bad{f.Path("noticeRun"), "must not be below noticeWalk"};
        s.stalkReaction = f.Number("stalkReaction");
        s.sight = f.Number("sight");
        if (s.sight < s.noticeRun) throw Bad{f.Path("sight"), "must not be below noticeRun"};
        s.fleeTime = f.Number("fleeTime");
        s.stamina = f.Number("stamina");
        s.trotSpeed = f.Number("trotSpeed");
        if (s.trotSpeed > s.runSpeed) throw Bad{f.Path("trotSpeed"), "must not be above runSpeed"};
        s.recovery = f.Number("recovery");
        s.fierce = f.Flag("fierce");
        s.strikeDamage = f.Int("strikeDamage");
        // The minimum keeps a zero delay out; the same holds for the creature's attackDelay.
        s.strikeDelay = f.Number("strikeDelay", 0.1f);
        f.Done();
        h.prey.push_back(std::move(s));
    }
    {
        // The block scopes f, so the next section can reuse the name, and the settings are written
        // straight into h through a reference.
        Fields f(top.Value("creature"), "creature");
        CreatureSettings& c = h.creature;
        c.health = f.Int("health", 1);
        c.defence = f.Int("defence");
        c.noticeRadius = f.Number("noticeRadius");
        c.loseRadius = f.Number("loseRadius");
        c.strikeDamage = f.Int("strikeDamage");
        c.attackDelay = f.Number("attackDelay", 0.1f);
        c.wanderSpeed = f.Number("wanderSpeed");
        c.chaseSpeed = f.Number("chaseSpeed");
        c.chaseRange = f.Number("chaseRange");
        c.returnSpeed = f.Number("returnSpeed", 0.1f);
        c.roamTowardPlayer = f.Number("roamTowardPlayer");
        // With Number's own lower bound of 0 this confines the value to 0 to 1.
        if (c.roamTowardPlayer > 1.0f) throw Bad{f.Path("roamTowardPlayer"), "must not be above 1"};
        f.Done();
    }
    {
        Fields f(top.Value("hunter"), "hunter");
        HunterSettings& u = h.hunter;
        u.stalkSpeed = f.Number("stalkSpeed", 0.1f);
        u.stalkTilt = f.Number("stalkTilt", 0.2f);
        if (u.stalkTilt > 0.9f) throw Bad{f.Path("stalkTilt"), "must not be above 0.9"};
        u.stamina = f.Number("stamina", 0.5f);
        u.staminaRecovery = f.Number("staminaRecovery");
        u.biteReach = f.Number("biteReach", 0.5f);
        u.lungeCone = f.Number("lungeCone");
        if (u.lungeCone > 90.0f) throw Bad{f.Path("lungeCone"), "must not be above 90"};
        u.lungeDistance = f.Number("lungeDistance");
        // Depends on biteReach, so it has to come after that member is read.
        if (u.lungeDistance > u.biteReach) throw Bad{f.Path("lungeDistance"), "must not be above biteReach"};
        u.lungeSpeed = f.Number("lungeSpeed", 0.5f);
        u.ambushDamage = f.Number("ambushDamage", 1.0f);
        f.Done();
    }
    // Stalking pays only if a stalker gets into reach unnoticed, and walking is for covering ground
    // out of reach: each species' radii must fall either side of the bite's reach.
    for (size_t i = 0; i < h.prey.size(); ++i) {
        const PreySpecies& s = h.prey[i];
        // The Fields of the first pass are gone by now, so the path is rebuilt from the index to
        // give messages of the same form.
        const std::string at = top.Item("prey", i);
        // Equality fails on both sides. With a reach of 2, a noticeStalk of 1.5 and a noticeWalk
        // of 6 pass, while a 2 in either is refused.
        if (s.noticeStalk >= h.hunter.biteReach)
            throw Bad{at + ".noticeStalk",
                      "must be below hunter.biteReach (" + json(h.hunter.biteReach).dump() + ")"};
        if (s.noticeWalk <= h.hunter.biteReach)
            throw Bad{at + ".noticeWalk",
                      "must be above hunter.biteReach (" + json(h.hunter.biteReach).dump() + ")"};
    }
    {
        Fields f(top.Value("survival"), "survival");
        SurvivalSettings& s = h.survival;
        // The counts and distances may be 0; only waveInterval has a higher floor, of 1.
        s.firstWave = f.Int("firstWave");
        s.waveGrowth = f.Int("waveGrowth");
        s.waveInterval = f.Number("waveInterval", 1.0f);
        s.maxCreatures = f.Int("maxCreatures");
        s.spawnDistance = f.Number("spawnDistance");
        s.respawnDelay = f.Number("respawnDelay");
        f.Done();
    }
    {
        Fields f(top.Value("upgrades"), "upgrades");
        UpgradeLimits& u = h.upgrades;
        u.speedBonusCap = f.Number("speedBonusCap");
        u.attackSpeedBonusCap = f.Number("attackSpeedBonusCap");
        u.defenceCap = f.Number("defenceCap");
        // Caps the limit itself below 1; a file value of 0.95 still passes, as it converts to the
        // same float.
        if (u.defenceCap > 0.95f) throw Bad{f.Path("defenceCap"), "must not be above 0.95"};
        f.Done();
    }
    top.Done();
    return h;
}

// A fill rate: a share from 0 to 1.
double Rate(Fields& f, const std::string& name) {
    // Number already refuses values below 0, so only the upper end is left to test.
    const float r = f.Number(name);
    if (r > 1.0f) throw Bad{f.Path(name), "must be from 0 to 1, found " + json(r).dump()};
    return double(r);
}

// Works on the caller's Fields because these members sit in the same object as the network's ids.
// The caller must therefore call Done after this, not before, or they would be reported as
// unknown.
sdk::AdNetworkSettings ReadNetwork(Fields& f) {
    sdk::AdNetworkSettings n;
    n.fillRate = Rate(f, "fillRate");
    n.loadDelay = f.Number("loadDelay");
    n.interstitialLength = f.Number("interstitialLength", 1.0f);
    n.rewardedLength = f.Number("rewardedLength", 1.0f);
    return n;
}

AdsSettings ReadAds(const json& root) {
    Fields top(root, "");
    AdsSettings ads;
    {
        Fields f(top.Value("first"), "first");
        ads.first.appId = f.Text("appId");
        ads.first.bannerID1 = f.Text("bannerID1");
        ads.first.bannerID2 = f.Text("bannerID2");
        const json::array_t& units = f.List("fullscreenadID");
        for (size_t i = 0; i < units.size(); ++i) {
            // The same check as for the animals of a mission, needed because List does not look at
            // its items.
            if (!units[i].is_string() || units[i].get_ref<const std::string&>().empty())
                throw Bad{f.Item("fullscreenadID", i),
                          "expected an interstitial unit, found " + Describe(units[i])};
            ads.first.fullscreenadID.push_back(units[i].get<std::string>());
        }
        ads.first.rewardedID = f.Text("rewardedID");
        ads.first.network = ReadNetwork(f);
        f.Done();
    }
    {
        Fields f(top.Value("second"), "second");
        ads.second.androidGameId = f.Text("androidGameId");
        ads.second.iOSGameId = f.Text("iOSGameId");
        ads.second.testAds = f.Flag("testAds");
        // The fallback is the value the structure already holds, so its own defaults stay in one
        // place and a file may leave the three placements out.
        ads.second.bannerPlacement = f.Text("bannerPlacement", ads.second.bannerPlacement);
        ads.second.videoPlacement = f.Text("videoPlacement", ads.second.videoPlacement);
        ads.second.rewardedVideoPlacement =
            f.Text("rewardedVideoPlacement", ads.second.rewardedVideoPlacement);
        ads.second.network = ReadNetwork(f);
        f.Done();
    }
    top.Done();
    return ads;
}

// Parses and reads one file; false with the message set on any problem.
template <class F> bool ReadFile(const std::filesystem::path& file, std::string* error, F&& read) {
    // The caller's error pointer may be null, in which case the failure shows in the return value
    // alone. The reader passed in assigns its result after the whole file was read, so a thrown
    // Bad leaves the target as it was.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json root;
    try {
        root = json::parse(text.str());
    } catch (const json::exception& ex) {
        // nlohmann's message names the line and column.
        std::string what = ex.what();
        // Drops the library's bracketed exception tag and keeps the readable part after it.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        if (error) *error = file.string() + ": not valid JSON: " + what;
        return false;
    }
    // Only Bad is caught here, so a reader has to test a value's type before converting it; an
    // exception from the JSON library would pass straight through.
    try {
        read(root);
    } catch (const Bad& bad) {
        // An empty field means the root was at fault, and the message then goes straight from the
        // file to the problem.
        if (error) *error = file.string() + ": " + (bad.field.empty() ? "" : bad.field + ": ") + bad.what;
        return false;
    }
    return true;
}

// A static inside a function is built at first use, so the data can be asked for during start-up
// without depending on the order in which other files' statics are set up.
GameData& Slot() {
    static GameData data;
    return data;
}
bool& SlotFilled() {
    static bool filled = false;
    return filled;
}

} // namespace

// Everything is gathered in a local copy and moved into out at the end, so a failure in the last
// file leaves the caller's data untouched. The first problem ends the load, and later files are
// not looked at.
bool GameData::Load(const std::filesystem::path& folder, GameData& out, std::string* error) {
    GameData data;
    if (!ReadFile(folder / "maps.json", error, [&](const json& root) { data.maps = ReadMaps(root); }))
        return false;
    if (!ReadFile(folder / "characters.json", error,
                  [&](const json& root) { data.characters = ReadCharacters(root); }))
        return false;
    if (!ReadFile(folder / "player.json", error, [&](const json& root) { data.player = ReadPlayer(root); }))
        return false;
    if (!ReadFile(folder / "hunt.json", error, [&](const json& root) { data.hunt = ReadHunt(root); }))
        return false;
    if (!ReadFile(folder / "ads.json", error, [&](const json& root) { data.ads = ReadAds(root); }))
        return false;
    if (!ReadFile(folder / "freeroam.json", error,
                  [&](const json& root) { data.freeRoam = ReadFreeRoam(root); }))
        return false;
    if (!PopulationData::Read(folder / "population.json", data.population, error)) return false;
    // Has to follow both the hunt and the population data, since it checks that the species named
    // for a template exists. The message points to the population file, where the wrong name
    // stands.
    for (const auto& [templateName, species] : data.population.prey)
        if (!data.hunt.Species(species)) {
            if (error)
                *error = (folder / "population.json").string() + ": prey." + templateName +
                         ": the hunt data has no species \"" + species + "\"";
            return false;
        }
    out = std::move(data);
    return true;
}

std::filesystem::path GameData::DefaultFolder() {
    // The environment variable wins over the folder built into the program, and an empty one
    // counts as unset. Without either, the path is relative and so depends on the working
    // directory.
    if (const char* dir = std::getenv("KESTROVA_CONTENT_DIR"); dir && *dir) return dir;
#ifdef KESTROVA_CONTENT_DIR
    return KESTROVA_CONTENT_DIR;
#else
    return "content/data";
#endif
}

// The returned reference is to the one shared object. A later SetCurrent replaces its contents in
// place, so a holder sees the new data, but pointers into its old lists do not survive.
const GameData& GameData::Current() {
    if (!SlotFilled()) {
        std::string error;
        if (!Load(DefaultFolder(), Slot(), &error))
            engine::Debug::LogError("Game data not loaded: {}", error);
        // Set after a failure too, so the files are tried once and the error is logged once. Load
        // left the slot untouched in that case, and callers get default-constructed data.
        SlotFilled() = true;
    }
    return Slot();
}

// Marking the slot as filled means that a call before the first Current keeps the files from being
// read at all.
void GameData::SetCurrent(GameData data) {
    Slot() = std::move(data);
    SlotFilled() = true;
}

} // namespace content
