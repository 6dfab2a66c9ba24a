// Typed key-value preferences (the player's progress, settings, purchases), kept in an SQLite
// file in the data folder, and the save mechanism of the game's files beside it.
//
// Every change is part of one commit. Outside a Batch each write commits at once; inside a Batch
// every preference written and every file saved joins a single SQLite transaction, so an operation
// that changes several stored values reaches the disk whole or not at all. Files go through a
// journal table of that same transaction (their bytes), and are renamed into place only after the
// commit; a journal entry is cleared once its file is in place, and Open finishes the entries a
// crash left behind. So after a crash the store and the files show the state before or the state
// after every operation.
//
// A commit is written, not flushed, before it returns (the store in WAL mode at synchronous=NORMAL):
// that is enough for a finished operation to survive a crash or kill of the process, and it keeps
// every flush to disk off the main thread. A thread of its own (BackgroundSync) flushes the commit
// right after and then writes its files into place, so they survive a power cut as well; a power
// cut that strikes first may lose the operations of those moments, never half of one. A saved file
// is thus in place a moment after its commit (Flush waits for it); Close waits for all of it. Where
// the store cannot use WAL, every commit flushes and writes its files at once.
//
// A commit that fails (full disk, locked store) is reported to SaveStatus and kept: its values stay
// in the cache and are written with the next commit that succeeds. A commit waits at most
// kFrameBusyTimeoutMs for another process's lock, and once one failed on it, commits stop waiting
// until one succeeds, so a locked store never stalls the game's frames; only Close waits longer
// (SQLite's usual timeout), since no frame waits for it. When even that fails, Close keeps the
// operations it could not save in a recovery file beside the store (prefs.sqlite3.recovery,
// written atomically); the next Open saves them as one commit before anything else, exactly once
// (the commit records the file's id). In a folder that cannot be written (or beside a
// store opened read only) nothing is saved for the rest of the run, files included, so the last
// good saves stay as they were.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

class Database;

// Main thread only (asserted in debug builds).
class PlayerPrefs {
public:
    // How long a commit made during a frame waits for another connection's lock.
    static constexpr int kFrameBusyTimeoutMs = 20;

    // One operation, one commit: everything written while the outermost Batch is alive is
    // committed when it ends. Batches nest; an inner one joins the outer one.
    class Batch {
    public:
        explicit Batch(std::string_view name);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Opens or creates prefs.sqlite3 in `dataFolder`, loads every value and finishes the file
    // saves of a commit a crash interrupted. Replaces whatever the cache held before. A folder
    // that cannot be written is no failure: an existing store is read as it is, without one the
    // values live in memory, and SaveStatus reports why nothing is saved. On failure the store
    // stays closed and `error` says why.
    static bool Open(const std::filesystem::path& dataFolder, std::string* error);
    // Commits what is still pending, closes the store and empties the cache. Without a store,
    // writes live in the cache only (a warning is logged once until the next Open or Close) and
    // files are written at once. False when operations could not be saved (they are then kept
    // in the recovery file for the next start, if it can be written; both are logged).
    static bool Close();
    // The game's save files, relative to the data folder ("saveload.json", "Saves/roster.data"):
    // the only files SaveFile accepts while a store is open, and the only names a journal row may
    // hold. A row naming anything else (a path of its own, the store, a folder) is dropped with a
    // warning at Open, and nothing is written for it. Kept across Open and Close.
    static void SetSaveFiles(std::vector<std::string> names);
    // The open connection (null when closed), for other stores that share the file.
    static Database* database();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // A missing key reads as `def`; so does one holding another kind, with one warning per key.
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Replaces the file `path` with `bytes` as part of the current commit (the folders are made
    // as needed). Outside a Batch it is a commit of its own. With a store open, `path` must be
    // one of the save files (SetSaveFiles) in the data folder; any other is refused with an error.
    static void SaveFile(const std::filesystem::path& path, std::string bytes);

    // Commits what is pending (nothing to do inside a Batch, which commits when it ends). False
    // when the commit failed; SaveStatus has the reason.
    static bool Save();
    // Whether writes are waiting for a commit that succeeds (inside a Batch, or after a failure).
    static bool HasPending();
    // Waits until everything committed so far is flushed to disk (the background thread's work).
    static void Flush();

    // (key, kind, value as text) sorted by key; kind is "int", "float" or "string". Floats are
    // written in their shortest exact form.
    static std::vector<std::tuple<std::string, std::string, std::string>> All();
};

} // namespace engine
