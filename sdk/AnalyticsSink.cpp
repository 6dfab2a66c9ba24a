/*
 * Stores analytics events as rows in the database that PlayerPrefs holds open, and reads them back
 * as totals. Record takes a cached insert statement, binds name, UTC time and game time, steps it
 * and resets it for the next event. The table comes from Initialize or, failing that, from Record
 * itself when the insert cannot be prepared.
 */
#include "sdk/AnalyticsSink.h"

#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"

#include <chrono>
#include <ctime>

namespace sdk {

namespace {
std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Milliseconds within the current second: a count of 1700000000123 since the epoch leaves 123.
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    // tm counts years from 1900 and months from 0, hence the offsets. The zero-padded fields, as
    // in 2024-03-05T07:08:09.012Z, make text order the same as time order.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buffer;
}
} // namespace

bool AnalyticsSink::EnsureTable(engine::Database& database) {
    std::string error;
    if (!database.Exec("CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "name TEXT NOT NULL, at TEXT NOT NULL, game_time REAL NOT NULL)",
                       &error)) {
        engine::Debug::LogError("Analytics: cannot create the event table: {}", error);
        return false;
    }
    return true;
}

bool AnalyticsSink::Initialize() {
    engine::Database* db = engine::PlayerPrefs::database();
    return db && EnsureTable(*db);
}

bool AnalyticsSink::Record(const std::string& eventName, double gameTime) {
    engine::Database* db = engine::PlayerPrefs::database();
    if (!db) return false;
    // Prepared once per connection: events are recorded in the frames that pay rewards.
    constexpr const char* kInsert = "INSERT INTO analytics (name, at, game_time) VALUES (?1, ?2, ?3)";
    // A null statement leads to one attempt at creating the table and one more at preparing; if
    // either fails the event is dropped and false returned.
    engine::Statement* insert = db->Cached(kInsert);
    // The table may be missing in a store opened before analytics existed.
    if (!insert && (!EnsureTable(*db) || !(insert = db->Cached(kInsert)))) return false;
    insert->BindText(1, eventName);
    insert->BindText(2, UtcNow());
    insert->BindDouble(3, gameTime);
    const bool done = insert->Step() == engine::Statement::StepResult::Done;
    if (!done)
        engine::Debug::LogWarning("Analytics: event \"{}\" not recorded: {}", eventName, insert->error());
    // The statement is shared through the cache, so it must be reset on failure too, and only
    // after the warning above has read its error.
    insert->Reset();
    return done;
}

std::vector<std::pair<std::string, int64_t>> AnalyticsSink::CountsByName(engine::Database& database) {
    std::vector<std::pair<std::string, int64_t>> out;
    engine::Statement query(database, "SELECT name, COUNT(*) FROM analytics GROUP BY name ORDER BY name");
    // A query that cannot be prepared, for instance because the table does not exist, gives the
    // same empty list as a table without events.
    if (!query.ok()) return out;
    while (query.Step() == engine::Statement::StepResult::Row)
        out.emplace_back(query.ColumnText(0), query.ColumnInt64(1));
    return out;
}

} // namespace sdk
