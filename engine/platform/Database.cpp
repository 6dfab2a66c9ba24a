#include "engine/platform/Database.h"

#include "engine/platform/Debug.h"
#include "engine/platform/SlowSync.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <mutex>

namespace engine {

namespace {

// Once per process, before SQLite's first use: no up-front block of page cache per connection.
// A connection whose cache empties between transactions (as the store's does) would otherwise
// allocate and free that block (85 KB) at every commit, and the allocator hands it back to the
// system each time: fresh pages to fault in on the main thread at every save.
void ConfigureSqlite() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
}

// An open that fails or cannot read the schema is no open.
sqlite3* OpenChecked(const std::string& name, int flags) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(name.c_str(), &handle, flags, nullptr) == SQLITE_OK &&
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
        return handle;
    sqlite3_close_v2(handle);
    return nullptr;
}

} // namespace

// An existing database that cannot be opened for writing (a read-only folder, a file size limit)
// is still read, unchanged: the game runs on its values and every write reports the failure.
std::unique_ptr<Database> Database::OpenForReading(const std::filesystem::path& file,
                                                   const std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0)
        return nullptr;
    // A plain read-only open also reads what a crash left in the write-ahead log.
    sqlite3* handle = OpenChecked(file.string(), SQLITE_OPEN_READONLY);
    std::filesystem::path wal = file;
    wal += "-wal";
    if (!handle && std::filesystem::file_size(wal, ec) > 0 && !ec) return nullptr; // would read older values
    if (!handle) {
        // immutable: no journal or shared-memory file is created or read (there is no log).
        std::string uri = "file:";
        for (const char c : file.string()) {
            if (c == '%' || c == '?' || c == '#')
                uri += fmt::format("%{:02x}", int(static_cast<unsigned char>(c)));
            else
                uri += c;
        }
        handle = OpenChecked(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    if (!handle) return nullptr;
    Debug::LogWarning("Database {}: cannot be opened for writing ({}); read only", file.string(), why);
    std::unique_ptr<Database> db = Adopt(handle, file, true);
    db->readOnlyReason_ = why;
    return db;
}

std::unique_ptr<Database> Database::OpenReadOnly(const std::filesystem::path& file, const std::string& why,
                                                 std::string* error) {
    std::unique_ptr<Database> db = OpenForReading(file, why);
    if (!db && error) *error = "cannot read " + file.string();
    return db;
}

std::unique_ptr<Database> Database::Adopt(sqlite3* handle, std::filesystem::path path, bool readOnly) {
    std::unique_ptr<Database> db(new Database(handle, std::move(path)));
    db->readOnly_ = readOnly;
    return db;
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string* error) {
    ConfigureSqlite();
    std::string why;
    std::unique_ptr<Database> db = OpenForWriting(file, &why);
    if (db) return db;
    if (std::unique_ptr<Database> reading = OpenForReading(file, why)) return reading;
    if (error) *error = why;
    return nullptr;
}

std::unique_ptr<Database> Database::OpenForWriting(const std::filesystem::path& file, std::string* error) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   SlowSync::SqliteVfsName());
    if (rc != SQLITE_OK) {
        if (error) {
            *error = "cannot open " + file.string() + ": " +
                     (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        }
        sqlite3_close_v2(handle);
        return nullptr;
    }
    std::unique_ptr<Database> db(new Database(handle, file));
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);

    // The first statement reads the header, so a file that is not a database fails here.
    Statement mode(*db, "PRAGMA journal_mode=WAL");
    const Statement::StepResult step = mode.ok() ? mode.Step() : Statement::StepResult::Error;
    if (step != Statement::StepResult::Row) {
        if (error) *error = "cannot open " + file.string() + ": " + mode.error();
        return nullptr;
    }
    // WAL needs shared memory; where it is refused SQLite keeps a rollback journal, which with
    // full sync is just as durable, only slower.
    if (const std::string journal = mode.ColumnText(0); journal != "wal") {
        Debug::LogWarning("Database {}: journal mode is {}, not wal", file.string(), journal);
    }
    mode = Statement();

    // NORMAL may lose the last commits on power loss in WAL mode; every write must survive.
    std::string syncError;
    if (!db->Exec("PRAGMA synchronous=FULL", &syncError)) {
        if (error) *error = "cannot open " + file.string() + ": " + syncError;
        return nullptr;
    }
    return db;
}

Database::~Database() {
    cached_.clear();
    // close_v2 defers the close until any statement still alive is finalized.
    sqlite3_close_v2(db_);
}

Statement* Database::Cached(std::string_view sql, std::string* error) {
    if (const auto it = cached_.find(sql); it != cached_.end()) return &it->second;
    Statement statement(*this, sql);
    if (!statement.ok()) {
        if (error) *error = statement.error();
        return nullptr;
    }
    return &cached_.emplace(std::string(sql), std::move(statement)).first->second;
}

int64_t Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

void Database::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    sqlite3_busy_timeout(db_, milliseconds);
}

bool Database::busy() const {
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Database::Exec(const std::string& sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

} // namespace engine
