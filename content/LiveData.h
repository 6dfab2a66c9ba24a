// LiveData: applies edited designer data to the running game where it can: ad fill and timing at
// once; mission texts, rewards and animal lists to the mission tree (progress kept) for the next
// mission loaded; everything else read when a scene is built at the next scene load. Says what it
// did in one line.
#pragma once

#include "content/GameData.h"

#include <string>
#include <vector>

namespace content {

class LiveData {
public:
    // `after` has passed its check and becomes the current data; `changed` names the files that
    // changed. Returns what was applied, a part per file ("ads.json: fill and timing applied").
    static std::string Apply(GameData after, const std::vector<std::string>& changed);
};

} // namespace content
