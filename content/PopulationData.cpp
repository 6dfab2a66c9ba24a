/*
 * Turns the population file's text into checked PopulationData, or into one message naming the
 * file and the field at fault. Read loads the text and Parse walks the root object; records are
 * read before scenes, because biomes refer to records by name and the fog check needs their sizes.
 * Members does the typed reads and remembers which names were asked for, so that Done can refuse
 * the rest. A failed check throws Bad from any depth, and Parse catches it and leaves the caller's
 * data as it was.
 */
#include "content/PopulationData.h"

#include "engine/render/RenderSettings.h"
#include "engine/terrain/TerrainGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

using nlohmann::json;

namespace content {

namespace {

// Carries the field's path without the file name, which Parse puts in front. An empty `field`
// means the root itself.
struct Bad {
    std::string field;
    std::string what;
};

// Members of one object, taken by name; a member left untaken is an error (a typo or a field the
// game does not have). Absent members keep the default the caller passes.
class Members {
public:
    // Keeps a reference to the JSON object, so the parsed document must outlive this reader. The
    // check uses path_ because `path` has already been moved from.
    Members(const json& o, std::string path) : o_(o), path_(std::move(path)) {
        if (!o_.is_object()) throw Bad{path_, "expected an object"};
    }
    // Path "records[2]" and name "template" give "records[2].template"; the root has an empty
    // path, so its members are named without a leading dot.
    std::string Path(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

    // Returns a pointer into the document, or null when an optional member is absent. A JSON null
    // counts as present, so the typed readers refuse it instead of falling back to the default.
    // The name is noted before the lookup; noting an absent one does no harm, since Done goes
    // through the members that are there.
    const json* Take(const std::string& name, bool required) {
        taken_.insert(name);
        auto it = o_.find(name);
        if (it == o_.end()) {
            if (required) throw Bad{Path(name), "missing"};
            return nullptr;
        }
        return &*it;
    }
    // An absent optional text comes back empty. Unless `mayBeEmpty` is set, a text of blanks alone
    // is refused too; an accepted text is returned untrimmed.
    std::string Text(const std::string& name, bool required = true, bool mayBeEmpty = false) {
        const json* v = Take(name, required);
        if (!v) return {};
        if (!v->is_string()) throw Bad{Path(name), "expected a text"};
        std::string s = v->get<std::string>();
        if (!mayBeEmpty && s.find_first_not_of(" \t\r\n") == std::string::npos)
            throw Bad{Path(name), "must not be empty"};
        return s;
    }
    // Writes `into` only after every check, so an absent member keeps the value it had. The range
    // is tested on the 64-bit value before narrowing: 3000000000 is above the int maximum of
    // 2147483647 and is refused, not wrapped. A value written as 2.0 is a floating-point number in
    // JSON and is refused as well.
    void Int(const std::string& name, int& into, int minimum = 0) {
        const json* v = Take(name, false);
        if (!v) return;
        if (!v->is_number_integer() || v->get<int64_t>() < std::numeric_limits<int>::min() ||
            v->get<int64_t>() > std::numeric_limits<int>::max())
            throw Bad{Path(name), "expected a whole number, found " + v->dump()};
        const int n = v->get<int>();
        if (n < minimum)
            throw Bad{Path(name), "must be at least " + std::to_string(minimum) + ", found " + v->dump()};
        into = n;
    }
    // Whole numbers are accepted here too. The size is tested as a double first, because a value
    // such as 1e39 is finite there but does not fit a float. The minimum itself is allowed.
    void Number(const std::string& name, float& into, float minimum) {
        const json* v = Take(name, false);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>()) ||
            std::fabs(v->get<double>()) > double(std::numeric_limits<float>::max()))
            throw Bad{Path(name), "expected a number, found " + v->dump()};
        const float f = v->get<float>();
        if (f < minimum)
            throw Bad{Path(name), "must not be below " + json(minimum).dump() + ", found " + v->dump()};
        into = f;
    }
    // An enumeration stored by value name.
    void Enum(const std::string& name, int& into, std::initializer_list<std::pair<const char*, int>> values) {
        // The match is exact, including case, and the stored number is the one paired with the
        // name, not its place in the list. A value that is not a string matches nothing and gets
        // the same message.
        const json* v = Take(name, false);
        if (!v) return;
        std::string names;
        // Names that did not match are gathered on the way, so when the loop runs out the message
        // can list every accepted value.
        for (auto& [n, value] : values) {
            if (v->is_string() && v->get<std::string>() == n) {
                into = value;
                return;
            }
            names += std::string(names.empty() ? "" : ", ") + "\"" + n + "\"";
        }
        throw Bad{Path(name), "expected one of " + names + ", found " + v->dump()};
    }
    // An absent list reads as an empty one. Order and duplicates are kept, and a bad item is
    // reported by its zero-based index, as in "layers[0]".
    std::vector<std::string> Names(const std::string& name) {
        std::vector<std::string> out;
        const json* v = Take(name, false);
        if (!v) return out;
        if (!v->is_array()) throw Bad{Path(name), "expected a list"};
        for (size_t i = 0; i < v->size(); ++i) {
            const json& item = (*v)[i];
            if (!item.is_string() || item.get<std::string>().empty())
                throw Bad{Path(name) + "[" + std::to_string(i) + "]", "expected a name"};
            out.push_back(item.get<std::string>());
        }
        return out;
    }
    // Take either finds a required member or throws, so the pointer needs no null check. The
    // reference points into the document and lives as long as it does.
    const json& List(const std::string& name) {
        const json* v = Take(name, true);
        if (!v->is_array()) throw Bad{Path(name), "expected a list"};
        return *v;
    }
    // Call it after the last Take on this object; a member read later would be reported as
    // unknown.
    void Done() const {
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!taken_.count(it.key())) throw Bad{Path(it.key()), "is not a field of this record"};
    }

private:
    const json& o_;
    std::string path_;
    std::set<std::string> taken_;
};

