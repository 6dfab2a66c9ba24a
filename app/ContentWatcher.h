// ContentWatcher: with --watch-data, looks at the content data folder every 30 frames; when a file
// changes, the whole data is read and checked again: good data is applied to the running game
// (LiveData), bad data shows its error on screen and the game keeps the last good values.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class ContentWatcher {
public:
    explicit ContentWatcher(std::filesystem::path folder);

    // Call once a frame; looks every 30th call (twice a second in a window, a few stat calls).
    void Poll();
    // Looks now, whatever the time; true when something changed (applied or refused).
    bool Check();

private:
    struct Stamp {
        std::filesystem::file_time_type written;
        uintmax_t size = 0;
        bool operator==(const Stamp& o) const { return written == o.written && size == o.size; }
    };
    std::map<std::string, Stamp> Look() const;

    std::filesystem::path folder_;
    std::map<std::string, Stamp> seen_;
    // Files changed since the data last applied (a refused edit's files wait for the mended one).
    std::set<std::string> pending_;
    int frames_ = 0;
};
