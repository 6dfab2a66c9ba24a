#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundSync.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FaultInjection.h"
#include "engine/platform/FloatChars.h"
#include "engine/platform/SaveStatus.h"
#include "engine/platform/Statement.h"
#include "engine/platform/WalRecord.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <variant>

#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kRecoveryName = "prefs.sqlite3.recovery";

struct PendingFile {
    std::filesystem::path path;
    std::string bytes;
};

struct Store {
    std::unique_ptr<Database> db;
    std::filesystem::path folder;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement journalAdd;
    Statement journalList;
    Statement journalClear;
    Statement journalDrop;
    Statement recoveryMark;
    Statement recoveryCheck;
    std::map<std::string, Value, std::less<>> cache;
    // Written but not yet committed: a value, or nothing for a removed key.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingClear = false;
    std::vector<PendingFile> pendingFiles;
    // Journal entries committed but not yet in place (a failed rename is retried).
    bool journalDirty = false;
    // The newest journal entry that may still be in the table (0: it is empty). Entries stay until
    // their files are flushed, and are cleared with a later commit.
    int64_t journalNewest = 0;
    // Flushes commits and files to disk off the main thread; null where every commit flushes.
    std::unique_ptr<BackgroundSync> sync;
    // How much the store's log should hold (with the background thread only).
    WalRecord walRecord;
    int depth = 0;
    std::string batchName;
    // The latest commit failed on another connection's lock: until one succeeds, commits fail at
    // once instead of waiting kFrameBusyTimeoutMs for the lock again.
    bool locked = false;
    // Why the open store cannot be written (empty when it can).
    std::string readOnly;
    std::set<std::string, std::less<>> warnedKinds;
    bool warnedNoStore = false;
    // The id of the recovery file whose operations are pending (empty: none): the commit that
    // saves them also records the id, so a file already applied is never applied again.
    std::string recoveryId;
    std::thread::id owner;
};

Store& S() {
    static Store store;
    return store;
}

