// The navmesh cache: a bake is kept and served again unchanged; any change to the world or the
// bake settings misses; a damaged file is never trusted but baked again and replaced.
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/AtomicFile.h"
#include "tests/engine/platform/TempDir.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Bakes one small world again and again and checks whether each result was read from the cache or
// built anew. World and Settings return equal inputs on every call, so their key repeats, and
// changing a single value is enough to get another. The fixture gives each test its own temporary
// folder and zeroed counters. Results are compared by tile and polygon counts, bounds and path
// length, and damage is simulated by overwriting the cached file between two bakes.
NavMeshBuildInput World(float bump = 0.0f) {
    NavMeshBuildInput in;
    std::vector<float> heights(17 * 17, 0.1f);
    heights[8 * 17 + 8] += bump;
    in.AddTerrain(heights, 17, glm::vec3(64, 10, 64), glm::vec3(0));
    in.AddBox(glm::vec3(32, 1, 20), glm::vec3(2, 1, 12), glm::quat(1, 0, 0, 0));
    return in;
}

NavMeshBuildSettings Settings() {
    NavMeshBuildSettings s;
    s.tileSize = 32;
    return s;
}

// The length of the path between two corners, to compare two navmeshes by what agents get.
float PathLength(const NavMeshData& data) {
    // Detour allocates the query itself, so it has to go back through dtFreeNavMeshQuery and not
    // delete.
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    q->init(data.navMesh(), 2048);
    dtQueryFilter filter;
    // The first array is the reach of the search around each point. The two points differ only in
    // x, 4 and 60, so the straight line between them is 56.
    const float ext[3] = {2, 4, 2}, a[3] = {4, 1, 20}, b[3] = {60, 1, 20};
    dtPolyRef pa = 0, pb = 0;
    float na[3], nb[3];
    // The snapped points and polygon references found here, not the raw corners, feed the path
    // calls below.
    q->findNearestPoly(a, ext, &filter, &pa, na);
    q->findNearestPoly(b, ext, &filter, &pb, nb);
    dtPolyRef path[256];
    int n = 0;
    q->findPath(pa, pb, na, nb, &filter, path, &n, 256);
    float straight[256 * 3];
    int count = 0;
    q->findStraightPath(na, nb, path, n, straight, nullptr, nullptr, &count, 256);
    float length = 0;
    // Corners are stored as three floats each, and every pass adds one segment. With no path the
    // count stays 0 and the result is 0, which fails the check for more than 56.
    for (int i = 1; i < count; ++i)
        length += glm::distance(glm::make_vec3(&straight[3 * i]), glm::make_vec3(&straight[3 * i - 3]));
    dtFreeNavMeshQuery(q);
    return length;
}

class NavMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshCache::SetFolder(dir.path() / "cache");
        NavMeshCache::ResetCounts();
    }
    // Runs before dir is destroyed, so the static folder setting does not outlive the folder it
    // names.
    void TearDown() override { NavMeshCache::SetFolder({}); }
    TempDir dir;
};

TEST_F(NavMeshCacheTest, ASecondBakeOfTheSameWorldIsServedFromTheCacheUnchanged) {
    auto baked = NavMeshBuilder::Build(World(), Settings());
    ASSERT_TRUE(baked);
    EXPECT_FALSE(baked->fromCache());
    // The key is made from newly built inputs, so it has to depend on their content and not on the
    // objects.
    const auto file = NavMeshCache::FileFor(NavMeshCache::Key(World(), Settings()));
    ASSERT_TRUE(std::filesystem::exists(file));

    auto again = NavMeshBuilder::Build(World(), Settings());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->fromCache());
    // The first bake was a miss, so only the second one counts.
    EXPECT_EQ(NavMeshCache::hits(), 1);
    EXPECT_EQ(again->tileCount(), baked->tileCount());
    EXPECT_EQ(again->polygonCount(), baked->polygonCount());
    EXPECT_EQ(again->boundsMin(), baked->boundsMin());
    EXPECT_GT(PathLength(*baked), 56.0f) << "the path goes round the wall";
    EXPECT_FLOAT_EQ(PathLength(*again), PathLength(*baked));

    // Any change to what is baked, or how, is another key; the thread count is not.
    const uint64_t key = NavMeshCache::Key(World(), Settings());
    // Raises the centre sample alone, from 0.1 to 0.6, so one height out of 289 must be enough to
    // change the key.
    EXPECT_NE(NavMeshCache::Key(World(0.5f), Settings()), key);
    NavMeshBuildSettings coarser = Settings();
    coarser.cellSize = 0.6f;
    EXPECT_NE(NavMeshCache::Key(World(), coarser), key);
    NavMeshBuildSettings threaded = Settings();
    // Threads affect how the bake is run and not its result, so a file baked with one count serves
    // any other.
    threaded.threads = 3;
    EXPECT_EQ(NavMeshCache::Key(World(), threaded), key);
}

TEST_F(NavMeshCacheTest, ADamagedFileIsBakedAgainAndReplacedNeverTrusted) {
    auto baked = NavMeshBuilder::Build(World(), Settings());
    ASSERT_TRUE(baked);
    const auto file = NavMeshCache::FileFor(NavMeshCache::Key(World(), Settings()));
    const std::string good = *AtomicFile::Read(file);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a flipped byte in a tile",
         [&] {
             std::string b = good;
             // Flips a single bit and keeps the length, so checking the size cannot find it; the
             // content has to be verified.
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40);
             return b;
         }()},
        {"cut short", good.substr(0, good.size() - 100)},
        {"empty", ""},
        {"another file", std::string(good.size(), 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AtomicFile::Write(file, c.bytes));
        // The counter keeps growing over the cases, so each one is measured against its value just
        // before the bake.
        const int rejected = NavMeshCache::rejected();
        auto data = NavMeshBuilder::Build(World(), Settings());
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->fromCache());
        EXPECT_EQ(NavMeshCache::rejected(), rejected + 1);
        EXPECT_EQ(data->polygonCount(), baked->polygonCount());
        // Byte equality also requires the bake to be repeatable, and it leaves an intact file for
        // the next case to overwrite.
        EXPECT_EQ(*AtomicFile::Read(file), good) << "the bake wrote a good copy back";
    }
    // Without a cache folder nothing is read or written.
    NavMeshCache::SetFolder({});
    EXPECT_TRUE(NavMeshCache::FileFor(1).empty());
    auto plain = NavMeshBuilder::Build(World(), Settings());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->fromCache());
}

} // namespace
} // namespace engine::test
