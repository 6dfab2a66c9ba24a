// MapsProgress: the saved text of the level tree's progress flags, written in JsonText's form and
// read back leniently: whatever cannot be read keeps the value it had.
#pragma once

#include "state/Maps.h"

#include <string>
#include <string_view>
#include <vector>

class MapsProgress {
public:
    // {"Maps<name_>":[ {"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[ …
    // {… "Missions":[ {"unlock":…, "selected":…, "Completed":…} ]} ]} ]}, every flag a quoted string.
    static std::string Write(const std::vector<Maps>& maps, const std::string& name_);

    // Whether `text` can be read at all: JSON whose root holds the "Maps<name_>" list.
    static bool Readable(std::string_view text, const std::string& name_);

    // Sets the flags of `maps` from `text`, walking the saved arrays but never past the records.
    // Records the text does not reach keep their flags. Returns a description of each part that
    // could not be read (not JSON, a saved list longer than the records, an element that is not an
    // object); empty when everything was read.
    static std::vector<std::string> Read(std::vector<Maps>& maps, std::string_view text,
                                         const std::string& name_);
};