// The files the save journal may write, relative to the data folder (kept across Open and Close).
std::set<std::string, std::less<>>& SaveFiles() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// A name from the store or a file, fit for one log line (control characters escaped, long names cut).
std::string Quoted(std::string_view name) {
    std::string out = "'";
    for (const char c : name.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\' || c == '\'') {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + (name.size() > 200 ? "'..." : "'");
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

// After a failed call on the store: a failure because of another connection's lock switches
// the waiting for it off (see Store::locked).
void NoteLock() {
    Store& s = S();
    if (s.locked || !s.db || !s.db->busy()) return;
    s.locked = true;
    s.db->SetBusyTimeout(0);
}

void NoteStoreWritten() {
    Store& s = S();
    if (!s.locked) return;
    s.locked = false;
    s.db->SetBusyTimeout(PlayerPrefs::kFrameBusyTimeoutMs);
}

bool Run(Statement& st, std::string& why) {
    const bool ok = st.Step() == Statement::StepResult::Done;
    if (!ok) {
        why = st.error();
        NoteLock();
    }
    st.Reset();
    return ok;
}

bool BindValue(Statement& st, const std::string& key, const Value& value) {
    st.BindText(1, key);
    st.BindText(2, KindName(value));
    if (const int* i = std::get_if<int>(&value)) return st.BindInt(3, *i);
    // A float widens to double exactly, so the REAL column reads back bit for bit. SQLite stores
    // NaN as NULL; Load turns that back into NaN.
    if (const float* f = std::get_if<float>(&value)) return st.BindDouble(3, static_cast<double>(*f));
    return st.BindText(3, std::get<std::string>(value));
}

// The save-file name the journal keeps for `file` (relative to the data folder), or empty when it
// is none of the game's save files. A journal row is data, never a path: only these names are
// ever written from it.
std::string JournalName(const std::filesystem::path& file) {
    const std::string rel = file.lexically_normal().lexically_relative(S().folder).generic_string();
    return SaveFiles().count(rel) ? rel : std::string();
}

bool WriteFileNow(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
    std::error_code ec;
    if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        why = "cannot create '" + path.parent_path().string() + "': " + ec.message();
        return false;
    }
    return AtomicFile::Write(path, bytes, &why);
}

// Removes the journal row `seq` that names no save file of the game, saying which.
void DropJournalRow(int64_t seq, const std::string& name) {
    Store& s = S();
    Debug::LogWarning("PlayerPrefs: dropped the save journal row {} naming {}: not one of the game's save "
                      "files; nothing was written for it",
                      seq, Quoted(name));
    s.journalDrop.BindInt(1, seq);
    std::string why;
    if (!Run(s.journalDrop, why)) Debug::LogWarning("PlayerPrefs: cannot drop the journal row: {}", why);
}

// Puts every committed journal entry's file in place, oldest first, then clears the entries. The
// start-up repair (`repair`) passes kill points of its own, so crash tests can strike there.
bool ApplyJournal(std::string& why, bool repair = false) {
    Store& s = S();
    std::vector<std::pair<int64_t, PendingFile>> entries;
    std::vector<std::pair<int64_t, std::string>> foreign;
    Statement& list = s.journalList;
    Statement::StepResult step;
    while ((step = list.Step()) == Statement::StepResult::Row) {
        const std::string name = list.ColumnText(1);
        if (SaveFiles().count(name))
            entries.push_back({list.ColumnInt64(0), {s.folder / name, list.ColumnText(2)}});
        else
            foreign.emplace_back(list.ColumnInt64(0), name);
    }
    const std::string listError = list.error();
    list.Reset();
    if (step == Statement::StepResult::Error) {
        why = "cannot read the save journal: " + listError;
        return false;
    }
    for (const auto& [seq, name] : foreign)
        DropJournalRow(seq, name);
    if (entries.empty()) {
        s.journalDirty = false;
        s.journalNewest = 0;
        return true;
    }
    s.journalNewest = std::max(s.journalNewest, entries.back().first);
    // Only the newest bytes of a file matter; the older entries are done with it.
    std::map<std::filesystem::path, size_t> newest;
    for (size_t i = 0; i < entries.size(); ++i)
        newest[entries[i].second.path] = i;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (newest[entries[i].second.path] != i) continue;
        const PendingFile& file = entries[i].second;
        if (repair) FaultInjection::CommitPoint("repair: write " + file.path.filename().string());
        if (!WriteFileNow(file.path, file.bytes, why)) {
            s.journalDirty = true;
            return false;
        }
    }
    FaultInjection::CommitPoint(repair ? "repair: clear the save journal" : "clear the save journal");
    s.journalClear.BindInt(1, entries.back().first);
    if (!Run(s.journalClear, why)) {
        // The files are in place; the entries only say so again at the next start.
        s.journalDirty = true;
        why = "cannot clear the save journal: " + why;
        return false;
    }
    s.journalDirty = false;
    s.journalNewest = 0;
    if (s.sync) s.sync->StoreCommitted();
    return true;
}

