/*
 * Saves baked navmeshes to disk and reads them back. Key hashes the bake input and settings into
 * 64 bits, and FileFor turns that hash into a path inside the configured folder, so Load and Store
 * are given the same key to meet at the same file. Store writes a header, then size-prefixed
 * tiles, then a checksum; Load checks the checksum first and reads the fields back in exactly that
 * order. The folder is shared behind a mutex and the hit and reject counts are atomics.
 */
#include "engine/nav/NavMeshCache.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Debug.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <mutex>

namespace engine {

namespace {

constexpr char kMagic[4] = {'K', 'N', 'A', 'V'};
// Goes into both the key and the file header, so raising it changes every file name as well as
// failing the header check. Raise it whenever the layout written by Store changes.
constexpr uint32_t kVersion = 1;

std::mutex& folderLock() {
    static std::mutex m;
    return m;
}
// Hold folderLock() while using the returned reference; the path itself has no protection of its
// own.
std::filesystem::path& folderPath() {
    static std::filesystem::path p;
    return p;
}
std::atomic<int> g_hits{0}, g_rejected{0};

// FNV-1a, 64 bits: fast and stable across runs and compilers.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
    template <class T> void Vector(const std::vector<T>& v) {
        // The length goes in first so that neighbouring vectors cannot run together: {1,2},{3} and
        // {1},{2,3} hold the same elements but hash differently. An empty vector still contributes
        // its zero length.
        Value(uint64_t(v.size()));
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
};

uint64_t Checksum(std::string_view bytes) {
    Hash h;
    h.Bytes(bytes.data(), bytes.size());
    return h.h;
}

// A little reader over the file's bytes that fails (and stays failed) instead of reading past the end.
struct Reader {
    // at never passes bytes.size(), so the subtraction in the bounds checks cannot wrap.
    std::string_view bytes;
    size_t at = 0;
    bool ok = true;
    template <class T> T Get() {
        T v{};
        if (!ok || bytes.size() - at < sizeof(T)) {
            ok = false;
            return v;
        }
        std::memcpy(&v, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
    // Returns a view into the reader's bytes, not a copy, so it is valid only while that buffer
    // lives.
    std::string_view Take(size_t n) {
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return {};
        }
        std::string_view s = bytes.substr(at, n);
        at += n;
        return s;
    }
};

template <class T> void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A new setting that affects the bake must be added here, or bakes with different values of it
// would share one file.
void HashSettings(Hash& h, const NavMeshBuildSettings& s) {
    h.Value(s.agentRadius), h.Value(s.agentHeight), h.Value(s.agentClimb), h.Value(s.agentSlope);
    h.Value(s.cellSize), h.Value(s.cellHeight), h.Value(s.tileSize), h.Value(s.minRegionArea);
    h.Value(s.mergeRegionArea), h.Value(s.maxEdgeLength), h.Value(s.maxEdgeError);
    h.Value(s.detailSampleDistance), h.Value(s.detailSampleMaxError);
}

} // namespace

void NavMeshCache::SetFolder(std::filesystem::path folder) {
    std::lock_guard<std::mutex> lock(folderLock());
    folderPath() = std::move(folder);
}

std::filesystem::path NavMeshCache::folder() {
    std::lock_guard<std::mutex> lock(folderLock());
    return folderPath();
}

// A relative XDG_CACHE_HOME is skipped in favour of HOME. With neither usable the result is empty,
// which as a folder turns caching off.
std::filesystem::path NavMeshCache::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "kestrova";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "kestrova";
    return {};
}

uint64_t NavMeshCache::Key(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    Hash h;
    h.Value(kVersion);
    HashSettings(h, settings);
    h.Value(uint64_t(input.terrains.size()));
    for (const auto& t : input.terrains) {
        h.Vector(t.heights);
        h.Value(t.resolution), h.Value(t.size), h.Value(t.origin), h.Value(t.waterLevel);
    }
    h.Vector(input.vertices);
    h.Vector(input.triangles);
    h.Vector(input.walkable);
    h.Value(uint64_t(input.obstacles.size()));
    for (const auto& o : input.obstacles)
        h.Bytes(o.corners, sizeof o.corners);
    return h.h;
}

std::filesystem::path NavMeshCache::FileFor(uint64_t key) {
    const std::filesystem::path dir = folder();
    if (dir.empty()) return {};
    // Zero-padded to 16 hex digits, so key 0xff gives navmesh-00000000000000ff.bin.
    return dir / fmt::format("navmesh-{:016x}.bin", key);
}

std::shared_ptr<NavMeshData> NavMeshCache::Load(uint64_t key, const NavMeshBuildSettings& settings) {
    const std::filesystem::path file = FileFor(key);
    if (file.empty()) return nullptr;
    std::error_code ec;
    // A missing file is an ordinary miss: no warning, and not counted as rejected.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    auto reject = [&](const char* why) -> std::shared_ptr<NavMeshData> {
        Debug::LogWarning("Navmesh cache {} is damaged ({}); baking again", file.string(), why);
        std::error_code rm;
        std::filesystem::remove(file, rm);
        ++g_rejected;
        return nullptr;
    };
    std::optional<std::string> bytes = AtomicFile::Read(file);
    if (!bytes) return reject("unreadable");
    // Keeps the next subtraction from wrapping: a 5-byte file minus the 8-byte checksum would give
    // a huge length.
    if (bytes->size() < sizeof(uint64_t) + sizeof kMagic) return reject("too short");
    const std::string_view body(bytes->data(), bytes->size() - sizeof(uint64_t));
    uint64_t stored = 0;
    std::memcpy(&stored, bytes->data() + body.size(), sizeof stored);
    if (stored != Checksum(body)) return reject("checksum");
    Reader r{body};
    if (r.Take(4) != std::string_view(kMagic, 4)) return reject("not a navmesh cache");
    if (r.Get<uint32_t>() != kVersion) return reject("another version");
    if (r.Get<uint64_t>() != key) return reject("another key");
    dtNavMeshParams params = r.Get<dtNavMeshParams>();
    auto data = std::make_shared<NavMeshData>();
    // Settings are not stored in the file, so the caller must pass the ones the key was made from.
    data->settings_ = settings;
    data->boundsMin_ = r.Get<glm::vec3>();
    data->boundsMax_ = r.Get<glm::vec3>();
    const uint32_t tiles = r.Get<uint32_t>();
    const int polygons = r.Get<int32_t>();
    // One check covers all the reads above, because a failed read returns zeros and makes every
    // later one fail too.
    if (!r.ok || tiles > uint32_t(params.maxTiles)) return reject("header");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return reject("parameters");
    }
    data->mesh_ = mesh; // freed with `data` on any failure below
    for (uint32_t i = 0; i < tiles; ++i) {
        const uint32_t size = r.Get<uint32_t>();
        std::string_view blob = r.Take(size);
        if (!r.ok || size == 0) return reject("tile data");
        // DT_TILE_FREE_DATA hands the buffer to Detour, which releases it with dtFree, so it must
        // come from dtAlloc and cannot point into the file's bytes.
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(size), DT_ALLOC_PERM));
        if (!copy) return reject("memory");
        std::memcpy(copy, blob.data(), size);
        if (dtStatusFailed(mesh->addTile(copy, int(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A failed addTile leaves ownership here, so the copy is freed by hand; tiles added
            // earlier go with the mesh.
            dtFree(copy);
            return reject("tile rejected by Detour");
        }
    }
    // The tiles must end exactly where the checksum starts; leftover bytes mean the count and the
    // contents disagree.
    if (r.at != body.size()) return reject("trailing bytes");
    data->tiles_ = int(tiles);
    data->polygons_ = polygons;
    ++g_hits;
    return data;
}

// The order of the Put calls is the file format: changing one means changing the matching read in
// Load.
bool NavMeshCache::Store(uint64_t key, const NavMeshData& data) {
    const std::filesystem::path file = FileFor(key);
    const dtNavMesh* mesh = data.navMesh();
    if (file.empty() || !mesh) return false;
    std::string out;
    out.append(kMagic, 4);
    Put(out, kVersion);
    Put(out, key);
    Put(out, *mesh->getParams());
    Put(out, data.boundsMin());
    Put(out, data.boundsMax());
    // Tiles are gathered separately because their count precedes them in the file and is known
    // only after the loop.
    std::string tiles;
    uint32_t count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // getMaxTiles counts slots, not tiles: with 64 slots and 10 filled, 10 tiles are written.
        if (!tile || !tile->header || !tile->data || tile->dataSize <= 0) continue;
        Put(tiles, uint32_t(tile->dataSize));
        tiles.append(reinterpret_cast<const char*>(tile->data), size_t(tile->dataSize));
        ++count;
    }
    Put(out, count);
    Put(out, int32_t(data.polygonCount()));
    out += tiles;
    // The checksum is computed before Put appends it, so it covers everything except itself, just
    // as Load splits the file.
    Put(out, Checksum(out));
    std::error_code ec;
    // An error here is not checked; the write below decides whether Store succeeds.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    if (!AtomicFile::Write(file, out, &why)) {
        Debug::LogWarning("Cannot keep the navmesh in the cache ({}): {}", file.string(), why);
        return false;
    }
    return true;
}

int NavMeshCache::hits() {
    return g_hits;
}
int NavMeshCache::rejected() {
    return g_rejected;
}
void NavMeshCache::ResetCounts() {
    g_hits = 0, g_rejected = 0;
}

} // namespace engine
