// Supernova rocks in a running game of server and client: how each size splits (sizes, speeds,
// angles, coin) or crumbles, the points by size and wave, the same shape, rotation and spin on
// every peer, and a peer's size or shape out of range refused as bad data.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CollectibleFloatingCoin.h"
#include "GameController.h"
#include "GameServer.h"
#include "Logger.h"
#include "ObstacleSupport.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ShipSupport.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "SmokeBurst.h"
#include "SupernovaChunk.h"
#include "TestSupport.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace supernovachunktest {

using namespace gametest;
using namespace obstacletest;

namespace {
constexpr float kRockTestPi = 3.14159265358979323846f;

// Flushes the logger's stream first, so every line written so far is in the file before the whole
// file is read back as bytes.
std::string rockLogOf() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}
}  // namespace

// The rows chain down in size: size 2 breaks into two size-1 pieces spread by pi/8 and drops a
// kind-2 coin at a quarter of its speed (300 / 4 = 75); size 1 gives size-0 pieces spread by pi/16
// and a kind-1 coin (299.7 / 4 = 74.925); size 0 gives no pieces and no coin, only dust.
TEST(RockSplit, EachSizeBreaksAsItsRowSaysAndSmallOnesCrumble) {
    struct Case {
        int32_t size;
        float speed;
        int32_t pieceSize;      // -1: no pieces
        float pieceSpeed, spread;
        int32_t coinKind;       // 0: none
        float coinSpeed;
    };
    const Case cases[] = {
        {2, 300.0f, 1, 300.0f, kRockTestPi / 8.0f, 2, 75.0f},
        {1, 299.7f, 0, 299.0f, kRockTestPi / 16.0f, 1, 74.925f},
        {0, 300.0f, -1, 0.0f, 0.0f, 0, 0.0f},
    };
    // Each case builds its own wave and harness, so nothing from the previous size carries over.
    for (const Case& c : cases) {
        // One rock at (100, 170) on course pi, with the case's speed, and its size passed as the
        // placing's last number.
        ObstacleWaves waves({{"rock", Vector(100, 170, 0), c.speed, kRockTestPi, static_cast<float>(c.size)}});
        GameHarness game(1);
        ASSERT_TRUE(playObstacles(game));
        // at(0) throws if the wave spawned no rock, instead of reading an empty vector.
        SupernovaChunk* rock = allOf<SupernovaChunk>(game.server()).at(0);
        const int32_t id = rock->objectUID;
        const Vector at = rock->position;
        // A 100-point strike at the rock's own place breaks it; the two steps after it carry the
        // break to the client.
        strike(game, rock, nullptr, 100, 0, at);
        game.run(2);
        for (NetRole* peer : peers(game)) {
            EXPECT_EQ(peer->findObject(id), nullptr) << "size " << c.size;
            std::vector<SupernovaChunk*> pieces = allOf<SupernovaChunk>(peer);
            // The broken rock's UID must be gone from every peer, and a crumbled size-0 rock must
            // leave no rock at all.
            ASSERT_EQ(pieces.size(), c.pieceSize < 0 ? 0u : 2u) << "size " << c.size;
            for (size_t i = 0; i < pieces.size(); ++i) {
                SupernovaChunk* p = pieces[i];
                EXPECT_EQ(p->chunkType, c.pieceSize);
                EXPECT_NEAR(p->velocity.length(), c.pieceSpeed, 0.25f) << "size " << c.size;
                // The first piece turns right of the course, the second left.
                const float expected = kRockTestPi + (i == 0 ? -c.spread : c.spread);
                EXPECT_NEAR(p->direction, expected, 0.002f) << "size " << c.size << " piece " << i;
                // The velocity's own angle, with atan2's negative results moved up by 2 pi so they
                // compare with pi plus or minus the spread: for example pi + pi/8 comes back from
                // atan2 as about -2.75 and becomes about 3.53.
                EXPECT_NEAR(std::atan2(p->velocity.y, p->velocity.x) + (p->velocity.y < 0 ? 2 * kRockTestPi : 0.0f),
                            expected, 0.01f);
                // The pieces start where the rock was struck and have moved about two steps along
                // -x at the rock's speed; the tolerance allows four steps of travel.
                EXPECT_NEAR(p->position.x, at.x - c.speed * 2 * GameHarness::kStep, c.speed * 4 * GameHarness::kStep);
                // A piece's scale is that peer's playfield scale times the scale of the piece's
                // own size.
                EXPECT_NEAR(p->scale.x, game.controller(peer)->playfieldScale * SupernovaChunk::scaleOf(c.pieceSize), 1e-5f);
            }
            std::vector<CollectibleFloatingCoin*> coins = allOf<CollectibleFloatingCoin>(peer);
            ASSERT_EQ(coins.size(), c.coinKind ? 1u : 0u) << "size " << c.size;
            if (c.coinKind) {
                EXPECT_EQ(coins[0]->coinKind, c.coinKind);
                // Against the travel direction (up): downwards, at a quarter of the rock's speed.
                EXPECT_NEAR(coins[0]->velocity.x, 0.0f, 0.1f);
                EXPECT_NEAR(coins[0]->velocity.y, -c.coinSpeed, 0.1f) << "size " << c.size;
            }
        }
        // The dust is counted in the top effects layer: one burst on the client for a size-0 rock,
        // never any on the server.
        EXPECT_EQ(effectsIn<SmokeBurst>(game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP)), c.size == 0 ? 1 : 0)
            << "dust for the small rock, on the client";
        EXPECT_EQ(effectsIn<SmokeBurst>(game.controller(game.server())->layer(GameController::LAYER_EFFECTSTOP)), 0);
        // The census comparison gives an empty string only when server and client hold the same
        // objects.
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    }
}

