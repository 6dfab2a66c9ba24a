/*
 * Converts the progress flags of the level tree to JSON text and back. Write builds an ordered
 * tree that mirrors maps, groups and missions, then hands it to JsonText. Read parses the text
 * first and then pairs saved elements with records purely by position, using Walk once per level.
 * Names and ids are not saved, so reordering records in the asset would attach old flags to
 * different levels.
 */
#include "state/MapsProgress.h"

#include "state/JsonText.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

const char* Flag(bool value) {
    return value ? "true" : "false";
}

// Callers add the child list after these three members, which puts it last in the text.
ordered_json Flags(bool unlock, bool selected, bool completed) {
    ordered_json o = ordered_json::object();
    o["unlock"] = Flag(unlock);
    o["selected"] = Flag(selected);
    o["Completed"] = Flag(completed);
    return o;
}

// An object sets all three flags: a member it lacks reads as false, and the record's former value
// is not kept.
template <class Record> void ReadFlags(Record& record, const json& element) {
    record.unlock = JsonText::ReadFlag(JsonText::Member(&element, "unlock"));
    record.selected = JsonText::ReadFlag(JsonText::Member(&element, "selected"));
    record.Completed = JsonText::ReadFlag(JsonText::Member(&element, "Completed"));
}

// Walks the saved list and the records side by side; `read` is called for each pair whose saved
// element is an object.
template <class Record, class F>
void Walk(std::vector<Record>& records, const json* saved, const std::string& where,
          std::vector<std::string>& problems, F&& read) {
    // A missing or non-array list counts as empty, so the records below it keep their flags and no
    // problem is reported.
    const json::array_t& elements = JsonText::Elements(saved);
    if (elements.size() > records.size())
        problems.push_back(where + " lists " + std::to_string(elements.size()) + " entries for " +
                           std::to_string(records.size()) + " records; the extra ones are ignored");
    // With 5 saved entries for 3 records, entries 0 to 2 are read and one problem is noted; with 2
    // entries for 3 records, record 2 is untouched.
    const size_t n = std::min(elements.size(), records.size());
    for (size_t i = 0; i < n; ++i) {
        // A bad element is skipped but still uses up its index, so later elements stay paired with
        // their own records.
        if (!elements[i].is_object()) {
            problems.push_back(where + "[" + std::to_string(i) + "] is not an object; left as it was");
            continue;
        }
        // The path grows with each level, for example Maps[0].MissionGroups[1].Missions[2], so a
        // problem names its exact place.
        read(records[i], elements[i], where + "[" + std::to_string(i) + "]");
    }
}

} // namespace

std::string MapsProgress::Write(const std::vector<Maps>& maps, const std::string& name_) {
    ordered_json mapList = ordered_json::array();
    for (const Maps& map : maps) {
        ordered_json m = Flags(map.unlock, map.selected, map.Completed);
        ordered_json groupList = ordered_json::array();
        for (const MissionGroups& group : map.missionGroups) {
            ordered_json g = Flags(group.unlock, group.selected, group.Completed);
            ordered_json missionList = ordered_json::array();
            for (const Missions& mission : group.missions)
                missionList.push_back(Flags(mission.unlock, mission.selected, mission.Completed));
            // Moved, as the finished list can be large and is not needed again.
            g["Missions"] = std::move(missionList);
            groupList.push_back(std::move(g));
        }
        m["MissionGroups"] = std::move(groupList);
        mapList.push_back(std::move(m));
    }
    ordered_json root = ordered_json::object();
    // An empty name_ gives plain "Maps", which is the key used by the save at quit.
    root["Maps" + name_] = std::move(mapList);
    return JsonText::Write(root);
}

// Tests the conditions under which Read gives up before touching a record. Empty text differs: it
// is unreadable here, while Read returns no problem for it.
bool MapsProgress::Readable(std::string_view text, const std::string& name_) {
    const json root = JsonText::Parse(text);
    if (root.is_discarded()) return false;
    const json* saved = JsonText::Member(&root, "Maps" + name_);
    return saved && saved->is_array();
}

std::vector<std::string> MapsProgress::Read(std::vector<Maps>& maps, std::string_view text,
                                            const std::string& name_) {
    std::vector<std::string> problems;
    // Empty text is treated as nothing saved yet, which is no problem to report.
    if (text.empty()) return problems;
    const json root = JsonText::Parse(text);
    if (root.is_discarded()) {
        problems.push_back("the saved map progress is not JSON; nothing was read");
        return problems;
    }
    const std::string key = "Maps" + name_;
    const json* saved = JsonText::Member(&root, key);
    if (!saved || !saved->is_array()) {
        problems.push_back("the saved map progress has no \"" + key + "\" list; nothing was read");
        return problems;
    }
    // Parsing is complete by now, so broken JSON cannot leave the tree half updated. From here
    // flags change in place, and a problem in one part does not undo the others.
    Walk(maps, saved, key, problems, [&](Maps& map, const json& m, const std::string& at) {
        ReadFlags(map, m);
        Walk(map.missionGroups, JsonText::Member(&m, "MissionGroups"), at + ".MissionGroups", problems,
             [&](MissionGroups& group, const json& g, const std::string& gat) {
                 ReadFlags(group, g);
                 Walk(group.missions, JsonText::Member(&g, "Missions"), gat + ".Missions", problems,
                      [&](Missions& mission, const json& k, const std::string&) { ReadFlags(mission, k); });
             });
    });
    return problems;
}