// Yes is 0 and No is 1, the reverse of a bool, so code that turns one into a bool must compare
// with 0.
const std::initializer_list<std::pair<const char*, int>> kYesNo = {{"Yes", 0}, {"No", 1}};
using NumberField = std::pair<const char*, float*>;
// How far a spawned body reaches around its position (as the game's clear-view test).
constexpr float kBodyReach = 3.0f;
// The share of a surface's colour that the fog must cover to hide it (as the game's clear-view test).
constexpr float kFogHides = 0.9f;

PopulationData::Record ReadRecord(const json& j, const std::string& path) {
    Members m(j, path);
    PopulationData::Record r;
    r.name = m.Text("name");
    r.SpawnID = m.Text("SpawnID", false, true);
    r.templateName = m.Text("template");
    // The minimum is the lowest finite float, so offsets below zero are allowed.
    m.Number("SpawnYOffset", r.SpawnYOffset, -std::numeric_limits<float>::max());
    // Heights and elevations pass the lowest int as their minimum, because they may be negative;
    // the amounts and the radius keep the default minimum of 0.
    m.Int("MinSpawnHeight", r.MinSpawnHeight, std::numeric_limits<int>::min());
    m.Int("MaxSpawnHeight", r.MaxSpawnHeight, std::numeric_limits<int>::min());
    m.Int("GroupSpawnRadius", r.GroupSpawnRadius);
    m.Int("MinGroupAmount", r.MinGroupAmount);
    m.Int("MaxGroupAmount", r.MaxGroupAmount);
    m.Int("MaxPopulation", r.MaxPopulation);
    m.Int("MinSpawnElevation", r.MinSpawnElevation, std::numeric_limits<int>::min());
    m.Int("MaxSpawnElevation", r.MaxSpawnElevation, std::numeric_limits<int>::min());
    m.Enum("GroupSpawning", r.GroupSpawning, kYesNo);
    m.Enum("Rarity", r.Rarity, {{"Common", 0}, {"Uncommon", 1}, {"Rare", 2}, {"UltraRare", 3}});
    m.Enum("HeightType", r.HeightType, {{"Land", 1}, {"Air", 2}, {"Water", 3}});
    // Done runs before the comparisons below: a misspelt MaxGroupAmount leaves the default in
    // place, and the message should name the typo, not a clash with that default.
    m.Done();
    // Equal bounds pass, which gives a fixed group size.
    if (r.MaxGroupAmount < r.MinGroupAmount)
        throw Bad{m.Path("MaxGroupAmount"), "must not be below MinGroupAmount"};
    if (r.MaxSpawnHeight < r.MinSpawnHeight)
        throw Bad{m.Path("MaxSpawnHeight"), "must not be below MinSpawnHeight"};
    return r;
}

