/*
 * Converts a recorded run to and from line-based text and computes hex digests of bytes and
 * folders. ToText writes header records, then the events, then an end line; FromText walks such
 * lines in the same stages and stops at the first one it refuses. Fields are split at whitespace,
 * so Encode and Decode keep a string to one word, and WriteEvent and ReadEvent must agree on the
 * letter and field order of each event kind. Write and Read add the file handling and report
 * errors as text.
 */
#include "engine/replay/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Strings travel as one word: every byte outside printable ASCII, and '%', as %XX.
std::string Encode(const std::string& bytes) {
    // An empty string would leave no word for the reader to find, so it becomes a lone '%'. No
    // other input gives that, since a '%' is otherwise followed by two digits.
    if (bytes.empty()) return "%";
    std::string out;
    out.reserve(bytes.size());
    static const char* hex = "0123456789ABCDEF";
    // Bytes from 0x80 up must stay positive for the shift and mask to index hex: 0xE9 gives 14 and
    // 9, written %E9. A space gives %20.
    for (unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reverses Encode. Returns false on an escape that is cut short or not hex, leaving in out only
// what came before it.
bool Decode(const std::string& word, std::string& out) {
    out.clear();
    if (word == "%") return true;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // Both digits must be there: for "%4" i + 2 equals the size, 2, and the word is refused,
        // while "%41" passes and gives 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= word.size()) return false;
        int hi = nibble(word[i + 1]), lo = nibble(word[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Floats with nine significant digits and doubles with seventeen read back exactly.
std::string F(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}
std::string D(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Takes a whole word and demands that strtof uses all of it, so "1.5x" fails. strtof also accepts
// the inf and nan that snprintf can write.
bool ReadFloat(std::istream& in, float& v) {
    std::string w;
    if (!(in >> w)) return false;
    char* end = nullptr;
    v = std::strtof(w.c_str(), &end);
    return end == w.c_str() + w.size();
}
bool ReadDouble(std::istream& in, double& v) {
    std::string w;
    if (!(in >> w)) return false;
    char* end = nullptr;
    v = std::strtod(w.c_str(), &end);
    return end == w.c_str() + w.size();
}

// Writes one line: the frame, a one-letter kind and its fields. Input feeds share the letters with
// the other kinds, so a new kind needs an unused letter and a matching case in ReadEvent. Key code
// 32 pressed before frame 12 becomes "12 k 32 1".
void WriteEvent(std::ostream& out, const ReplayEvent& e) {
    out << e.frame << ' ';
    switch (e.kind) {
    case ReplayEvent::Kind::Screen:
        out << "s " << e.size.x << ' ' << e.size.y;
        break;
    case ReplayEvent::Kind::Focus:
        out << "f " << (e.focused ? 1 : 0);
        break;
    case ReplayEvent::Kind::Clock:
        out << "c " << D(e.clock);
        break;
    case ReplayEvent::Kind::Input: {
        const Input::Feed& f = e.feed;
        using K = Input::Feed::Kind;
        switch (f.kind) {
        case K::Key:
            out << "k " << int(f.key) << ' ' << (f.down ? 1 : 0);
            break;
        case K::MousePosition:
            out << "m " << F(f.a.x) << ' ' << F(f.a.y);
            break;
        case K::MouseDelta:
            out << "d " << F(f.a.x) << ' ' << F(f.a.y);
            break;
        case K::Scroll:
            out << "w " << F(f.value);
            break;
        case K::GamepadAxes:
            out << "g " << F(f.a.x) << ' ' << F(f.a.y) << ' ' << F(f.b.x) << ' ' << F(f.b.y) << ' '
                << F(f.value);
            break;
        case K::Text:
            out << "t " << Encode(f.text);
            break;
        case K::ResetAll:
            out << "r";
            break;
        case K::Device:
            out << "v " << int(f.device);
            break;
        case K::Touch:
            out << "p " << f.touch.id << ' ' << int(f.touch.phase) << ' ' << F(f.touch.position.x) << ' '
                << F(f.touch.position.y);
            break;
        }
        break;
    }
    }
    out << '\n';
}

// Parses what follows the frame number, which FromText has already taken from the stream. The
// event is reset first, so fields its kind does not use hold their defaults.
bool ReadEvent(std::istringstream& in, int64_t frame, ReplayEvent& e) {
    std::string kind;
    if (!(in >> kind) || kind.size() != 1) return false;
    e = ReplayEvent{};
    e.frame = frame;
    Input::Feed& f = e.feed;
    using K = Input::Feed::Kind;
    int flag = 0;
    switch (kind[0]) {
    case 's':
        e.kind = ReplayEvent::Kind::Screen;
        return bool(in >> e.size.x >> e.size.y);
    case 'f':
        e.kind = ReplayEvent::Kind::Focus;
        if (!(in >> flag)) return false;
        e.focused = flag != 0;
        return true;
    case 'c':
        e.kind = ReplayEvent::Kind::Clock;
        return ReadDouble(in, e.clock);
    case 'k': {
        int code = 0;
        f.kind = K::Key;
        // The range is tested before the cast, so only codes from 1 to Count - 1 become a KeyCode;
        // 0 is refused too.
        if (!(in >> code >> flag) || code <= 0 || code >= int(KeyCode::Count)) return false;
        f.key = KeyCode(code);
        f.down = flag != 0;
        return true;
    }
    case 'm':
        f.kind = K::MousePosition;
        return ReadFloat(in, f.a.x) && ReadFloat(in, f.a.y);
    case 'd':
        f.kind = K::MouseDelta;
        return ReadFloat(in, f.a.x) && ReadFloat(in, f.a.y);
    case 'w':
        f.kind = K::Scroll;
        return ReadFloat(in, f.value);
    case 'g':
        f.kind = K::GamepadAxes;
        return ReadFloat(in, f.a.x) && ReadFloat(in, f.a.y) && ReadFloat(in, f.b.x) && ReadFloat(in, f.b.y) &&
               ReadFloat(in, f.value);
    case 't': {
        f.kind = K::Text;
        std::string word;
        return (in >> word) && Decode(word, f.text);
    }
    case 'r':
        f.kind = K::ResetAll;
        return true;
    case 'v': {
        int device = 0;
        f.kind = K::Device;
        // Touch is the highest device accepted, so a value added after it in InputDevice needs
        // this bound moved.
        if (!(in >> device) || device < 0 || device > int(InputDevice::Touch)) return false;
        f.device = InputDevice(device);
        return true;
    }
    case 'p': {
        int phase = 0;
        f.kind = K::Touch;
        if (!(in >> f.touch.id >> phase) || phase < 0 || phase > int(Input::TouchPhase::Ended)) return false;
        f.touch.phase = Input::TouchPhase(phase);
        return ReadFloat(in, f.touch.position.x) && ReadFloat(in, f.touch.position.y);
    }
    default:
        return false;
    }
}

} // namespace

// The end line comes last so that a text cut short can be told from a whole one by its absence.
std::string Replay::ToText() const {
    std::ostringstream out;
    out << "kestrova-replay " << kFormat << '\n';
    out << "version " << Encode(version) << '\n';
    out << "content " << Encode(content) << '\n';
    out << "seed " << seed << '\n';
    // The step is written for a fixed clock only; with a real one the times come from the Clock
    // events.
    if (realClock)
        out << "clock real\n";
    else
        out << "clock fixed " << D(step) << '\n';
    // A "-" stands for no scene, and likewise for no ads fill or digest below. The digest goes out
    // unencoded, so it must be a single word, as Digest returns.
    out << "scene " << (scene.empty() ? "-" : Encode(scene)) << '\n';
    if (adsFill)
        out << "ads-fill " << D(adsFill->first) << ' ' << D(adsFill->second) << '\n';
    else
        out << "ads-fill -\n";
    out << "screen " << screen.x << ' ' << screen.y << '\n';
    for (const auto& [name, bytes] : files)
        out << "file " << Encode(name) << ' ' << Encode(bytes) << '\n';
    for (const auto& [key, kind, value] : prefs)
        out << "pref " << Encode(key) << ' ' << Encode(kind) << ' ' << Encode(value) << '\n';
    out << "events\n";
    for (const ReplayEvent& e : events)
        WriteEvent(out, e);
    out << "end " << frames << ' ' << (digest.empty() ? "-" : digest) << '\n';
    return out.str();
}

// Works in three stages: header records up to "events", events up to "end", then nothing but empty
// lines. The result is reset first and filled line by line, so after a failure it holds a partial
// replay. A header record that is absent leaves its field at the default.
bool Replay::FromText(const std::string& text, Replay& r, std::string* error) {
    r = Replay{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inEvents = false, ended = false;
    // Returns false so that a check can report and leave in one statement. The line number counts
    // from 1 and includes empty lines.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty()) continue;
        if (ended) return fail("text after the end line");
        std::istringstream in(line);
        if (number == 1) {
            std::string magic;
            int format = 0;
            if (!(in >> magic >> format) || magic != "kestrova-replay") return fail("not a Kestrova replay");
            // Only an exact match is read; neither an older nor a newer format is converted.
            if (format != kFormat)
                return fail("replay format " + std::to_string(format) + ", this game reads format " +
                            std::to_string(kFormat));
            continue;
        }
        if (inEvents) {
            std::string first;
            in >> first;
            if (first == "end") {
                if (!(in >> r.frames) || r.frames < 0) return fail("the end line needs a frame count");
                std::string d;
                in >> d;
                // A "-" and a missing word both give an empty digest.
                r.digest = d == "-" ? "" : d;
                ended = true;
                continue;
            }
            char* endp = nullptr;
            const long long frame = std::strtoll(first.c_str(), &endp, 10);
            if (first.empty() || endp != first.c_str() + first.size() || frame < 0)
                return fail("an event needs its frame first");
            // Equal frames are allowed, since several events can precede one frame: 3, 3, 5
            // passes, while 3, 5, 4 fails at the 4.
            if (!r.events.empty() && frame < r.events.back().frame) return fail("events out of frame order");
            ReplayEvent e;
            if (!ReadEvent(in, frame, e)) return fail("a malformed event");
            r.events.push_back(std::move(e));
            continue;
        }
        std::string key;
        in >> key;
        std::string word, word2, word3;
        if (key == "version") {
            if (!(in >> word) || !Decode(word, r.version)) return fail("a malformed version");
        } else if (key == "content") {
            if (!(in >> word) || !Decode(word, r.content)) return fail("a malformed content digest");
        } else if (key == "seed") {
            if (!(in >> r.seed)) return fail("a malformed seed");
        } else if (key == "clock") {
            in >> word;
            // A real clock leaves step at its default. For a fixed one the test is written as
            // !(step > 0.0) so that nan is refused along with zero and negative steps.
            if (word == "real") {
                r.realClock = true;
            } else if (word != "fixed" || !ReadDouble(in, r.step) || !(r.step > 0.0)) {
                return fail("the clock is 'real' or 'fixed STEP'");
            }
        } else if (key == "scene") {
            if (!(in >> word)) return fail("a malformed scene");
            if (word != "-" && !Decode(word, r.scene)) return fail("a malformed scene");
        } else if (key == "ads-fill") {
            in >> word;
            if (word != "-") {
                // The first number was already taken as a word to compare it with "-", so it is
                // joined to the rest of the line and both are parsed again. From "ads-fill 0.5
                // 0.25" word is "0.5" and the pair becomes (0.5, 0.25).
                std::istringstream both(word + " " + std::string(std::istreambuf_iterator<char>(in), {}));
                double a = 0, b = 0;
                if (!ReadDouble(both, a) || !ReadDouble(both, b)) return fail("a malformed ads fill");
                r.adsFill = std::make_pair(a, b);
            }
        } else if (key == "screen") {
            if (!(in >> r.screen.x >> r.screen.y)) return fail("a malformed screen size");
        } else if (key == "file") {
            std::string name, bytes;
            if (!(in >> word >> word2) || !Decode(word, name) || !Decode(word2, bytes))
                return fail("a malformed save file");
            // Repeated names are kept as separate entries, in the order of their lines.
            r.files.emplace_back(std::move(name), std::move(bytes));
        } else if (key == "pref") {
            std::string k, kind, value;
            if (!(in >> word >> word2 >> word3) || !Decode(word, k) || !Decode(word2, kind) ||
                !Decode(word3, value))
                return fail("a malformed preference");
            r.prefs.emplace_back(std::move(k), std::move(kind), std::move(value));
        } else if (key == "events") {
            inEvents = true;
        } else {
            return fail("unknown record '" + key + "'");
        }
    }
    if (number == 0) return fail("the file is empty");
    if (!ended) return fail("the replay has no end line (cut short?)");
    return true;
}

bool Replay::Write(const std::filesystem::path& file, std::string* error) const {
    // Binary mode stops Windows from turning each '\n' into two bytes. An existing file is emptied
    // as soon as it is opened.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write '" + file.string() + "'";
        return false;
    }
    out << ToText();
    // The stream buffers its output, so an error such as a full disk may show only on the flush;
    // without it the test below could pass too early.
    out.flush();
    if (!out) {
        if (error) *error = "writing '" + file.string() + "' failed";
        return false;
    }
    return true;
}

bool Replay::Read(const std::filesystem::path& file, Replay& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read '" + file.string() + "'";
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, but str() still returns an
    // empty string, which FromText reports.
    text << in.rdbuf();
    std::string why;
    if (!FromText(text.str(), out, &why)) {
        if (error) *error = "'" + file.string() + "' " + why;
        return false;
    }
    return true;
}

std::string Replay::Digest(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    // Plain char is signed on some platforms, where bytes from 0x80 up would be sign-extended and
    // change the result.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen digits and the terminating zero; the padding keeps leading zeros, so the length is
    // fixed.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Builds one text with a line for each regular file, its relative name and the digest of its
// bytes, and digests that. Renaming, adding or changing a file therefore changes the input. The
// error_code calls report through ec instead of throwing, and a folder that cannot be opened is
// digested as one with no files.
std::string Replay::FolderDigest(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no defined order, so without the sort equal folders could give
    // different digests.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto& f : files) {
        // A relative path with forward slashes keeps the folder's location and the platform's
        // separator out of the digest.
        all += f.lexically_relative(folder).generic_string();
        all += '\0';
        std::ifstream in(f, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        all += Digest(bytes.str());
        all += '\n';
    }
    return Digest(all);
}

} // namespace engine