bool Commit() {
    Store& s = S();
    if (s.depth > 0) return true;
    const bool anything = s.pendingClear || !s.pending.empty() || !s.pendingFiles.empty();
    if (!anything && !s.journalDirty) return true;
    if (!s.readOnly.empty()) {
        // Nothing is saved into a folder or beside a store that cannot be written, so what is
        // on disk stays as it was; the values live on in the cache.
        s.pending.clear();
        s.pendingClear = false;
        s.pendingFiles.clear();
        SaveStatus::Failed(s.readOnly);
        return false;
    }
    std::string why;
    if (!s.db) {
        // No store: values stay in the cache; files are still saved, each on its own.
        bool ok = true;
        for (const PendingFile& file : s.pendingFiles)
            if (!WriteFileNow(file.path, file.bytes, why)) ok = false;
        s.pending.clear();
        s.pendingClear = false;
        s.pendingFiles.clear();
        if (!ok) SaveStatus::Failed(why);
        return ok;
    }
    if (!s.sync && s.pending.empty() && !s.pendingClear && !s.journalDirty && !s.pendingFiles.empty()) {
        // Files alone, with nothing older waiting for them: each rename is already a whole
        // commit, so the journal's extra syncs are not needed. (With the background thread every
        // file goes through the journal, since the thread writes it after the commit.)
        bool ok = true;
        for (const PendingFile& file : s.pendingFiles)
            if (!WriteFileNow(file.path, file.bytes, why)) ok = false;
        if (!ok) {
            SaveStatus::Failed(why); // kept: written again with the next commit
            return false;
        }
        s.pendingFiles.clear();
        SaveStatus::Succeeded();
        BrowserStorage::Persist();
        return true;
    }
    if (anything) {
        Database& db = *s.db;
        if (!db.Exec("BEGIN IMMEDIATE", &why)) {
            NoteLock();
            SaveStatus::Failed("cannot write " + db.path().string() + ": " + why);
            return false;
        }
        // Journal entries whose files the background thread has written go with this commit.
        int64_t clearing = 0;
        bool ok = true;
        if (s.sync && s.journalNewest > 0 && !s.journalDirty) {
            clearing = std::min(s.sync->writtenJournalSeq(), s.journalNewest);
            if (clearing > 0) {
                s.journalClear.BindInt(1, clearing);
                ok = Run(s.journalClear, why);
            }
        }
        ok = ok && (!s.pendingClear || Run(s.removeAll, why));
        for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
            if (it->second) {
                ok = BindValue(s.upsert, it->first, *it->second) && Run(s.upsert, why);
                if (!ok && why.empty()) why = s.upsert.error();
            } else {
                s.remove.BindText(1, it->first);
                ok = Run(s.remove, why);
            }
        }
        if (ok && !s.recoveryId.empty()) {
            s.recoveryMark.BindText(1, s.recoveryId);
            ok = Run(s.recoveryMark, why);
        }
        std::vector<int64_t> seqs;
        for (auto it = s.pendingFiles.begin(); ok && it != s.pendingFiles.end(); ++it) {
            s.journalAdd.BindText(1, JournalName(it->path));
            s.journalAdd.BindBlob(2, it->bytes);
            ok = Run(s.journalAdd, why);
            seqs.push_back(db.lastInsertRowId());
        }
        if (ok) {
            FaultInjection::CommitPoint("commit " +
                                        (s.batchName.empty() ? std::string("a write") : s.batchName));
            ok = db.Exec("COMMIT", &why);
            if (!ok) NoteLock();
        }
        if (!ok) {
            std::string ignored;
            db.Exec("ROLLBACK", &ignored);
            SaveStatus::Failed("cannot write " + db.path().string() + ": " + why);
            return false;
        }
        NoteStoreWritten();
        if (clearing == s.journalNewest) s.journalNewest = 0;
        if (!seqs.empty()) s.journalNewest = seqs.back();
        if (s.sync) {
            // The thread flushes the commit, then puts its files in place, in the order saved.
            s.sync->StoreCommitted();
            for (size_t i = 0; i < s.pendingFiles.size(); ++i)
                s.sync->FileCommitted(s.pendingFiles[i].path, std::move(s.pendingFiles[i].bytes), seqs[i]);
        } else if (!s.pendingFiles.empty()) {
            s.journalDirty = true;
        }
        s.pending.clear();
        s.pendingClear = false;
        s.pendingFiles.clear();
        if (!s.recoveryId.empty()) {
            // Saved: the recovery file is done with (its id in the store keeps it from a second go).
            s.recoveryId.clear();
            std::error_code ec;
            std::filesystem::remove(s.folder / kRecoveryName, ec);
        }
    }
    if (s.journalDirty && !ApplyJournal(why)) {
        SaveStatus::Failed(why);
        return false;
    }
    NoteStoreWritten();
    SaveStatus::Succeeded();
    // Without the background thread the commit is on disk now (in a browser page, the page keeps it).
    if (!s.sync) BrowserStorage::Persist();
    return true;
}

