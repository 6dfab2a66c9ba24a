// Facts about the running program and its host: where the player's data lives, version and
// identity, headless mode, the quit request, and opening links outside the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android };

class Application {
public:
    // The data folder set by SetDataFolder (empty before that).
    static const std::filesystem::path& persistentDataPath();
    // --data-dir if given, else $XDG_DATA_HOME/kestrova when that is an absolute path, else
    // $HOME/.local/share/kestrova (the password database's home when HOME is unset). Empty when
    // no home can be found.
    static std::filesystem::path ResolveDataFolder(const std::optional<std::string>& cliDir);
    // Creates the folder if needed, checks it is a directory that can be read, and makes it the
    // persistent data path (made absolute). A folder that cannot be written is accepted: saves
    // into it fail and say why. On failure nothing changes and `error` says why.
    static bool SetDataFolder(const std::filesystem::path& folder, std::string* error);

    static const char* identifier() { return "games.kestrova.hunt"; }
    // `version` must outlive the program (a literal from the build); null restores "0.0.0".
    static void SetVersion(const char* version);
    static const char* version();
    static RuntimePlatform platform();

    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Whether the game's window has the keyboard focus (always true headless). The window
    // reports changes; focusRevision() grows with each, so a reader can see a loss it missed.
    static bool isFocused();
    static void SetFocused(bool focused);
    static int focusRevision();

    // Only raises the flag; the main loop sees it, calls OnApplicationQuit and stops.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Accepts http://, https:// and market:// links (scheme in any case) made only of printable
    // ASCII without spaces. market links are logged; http(s) links are handed to xdg-open
    // (never through a shell), or only logged when headless. Every accepted URL is recorded.
    // Returns false for a refused URL or when xdg-open could not be started.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void ClearOpenedURLs();
};

} // namespace engine
