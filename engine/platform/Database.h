// One SQLite connection, opened for durable writes: WAL journal, full sync, a short busy wait.
// The preference store and the analytics sink share the same file through it (the store lowers
// its connection to synchronous=NORMAL when a background thread flushes for it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/SqlConnection.h"
#include "engine/platform/Statement.h"

struct sqlite3;

namespace engine {

class Database final : public SqlConnection {
public:
    // Opens or creates `file`. An existing database that cannot be opened for writing is opened
    // read only (with a warning; see readOnly()). Returns null and fills `error` (if given) when the
    // file cannot be opened or is not a database.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, std::string* error);
    // Opens the existing `file` for reading only (nothing in its folder is created or changed),
    // `why` saying why it is not written; null (and `error`) when it cannot be read.
    static std::unique_ptr<Database> OpenReadOnly(const std::filesystem::path& file, const std::string& why,
                                                  std::string* error);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL without parameters (schema, pragmas). Never build it from user data.
    bool Exec(const std::string& sql, std::string* error = nullptr);
    // `sql` prepared once on this connection and kept until it closes, for statements run often
    // (Reset() it after each use). Null when it cannot be prepared (`error` says why); a later call
    // tries again. Used from one thread, as the connection is.
    Statement* Cached(std::string_view sql, std::string* error = nullptr);

    const std::filesystem::path& path() const { return path_; }
    // The row id of the latest INSERT on this connection.
    int64_t lastInsertRowId() const;
    // How long a statement waits for another connection's lock before it fails as busy.
    static constexpr int kBusyTimeoutMs = 2000;
    void SetBusyTimeout(int milliseconds);
    int busyTimeout() const { return busyTimeoutMs_; }
    // Whether the latest failure on this connection was another connection's lock.
    bool busy() const;
    // Opened read only: every write fails (and says why).
    bool readOnly() const { return readOnly_; }
    // Why it could not be opened for writing.
    const std::string& readOnlyReason() const { return readOnlyReason_; }
    // For tests, and for Statement.
    sqlite3* raw() override { return db_; }

private:
    Database(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
    static std::unique_ptr<Database> OpenForWriting(const std::filesystem::path& file, std::string* error);
    static std::unique_ptr<Database> Adopt(sqlite3* handle, std::filesystem::path path, bool readOnly);
    static std::unique_ptr<Database> OpenForReading(const std::filesystem::path& file,
                                                    const std::string& why);

    bool readOnly_ = false;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    std::string readOnlyReason_;
    sqlite3* db_;
    std::filesystem::path path_;
    std::map<std::string, Statement, std::less<>> cached_;
};

} // namespace engine