void Write(const std::string& key, Value value) {
    AssertOwnerThread();
    Store& s = S();
    HaveStore();
    s.pending.insert_or_assign(key, value);
    s.cache.insert_or_assign(key, std::move(value));
    Commit();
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

// Why nothing can be saved into the existing folder `folder`, or empty when it can be written
// (or is no folder).
std::string ReadOnlyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) == 0) return {};
    return "the data folder '" + folder.string() + "' cannot be written (" + std::strerror(errno) + ")";
}

// With the store in WAL mode, commits are only written (they survive a crash of the process) and a
// thread of their own flushes them to disk. Otherwise every commit flushes before it returns.
void StartBackgroundSync(const std::filesystem::path& file) {
    Store& s = S();
    Statement mode(*s.db, "PRAGMA journal_mode");
    if (mode.Step() != Statement::StepResult::Row || mode.ColumnText(0) != "wal") return;
    mode = Statement();
    auto sync = std::make_unique<BackgroundSync>();
    std::string why;
    WalRecord* record = s.walRecord.Open(file) ? &s.walRecord : nullptr;
    if (!sync->Start(file, &why, record)) {
        s.walRecord.Close(true);
        Debug::LogWarning("PlayerPrefs: every commit is flushed to disk at once: {}", why);
        return;
    }
    // The WAL is flushed and copied into the database by the thread alone.
    if (!s.db->Exec("PRAGMA synchronous=NORMAL", &why) || !s.db->Exec("PRAGMA wal_autocheckpoint=0", &why)) {
        sync->Stop();
        s.walRecord.Close(true);
        s.db->Exec("PRAGMA synchronous=FULL");
        s.db->Exec("PRAGMA wal_autocheckpoint=1000");
        Debug::LogWarning("PlayerPrefs: every commit is flushed to disk at once: {}", why);
        return;
    }
    s.sync = std::move(sync);
    // After each commit: how many pages the log holds now. (It replaces SQLite's own checkpoint
    // hook, which is off: the background thread checkpoints.)
    if (record)
        sqlite3_wal_hook(
            s.db->raw(),
            [](void* arg, sqlite3*, const char*, int frames) {
                static_cast<WalRecord*>(arg)->Written(frames);
                return SQLITE_OK;
            },
            record);
}

// What a damaged store or log cost, said once at start (before anything is written), with what
// was kept: an integrity check, and a log that holds less than the game wrote into it.
void ReportDamage(const std::filesystem::path& file, const std::string& lostFromLog) {
    Store& s = S();
    std::string problem;
    {
        Statement check(*s.db, "PRAGMA quick_check");
        if (check.Step() != Statement::StepResult::Row)
            problem = check.error();
        else if (check.ColumnText(0) != "ok")
            problem = check.ColumnText(0);
    }
    if (!problem.empty())
        Debug::LogError("PlayerPrefs: the store {} is damaged ({}); the game goes on with the {} values that "
                        "could be read",
                        file.string(), problem.substr(0, 300), s.cache.size());
    if (!lostFromLog.empty())
        Debug::LogError("PlayerPrefs: the store's log {}-wal lost saves ({}); the game goes on from the last "
                        "save it kept ({} values)",
                        file.string(), lostFromLog, s.cache.size());
}

// ---- The recovery file: what a quit could not save (the store stayed locked), for the next start.

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

std::optional<std::string> FromHex(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& text = j.get_ref<const std::string&>();
    if (text.size() % 2) return std::nullopt;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
    }
    return out;
}

// A member of a recovery file's object, or null when it has none (or is no object).
const nlohmann::json& At(const nlohmann::json& j, const char* key) {
    static const nlohmann::json none;
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it == j.end() ? none : *it;
}

std::filesystem::path RecoveryFile() {
    return S().folder / kRecoveryName;
}

