/*
 * Detects edits by comparing two listings of the folder, in which a file is reduced to its write
 * time and size. The constructor takes the first listing, so only later changes count. Poll paces
 * Check, and Check loads the whole folder into a local value that reaches the game only once it
 * has passed the checks.
 */
#include "app/ContentWatcher.h"

#include "content/GameData.h"
#include "content/LiveData.h"
#include "content/TemplateNames.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "ui/ScreenNotice.h"

namespace fs = std::filesystem;

ContentWatcher::ContentWatcher(fs::path folder) : folder_(std::move(folder)), seen_(Look()) {}

// Subfolders are not entered. An error ends the walk with what was gathered so far, so a folder
// that cannot be opened gives an empty map, which Check sees as its files having been removed.
std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Look() const {
    std::map<std::string, Stamp> stamps;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        Stamp s;
        s.written = it->last_write_time(ec);
        s.size = it->file_size(ec);
        stamps[it->path().filename().string()] = s;
    }
    return stamps;
}

void ContentWatcher::Poll() {
    if (++frames_ % 30 == 0) Check();
}

bool ContentWatcher::Check() {
    std::map<std::string, Stamp> now = Look();
    if (now == seen_) return false;
    for (const auto& [name, stamp] : now) {
        auto it = seen_.find(name);
        if (it == seen_.end() || !(it->second == stamp)) pending_.insert(name);
    }
    // Removed files count as changes too: renaming a.json to b.json puts both names in pending_.
    for (const auto& [name, stamp] : seen_)
        if (!now.count(name)) pending_.insert(name);
    // Replaced before the load, so a refused edit is reported once and tried again only after
    // another change.
    seen_ = std::move(now);

    content::GameData data;
    std::string error;
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!content::GameData::Load(folder_, data, &error) ||
        (engine && !content::TemplateNames::Check(data, *engine, &error))) {
        engine::Debug::LogWarning("Content data not applied (the last good values stay): {}", error);
        ScreenNotice::Show("content", "Content data not applied: " + error, 0.0f);
        return true;
    }
    ScreenNotice::Clear("content");
    const std::string applied =
        content::LiveData::Apply(std::move(data), std::vector<std::string>(pending_.begin(), pending_.end()));
    pending_.clear();
    engine::Debug::Log("Content data reloaded: {}", applied);
    ScreenNotice::Show("content-applied", "Content data reloaded: " + applied, 5.0f);
    return true;
}
