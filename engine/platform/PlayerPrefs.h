// Typed key-value preferences (the player's progress, settings, purchases), kept in an SQLite
// file in the data folder. Reads come from an in-memory cache; every write is committed to disk
// before it returns, so a crash never loses a value the game has already set.
#pragma once

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

class Database;

// Main thread only (asserted in debug builds).
class PlayerPrefs {
public:
    // Opens or creates prefs.sqlite3 in `dataFolder` and loads every value. Replaces whatever
    // the cache held before. On failure the store stays closed and `error` says why.
    static bool Open(const std::filesystem::path& dataFolder, std::string* error);
    // Closes the store and empties the cache. Without a store, writes live in the cache only
    // (a warning is logged once until the next Open or Close).
    static void Close();
    // The open connection (null when closed), for other stores that share the file.
    static Database* database();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // A missing key, or one holding another type, reads as `def`.
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Nothing to do: every write is already durable. Kept for code written against Save().
    static void Save() {}

    // (key, kind, value as text) sorted by key; kind is "int", "float" or "string". Floats are
    // written in their shortest exact form.
    static std::vector<std::tuple<std::string, std::string, std::string>> All();
};

} // namespace engine