// Writes the pending operations (values, removals, files) into the recovery file beside the store,
// atomically: the next start saves them before anything else.
void KeepForNextStart() {
    Store& s = S();
    const std::string reason = SaveStatus::lastError();
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const uint32_t word = random();
        id += Hex(std::string_view(reinterpret_cast<const char*>(&word), sizeof word));
    }
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [key, value] : s.pending) {
        nlohmann::json v{{"key", Hex(key)}};
        if (!value) {
            v["kind"] = "deleted";
        } else if (const int* i = std::get_if<int>(&*value)) {
            v["kind"] = "int";
            v["value"] = *i;
        } else if (const float* f = std::get_if<float>(&*value)) {
            uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            v["kind"] = "float";
            v["bits"] = bits;
        } else {
            v["kind"] = "string";
            v["value"] = Hex(std::get<std::string>(*value));
        }
        values.push_back(std::move(v));
    }
    nlohmann::json files = nlohmann::json::array();
    for (const PendingFile& file : s.pendingFiles)
        files.push_back({{"name", Hex(JournalName(file.path))}, {"bytes", Hex(file.bytes)}});
    const nlohmann::json doc{
        {"id", id}, {"clear", s.pendingClear}, {"values", std::move(values)}, {"files", std::move(files)}};
    std::string why;
    if (AtomicFile::Write(RecoveryFile(), doc.dump() + "\n", &why)) {
        Debug::LogError("PlayerPrefs: this run's last progress could not be saved ({}); it is kept in '{}' "
                        "and saved at the next start",
                        reason, RecoveryFile().string());
    } else {
        Debug::LogError(
            "PlayerPrefs: this run's last progress could not be saved ({}), nor kept for the next "
            "start: {}",
            reason, why);
    }
}

// Saves what a recovery file beside the store holds, as one commit, once: a file whose id the
// store already holds was saved before (by a start that stopped before removing it).
void ApplyRecovery() {
    Store& s = S();
    const std::filesystem::path file = RecoveryFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string why;
    const std::optional<std::string> text = AtomicFile::Read(file, &why);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    struct Op {
        std::string key;
        std::optional<Value> value;
    };
    std::vector<Op> ops;
    std::vector<PendingFile> files;
    bool readable = doc.is_object() && doc["id"].is_string() && doc["clear"].is_boolean() &&
                    doc["values"].is_array() && doc["files"].is_array();
    for (size_t i = 0; readable && i < doc["values"].size(); ++i) {
        const nlohmann::json& v = doc["values"][i];
        const std::optional<std::string> key = FromHex(At(v, "key"));
        const std::string kind = At(v, "kind").is_string() ? At(v, "kind").get<std::string>() : "";
        if (!key) {
            readable = false;
        } else if (kind == "deleted") {
            ops.push_back({*key, std::nullopt});
        } else if (kind == "int" && At(v, "value").is_number_integer() &&
                   At(v, "value").get<int64_t>() >= std::numeric_limits<int>::min() &&
                   At(v, "value").get<int64_t>() <= std::numeric_limits<int>::max()) {
            ops.push_back({*key, Value(At(v, "value").get<int>())});
        } else if (kind == "float" && At(v, "bits").is_number_unsigned() &&
                   At(v, "bits").get<uint64_t>() <= std::numeric_limits<uint32_t>::max()) {
            const uint32_t bits = At(v, "bits").get<uint32_t>();
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            ops.push_back({*key, Value(f)});
        } else if (const std::optional<std::string> str =
                       kind == "string" ? FromHex(At(v, "value")) : std::nullopt) {
            ops.push_back({*key, Value(*str)});
        } else {
            readable = false;
        }
    }
    for (size_t i = 0; readable && i < doc["files"].size(); ++i) {
        const nlohmann::json& f = doc["files"][i];
        const std::optional<std::string> name = FromHex(At(f, "name"));
        const std::optional<std::string> bytes = FromHex(At(f, "bytes"));
        if (!name || !bytes) {
            readable = false;
        } else if (!SaveFiles().count(*name)) {
            Debug::LogWarning("PlayerPrefs: the recovery file names {}: not one of the game's save files; "
                              "nothing is written for it",
                              Quoted(*name));
        } else {
            files.push_back({s.folder / *name, *bytes});
        }
    }
    if (!readable) {
        const std::filesystem::path aside = file.string() + ".unreadable";
        std::filesystem::rename(file, aside, ec);
        Debug::LogWarning("PlayerPrefs: the recovery file '{}' cannot be read{}; kept as '{}', nothing of it "
                          "is saved",
                          file.string(), why.empty() ? "" : " (" + why + ")", aside.string());
        return;
    }
    const std::string id = doc["id"].get<std::string>();
    s.recoveryCheck.BindText(1, id);
    const bool applied = s.recoveryCheck.Step() == Statement::StepResult::Row;
    s.recoveryCheck.Reset();
    if (applied) {
        std::filesystem::remove(file, ec);
        return;
    }
    if (doc["clear"].get<bool>()) {
        s.cache.clear();
        s.pending.clear();
        s.pendingClear = true;
    }
    for (Op& op : ops) {
        if (op.value)
            s.cache.insert_or_assign(op.key, *op.value);
        else
            s.cache.erase(op.key);
        s.pending.insert_or_assign(std::move(op.key), std::move(op.value));
    }
    for (PendingFile& f : files)
        s.pendingFiles.push_back(std::move(f));
    s.recoveryId = id;
    s.batchName = "recovered progress";
    const bool saved = Commit();
    s.batchName.clear();
    if (saved)
        Debug::Log("PlayerPrefs: saved the progress an earlier run kept in '{}'", file.string());
    else
        Debug::LogWarning(
            "PlayerPrefs: the progress kept in '{}' cannot be saved yet ({}); the game runs with "
            "it and tries again",
            file.string(), SaveStatus::lastError());
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    PlayerPrefs::Close();
    return false;
}

} // namespace

