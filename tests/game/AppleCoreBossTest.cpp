// The apple core of the eighth planet: the blocks per ring and their kinds for a few screen widths,
// the rings turning in opposite directions, the core's cap per hit and its volleys, the satellites
// it leaves while a block stands, the kill bonus only when every block fell first, the shield
// block's bolt; peers agree every second through the fight.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierAppleCore.h"
#include "BossAppleCore.h"
#include "BossFightSupport.h"
#include "BulletBolt2.h"
#include "BulletBolt4A.h"
#include "EnemyGroup.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Navigator.h"
#include "ObstacleSupport.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RuntimeClassManager.h"
#include "Satellite.h"
#include "ShipSupport.h"
#include "TextUtils.h"
#include "WaveBossAppleCore.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace applecoretest {

using gametest::GameHarness;
using poultrytest::AsRole;
using poultrytest::PoultryWorld;

// Used for the bolt headings and block turns below, and for wrapping aim errors over a full turn.
constexpr float kPi = 3.14159265358979323846f;

// The server's blocks of the wave in creation order, with their kinds (0 A1, 1 A2, 2 A3, 3 apple core).
std::vector<int32_t> blockKinds(GameHarness& game) {
    std::vector<int32_t> kinds;
    // The first matching cast decides the kind and the core block is tested first; a barrier that
    // is none of the three named kinds counts as 0 (A1).
    for (Barrier* b : obstacletest::allOf<Barrier>(game.server())) {
        if (dynamic_cast<BarrierAppleCore*>(b))
            kinds.push_back(3);
        else if (dynamic_cast<BarrierA3*>(b))
            kinds.push_back(2);
        else if (dynamic_cast<BarrierA2*>(b))
            kinds.push_back(1);
        else
            kinds.push_back(0);
    }
    return kinds;
}

// The core held at a point on every peer, outside any group.
BossAppleCore* coreAt(PoultryWorld& w, float x, float y) {
    // The core is built under the server's role, then finished into the enemy layer and placed on
    // every peer with no group, so it stands alone and does not glide in with a wave.
    BossAppleCore* core = w.make<BossAppleCore>();
    {
        AsRole as(w.server());
        core->construct();
    }
    w.finish(core, w.enemyLayer());
    w.place(core, x, y, nullptr);
    return core;
}

