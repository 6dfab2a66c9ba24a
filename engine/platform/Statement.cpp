/*
 * Runs one SQL statement on a SQLite connection: Prepare compiles it, the Bind methods fill its
 * parameters, Step advances it row by row and the Column methods read the current row. A failure
 * leaves its text in error_, which a later successful Bind or Step does not clear; Prepare and a
 * successful Reset do. To run a statement again, call Reset before binding, since SQLite refuses
 * bindings on a statement that was stepped and not yet reset.
 */
#include "engine/platform/Statement.h"

#include "engine/platform/SqlConnection.h"

#include <cassert>
#include <climits>
#include <utility>

#include <sqlite3.h>

namespace engine {

Statement::Statement(SqlConnection& db, std::string_view sql) {
    Prepare(db, sql);
}

Statement::~Statement() {
    Finalize();
}

// Taking the handle leaves null in `other`, so just one of the two objects finalizes it.
Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), error_(std::move(other.error_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this check a self-move would finalize the very statement it is meant to keep.
    if (this != &other) {
        Finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

void Statement::Finalize() {
    if (stmt_) sqlite3_finalize(stmt_);
    // Nulled so that a later Finalize, such as the destructor's, does not free the handle twice.
    stmt_ = nullptr;
}

bool Statement::Prepare(SqlConnection& db, std::string_view sql) {
    Finalize();
    error_.clear();
    // SQLite takes the length as an int, so a larger size would not survive the cast below.
    if (sql.size() > static_cast<size_t>(INT_MAX)) {
        error_ = "statement too long";
        return false;
    }
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db.raw(), sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        error_ = sqlite3_errmsg(db.raw());
        Finalize();
        return false;
    }
    // SQLite reports success with a null statement when the text holds nothing but whitespace or
    // comments.
    if (!stmt_) {
        error_ = "empty statement";
        return false;
    }
    // Anything after the first statement would silently never run.
    const std::string_view rest = sql.substr(static_cast<size_t>(tail - sql.data()));
    // "SELECT 1; " leaves one space and passes; "SELECT 1; SELECT 2" is refused, and so is a
    // trailing "-- note", because '-' is not in the skipped set.
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        error_ = "more than one statement";
        Finalize();
        return false;
    }
    return true;
}

bool Statement::Check(int rc) {
    if (rc == SQLITE_OK) return true;
    // The message is the connection's latest, so it has to be read before another call on that
    // connection replaces it.
    error_ = stmt_ ? sqlite3_errmsg(sqlite3_db_handle(stmt_)) : "statement not prepared";
    return false;
}

bool Statement::BindInt(int index, int64_t value) {
    if (!stmt_) return Check(SQLITE_MISUSE);
    return Check(sqlite3_bind_int64(stmt_, index, value));
}

bool Statement::BindDouble(int index, double value) {
    if (!stmt_) return Check(SQLITE_MISUSE);
    return Check(sqlite3_bind_double(stmt_, index, value));
}

bool Statement::BindText(int index, std::string_view value) {
    if (!stmt_) return Check(SQLITE_MISUSE);
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` need not outlive
    // it.
    return Check(
        sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool Statement::BindBlob(int index, std::string_view bytes) {
    if (!stmt_) return Check(SQLITE_MISUSE);
    return Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

bool Statement::BindNull(int index) {
    if (!stmt_) return Check(SQLITE_MISUSE);
    return Check(sqlite3_bind_null(stmt_, index));
}

Statement::StepResult Statement::Step() {
    if (!stmt_) {
        Check(SQLITE_MISUSE);
        return StepResult::Error;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return StepResult::Row;
    if (rc == SQLITE_DONE) return StepResult::Done;
    error_ = sqlite3_errmsg(sqlite3_db_handle(stmt_));
    return StepResult::Error;
}

int64_t Statement::ColumnInt64(int column) const {
    assert(stmt_ && "Statement: reading a column of an unprepared statement");
    return sqlite3_column_int64(stmt_, column);
}

double Statement::ColumnDouble(int column) const {
    assert(stmt_ && "Statement: reading a column of an unprepared statement");
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
    assert(stmt_ && "Statement: reading a column of an unprepared statement");
    // The text is fetched before its length: this call may convert the value to UTF-8, and
    // sqlite3_column_bytes then counts the converted bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // SQL NULL also reads as an empty string; call Type to tell them apart, and before this
    // method, since a conversion leaves the column's type undefined.
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Statement::ColumnType Statement::Type(int column) const {
    assert(stmt_ && "Statement: reading a column of an unprepared statement");
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Float;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

bool Statement::Reset() {
    if (!stmt_) return Check(SQLITE_MISUSE);
    // sqlite3_reset repeats the last step's error code; the statement is usable again either way.
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values; clearing them makes a parameter that is not bound
    // again NULL instead of last run's value.
    sqlite3_clear_bindings(stmt_);
    error_.clear();
    return true;
}

} // namespace engine
