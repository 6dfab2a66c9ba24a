// AnalyticsSink: the local analytics service; records each event with its time in the
// `analytics` table of the preference database.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Database;
}

namespace sdk {

class AnalyticsSink {
public:
    // Creates the table if needed; false when no database is open.
    static bool Initialize();
    static bool Record(const std::string& eventName, double gameTime);
    // Event names with their counts, by name.
    static std::vector<std::pair<std::string, int64_t>> CountsByName(engine::Database& database);
    static bool EnsureTable(engine::Database& database);
};

} // namespace sdk
