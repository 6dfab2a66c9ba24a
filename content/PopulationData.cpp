/*
 * Turns the text of the population settings into checked records and per-scene settings, stopping
 * at the first problem. Read loads the file and hands its text to Parse, which walks the JSON
 * through Members, a reader that remembers which fields were asked for so that leftovers can be
 * reported. Records are read before scenes because biomes refer to records by name and are checked
 * against those already collected. A problem travels as a thrown Bad and becomes one message in
 * Parse; the caller's object is replaced after the whole document has passed.
 */
#include "content/PopulationData.h"

#include "engine/terrain/TerrainGenerator.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

using nlohmann::json;

namespace content {

namespace {

// Thrown by the readers and caught in Parse, so callers get false and a message instead. An empty
// field stands for the document's root, and the message then leaves the field part out.
struct Bad {
    std::string field;
    std::string what;
};

// Members of one object, taken by name; a member left untaken is an error (a typo or a field the
// game does not have). Absent members keep the default the caller passes.
class Members {
public:
    // Keeps a reference to the JSON object, which must outlive this reader. The kind is checked
    // first because the lookups and the loop in Done expect an object.
    Members(const json& o, std::string path) : o_(o), path_(std::move(path)) {
        if (!o_.is_object()) throw Bad{path_, "expected an object"};
    }
    // The root has an empty path, so its fields read "records" with no leading dot, while deeper
    // ones read "records[2].SpawnID".
    std::string Path(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

    // The typed getters below fetch their value here; reading the object directly would leave the
    // field untaken and make Done reject it. Gives null for an absent optional field and throws
    // for an absent required one.
    const json* Take(const std::string& name, bool required) {
        taken_.insert(name);
        auto it = o_.find(name);
        if (it == o_.end()) {
            if (required) throw Bad{Path(name), "missing"};
            return nullptr;
        }
        return &*it;
    }
    // An absent optional text comes back empty. Text of nothing but spaces, tabs or line ends is
    // refused unless mayBeEmpty is set; accepted text is kept untrimmed.
    std::string Text(const std::string& name, bool required = true, bool mayBeEmpty = false) {
        const json* v = Take(name, required);
        if (!v) return {};
        if (!v->is_string()) throw Bad{Path(name), "expected a text"};
        std::string s = v->get<std::string>();
        if (!mayBeEmpty && s.find_first_not_of(" \t\r\n") == std::string::npos)
            throw Bad{Path(name), "must not be empty"};
        return s;
    }
    void Int(const std::string& name, int& into, int minimum = 0) {
        const json* v = Take(name, false);
        if (!v) return;
        // The range is tested on the 64-bit value before narrowing: 3000000000 is a whole number
        // but does not fit an int. A value written as 2.0 is refused too, since JSON holds it as a
        // floating-point number.
        if (!v->is_number_integer() || v->get<int64_t>() < std::numeric_limits<int>::min() ||
            v->get<int64_t>() > std::numeric_limits<int>::max())
            throw Bad{Path(name), "expected a whole number, found " + v->dump()};
        const int n = v->get<int>();
        if (n < minimum)
            throw Bad{Path(name), "must be at least " + std::to_string(minimum) + ", found " + v->dump()};
        into = n;
    }
    void Number(const std::string& name, float& into, float minimum) {
        const json* v = Take(name, false);
        if (!v) return;
        // Tested as a double first: 1e39 is finite there but lies beyond the largest float, about
        // 3.4e38.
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
        // The accepted names are gathered during the search, so a miss can list them in the
        // message. A number is refused even if it equals one of the stored values.
        const json* v = Take(name, false);
        if (!v) return;
        std::string names;
        for (auto& [n, value] : values) {
            if (v->is_string() && v->get<std::string>() == n) {
                into = value;
                return;
            }
            names += std::string(names.empty() ? "" : ", ") + "\"" + n + "\"";
        }
        throw Bad{Path(name), "expected one of " + names + ", found " + v->dump()};
    }
    // An absent list is the same as an empty one; a bad entry is reported with its index, as in
    // "layers[1]".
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
    const json& List(const std::string& name) {
        // Needs no null check, because Take throws when a required field is absent. The returned
        // reference points into the parsed document.
        const json* v = Take(name, true);
        if (!v->is_array()) throw Bad{Path(name), "expected a list"};
        return *v;
    }
    // Must be called after the last getter, or a field read later would still count as unknown
    // here.
    void Done() const {
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!taken_.count(it.key())) throw Bad{Path(it.key()), "is not a field of this record"};
    }

private:
    const json& o_;
    std::string path_;
    std::set<std::string> taken_;
};

// "Yes" is stored as 0 and "No" as 1, the reverse of a bool, so these ints must not be tested for
// truth.
const std::initializer_list<std::pair<const char*, int>> kYesNo = {{"Yes", 0}, {"No", 1}};

// Only name and template are required; the other fields keep the defaults of Record when absent.
PopulationData::Record ReadRecord(const json& j, const std::string& path) {
    Members m(j, path);
    PopulationData::Record r;
    r.name = m.Text("name");
    r.SpawnID = m.Text("SpawnID", false, true);
    r.templateName = m.Text("template");
    // The lowest float, and the lowest int further down, lift the lower limit so that offsets,
    // heights and elevations may be negative. The amounts and the radius keep the getter's minimum
    // of 0.
    m.Number("SpawnYOffset", r.SpawnYOffset, -std::numeric_limits<float>::max());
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
    // Runs before the pair checks, so a misspelt MaxGroupAmount is reported as an unknown field
    // and not as a maximum that is too low.
    m.Done();
    // Compares the values after defaults: MinGroupAmount 4 with no MaxGroupAmount is refused,
    // because the maximum stays at 3.
    if (r.MaxGroupAmount < r.MinGroupAmount)
        throw Bad{m.Path("MaxGroupAmount"), "must not be below MinGroupAmount"};
    if (r.MaxSpawnHeight < r.MinSpawnHeight)
        throw Bad{m.Path("MaxSpawnHeight"), "must not be below MinSpawnHeight"};
    return r;
}

// Expects the records in `data` to be complete, since a name not found there is an error.
PopulationData::Biome ReadBiome(const json& j, const std::string& path, const PopulationData& data) {
    Members m(j, path);
    PopulationData::Biome b;
    b.name = m.Text("name");
    b.layers = m.Names("layers");
    for (size_t i = 0; i < b.layers.size(); ++i) {
        bool known = false;
        // Layer names must equal one of the terrain generator's own names exactly, capitals
        // included.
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
    // Pairs each JSON field with the address of the vector it fills, so the names land in the
    // biome itself.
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

PopulationData::Population ReadPopulation(const json& j, const std::string& path,
                                          const PopulationData& data) {
    Members m(j, path);
    PopulationData::Population p;
    m.Enum("TerrainType", p.TerrainType, {{"HeightmapTerrain", 0}, {"MeshTerrain", 1}});
    // The text has to match these names letter for letter.
    m.Enum("SpawnType", p.SpawnType, {{"Stardard", 0}, {"Node", 1}});
    m.Enum("UseLayerDetection", p.UseLayerDetection, kYesNo);
    m.Enum("UseSpawnIDs", p.UseSpawnIDs, kYesNo);
    m.Int("StartingAIAmount", p.StartingAIAmount);
    m.Int("m_MaxObjectsToSpawn", p.m_MaxObjectsToSpawn);
    m.Int("m_MinRadius", p.m_MinRadius);
    // A minimum of 1 here and of 0.01 for the two frequencies keeps these values above zero.
    m.Int("m_MaxRadius", p.m_MaxRadius, 1);
    m.Number("m_DespawnRadius", p.m_DespawnRadius, 0.0f);
    m.Number("m_UpdateTickFrequency", p.m_UpdateTickFrequency, 0.01f);
    m.Int("minSteepness", p.minSteepness);
    m.Int("maxSteepness", p.maxSteepness);
    m.Int("AILayerMaskDectectionDistance", p.AILayerMaskDectectionDistance);
    m.Int("SpawnNodeDeactivateDistance", p.SpawnNodeDeactivateDistance);
    m.Number("SpawnNodeUpdateFrequency", p.SpawnNodeUpdateFrequency, 0.01f);
    // The list must be present but may be empty.
    const json& biomes = m.List("biomes");
    for (size_t i = 0; i < biomes.size(); ++i)
        p.biomes.push_back(ReadBiome(biomes[i], m.Path("biomes") + "[" + std::to_string(i) + "]", data));
    m.Done();
    return p;
}

} // namespace

// Exact match in list order. The pointer leads into `records` and is good until that vector
// changes.
const PopulationData::Record* PopulationData::FindRecord(const std::string& name) const {
    for (const Record& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

const PopulationData::Population* PopulationData::ForScene(const std::string& scene) const {
    auto it = scenes.find(scene);
    return it == scenes.end() ? nullptr : &it->second;
}

bool PopulationData::Parse(const std::string& text, const std::string& fileName, PopulationData& out,
                           std::string* error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& ex) {
        std::string what = ex.what();
        // The library's messages open with a bracketed id such as
        // "[json.exception.parse_error.101] "; the part after it is kept.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        if (error) *error = fileName + ": not valid JSON: " + what;
        return false;
    }
    try {
        // Filled on the side, so a failure leaves `out` as it was.
        PopulationData data;
        Members top(root, "");
        const json& records = top.List("records");
        for (size_t i = 0; i < records.size(); ++i) {
            Record r = ReadRecord(records[i], "records[" + std::to_string(i) + "]");
            // A lookup by name stops at the first match, so a second record of the same name could
            // not be reached.
            if (data.FindRecord(r.name))
                throw Bad{"records[" + std::to_string(i) + "].name",
                          "a second record named \"" + r.name + "\""};
            data.records.push_back(std::move(r));
        }
        const json* scenes = top.Take("scenes", true);
        if (!scenes->is_object()) throw Bad{"scenes", "expected an object"};
        // The scene's name is the key in the map and also part of the path in messages, as in
        // "scenes.Forest.biomes[0]".
        for (auto it = scenes->begin(); it != scenes->end(); ++it)
            data.scenes[it.key()] = ReadPopulation(it.value(), "scenes." + it.key(), data);
        top.Done();
        out = std::move(data);
    } catch (const Bad& bad) {
        if (error) *error = fileName + ": " + (bad.field.empty() ? "" : bad.field + ": ") + bad.what;
        return false;
    }
    return true;
}

bool PopulationData::Read(const std::filesystem::path& file, PopulationData& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), out, error);
}

} // namespace content