// Needs `data.records` to be complete, since each animal name is looked up there while the biome
// is read.
PopulationData::Biome ReadBiome(const json& j, const std::string& path, const PopulationData& data) {
    Members m(j, path);
    PopulationData::Biome b;
    b.name = m.Text("name");
    b.layers = m.Names("layers");
    for (size_t i = 0; i < b.layers.size(); ++i) {
        // A layer name must equal one of the names the terrain generator gives its layers, so
        // renaming a layer there makes files that use the old name fail here.
        bool known = false;
        for (int layer = 0; layer < engine::LayerCount; ++layer)
            known |= b.layers[i] == engine::TerrainGenerator::LayerName(layer);
        if (!known)
            throw Bad{m.Path("layers") + "[" + std::to_string(i) + "]",
                      "the terrain has no ground layer \"" + b.layers[i] + "\""};
    }
    m.Int("WildlifeOdds", b.WildlifeOdds);
    m.Int("CreaturesOdds", b.CreaturesOdds);
    m.Int("NPCOdds", b.NPCOdds);
    const std::initializer_list<std::pair<const char*, int>> generation = {{"EqualChance", 0}, {"Rarity", 1}};
    m.Enum("WildlifeGenerationType", b.WildlifeGenerationType, generation);
    m.Enum("CreaturesGenerationType", b.CreaturesGenerationType, generation);
    m.Enum("NPCGenerationType", b.NPCGenerationType, generation);
    // The three lists share one rule: each entry must be the exact name of a record. An empty or
    // absent list passes.
    for (auto [field, list] : {std::pair{"wildlife", &b.wildlife}, std::pair{"creatures", &b.creatures},
                               std::pair{"npcs", &b.npcs}}) {
        *list = m.Names(field);
        for (size_t i = 0; i < list->size(); ++i)
            if (!data.FindRecord((*list)[i]))
                throw Bad{m.Path(field) + "[" + std::to_string(i) + "]",
                          "no record named \"" + (*list)[i] + "\""};
    }
    m.Done();
    return b;
}

// Rounds to the nearest whole unit, so 79.6 reads "80". Only for finite values: infinity has no
// int to round to, which is why FogReach tests for it first.
std::string Units(float f) {
    return std::to_string(int(std::lround(f)));
}

// What hides objects at `hides` units, for the messages.
std::string FogReach(float hides) {
    // Worded to follow "as" in the messages of CheckSight.
    return std::isfinite(hides) ? "the fog hides them only from " + Units(hides) + " units"
                                : "no fog ever hides them";
}

