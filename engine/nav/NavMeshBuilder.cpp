/*
 * Bakes a tiled Detour navmesh from plain geometry, and gathers that geometry from the scene's
 * terrains and colliders. CollectSources fills a NavMeshBuildInput; Build first tries the cache,
 * then lets a Baker measure the world and divide it into a grid of tiles. Builder threads draw
 * tile numbers from a shared counter and run BuildTile, which takes the triangles through Recast's
 * heightfield, regions, contours and polygon mesh to a block of Detour data. Once the threads are
 * joined, the calling thread adds the blocks to one dtNavMesh and stores the result in the cache.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/nav/NavMeshCache.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// The result of one tile. `data` comes from Detour's allocator and has no destructor to free it:
// Build must either hand it to the mesh or call dtFree. Null data marks a tile with nothing to
// add, whether it was empty or a step failed.
struct TileBlob {
    int x = 0, z = 0;
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// Recast objects freed on every path out of a tile bake.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // The Recast free functions accept null, so a bake that stops early can leave the later
    // pointers unset.
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Holds what the tiles share: the world bounds, the bounds of each triangle and the obstacle
// footprints. The constructor computes all of it, and BuildTile is const and works on locals, so
// several threads can bake from one Baker without locks.
class Baker {
public:
    Baker(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) : in_(input), s_(s) {
        // The bounds start inside out, so the first point merged in sets both ends.
        bmin_ = glm::vec3(std::numeric_limits<float>::max());
        bmax_ = glm::vec3(std::numeric_limits<float>::lowest());
        for (auto& t : in_.terrains) {
            float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
            for (float h : t.heights) {
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
            bmin_ = glm::min(bmin_, t.origin + glm::vec3(0, lo, 0));
            bmax_ = glm::max(bmax_, t.origin + glm::vec3(t.size.x, hi, t.size.z));
        }
        for (auto& v : in_.vertices) {
            bmin_ = glm::min(bmin_, v);
            bmax_ = glm::max(bmax_, v);
        }
        // Obstacles do not widen the world bounds: they only take ground away, so one beyond the
        // terrain and triangles needs no tiles.
        for (auto& o : in_.obstacles) {
            Footprint f;
            f.lo = glm::vec3(std::numeric_limits<float>::max());
            f.hi = glm::vec3(std::numeric_limits<float>::lowest());
            for (const glm::vec3& c : o.corners) {
                f.lo = glm::min(f.lo, c);
                f.hi = glm::max(f.hi, c);
            }
            f.hull = Hull(o.corners, 8);
            footprints_.push_back(std::move(f));
        }
        // Leaves room for a standing agent above the highest point.
        bmax_.y += s_.agentHeight;
        // Worked out once here because each tile tests the whole triangle list against its own
        // area.
        triBoundsMin_.resize(in_.triangles.size() / 3);
        triBoundsMax_.resize(in_.triangles.size() / 3);
        for (size_t t = 0; t < triBoundsMin_.size(); ++t) {
            const glm::vec3& a = in_.vertices[in_.triangles[t * 3]];
            const glm::vec3& b = in_.vertices[in_.triangles[t * 3 + 1]];
            const glm::vec3& c = in_.vertices[in_.triangles[t * 3 + 2]];
            triBoundsMin_[t] = glm::min(a, glm::min(b, c));
            triBoundsMax_[t] = glm::max(a, glm::max(b, c));
        }
        tileWorld_ = float(s_.tileSize) * s_.cellSize;
        // Rounded up so the last tile covers the remainder: with the default 128 cells of 0.5, a
        // tile is 64 units wide, and a world 200 wide gets 4 tiles (200 / 64 = 3.125).
        tilesX_ = std::max(1, int(std::ceil((bmax_.x - bmin_.x) / tileWorld_)));
        tilesZ_ = std::max(1, int(std::ceil((bmax_.z - bmin_.z) / tileWorld_)));
    }

    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    glm::vec3 bmin() const { return bmin_; }
    glm::vec3 bmax() const { return bmax_; }
    float tileWorld() const { return tileWorld_; }

    TileBlob BuildTile(int tx, int tz) const {
        TileBlob blob;
        blob.x = tx;
        blob.z = tz;
        rcContext ctx(false);
        rcConfig cfg{};
        cfg.cs = s_.cellSize;
        cfg.ch = s_.cellHeight;
        cfg.walkableSlopeAngle = s_.agentSlope;
        // Recast wants whole cells, so height and radius round up and climb rounds down, which
        // errs towards less walkable ground. The defaults give 2.0 / 0.2 = 10 cells of height, 0.6
        // / 0.2 = 3 of climb and 0.5 / 0.5 = 1 of radius.
        cfg.walkableHeight = int(std::ceil(s_.agentHeight / cfg.ch));
        cfg.walkableClimb = int(std::floor(s_.agentClimb / cfg.ch));
        cfg.walkableRadius = int(std::ceil(s_.agentRadius / cfg.cs));
        cfg.maxEdgeLen = int(s_.maxEdgeLength / cfg.cs);
        cfg.maxSimplificationError = s_.maxEdgeError;
        cfg.minRegionArea = int(s_.minRegionArea);
        cfg.mergeRegionArea = int(s_.mergeRegionArea);
        cfg.maxVertsPerPoly = 6;
        cfg.tileSize = s_.tileSize;
        // The tile is baked with a margin of its neighbours' ground, so erosion and regions at its
        // edge see what lies beyond and the seams match. A radius of 1 cell gives a border of 4
        // and a field 128 + 2 * 4 = 136 cells wide.
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.tileSize + cfg.borderSize * 2;
        cfg.height = cfg.tileSize + cfg.borderSize * 2;
        cfg.detailSampleDist = s_.detailSampleDistance < 0.9f ? 0 : cfg.cs * s_.detailSampleDistance;
        cfg.detailSampleMaxError = cfg.ch * s_.detailSampleMaxError;
        // Tiles are laid out from bmin_, the same origin Build gives the dtNavMesh; the two must
        // agree or the tiles land in the wrong place.
        glm::vec3 tmin(bmin_.x + tx * tileWorld_, bmin_.y, bmin_.z + tz * tileWorld_);
        glm::vec3 tmax(tmin.x + tileWorld_, bmax_.y, tmin.z + tileWorld_);
        cfg.bmin[0] = tmin.x - cfg.borderSize * cfg.cs;
        cfg.bmin[1] = tmin.y;
        cfg.bmin[2] = tmin.z - cfg.borderSize * cfg.cs;
        cfg.bmax[0] = tmax.x + cfg.borderSize * cfg.cs;
        cfg.bmax[1] = tmax.y;
        cfg.bmax[2] = tmax.z + cfg.borderSize * cfg.cs;

        // Gather the triangles under this tile (with its border).
        std::vector<float> verts;
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        const glm::vec3 qmin(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]),
            qmax(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
        for (auto& t : in_.terrains)
            AppendTerrain(t, qmin, qmax, verts, tris, areas);
        for (size_t t = 0; t < triBoundsMin_.size(); ++t) {
            // Only x and z are compared, as a tile spans the full height of the world.
            if (triBoundsMax_[t].x < qmin.x || triBoundsMin_[t].x > qmax.x || triBoundsMax_[t].z < qmin.z ||
                triBoundsMin_[t].z > qmax.z)
                continue;
            // The three corners are copied for each triangle rather than shared, so the indices
            // are simply base, base + 1 and base + 2.
            int base = int(verts.size() / 3);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& v = in_.vertices[in_.triangles[t * 3 + k]];
                verts.insert(verts.end(), {v.x, v.y, v.z});
            }
            tris.insert(tris.end(), {base, base + 1, base + 2});
            // Area 0 is unwalkable. Such a triangle is still rasterized, so it takes up space and
            // can block the ground below it.
            areas.push_back(0);
            if (in_.walkable[t]) {
                unsigned char a = 0;
                // Applies the slope limit to this one triangle; the pointer starts at its first
                // corner, which is why the indices are 0, 1, 2 and not offset by base.
                rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &verts[size_t(base) * 3], 3,
                                        std::array<int, 3>{0, 1, 2}.data(), 1, &a);
                areas.back() = a;
            }
        }
        // Without a surface there is nothing for an obstacle to cut into, so the tile stays empty.
        if (tris.empty()) return blob;
        std::vector<const Footprint*> solids;
        for (const Footprint& f : footprints_)
            if (f.hi.x >= qmin.x && f.lo.x <= qmax.x && f.hi.z >= qmin.z && f.lo.z <= qmax.z)
                solids.push_back(&f);

        TileScratch sc;
        sc.solid = rcAllocHeightfield();
        if (!rcCreateHeightfield(&ctx, *sc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return blob;
        if (!rcRasterizeTriangles(&ctx, verts.data(), int(verts.size() / 3), tris.data(), areas.data(),
                                  int(tris.size() / 3), *sc.solid, cfg.walkableClimb))
            return blob;
        // The order matters: this pass makes low steps walkable again, and the ledge pass after it
        // must have the last word on spans beside a drop.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *sc.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *sc.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *sc.solid);
        sc.chf = rcAllocCompactHeightfield();
        if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *sc.solid, *sc.chf))
            return blob;
        // Only the compact field is needed from here on, so the memory goes back early. The
        // pointer is cleared to keep TileScratch from freeing it twice.
        rcFreeHeightField(sc.solid);
        sc.solid = nullptr;
        // Recast sees only surfaces; the ground inside a solid obstacle is marked unwalkable here.
        for (const Footprint* f : solids)
            rcMarkConvexPolyArea(&ctx, f->hull.data(), int(f->hull.size() / 3), f->lo.y - s_.agentClimb,
                                 f->hi.y, RC_NULL_AREA, *sc.chf);
        // Runs after the obstacles are marked, so the agent's radius is kept clear around them as
        // well as along walls and edges.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *sc.chf)) return blob;
        if (!rcBuildDistanceField(&ctx, *sc.chf)) return blob;
        // Grows the regions from the distance field built just above, so that step cannot be left
        // out. Regions smaller than minRegionArea cells are dropped unless they touch the tile
        // border, where they may continue in the next tile.
        if (!rcBuildRegions(&ctx, *sc.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return blob;
        sc.cset = rcAllocContourSet();
        if (!rcBuildContours(&ctx, *sc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *sc.cset))
            return blob;
        if (sc.cset->nconts == 0) return blob;
        sc.pmesh = rcAllocPolyMesh();
        if (!rcBuildPolyMesh(&ctx, *sc.cset, cfg.maxVertsPerPoly, *sc.pmesh)) return blob;
        sc.dmesh = rcAllocPolyMeshDetail();
        if (!rcBuildPolyMeshDetail(&ctx, *sc.pmesh, *sc.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *sc.dmesh))
            return blob;
        if (sc.pmesh->npolys == 0) return blob;
        for (int i = 0; i < sc.pmesh->npolys; ++i) {
            // Detour's default query filter skips polygons without flags, so walkable ones get
            // flag 1. The flag is set before the area is changed to 0, because the test reads the
            // area.
            sc.pmesh->flags[i] = sc.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
            if (sc.pmesh->areas[i] == RC_WALKABLE_AREA) sc.pmesh->areas[i] = 0;
        }
        dtNavMeshCreateParams p{};
        p.verts = sc.pmesh->verts;
        p.vertCount = sc.pmesh->nverts;
        p.polys = sc.pmesh->polys;
        p.polyAreas = sc.pmesh->areas;
        p.polyFlags = sc.pmesh->flags;
        p.polyCount = sc.pmesh->npolys;
        p.nvp = sc.pmesh->nvp;
        p.detailMeshes = sc.dmesh->meshes;
        p.detailVerts = sc.dmesh->verts;
        p.detailVertsCount = sc.dmesh->nverts;
        p.detailTris = sc.dmesh->tris;
        p.detailTriCount = sc.dmesh->ntris;
        // These three are in world units, unlike the cell counts in cfg.
        p.walkableHeight = s_.agentHeight;
        p.walkableRadius = s_.agentRadius;
        p.walkableClimb = s_.agentClimb;
        p.tileX = tx;
        // Detour calls the second axis of its tile grid y; here it runs along world z.
        p.tileY = tz;
        p.tileLayer = 0;
        std::copy(sc.pmesh->bmin, sc.pmesh->bmin + 3, p.bmin);
        std::copy(sc.pmesh->bmax, sc.pmesh->bmax + 3, p.bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        if (!dtCreateNavMeshData(&p, &blob.data, &blob.size)) {
            blob.data = nullptr;
            blob.size = 0;
            return blob;
        }
        blob.polygons = sc.pmesh->npolys;
        return blob;
    }

private:
    // An obstacle as BuildTile needs it: the x and z of lo and hi decide which tiles it touches,
    // their y gives the height range to block, and the hull gives the outline.
    struct Footprint {
        glm::vec3 lo, hi;
        std::vector<float> hull; // x, y, z per point, y unused
    };

    // Convex hull of the points seen from above, counter-clockwise (gift wrapping; few points).
    static std::vector<float> Hull(const glm::vec3* p, int n) {
        std::vector<float> out;
        int start = 0;
        // The leftmost point, with the lowest z on a tie, is certain to be on the hull.
        for (int i = 1; i < n; ++i)
            if (p[i].x < p[start].x || (p[i].x == p[start].x && p[i].z < p[start].z)) start = i;
        int current = start;
        // The walk normally ends on returning to the start; the guard caps it at n + 1 points when
        // rounding or coinciding corners keep it from doing so.
        for (int guard = 0; guard <= n; ++guard) {
            out.insert(out.end(), {p[current].x, p[current].y, p[current].z});
            int next = (current + 1) % n;
            for (int i = 0; i < n; ++i) {
                float cross = (p[next].x - p[current].x) * (p[i].z - p[current].z) -
                              (p[next].z - p[current].z) * (p[i].x - p[current].x);
                float dNext = glm::length(glm::vec2(p[next].x - p[current].x, p[next].z - p[current].z));
                float dI = glm::length(glm::vec2(p[i].x - p[current].x, p[i].z - p[current].z));
                // A negative cross product means i lies clockwise of the candidate, so it takes
                // over. On a tie the farther point wins, which skips points along an edge and also
                // replaces a candidate that coincides with the current point, as the top and
                // bottom corners of an upright box do.
                if (cross < 0 || (cross == 0 && dI > dNext)) next = i;
            }
            current = next;
            if (current == start) break;
        }
        return out;
    }

    // Adds the part of the grid under the given area as two triangles per cell. Steep or submerged
    // triangles are added too, marked unwalkable, so they still count as solid ground.
    void AppendTerrain(const NavMeshBuildInput::TerrainGrid& t, const glm::vec3& qmin, const glm::vec3& qmax,
                       std::vector<float>& verts, std::vector<int>& tris,
                       std::vector<unsigned char>& areas) const {
        const int res = t.resolution;
        // One sample spans no cell, and the spacing below would divide by zero.
        if (res < 2) return;
        const float dx = t.size.x / float(res - 1), dz = t.size.z / float(res - 1);
        // Turns the area into sample indices, rounded outwards and clamped to the grid. With
        // samples 1 unit apart from x = 0, an area from -2 to 66 gives i0 = 0 and i1 = 66, or 67
        // samples per row.
        int i0 = std::max(0, int(std::floor((qmin.x - t.origin.x) / dx)));
        int i1 = std::min(res - 1, int(std::ceil((qmax.x - t.origin.x) / dx)));
        int j0 = std::max(0, int(std::floor((qmin.z - t.origin.z) / dz)));
        int j1 = std::min(res - 1, int(std::ceil((qmax.z - t.origin.z) / dz)));
        if (i1 <= i0 || j1 <= j0) return;
        // Vertices of earlier terrains may already be in the list, so the indices below start from
        // here.
        const int base = int(verts.size() / 3);
        const int w = i1 - i0 + 1;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                verts.insert(verts.end(),
                             {t.origin.x + float(i) * dx, t.origin.y + t.heights[size_t(j) * res + i],
                              t.origin.z + float(j) * dz});
        const float cosSlope = std::cos(s_.agentSlope / 180.0f * 3.14159265f);
        auto add = [&](int a, int b, int c) {
            const float* va = &verts[size_t(a) * 3];
            const float* vb = &verts[size_t(b) * 3];
            const float* vc = &verts[size_t(c) * 3];
            glm::vec3 A(va[0], va[1], va[2]), B(vb[0], vb[1], vb[2]), C(vc[0], vc[1], vc[2]);
            glm::vec3 n = glm::normalize(glm::cross(B - A, C - A));
            // One corner at or above the water is enough, so triangles crossing the shoreline stay
            // walkable.
            bool dry = std::max({A.y, B.y, C.y}) >= t.waterLevel;
            tris.insert(tris.end(), {a, b, c});
            // n.y is the cosine of the slope. At the 45 degree limit it must exceed about 0.707;
            // ground rising 2 units over 1 has 0.447 and is refused. The corner order in the calls
            // below makes the normal point up, and reversing it would make all the ground
            // unwalkable.
            areas.push_back(dry && n.y > cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA);
        };
        for (int j = 0; j < j1 - j0; ++j) {
            for (int i = 0; i < i1 - i0; ++i) {
                // The cell's corners: b is one step along x from a, c one row along z, d both.
                // With base 0 and w = 67, the cell i = 2, j = 1 has a = 69, b = 70, c = 136 and d
                // = 137.
                int a = base + j * w + i, b = a + 1, c = a + w, d = c + 1;
                // The same split as the terrain collider: (x+1, z)-(x, z+1).
                add(a, c, b);
                add(b, c, d);
            }
        }
    }

    // References, not copies: the input and settings must outlive the Baker and stay unchanged
    // while threads bake.
    const NavMeshBuildInput& in_;
    const NavMeshBuildSettings& s_;
    glm::vec3 bmin_, bmax_;
    std::vector<glm::vec3> triBoundsMin_, triBoundsMax_;
    std::vector<Footprint> footprints_;
    float tileWorld_ = 64.0f;
    int tilesX_ = 1, tilesZ_ = 1;
};

// The CPUs this process may run on (its affinity, as a container or `taskset` sets it), not the
// machine's count.
int UsableCpus() {
#ifdef __EMSCRIPTEN__
    // The browser lends the page a fixed pool of workers for threads, shared with the loading, save
    // and ad threads, and a thread beyond the pool would wait for the main thread, which is waiting
    // for the build here: a few builder threads stay well inside it.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 3u));
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call can fail, for one on a machine with more CPUs than cpu_set_t holds; the fallback
    // may report 0, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

// The number of bits needed to number v things: 1 gives 0, 12 gives 4 and 16 gives 4.
int Log2Ceil(unsigned v) {
    int r = 0;
    while ((1u << r) < v)
        ++r;
    return r;
}

} // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildInput& input,
                                                   const NavMeshBuildSettings& settings,
                                                   const std::function<void(float)>& progress) {
    auto started = std::chrono::steady_clock::now();
    if (input.empty()) return nullptr;
    // The same input always bakes the same navmesh: a verified copy from an earlier run will do.
    const bool cached = !NavMeshCache::folder().empty();
    // The key covers the settings as well as the input, since either one changes the mesh.
    const uint64_t key = cached ? NavMeshCache::Key(input, settings) : 0;
    if (cached) {
        if (auto data = NavMeshCache::Load(key, settings)) {
            data->fromCache_ = true;
            // For a cached mesh this is the time taken to find and load it, not that of the
            // original bake.
            data->bakeSeconds_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (progress) progress(1.0f);
            return data;
        }
    }
    Baker baker(input, settings);
    const int tileCount = baker.tilesX() * baker.tilesZ();
    const int tileBits = std::max(1, Log2Ceil(unsigned(tileCount)));
    // 14 bits allow 16384 tiles and still leave 8 bits, or 256 polygons, for each.
    if (tileBits > 14) {
        Debug::LogError("NavMeshBuilder: {} tiles is too many; use larger tiles", tileCount);
        return nullptr;
    }
    // Detour's 32-bit polygon reference holds a tile, a polygon and a salt of at least 10 bits, so
    // the first two share 22. With 12 tiles, 4 bits go to the tile and 18 to the polygon, which
    // allows 262144 per tile.
    const int polyBits = 22 - tileBits;

    // Sized before the threads start, and each tile number is drawn once, so every worker writes
    // to slots of its own without a lock.
    std::vector<TileBlob> blobs(static_cast<size_t>(tileCount));
    std::atomic<int> next{0}, done{0};
    std::mutex progressLock;
    auto worker = [&] {
        for (int k = next++; k < tileCount; k = next++) {
            // Tile numbers run along x first: with 5 tiles per row, k = 13 is x 3, z 2.
            blobs[size_t(k)] = baker.BuildTile(k % baker.tilesX(), k / baker.tilesX());
            int finished = ++done;
            if (progress) {
                // Keeps calls to progress from overlapping; they still come from whichever builder
                // thread finished the tile.
                std::lock_guard<std::mutex> lock(progressLock);
                progress(float(finished) / float(tileCount));
            }
        }
    };
    int threads = settings.threads > 0 ? settings.threads : UsableCpus();
    threads = std::min(threads, tileCount);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well; with one thread the pool stays empty.
    for (int i = 1; i < threads; ++i)
        pool.emplace_back(worker);
    worker();
    // The workers hold references to the locals above, and the blobs may be read only once all of
    // them have finished.
    for (auto& t : pool)
        t.join();

    auto data = std::make_shared<NavMeshData>();
    data->settings_ = settings;
    data->boundsMin_ = baker.bmin();
    data->boundsMax_ = baker.bmax();
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = baker.bmin().x;
    params.orig[1] = baker.bmin().y;
    params.orig[2] = baker.bmin().z;
    params.tileWidth = baker.tileWorld();
    params.tileHeight = baker.tileWorld();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        // No tile has been handed to the mesh yet, so every block is still ours to free.
        for (auto& b : blobs)
            dtFree(b.data);
        Debug::LogError("NavMeshBuilder: could not set up the navmesh");
        return nullptr;
    }
    data->mesh_ = mesh;
    for (auto& b : blobs) {
        if (!b.data) continue;
        // Polygons beyond this could not be addressed by a reference, so the whole tile is left
        // out.
        if (b.polygons > (1 << polyBits)) {
            Debug::LogWarning("NavMeshBuilder: tile {},{} has {} polygons, more than {}; dropped", b.x, b.z,
                              b.polygons, 1 << polyBits);
            dtFree(b.data);
            continue;
        }
        // With DT_TILE_FREE_DATA the mesh owns the block once it is added; after a failure it is
        // still ours and is freed here.
        if (dtStatusFailed(mesh->addTile(b.data, b.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(b.data);
            continue;
        }
        ++data->tiles_;
        data->polygons_ += b.polygons;
    }
    data->bakeSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Returns before the cache is written, so a bake without tiles is tried again next time.
    if (data->tiles_ == 0) return nullptr;
    if (cached) NavMeshCache::Store(key, *data);
    return data;
}

NavMeshBuildInput NavMeshBuilder::CollectSources(int layerMask) {
    NavMeshBuildInput input;
    for (Terrain* t : Terrain::activeTerrains()) {
        // The mask has one bit per layer: 5 takes layers 0 and 2.
        if (!t->terrainData || !(layerMask & (1 << t->gameObject()->layer()))) continue;
        const TerrainData& d = *t->terrainData;
        input.AddTerrain(d.heights(), d.heightmapResolution(), d.size(), t->GetPosition());
    }
    for (Collider* c : FindObjectsOfType<Collider>()) {
        // Leaves out what does not stand still or does not block: triggers, bodies and characters.
        // Terrain colliders are skipped because the loop above already took their ground.
        if (!c->enabled() || c->isTrigger || c->attachedRigidbody() ||
            ComponentCast<CharacterController>(c) || ComponentCast<TerrainCollider>(c))
            continue;
        if (!(layerMask & (1 << c->gameObject()->layer()))) continue;
        Transform* tr = c->transform();
        // A mirrored object has a negative scale, but half extents must be positive.
        Vector3 s = glm::abs(tr->lossyScale());
        Vector3 center = tr->TransformPoint(c->center);
        Quaternion rot = tr->rotation();
        // Each shape becomes a box with AddBox's default of not walkable, so colliders block
        // ground and offer none to stand on. Other collider types add nothing.
        if (auto* box = ComponentCast<BoxCollider>(c)) {
            input.AddBox(center, box->size * s * 0.5f, rot);
        } else if (auto* sphere = ComponentCast<SphereCollider>(c)) {
            // A box around the sphere at its largest scale: radius 0.5 scaled by (1, 2, 1) gives
            // half extents of 1.
            float r = sphere->radius * std::max({s.x, s.y, s.z});
            input.AddBox(center, Vector3(r), rot);
        } else if (auto* cap = ComponentCast<CapsuleCollider>(c)) {
            int axis = std::clamp(cap->direction, 0, 2);
            float along = s[axis],
                  across = std::max({axis == 0 ? 0.0f : s.x, axis == 1 ? 0.0f : s.y, axis == 2 ? 0.0f : s.z});
            Vector3 half(cap->radius * across);
            // The height includes the round ends, so half of it is the extent along the axis, but
            // never less than the radius. Unscaled, radius 0.5 and height 2 give 1, while height
            // 0.5 gives 0.25, raised to 0.5.
            half[axis] = std::max(cap->height * along * 0.5f, half[axis]);
            input.AddBox(center, half, rot);
        }
    }
    return input;
}

} // namespace engine
