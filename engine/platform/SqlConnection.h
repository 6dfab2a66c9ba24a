// SqlConnection: what a statement is prepared on: an open SQLite connection. Database implements
// it; a statement knows no database, only this.
#pragma once

struct sqlite3;

namespace engine {

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual sqlite3* raw() = 0;
};

} // namespace engine