// Radii, fog and draw distance must fit together: the population places and removes objects only
// out of the player's clear view, but some settings leave it no such place or time.
void CheckSight(const PopulationData::Population& p, Members& m, const PopulationData& data) {
    // Equal radii pass here, while the despawn radius below must be strictly larger: with
    // m_MaxRadius 60, a despawn radius of 60 is refused and 60.5 passes.
    if (p.m_MinRadius > p.m_MaxRadius)
        throw Bad{m.Path("m_MinRadius"), "must not be beyond m_MaxRadius (" + std::to_string(p.m_MaxRadius) +
                                             "): no candidate point could ever be taken"};
    if (p.m_DespawnRadius <= float(p.m_MaxRadius))
        throw Bad{m.Path("m_DespawnRadius"), "must be beyond m_MaxRadius (" + std::to_string(p.m_MaxRadius) +
                                                 "): what is placed would be taken away again"};
    // The distance from which the fog covers kFogHides of an object's colour. If it comes to 76
    // units, a draw distance of 80 passes and one of 70 is refused, because objects would pop in
    // at 70 while still visible. An infinite result exceeds any finite draw distance, so it is
    // refused at this step as well.
    const float hides = engine::RenderSettings::FogHidingDistance(engine::FogMode::ExponentialSquared,
                                                                  p.fogDensity, 0.0f, 0.0f, kFogHides);
    if (hides > p.drawDistance)
        throw Bad{m.Path("drawDistance"), "objects would appear in clear view at the draw distance (" +
                                              Units(p.drawDistance) + "), as " + FogReach(hides) +
                                              ": thicken the fog or lengthen the draw distance"};
    if (p.SpawnType == 1) {
        // A node shows its whole group at once, so the fog must hide the group's farthest member:
        // its scatter (on x and z), the height of birds and fish, and a body (as the game reckons).
        float reach = 0.0f;
        // Only records named by this scene's biomes count, and the largest reach among them
        // decides. With none named, the reach stays 0.
        for (const PopulationData::Biome& b : p.biomes)
            for (const auto* list : {&b.wildlife, &b.creatures, &b.npcs})
                for (const std::string& name : *list)
                    if (const PopulationData::Record* r = data.FindRecord(name)) {
                        // HeightType 1 is Land, whose height adds nothing; for Air and Water a
                        // negative maximum counts as 0.
                        const float height =
                            r->HeightType != 1 ? float(std::max(r->MaxSpawnHeight, 0)) : 0.0f;
                        // Scatter of up to the radius on both x and z puts the farthest corner at
                        // radius times the square root of two, rounded up here to 1.4143. A land
                        // group of radius 10 reaches 14.143 + 0 + 3 = 17.143 units; the same group
                        // in the air with a maximum height of 20 reaches 37.143.
                        reach = std::max(reach, 1.4143f * float(r->GroupSpawnRadius) + height + kBodyReach);
                    }
        // With fog hiding at 76 units and a reach of 37.143, 113.143 is needed, so a deactivate
        // distance of 113 is refused and 114 passes.
        const float needed = hides + reach;
        if (float(p.SpawnNodeDeactivateDistance) < needed)
            throw Bad{m.Path("SpawnNodeDeactivateDistance"),
                      "spawn nodes would show and hide their groups in clear view at " +
                          std::to_string(p.SpawnNodeDeactivateDistance) + " units, as " + FogReach(hides) +
                          " and a group reaches " + Units(reach) +
                          " units beyond its node: thicken the fog or move the distance out"};
        // Sets the upper end of the range: with a despawn radius of 150, the last distance that
        // passes in this example is 149.
        if (float(p.SpawnNodeDeactivateDistance) >= p.m_DespawnRadius)
            throw Bad{m.Path("SpawnNodeDeactivateDistance"),
                      "must be inside m_DespawnRadius: groups would be removed while shown"};
    }
}

