// NavMeshCache: baked navmeshes kept on disk between runs. The worlds come from fixed seeds, so a
// bake is a pure function of what it is baked from; the cache file is named after a hash of the
// whole bake input and settings, and checked (magic, version, key, a checksum over every byte,
// Detour's own tile checks) before it is used. A file that fails any check is rebuilt, never trusted.
#pragma once

#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class NavMeshCache {
public:
    // Where cache files go; empty (the default, and in tests) turns caching off.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path folder();
    // $XDG_CACHE_HOME/kestrova when that is an absolute path, else ~/.cache/kestrova.
    static std::filesystem::path DefaultFolder();

    // A 64-bit hash of everything the bake reads (the threads setting excluded: it changes how
    // fast, not what).
    static uint64_t Key(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    static std::filesystem::path FileFor(uint64_t key);

    // The cached navmesh for `key`, or null (no folder, no file, or a file that fails a check: a
    // damaged file is logged and removed).
    static std::shared_ptr<NavMeshData> Load(uint64_t key, const NavMeshBuildSettings& settings);
    // Writes `data` under `key` (atomically); false with a warning when it cannot.
    static bool Store(uint64_t key, const NavMeshData& data);

    // Counts for tests and the bench: loads served from disk, and files found damaged.
    static int hits();
    static int rejected();
    static void ResetCounts();
};

} // namespace engine
