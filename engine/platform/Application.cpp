/*
 * Keeps the process-wide facts in one lazily built state object, with the focus state and the quit
 * flag held beside it. At start-up ResolveDataFolder only chooses a path; SetDataFolder then has
 * to accept it before persistentDataPath returns anything but an empty path. OpenURL filters a
 * link by its characters and then its scheme, records it, and lets the scheme and headless mode
 * decide whether SpawnOpener runs. Only the quit flag is atomic; the rest is plain data without a
 * lock.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Debug.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

extern char** environ;

namespace engine {

namespace {

constexpr const char* kFolderName = "kestrova";

struct AppState {
    std::filesystem::path dataPath;
    const char* version = "0.0.0";
    bool headless = false;
    std::vector<std::string> openedURLs;
};

// Built on the first call, so code that runs during static initialisation can use it too.
AppState& S() {
    static AppState state;
    return state;
}

// Kept apart from AppState so a signal handler may request the quit.
std::atomic<bool> g_quitRequested{false};

// A relative or empty value counts as unset, so the caller falls through to its next choice.
std::optional<std::string> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and only the null result tells the two
    // apart.
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/') {
        return std::nullopt;
    }
    // pw_dir points into buf, so the text is copied out before the buffer goes.
    return std::string(found->pw_dir);
}

// Printable ASCII without space: no whitespace, control or non-ASCII bytes can reach xdg-open.
bool IsUrlChar(char c) {
    // Plain char may be signed, which would make bytes from 0x80 up negative; the cast keeps the
    // range test right.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F;
}

std::string LowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return s;
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens the URL in a new tab (on the page's own thread, where the window is).
bool SpawnOpener(const std::string& url) {
    // This form waits until the page's thread has run the code, so the pointer from url stays
    // valid throughout.
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}
#else
// Starts xdg-open with the URL as its only argument and reaps it in the background.
bool SpawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input, so it cannot read from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // argv takes pointers to writable characters, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno. Success means only
    // that the program started, not that a page opened.
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogWarning("OpenURL: could not start xdg-open: {}", std::strerror(rc));
        return false;
    }
    // Not waited for (a browser may take its time), but reaped so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

} // namespace

const std::filesystem::path& Application::persistentDataPath() {
    return S().dataPath;
}

std::filesystem::path Application::ResolveDataFolder(const std::optional<std::string>& cliDir) {
    // Taken as given, even if relative; SetDataFolder makes it absolute.
    if (cliDir) return std::filesystem::path(*cliDir);
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return std::filesystem::path(*xdg) / kFolderName;
    std::optional<std::string> home = AbsoluteEnv("HOME");
    if (!home) home = HomeFromPasswd();
    if (!home) return {};
    return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
}

// The path is stored only after the last check, so a failure at any step keeps the previous
// folder.
bool Application::SetDataFolder(const std::filesystem::path& folder, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (folder.empty()) return fail("no data folder: give --data-dir, or set HOME");

    std::error_code ec;
    // Normalising works on the text alone: /a/b/../c becomes /a/c without looking at symbolic
    // links.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) return fail("bad data folder " + folder.string() + ": " + ec.message());
    // The call returns false for a folder that already exists, so the error code is tested, not
    // the result.
    std::filesystem::create_directories(absolute, ec);
    if (ec) return fail("cannot create data folder " + absolute.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(absolute, ec)) {
        return fail("data folder " + absolute.string() + " is not a directory");
    }
    // A folder that cannot be written is still used: the game runs on the saves it holds, and
    // every save reports why it failed.
    if (access(absolute.c_str(), R_OK | X_OK) != 0) {
        return fail("data folder " + absolute.string() + " cannot be read: " + std::strerror(errno));
    }
    S().dataPath = absolute;
    return true;
}

void Application::SetVersion(const char* version) {
    S().version = version ? version : "0.0.0";
}
const char* Application::version() {
    return S().version;
}

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    // Every build that is not Android reports this value, the browser one included.
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isHeadless() {
    return S().headless;
}
void Application::SetHeadless(bool headless) {
    S().headless = headless;
}

namespace {
// Starts true, so a run in which nothing calls SetFocused counts as focused.
bool g_focused = true;
int g_focusRevision = 0;
} // namespace

bool Application::isFocused() {
    return g_focused;
}

void Application::SetFocused(bool focused) {
    // Repeated reports don't count. Losing and regaining focus between two looks leaves
    // isFocused() true but raises the revision by 2.
    if (focused == g_focused) return;
    g_focused = focused;
    ++g_focusRevision;
}

int Application::focusRevision() {
    return g_focusRevision;
}

void Application::Quit() {
    g_quitRequested.store(true);
}
bool Application::quitRequested() {
    return g_quitRequested.load();
}
void Application::ResetQuit() {
    g_quitRequested.store(false);
}

bool Application::OpenURL(const std::string& url) {
    const auto refuse = [&](const char* why) {
        Debug::LogWarning("OpenURL refused ({}): {}", why, url);
        return false;
    };
    // An empty URL passes this test and is refused below for lacking "://".
    if (!std::all_of(url.begin(), url.end(), IsUrlChar)) {
        // The URL itself may hold control characters; log only its printable part.
        std::string shown;
        for (const char c : url)
            shown += IsUrlChar(c) ? c : '?';
        Debug::LogWarning("OpenURL refused (whitespace, control or non-ASCII character): {}", shown);
        return false;
    }
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return refuse("not an http, https or market link");
    const std::string scheme = LowerAscii(url.substr(0, sep));
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        return refuse("not an http, https or market link");
    }
    if (sep + 3 == url.size()) return refuse("nothing after the scheme");

    // Recorded before the opener runs, so a link stays in the list even when xdg-open fails to
    // start.
    S().openedURLs.push_back(url);
    if (scheme == "market") {
        Debug::Log("OpenURL market link: {}", url);
        return true;
    }
    if (S().headless) {
        Debug::Log("OpenURL (headless, not opened): {}", url);
        return true;
    }
    Debug::Log("OpenURL: {}", url);
    return SpawnOpener(url);
}

const std::vector<std::string>& Application::openedURLs() {
    return S().openedURLs;
}
void Application::ClearOpenedURLs() {
    S().openedURLs.clear();
}

} // namespace engine
