#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Statement.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <thread>
#include <variant>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.sqlite3";

struct Store {
    std::unique_ptr<Database> db;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    std::map<std::string, Value, std::less<>> cache;
    bool warnedNoStore = false;
    std::thread::id owner;
};

Store& S() {
    static Store store;
    return store;
}

void AssertOwnerThread() {
    Store& s = S();
    if (s.owner == std::thread::id()) s.owner = std::this_thread::get_id();
    assert(s.owner == std::this_thread::get_id() && "PlayerPrefs is main-thread only");
}

const char* KindName(const Value& v) {
    switch (v.index()) {
    case 0:
        return "int";
    case 1:
        return "float";
    default:
        return "string";
    }
}

// Without a store the game keeps running on the cache alone; say so once.
bool HaveStore() {
    Store& s = S();
    if (s.db) return true;
    if (!s.warnedNoStore) {
        s.warnedNoStore = true;
        Debug::LogWarning("PlayerPrefs: no store open, values are kept in memory only");
    }
    return false;
}

void RunWrite(Statement& st, const std::string& key) {
    if (st.Step() != Statement::StepResult::Done) {
        Debug::LogError("PlayerPrefs: could not write '{}': {}", key, st.error());
    }
    st.Reset();
}

void Write(const std::string& key, Value value) {
    AssertOwnerThread();
    Store& s = S();
    if (HaveStore()) {
        Statement& st = s.upsert;
        st.BindText(1, key);
        st.BindText(2, KindName(value));
        if (const int* i = std::get_if<int>(&value)) {
            st.BindInt(3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // A float widens to double exactly, so the REAL column reads back bit for bit. SQLite
            // stores NaN as NULL; Load turns that back into NaN.
            st.BindDouble(3, static_cast<double>(*f));
        } else {
            st.BindText(3, std::get<std::string>(value));
        }
        RunWrite(st, key);
    }
    s.cache.insert_or_assign(key, std::move(value));
}

// Reads one stored row into a cache value; false for a row that does not fit its kind.
bool Decode(const Statement& st, const std::string& kind, Value& out) {
    const Statement::ColumnType type = st.Type(2);
    if (kind == "int") {
        if (type != Statement::ColumnType::Integer) return false;
        const int64_t v = st.ColumnInt64(2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (kind == "float") {
        if (type == Statement::ColumnType::Null) {
            out = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (type != Statement::ColumnType::Float && type != Statement::ColumnType::Integer) return false;
        out = static_cast<float>(st.ColumnDouble(2));
        return true;
    }
    if (type == Statement::ColumnType::Null || type == Statement::ColumnType::Blob) return false;
    out = st.ColumnText(2);
    return true;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    PlayerPrefs::Close();
    return false;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataFolder, std::string* error) {
    Close();
    AssertOwnerThread();
    Store& s = S();
    const std::filesystem::path file = dataFolder / kFileName;

    std::string why;
    s.db = Database::Open(file, &why);
    if (!s.db) return Fail(error, why);
    if (!s.db->Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
            "('int','float','string')), value)",
            &why)) {
        return Fail(error, "cannot create the prefs table in " + file.string() + ": " + why);
    }

    Statement load(*s.db, "SELECT key, kind, value FROM prefs");
    if (!load.ok()) return Fail(error, "cannot read " + file.string() + ": " + load.error());
    Statement::StepResult step;
    while ((step = load.Step()) == Statement::StepResult::Row) {
        std::string key = load.ColumnText(0);
        const std::string kind = load.ColumnText(1);
        Value value;
        if (!Decode(load, kind, value)) {
            Debug::LogWarning("PlayerPrefs: skipping stored key '{}': its value does not fit kind '{}'", key,
                              kind);
            continue;
        }
        s.cache.insert_or_assign(std::move(key), std::move(value));
    }
    if (step == Statement::StepResult::Error) {
        return Fail(error, "cannot read " + file.string() + ": " + load.error());
    }

    const struct {
        Statement& st;
        const char* sql;
    } statements[] = {
        {s.upsert, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {s.removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [st, sql] : statements) {
        if (!st.Prepare(*s.db, sql)) return Fail(error, "cannot prepare prefs statements: " + st.error());
    }
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    s.upsert = Statement();
    s.remove = Statement();
    s.removeAll = Statement();
    s.db.reset();
    s.cache.clear();
    s.warnedNoStore = false;
    s.owner = std::thread::id();
}

Database* PlayerPrefs::database() {
    return S().db.get();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

namespace {

template <typename T> const T* Find(const std::string& key) {
    AssertOwnerThread();
    const auto& cache = S().cache;
    const auto it = cache.find(key);
    return it == cache.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : def;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    AssertOwnerThread();
    return S().cache.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    AssertOwnerThread();
    Store& s = S();
    if (HaveStore()) {
        s.remove.BindText(1, key);
        RunWrite(s.remove, key);
    }
    s.cache.erase(key);
}

void PlayerPrefs::DeleteAll() {
    AssertOwnerThread();
    Store& s = S();
    if (HaveStore()) RunWrite(s.removeAll, "*");
    s.cache.clear();
}

std::vector<std::tuple<std::string, std::string, std::string>> PlayerPrefs::All() {
    AssertOwnerThread();
    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    for (const auto& [key, value] : S().cache) {
        std::string text;
        if (const int* i = std::get_if<int>(&value)) {
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            std::array<char, 32> buf{};
            const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), *f);
            text.assign(buf.data(), res.ptr);
        } else {
            text = std::get<std::string>(value);
        }
        rows.emplace_back(key, KindName(value), std::move(text));
    }
    return rows;
}

} // namespace engine