// Comparing by index relies on allOf listing the rocks in the order the wave placed them, left to
// right as sizes 0, 1 and 2.
TEST(RockPoints, BySizeAndTheWaveInThePlanet) {
    // Well above the ship at the middle of the playfield, which would crash into them.
    ObstacleWaves waves({{"rock", Vector(-200, 170, 0), 0, 0, 0}, {"rock", Vector(0, 170, 0), 0, 0, 1}, {"rock", Vector(200, 170, 0), 0, 0, 2}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game, 0, 3));
    const int32_t expected[] = {530, 1030, 2030};
    for (NetRole* peer : peers(game)) {
        std::vector<SupernovaChunk*> rocks = allOf<SupernovaChunk>(peer);
        ASSERT_EQ(rocks.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rocks[i]->points, expected[i]) << "size " << i;
    }
}

// Eight large rocks drifting slowly on course pi, 100 apart along x.
TEST(RockLooks, ShapeRotationSpinAndCirclesAlikeOnBothPeersForWaveRocksAndPieces) {
    std::vector<Placing> rocks;
    for (int32_t i = 0; i < 8; ++i) rocks.push_back({"rock", Vector(-350.0f + 100.0f * i, 170.0f, 0), 20.0f, kRockTestPi, 2});
    ObstacleWaves waves(rocks);
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    game.runFor(0.5);
    // Two of them break: their pieces are made by the server's calls.
    std::vector<SupernovaChunk*> made = allOf<SupernovaChunk>(game.server());
    strike(game, made[1], nullptr, 100, 0, made[1]->position);
    strike(game, made[5], nullptr, 100, 0, made[5]->position);
    game.runFor(0.5);
    made = allOf<SupernovaChunk>(game.server());
    // Ten rocks: the six left whole plus two pieces from each of the two struck ones.
    ASSERT_EQ(made.size(), 10u);
    std::vector<int32_t> shapes;
    for (SupernovaChunk* rock : made) {
        auto* copy = dynamic_cast<SupernovaChunk*>(game.client()->findObject(rock->objectUID));
        ASSERT_NE(copy, nullptr);
        // Shape, size and spin must match exactly; rotation only within 0.02, as it advances frame
        // by frame on each peer.
        EXPECT_EQ(copy->frameIndex, rock->frameIndex);
        EXPECT_EQ(copy->chunkType, rock->chunkType);
        EXPECT_EQ(copy->spinSpeed, rock->spinSpeed);
        EXPECT_LE(std::fabs(rock->spinSpeed), kRockTestPi / 4.0f);
        EXPECT_NEAR(copy->rotation.z, rock->rotation.z, 0.02f);
        // On both peers the drawn skin is the rock texture's skin at the shape index.
        EXPECT_EQ(copy->pSkin, copy->chunkTexture->skins[static_cast<size_t>(copy->frameIndex)]);
        EXPECT_EQ(rock->pSkin, rock->chunkTexture->skins[static_cast<size_t>(rock->frameIndex)]);
        EXPECT_EQ(copy->collisionCircles.getCount(), rock->collisionCircles.getCount());
        EXPECT_GE(rock->collisionCircles.getCount(), 1);
        shapes.push_back(rock->frameIndex);
    }
    std::sort(shapes.begin(), shapes.end());
    // Sorting and then unique leaves the distinct shapes at the front; more than one among ten
    // rocks.
    EXPECT_GT(std::unique(shapes.begin(), shapes.end()) - shapes.begin(), 1) << "the shapes are drawn, not fixed";
}