PlayerPrefs::Batch::Batch(std::string_view name) {
    AssertOwnerThread();
    Store& s = S();
    if (s.depth++ == 0) s.batchName = name;
}

PlayerPrefs::Batch::~Batch() {
    Store& s = S();
    assert(s.depth > 0 && "PlayerPrefs::Batch ended twice");
    if (--s.depth > 0) return;
    Commit();
    s.batchName.clear();
}

bool PlayerPrefs::Open(const std::filesystem::path& dataFolder, std::string* error) {
    Close();
    AssertOwnerThread();
    Store& s = S();
    const std::filesystem::path file = dataFolder / kFileName;

    std::string why;
    std::error_code ec;
    // An empty file is a store not yet written (as SQLite takes it).
    const bool exists = (std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) > 0) || ec;
    const std::string readOnlyFolder = ReadOnlyFolder(dataFolder);
    std::filesystem::path wal = file;
    wal += "-wal";
    const bool logExisted = std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0;
    if (!exists && !readOnlyFolder.empty()) {
        // No store and a folder that cannot be written: the game runs on values in memory.
        Close();
        S().warnedNoStore = true;
        S().readOnly = readOnlyFolder + "; nothing is kept after quitting";
        SaveStatus::Failed(S().readOnly);
        return true;
    }
    s.folder = std::filesystem::absolute(dataFolder).lexically_normal();
    // In a folder that cannot be written the store is only read, so not a byte of it changes.
    s.db = readOnlyFolder.empty() ? Database::Open(file, &why)
                                  : Database::OpenReadOnly(file, readOnlyFolder, &why);
    if (!s.db) return Fail(error, why);
    // What the log held, before anything is written (a write may start it anew).
    std::string lostFromLog;
    if (!s.db->readOnly()) {
        int frames = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(s.db->raw(), "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) ==
            SQLITE_OK)
            lostFromLog = WalRecord::Lost(file, logExisted, std::max(frames, 0));
    }
    if (!s.db->Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
            "('int','float','string')), value)",
            &why) &&
        !s.db->readOnly()) {
        return Fail(error, "cannot create the prefs table in " + file.string() + ": " + why);
    }
    // Files saved by a commit, kept until they are in place (see the header).
    if (!s.db->Exec("CREATE TABLE IF NOT EXISTS save_journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "path TEXT NOT NULL, bytes BLOB NOT NULL)",
                    &why) &&
        !s.db->readOnly()) {
        return Fail(error, "cannot create the save journal in " + file.string() + ": " + why);
    }
    // The recovery files already saved (see KeepForNextStart).
    if (!s.db->Exec("CREATE TABLE IF NOT EXISTS applied_recovery(id TEXT PRIMARY KEY)", &why) &&
        !s.db->readOnly()) {
        return Fail(error, "cannot create the recovery table in " + file.string() + ": " + why);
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
        {s.journalAdd, "INSERT INTO save_journal(path, bytes) VALUES(?1, ?2)"},
        {s.journalList, "SELECT seq, path, bytes FROM save_journal ORDER BY seq"},
        {s.journalClear, "DELETE FROM save_journal WHERE seq <= ?1"},
        {s.journalDrop, "DELETE FROM save_journal WHERE seq = ?1"},
        {s.recoveryMark, "INSERT OR IGNORE INTO applied_recovery(id) VALUES(?1)"},
        {s.recoveryCheck, "SELECT 1 FROM applied_recovery WHERE id = ?1"},
    };
    for (const auto& [st, sql] : statements) {
        if (!st.Prepare(*s.db, sql) && !s.db->readOnly())
            return Fail(error, "cannot prepare prefs statements: " + st.error());
    }
    if (s.db->readOnly()) {
        s.readOnly = ReadOnlyFolder(dataFolder);
        if (s.readOnly.empty()) s.readOnly = s.db->readOnlyReason();
        SaveStatus::Failed(s.readOnly);
        return true;
    }
    ReportDamage(file, lostFromLog);
    // A crash between a commit and its files: put them in place now.
    s.journalDirty = true;
    if (!ApplyJournal(why, /*repair=*/true)) SaveStatus::Failed(why);
    // Then what an earlier run could not save at its quit, as one operation, before anything else.
    ApplyRecovery();
    StartBackgroundSync(file);
    // From here on commits are made during frames: a lock held elsewhere costs a frame a few
    // milliseconds at most, never SQLite's long wait.
    s.db->SetBusyTimeout(kFrameBusyTimeoutMs);
    return true;
}