// For example, at hw 800 the outer arc is 1.5 × 800 × π/2 ≈ 1885, nine whole blocks of 200, and
// the inner circle is 2π × 100 ≈ 628, three blocks; at hw 400 the same sums give 942 and 314, so
// four and one.
TEST(AppleCoreBoss, BlocksPerRingFollowTheScreenWidthAndTheirKindsRepeatAroundEachRing) {
    struct Width {
        float hw;
        int32_t outer, inner;
    };
    // The outer ring is a quarter circle of 1.5 hw, the inner a full circle of hw / 8; a block per
    // 200 units of arc at the wave's zoom of 2.
    const Width widths[] = {{800.0f, 9, 3}, {640.0f, 7, 2}, {400.0f, 4, 1}};
    for (const Width& c : widths) {
        EXPECT_EQ(WaveBossAppleCore::blockCount(0, c.hw, 2.0f), c.outer) << c.hw;
        EXPECT_EQ(WaveBossAppleCore::blockCount(7, c.hw, 2.0f), c.inner) << c.hw;
    }
    struct Ring {
        int32_t k;
        float radius, start, span;  // radius in half widths
    };
    // Radii use a half width of 1, so ring 0 sits at 1.5 and ring 7 at 1/8; ring 0 starts at 3π/4
    // (2.3562) and spans a quarter turn, ring 7 starts at 0 and spans the full turn.
    const Ring rings[] = {{0, 1.5f, 2.3562f, 1.5708f}, {3, 0.9107f, 1.3464f, 3.5904f}, {7, 0.125f, 0.0f, 6.2832f}};
    for (const Ring& r : rings) {
        EXPECT_NEAR(WaveBossAppleCore::ringRadius(r.k, 1.0f), r.radius, 1e-4f) << r.k;
        EXPECT_NEAR(WaveBossAppleCore::ringStart(r.k), r.start, 1e-4f) << r.k;
        EXPECT_NEAR(WaveBossAppleCore::ringSpan(r.k), r.span, 1e-4f) << r.k;
    }
    // The wave itself: every ring's blocks in turn, A1, A2, A3, apple core, A3, A2 from each ring's start.
    gametest::WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(gametest::playWave(game, 79));
    game.run(3);
    // The half width comes from the server's own playfield, so the expected list matches the
    // screen the harness really uses rather than one of the widths above.
    const PlayRect rect = game.controller(game.server())->getPlayfieldRect();
    const float hw = (rect.right - rect.left) / 2.0f;
    std::vector<int32_t> want;
    // The block index restarts at 0 for each ring, so every ring begins again with A1; the
    // comparison assumes the server creates blocks ring by ring in this order.
    for (int32_t k = 0; k < WaveBossAppleCore::RINGS; ++k)
        for (int32_t j = 0; j < WaveBossAppleCore::blockCount(k, hw, 2.0f); ++j) want.push_back(WaveBossAppleCore::blockKind(j));
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(blockKinds(game), want);
    // Seven entries show the pattern closing: index 6 is A1 again, the start of the next period of
    // six.
    const std::vector<int32_t> cycle = {0, 1, 2, 3, 2, 1, 0};
    for (int32_t j = 0; j < 7; ++j) EXPECT_EQ(WaveBossAppleCore::blockKind(j), cycle[static_cast<size_t>(j)]);
    // Clients must hold the same single core and the same block count as the server, and no block
    // may be essential.
    for (NetRole* peer : gametest::peers(game)) {
        EXPECT_EQ(obstacletest::allOf<BossAppleCore>(peer).size(), 1u);
        EXPECT_EQ(obstacletest::allOf<Barrier>(peer).size(), want.size());
        for (Barrier* b : obstacletest::allOf<Barrier>(peer)) EXPECT_FALSE(b->bEssential);
    }
    // Neighbouring rings turn in opposite directions: their walkers run the phase up and down.
    const std::vector<PathWalker*> walkers = obstacletest::allOf<PathWalker>(game.server());
    // Eight walkers are expected, alternating +0.1 and -0.1 by creation index.
    ASSERT_EQ(walkers.size(), 8u);
    for (size_t k = 0; k < walkers.size(); ++k) EXPECT_FLOAT_EQ(walkers[k]->speed, k % 2 == 0 ? 0.1f : -0.1f) << "ring " << k;
    // The core glides in to just inside the right edge.
    game.runFor(12.0);
    BossAppleCore* core = obstacletest::allOf<BossAppleCore>(game.server()).at(0);
    EXPECT_GT(core->position.x, 0.7f * hw);
    EXPECT_LT(core->position.x, hw);
}