// Serialization runs in the server's role; the role is cleared again before the log is read so
// later tests don't inherit it.
TEST(RockWire, ASizeOrShapeOutOfRangeInAPeersStateIsRefusedWithALogLine) {
    GameHarness game(1);
    THEROLE = game.server();
    struct Case {
        int32_t size, shape;
        bool refused;
    };
    // Sizes 0 to 2 and shapes 0 to 8 pass; size 3 or -1 and shape 9 or -1 are refused.
    const Case cases[] = {{3, 0, true}, {-1, 0, true}, {2, 9, true}, {1, -1, true}, {0, 8, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SupernovaChunk sent;
        sent.chunkType = c.size;
        sent.frameIndex = c.shape;
        sent.velocity = Vector(-200, 0, 0);
        Packet out(Packet::FLAG_REPLICATION, 1024);
        sent.netSerializeChildren(&out);
        // The same packet is read back, limited to the bytes just written.
        out.setReadSize(out.getLength());
        SupernovaChunk received;
        received.netSerializeChildren(&out);
        EXPECT_EQ(out.isBroken(), c.refused) << "size " << c.size << " shape " << c.shape;
        // A refused read keeps the defaults of a fresh rock for every field checked, velocity
        // included: LARGE size, shape 0, zero velocity.
        EXPECT_EQ(received.chunkType, c.refused ? int32_t{SupernovaChunk::LARGE} : c.size);
        EXPECT_EQ(received.frameIndex, c.refused ? 0 : c.shape);
        EXPECT_EQ(received.velocity.x, c.refused ? 0.0f : -200.0f);
    }
    THEROLE = nullptr;
    // The log line names the refused values, here from the size-2, shape-9 case.
    EXPECT_NE(rockLogOf().find("Refusing a supernova rock of size 2 and shape 9"), std::string::npos);
}

TEST(RockWire, AConstructCallWithASizeOutOfRangeIsRefused) {
    ObstacleWaves waves({{"rock", Vector(0, 170, 0), 0, 0, 2}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    SupernovaChunk* rock = allOf<SupernovaChunk>(game.server()).at(0);
    SupernovaChunk* copy = dynamic_cast<SupernovaChunk*>(game.client()->findObject(rock->objectUID));
    ASSERT_NE(copy, nullptr);
    // The server's bytes of the construct call, with a size no rock has.
    Packet& out = game.server()->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    // The call is looked up by its class ID; null means no such class is registered.
    RuntimeClass* call = RuntimeClassManager::getInstance()->findClass(0x4d6e6fc4u);
    ASSERT_NE(call, nullptr);
    out.doClassID(&call);
    QelBase* target = rock;
    out.doPointer2(&target);
    // Three is one past the largest size accepted in the serialization test.
    int32_t size = 3;
    out.doInt(&size);
    Vector where(0, 50, 0);
    out.doVector2(&where);
    float speed = 100.0f, angle = kRockTestPi;
    out.doFloat16(&speed);
    out.doFloat16(&angle);
    game.run(4);
    // The client drops its peer, and its copy of the rock keeps its LARGE size.
    EXPECT_EQ(game.client()->droppedPeers, 1);
    EXPECT_EQ(copy->chunkType, int32_t{SupernovaChunk::LARGE});
    EXPECT_NE(rockLogOf().find("command refused"), std::string::npos);
}

}  // namespace supernovachunktest