bool PlayerPrefs::Close() {
    Store& s = S();
    bool saved = true;
    if (s.db && s.depth == 0) {
        // The last commit may wait for a lock: no frame is waiting for it.
        s.db->SetBusyTimeout(Database::kBusyTimeoutMs);
        Commit();
        if (s.readOnly.empty() && (s.pendingClear || !s.pending.empty() || !s.pendingFiles.empty())) {
            saved = false;
            KeepForNextStart();
        }
    }
    if (s.sync) {
        // Everything committed is flushed and its files written before the store closes (its close
        // flushes the rest).
        s.sync->Stop();
        if (s.db && s.depth == 0 && !s.journalDirty && s.journalNewest > 0) {
            const int64_t flushed = std::min(s.sync->writtenJournalSeq(), s.journalNewest);
            if (flushed > 0) {
                FaultInjection::CommitPoint("clear the save journal");
                s.journalClear.BindInt(1, flushed);
                std::string ignored; // the entries only say so again at the next start
                Run(s.journalClear, ignored);
            }
        }
        s.sync.reset();
    }
    s.upsert = Statement();
    s.remove = Statement();
    s.removeAll = Statement();
    s.journalAdd = Statement();
    s.journalList = Statement();
    s.journalClear = Statement();
    s.journalDrop = Statement();
    s.recoveryMark = Statement();
    s.recoveryCheck = Statement();
    if (s.db) sqlite3_wal_hook(s.db->raw(), nullptr, nullptr);
    // The last connection's close takes the log away: its record goes first.
    s.walRecord.Close(true);
    s.db.reset();
    s.folder.clear();
    s.cache.clear();
    s.pending.clear();
    s.pendingClear = false;
    s.pendingFiles.clear();
    s.journalDirty = false;
    s.journalNewest = 0;
    s.readOnly.clear();
    s.locked = false;
    s.warnedKinds.clear();
    s.warnedNoStore = false;
    s.recoveryId.clear();
    s.owner = std::thread::id();
    // The store as its last connection left it (the log folded in).
    BrowserStorage::Persist();
    return saved;
}