TEST(AppleCoreBoss, TheCoreTakesAtMostFiveThousandAHitAndFiresAimedVolleysOfThreeFromTwentySecondsOn) {
    struct Case {
        int32_t players, difficulty;
        uint32_t bits;
        int32_t amount, lost;
    };
    // A hit of kind 0x40 for 1000 costs 1250 while kind 0x80 costs 1000; with four players 1000 of
    // kind 0x80 costs only 526; any hit past the cap (9000, 20000, 30000) loses exactly 5000.
    const Case cases[] = {{1, 0, 0x80, 1000, 1000},  {1, 0, 0x40, 1000, 1250}, {1, 0, 0x80, 9000, 5000},
                          {1, 2, 0x40, 30000, 5000}, {4, 0, 0x80, 1000, 526},  {4, 1, 0x40, 20000, 5000}};
    for (const Case& c : cases) {
        PoultryWorld w(c.players);
        // Difficulty is set on every peer before the core exists, so its points come out as
        // 100000, 300000 or 900000 for difficulties 0, 1 and 2.
        for (NetRole* peer : w.peers()) w.controller(peer)->difficulty = c.difficulty;
        BossAppleCore* core = coreAt(w, 200.0f, 0.0f);
        w.game().run(2);
        EXPECT_EQ(core->hitPoints, 50000);
        EXPECT_EQ(core->damageCap, 5000);
        {
            AsRole as(w.server());
            EXPECT_EQ(core->calcPoints(), 100000 * (c.difficulty == 0 ? 1 : c.difficulty == 1 ? 3 : 9));
        }
        gametest::hit(w.game(), core, nullptr, c.amount, c.bits);
        w.game().run(2);
        EXPECT_EQ(core->hitPoints, 50000 - c.lost) << c.amount << " of kind " << c.bits;
        // After two ticks the client's copy must show the same loss, proving the damage
        // replicated.
        EXPECT_EQ(PoultryWorld::twin(core, w.client())->hitPoints, core->hitPoints);
    }
    // The volleys: three bolts a quarter second apart, aimed at the ship, from 20 s after the first tick.
    PoultryWorld w;
    // Lives are raised under the server's role so a ship remains to aim at through 27 seconds of
    // fire; the role is cleared right after.
    THEROLE = w.server();
    w.game().playerOf(0, w.server())->setLives(1000);
    THEROLE = nullptr;
    const double start = w.game().gameTime;
    BossAppleCore* core = coreAt(w, 200.0f, 100.0f);
    // Each bolt is recorded once, at its first sighting; the map orders by UID, so the spacing
    // checks assume later bolts carry larger UIDs.
    std::map<int32_t, double> shots;
    std::vector<float> aimError;
    while (w.game().gameTime - start < 27.0) {
        w.game().frame();
        for (BulletBolt2* b : obstacletest::allOf<BulletBolt2>(w.server())) {
            if (shots.count(b->objectUID)) continue;
            shots[b->objectUID] = w.game().gameTime - start;
            PlayerObject* ship = w.game().playerOf(0, w.server())->ship.get();
            const float toShip = std::atan2(ship->position.y - b->position.y, ship->position.x - b->position.x);
            // The remainder wraps the difference into [-π, π], so a heading of 6.2 against a
            // bearing of 0 counts as an error of about 0.08, not 6.2.
            aimError.push_back(std::fabs(std::remainder(toShip - b->rotation.z, 2.0f * kPi)));
        }
    }
    // Expected times are 20.0, 20.25, 20.5, then 23.5, 23.75, 24.0; the third volley would be due
    // at 27.0, where the loop stops.
    ASSERT_EQ(shots.size(), 6u) << "two volleys of three";
    std::vector<double> times;
    for (const auto& s : shots) times.push_back(s.second);
    EXPECT_NEAR(times[0], 20.0, 0.1);
    EXPECT_NEAR(times[1] - times[0], 0.25, 0.03);
    EXPECT_NEAR(times[2] - times[1], 0.25, 0.03);
    EXPECT_NEAR(times[3] - times[2], 3.0, 0.05);
    for (float e : aimError) EXPECT_LT(e, 0.1f) << "aimed at the ship";
    EXPECT_NE(core, nullptr);
}

TEST(AppleCoreBoss, ItsDeathClearsTheShotsAndLeavesThreeSatellitesOnlyWhileABlockStands) {
    for (bool blockStands : {true, false}) {
        PoultryWorld w;
        EnemyGroup* group = w.make<EnemyGroup>();
        {
            AsRole as(w.server());
            group->construct();
        }
        w.finish(group, w.enemyLayer());
        BarrierAppleCore* block = w.make<BarrierAppleCore>();
        BossAppleCore* core = w.make<BossAppleCore>();
        {
            AsRole as(w.server());
            // The block is built turned by -π/2, which the bolt check below must not follow.
            block->construct(nullptr, 1.0f, 1.0f, 0.2f, -kPi / 2);
            // Block and core are announced to the peers before sendAddMember names them as members
            // of the group.
            QelBase::rpcNetConstruct(block);
            QelBase::rpcNetPostConstruct(block);
            group->sendAddMember(block);
            core->construct();
            QelBase::rpcNetConstruct(core);
            QelBase::rpcNetPostConstruct(core);
            group->sendAddMember(core);
            // The core is placed 150 units to the right of the group's origin.
            core->navigator->jumpTo(group, Vector(150.0f, 0.0f, 0.0f), 0.0f, 0.0f);
        }
        w.game().run(3);
        // The block's bolt leaves straight to the left, whatever its turn.
        {
            AsRole as(w.server());
            // Fired with a turn of 0 from the block's own position; the client must see one bolt
            // heading π, straight left.
            block->attack(0, block->position, 0.0f);
        }
        w.game().run(2);
        const std::vector<BulletBolt4A*> bolts = obstacletest::allOf<BulletBolt4A>(w.client());
        ASSERT_EQ(bolts.size(), 1u);
        EXPECT_NEAR(bolts[0]->rotation.z, kPi, 0.01f);
        // Firing leaves the block's full 3000 hit points, so it still stands in the first pass.
        EXPECT_EQ(block->hitPoints, 3000);
        if (!blockStands) {
            w.kill(block);
            w.game().run(3);
        }
        // A shot must exist on the client first, otherwise the emptied layer after the kill would
        // prove nothing.
        ASSERT_NE(w.controller(w.client())->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
        w.kill(core);
        w.game().run(3);
        for (NetRole* peer : w.peers()) {
            EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr) << blockStands;
            // Three satellites only when the block outlived the core; with the block killed first
            // there are none on any peer.
            EXPECT_EQ(PoultryWorld::countOf(peer, Satellite::staticClass()), blockStands ? 3 : 0) << blockStands;
        }
    }
}