// `data` must already hold the records, both for the biomes and for the sight check at the end.
PopulationData::Population ReadPopulation(const json& j, const std::string& path,
                                          const PopulationData& data) {
    Members m(j, path);
    PopulationData::Population p;
    m.Enum("TerrainType", p.TerrainType, {{"HeightmapTerrain", 0}, {"MeshTerrain", 1}});
    // The file must use these value names letter for letter, so changing one here breaks existing
    // data.
    m.Enum("SpawnType", p.SpawnType, {{"Stardard", 0}, {"Node", 1}});
    m.Enum("UseLayerDetection", p.UseLayerDetection, kYesNo);
    m.Enum("UseSpawnIDs", p.UseSpawnIDs, kYesNo);
    m.Int("StartingAIAmount", p.StartingAIAmount);
    m.Int("m_MaxObjectsToSpawn", p.m_MaxObjectsToSpawn);
    m.Int("m_MinRadius", p.m_MinRadius);
    // The minimum of 1 refuses a zero outer radius, while m_MinRadius may be 0.
    m.Int("m_MaxRadius", p.m_MaxRadius, 1);
    m.Number("m_DespawnRadius", p.m_DespawnRadius, 0.0f);
    // The floor above zero refuses 0, here and for SpawnNodeUpdateFrequency.
    m.Number("m_UpdateTickFrequency", p.m_UpdateTickFrequency, 0.01f);
    m.Int("minSteepness", p.minSteepness);
    m.Int("maxSteepness", p.maxSteepness);
    m.Int("AILayerMaskDectectionDistance", p.AILayerMaskDectectionDistance);
    m.Int("SpawnNodeDeactivateDistance", p.SpawnNodeDeactivateDistance);
    m.Number("SpawnNodeUpdateFrequency", p.SpawnNodeUpdateFrequency, 0.01f);
    m.Number("fogDensity", p.fogDensity, 0.0f);
    m.Number("drawDistance", p.drawDistance, 1.0f);
    // The bool goes through the Yes/No numbers and back. Starting from the field's own value keeps
    // the default when the member is absent.
    int huntable = p.wildlifeHuntable ? 0 : 1;
    m.Enum("WildlifeHuntable", huntable, kYesNo);
    p.wildlifeHuntable = huntable == 0;
    // The list has to be present but may be empty.
    const json& biomes = m.List("biomes");
    for (size_t i = 0; i < biomes.size(); ++i)
        p.biomes.push_back(ReadBiome(biomes[i], m.Path("biomes") + "[" + std::to_string(i) + "]", data));
    m.Done();
    // Runs after the biomes are read, because the node check goes through their animals, and after
    // Done, so that a misspelt field is reported before any clash with its default.
    CheckSight(p, m, data);
    return p;
}

} // namespace

