// A prepared SQLite statement. User data only ever reaches SQL through bound values, never
// through text pasted into the query.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqlConnection;

class Statement {
public:
    enum class StepResult { Row, Done, Error };
    enum class ColumnType { Integer, Float, Text, Blob, Null };

    Statement() = default;
    // Prepares `sql` (one statement); check ok() / error().
    Statement(SqlConnection& db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepare(SqlConnection& db, std::string_view sql);
    bool ok() const { return stmt_ != nullptr; }
    const std::string& error() const { return error_; }

    // Parameter indices start at 1, as in SQLite.
    bool BindInt(int index, int64_t value);
    bool BindDouble(int index, double value);
    bool BindText(int index, std::string_view value);
    bool BindBlob(int index, std::string_view bytes);
    bool BindNull(int index);

    StepResult Step();

    // Column indices start at 0; valid after Step() returned Row.
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    // Text or blob bytes, embedded zero bytes included.
    std::string ColumnText(int column) const;
    ColumnType Type(int column) const;

    // Makes the statement ready to run again, with every parameter cleared.
    bool Reset();

private:
    bool Check(int rc);
    void Finalize();

    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

} // namespace engine