TEST(AppleCoreBoss, TheKillBonusOnlyWhenEveryBlockFellBeforeTheCore) {
    for (bool allBlocksFirst : {true, false}) {
        gametest::WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(gametest::playWave(game, 79));
        game.runFor(2.0);
        GameController* gc = game.controller(game.server());
        std::vector<Barrier*> blocks = obstacletest::allOf<Barrier>(game.server());
        ASSERT_GT(blocks.size(), 1u);
        // Dropping the last block leaves it alive when the core dies, the case that must forfeit
        // the bonus.
        if (!allBlocksFirst) blocks.pop_back();
        for (Barrier* b : blocks) gametest::killByShip(game, b);
        game.run(3);
        // -2 is neither expected result, so a bonus never sampled while playing fails both checks.
        int32_t bonus = -2;
        gametest::killByShip(game, obstacletest::allOf<BossAppleCore>(game.server()).at(0));
        ASSERT_TRUE(game.runUntil(
            [&] {
                // Sampled on every step while still playing, so the value kept is the last one
                // before the state leaves STATE_PLAYING.
                if (gc->state == GameController::STATE_PLAYING) bonus = gc->killBonusCount();
                return gc->state != GameController::STATE_PLAYING;
            },
            6.0));
        if (allBlocksFirst)
            EXPECT_GT(bonus, 0) << "every counted enemy killed";
        else
            EXPECT_EQ(bonus, -1) << "a dismissed block forfeits it";
    }
}

TEST(AppleCoreBoss, PeersHoldTheSameEverySecondWithAPlayerFiringAndALateClientSeesTheSameRings) {
    gametest::WaveArt art;
    // The emulated LAN game is what lets a second client join part way through the fight.
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    gametest::seedTheFight(game, 11);
    ASSERT_TRUE(gametest::playWave(game, 79));
    gametest::fightWithCensus(
        game, 24, 10, [](int32_t) {}, [](int32_t) {}, "the apple core wave");
    ASSERT_EQ(game.clientCount(), 2);
    // The second client is the one that joined late; its copy of the core and rings must match the
    // server's.
    NetRole* late = game.client(1);
    const std::vector<BossAppleCore*> cores = obstacletest::allOf<BossAppleCore>(game.server());
    ASSERT_EQ(cores.size(), 1u);
    BossAppleCore* copy = PoultryWorld::twin(cores[0], late);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, cores[0]->hitPoints);
    EXPECT_EQ(obstacletest::allOf<Barrier>(late).size(), obstacletest::allOf<Barrier>(game.server()).size());
}

TEST(AppleCoreBoss, ClassesAndTheirCallsAreRegisteredUnderTheirIds) {
    struct Case {
        uint32_t id;
        RuntimeClass* parent;
    };
    const Case cases[] = {{0x0a8269f2, Enemy::staticClass()},   {0x9c71185a, RPC::staticClass()},
                          {0x63c393b8, RPC::staticClass()},     {0xa4d504ed, RPC::staticClass()},
                          {0xdde18b02, Barrier::staticClass()}, {0x75b2f2ea, RPC::staticClass()},
                          {0x3412697d, RPC::staticClass()}};
    for (const Case& c : cases) {
        RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(c.id);
        ASSERT_NE(entry, nullptr) << std::hex << c.id;
        // Each name is the id as eight lower-case hex digits after an underscore, e.g. 0x0a8269f2
        // gives _0a8269f2.
        EXPECT_EQ(entry->name, formatString(L"_%08x", c.id));
        EXPECT_EQ(entry->parent, c.parent) << std::hex << c.id;
    }
    for (int32_t count : {1, 4}) {
        EXPECT_EQ(BossAppleCore::frameAt(0.0f, count), 0);
        // Just under 1 the frame is the last one, 3 for four frames and 0 for one, never count
        // itself.
        EXPECT_EQ(BossAppleCore::frameAt(0.9999999f, count), count - 1) << "never past the last";
    }
}

}  // namespace applecoretest