// Linear search for an exact name. The pointer goes into `records`, so adding a record can leave
// it dangling; don't keep it while the list is being filled.
const PopulationData::Record* PopulationData::FindRecord(const std::string& name) const {
    for (const Record& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

// Null means the scene has no population entry.
const PopulationData::Population* PopulationData::ForScene(const std::string& scene) const {
    auto it = scenes.find(scene);
    return it == scenes.end() ? nullptr : &it->second;
}

// Builds everything in a local object and moves it to `out` as the last step, so on failure `out`
// keeps its old contents. `error` may be null, and the result is then only the return value.
bool PopulationData::Parse(const std::string& text, const std::string& fileName, PopulationData& out,
                           std::string* error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& ex) {
        std::string what = ex.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        if (error) *error = fileName + ": not valid JSON: " + what;
        return false;
    }
    try {
        PopulationData data;
        // Made inside the try because the constructor throws when the root is not an object, for
        // example a bare list.
        Members top(root, "");
        const json& records = top.List("records");
        for (size_t i = 0; i < records.size(); ++i) {
            Record r = ReadRecord(records[i], "records[" + std::to_string(i) + "]");
            // Biomes refer to records by name, so names must be unique. The search comes before
            // the push, or each record would find itself.
            if (data.FindRecord(r.name))
                throw Bad{"records[" + std::to_string(i) + "].name",
                          "a second record named \"" + r.name + "\""};
            data.records.push_back(std::move(r));
        }
        // An absent section keeps its defaults and skips its checks; the same holds for swim and
        // herd below.
        if (const json* f = top.Take("flight", false)) {
            Members fm(*f, "flight");
            Flight& v = data.flight;
            // Pairs each JSON name with the address of its field, so one loop reads them all with
            // a minimum of 0. A new field needs an entry here, or Done will refuse it in the file.
            for (auto [name, field] : std::initializer_list<NumberField>{{"minHeight", &v.minHeight},
                                                                         {"maxHeight", &v.maxHeight},
                                                                         {"speed", &v.speed},
                                                                         {"circleRadius", &v.circleRadius},
                                                                         {"climbRate", &v.climbRate},
                                                                         {"sinkRate", &v.sinkRate},
                                                                         {"roam", &v.roam},
                                                                         {"decideMin", &v.decideMin},
                                                                         {"decideMax", &v.decideMax},
                                                                         {"swoopChance", &v.swoopChance},
                                                                         {"landChance", &v.landChance},
                                                                         {"swoopSpeed", &v.swoopSpeed},
                                                                         {"perchMin", &v.perchMin},
                                                                         {"perchMax", &v.perchMax},
                                                                         {"startle", &v.startle}})
                fm.Number(name, *field, 0.0f);
            fm.Done();
            // The comparisons see file values mixed with defaults: a file that sets only minHeight
            // is checked against the default maxHeight. Equal heights are refused, while equal
            // decide or perch times pass.
            if (v.maxHeight <= v.minHeight) throw Bad{"flight.maxHeight", "must be above minHeight"};
            if (v.decideMax < v.decideMin) throw Bad{"flight.decideMax", "must not be below decideMin"};
            if (v.perchMax < v.perchMin) throw Bad{"flight.perchMax", "must not be below perchMin"};
            if (v.speed <= 0.0f || v.circleRadius <= 0.0f) throw Bad{"flight.speed", "must be above 0"};
        }
        if (const json* f = top.Take("swim", false)) {
            Members fm(*f, "swim");
            Swim& v = data.swim;
            for (auto [name, field] : std::initializer_list<NumberField>{{"speed", &v.speed},
                                                                         {"dartSpeed", &v.dartSpeed},
                                                                         {"minDepth", &v.minDepth},
                                                                         {"bedClearance", &v.bedClearance},
                                                                         {"roam", &v.roam},
                                                                         {"pauseMin", &v.pauseMin},
                                                                         {"pauseMax", &v.pauseMax},
                                                                         {"startle", &v.startle}})
                fm.Number(name, *field, 0.0f);
            fm.Done();
            // Equal pause times pass. Speed needs its own check because the loop's minimum lets 0
            // through.
            if (v.pauseMax < v.pauseMin) throw Bad{"swim.pauseMax", "must not be below pauseMin"};
            if (v.speed <= 0.0f) throw Bad{"swim.speed", "must be above 0"};
        }
        if (const json* f = top.Take("herd", false)) {
            Members fm(*f, "herd");
            fm.Number("cohesion", data.herd.cohesion, 0.0f);
            fm.Number("followDelay", data.herd.followDelay, 0.0f);
            fm.Number("alarmDelay", data.herd.alarmDelay, 0.0f);
            fm.Done();
        }
        top.Int("huntExperience", data.huntExperience);
        top.Number("chaseRange", data.chaseRange, 0.0f);
        // The keys are free names, so this object is walked directly instead of through Members.
        // Only the shape is checked here: each value must be a non-empty string, and it is not
        // looked up in the hunt data.
        if (const json* f = top.Take("prey", false)) {
            if (!f->is_object()) throw Bad{"prey", "expected an object"};
            for (auto it = f->begin(); it != f->end(); ++it) {
                if (!it.value().is_string() || it.value().get<std::string>().empty())
                    throw Bad{"prey." + it.key(), "expected the name of a species of the hunt data"};
                data.prey[it.key()] = it.value().get<std::string>();
            }
        }
        // Required, though it may be an empty object. The scene name becomes part of the path, so
        // an error can read "scenes.Forest.biomes[0].wildlife[2]: ...".
        const json* scenes = top.Take("scenes", true);
        if (!scenes->is_object()) throw Bad{"scenes", "expected an object"};
        for (auto it = scenes->begin(); it != scenes->end(); ++it)
            data.scenes[it.key()] = ReadPopulation(it.value(), "scenes." + it.key(), data);
        // Has to follow the last Take on the root, or a valid section would be refused as unknown.
        top.Done();
        out = std::move(data);
    } catch (const Bad& bad) {
        if (error) *error = fileName + ": " + (bad.field.empty() ? "" : bad.field + ": ") + bad.what;
        return false;
    }
    return true;
}

// Opened as binary so the parser gets the bytes unchanged. Messages carry the path as passed in,
// not just the file's name.
bool PopulationData::Read(const std::filesystem::path& file, PopulationData& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    // An empty file leaves the text empty, and Parse then reports it as not valid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string(), out, error);
}

} // namespace content