void PlayerPrefs::SetSaveFiles(std::vector<std::string> names) {
    SaveFiles() = {names.begin(), names.end()};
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

template <typename T> const T* Find(const std::string& key, const char* wanted) {
    AssertOwnerThread();
    Store& s = S();
    const auto it = s.cache.find(key);
    if (it == s.cache.end()) return nullptr;
    const T* v = std::get_if<T>(&it->second);
    if (!v && s.warnedKinds.insert(key).second)
        Debug::LogWarning("PlayerPrefs: '{}' holds {} {}, read as {}: it reads as the default", key,
                          KindName(it->second) == std::string("int") ? "an" : "a", KindName(it->second),
                          wanted);
    return v;
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) {
    const int* v = Find<int>(key, "int");
    return v ? *v : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const float* v = Find<float>(key, "float");
    return v ? *v : def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const std::string* v = Find<std::string>(key, "string");
    return v ? *v : def;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    AssertOwnerThread();
    return S().cache.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    AssertOwnerThread();
    Store& s = S();
    HaveStore();
    s.pending.insert_or_assign(key, std::nullopt);
    s.cache.erase(key);
    Commit();
}

void PlayerPrefs::DeleteAll() {
    AssertOwnerThread();
    Store& s = S();
    HaveStore();
    s.pending.clear();
    s.pendingClear = true;
    s.cache.clear();
    Commit();
}

void PlayerPrefs::SaveFile(const std::filesystem::path& path, std::string bytes) {
    AssertOwnerThread();
    Store& s = S();
    const std::filesystem::path target = std::filesystem::absolute(path).lexically_normal();
    if (s.db && JournalName(target).empty()) {
        // Only the game's own save files go through the journal (see SetSaveFiles).
        Debug::LogError("PlayerPrefs: not saving {}: not one of the game's save files",
                        Quoted(path.string()));
        return;
    }
    // A later save of the same file in one commit replaces the earlier one.
    bool replaced = false;
    for (PendingFile& file : s.pendingFiles)
        if (file.path == target) {
            file.bytes = std::move(bytes);
            replaced = true;
            break;
        }
    if (!replaced) s.pendingFiles.push_back({target, std::move(bytes)});
    Commit();
}

bool PlayerPrefs::Save() {
    AssertOwnerThread();
    if (S().depth > 0) return true;
    return Commit();
}

bool PlayerPrefs::HasPending() {
    const Store& s = S();
    return s.pendingClear || !s.pending.empty() || !s.pendingFiles.empty() || s.journalDirty;
}

void PlayerPrefs::Flush() {
    AssertOwnerThread();
    if (S().sync) S().sync->Flush();
}

#ifdef __EMSCRIPTEN__
// The browser page's way to have everything saved so far written before it copies the data folder
// (web/saves.js: when the page is hidden, and for tests); called on the page's thread, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_flush_saves() {
    PlayerPrefs::Flush();
}
#endif

std::vector<std::tuple<std::string, std::string, std::string>> PlayerPrefs::All() {
    AssertOwnerThread();
    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    for (const auto& [key, value] : S().cache) {
        std::string text;
        if (const int* i = std::get_if<int>(&value)) {
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            std::array<char, 32> buf{};
            char* end = FloatToChars(buf.data(), buf.data() + buf.size(), *f);
            text.assign(buf.data(), end ? end : buf.data());
        } else {
            text = std::get<std::string>(value);
        }
        rows.emplace_back(key, KindName(value), std::move(text));
    }
    return rows;
}

} // namespace engine
