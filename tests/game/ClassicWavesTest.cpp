// The classic formation waves: each creates its members by class (variants included), both peers
// hold the same objects through the wave (census compared every second), and each ends once its
// members are gone: killed, or dismissed where the wave makes them optional.
#include "BarrierB2.h"
#include "BubbleShield.h"
#include "DummyEnemy.h"
#include "EnemyGroup.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "Chick.h"
#include "Classic2x2Grid.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

using namespace gametest;

namespace {

std::wstring nameOf(RuntimeClass* c) { return c->name; }

struct Count {
    RuntimeClass* (*cls)();
    int32_t count;
};

}  // namespace

TEST(ClassicWaves, EachWaveCreatesItsMembersByClassOnBothPeers) {
    struct Case {
        const char* wave;
        int32_t index;
        std::vector<Count> counts;
        float playfieldScale;
    };
    const Case cases[] = {
        {"2x2A", 16, {{&Devirov::staticClass, 32}, {&Chick::staticClass, 0}}, 1.0f},
        {"2x2B", 43, {{&Devirov::staticClass, 24}, {&EggshellCoin::staticClass, 24}, {&Chick::staticClass, 24}}, 1.0f},
        {"2x2C", 82, {{&Devirov::staticClass, 64}, {&Chick::staticClass, 64}}, 1.5f},
        {"swoop", 40,
         {{&Devirov::staticClass, 32}, {&Chick::staticClass, 32}, {&DummyEnemy::staticClass, 1},
          {&GroupFirstN::staticClass, 8}, {&GroupDelay::staticClass, 16}, {&EnemyGroup::staticClass, 16}},
         1.0f},
        {"circular", 20,
         {{&Devirov::staticClass, 18}, {&Chick::staticClass, 22}, {&DummyEnemy::staticClass, 1},
          {&GroupDelay::staticClass, 1}},
         1.0f},
        {"wobble, variant 0", 10,
         {{&Devirov::staticClass, 24}, {&DummyEnemy::staticClass, 24}, {&BubbleShield::staticClass, 0},
          {&GroupDelay::staticClass, 1}},
         1.0f},
        {"wobble, variant 1", 100,
         {{&Devirov::staticClass, 24}, {&DummyEnemy::staticClass, 24}, {&BubbleShield::staticClass, 24}},
         1.0f},
        {"interleaved, variant 0", 50,
         {{&ZoravarMetal::staticClass, 16}, {&Devirov::staticClass, 16}, {&BarrierB2::staticClass, 0},
          {&PathWalker::staticClass, 2}},
         1.0f},
        {"interleaved, variant 1", 110,
         {{&ZoravarMetal::staticClass, 16}, {&Devirov::staticClass, 0}, {&BarrierB2::staticClass, 16},
          {&PathWalker::staticClass, 2}},
         1.0f},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.wave;
        game.run(2);
        const Census s = census(game.server());
        for (const Count& n : c.counts)
            EXPECT_EQ(countOfClass(s, nameOf(n.cls())), n.count) << c.wave << " " << wideToUtf8(nameOf(n.cls()));
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.wave;
        EXPECT_FLOAT_EQ(game.controller(game.server())->playfieldScale, c.playfieldScale) << c.wave;
        EXPECT_FLOAT_EQ(game.controller(game.client())->playfieldScale, c.playfieldScale) << c.wave;
    }
}

TEST(ClassicWaves, PeersHoldTheSameObjectsThroughEachWave) {
    for (int32_t index : {40, 20, 10, 100, 16, 43, 82, 50, 110}) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, index)) << index;
        for (int32_t second = 0; second < 12; ++second) {
            game.runFor(1.0);
            ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "")
                << "wave " << index << " after " << second + 1 << " s";
        }
    }
}

TEST(ClassicWaves, EachWaveEndsOnceItsMembersAreGoneAndPaysTheBonusOnlyWhereItOffersIt) {
    struct Case {
        int32_t index;
        bool bonusLost;   // optional barriers dismissed at the end
        bool offersBonus;
    };
    const Case cases[] = {{40, false, false}, {20, false, false}, {10, false, false}, {100, false, false}, {16, false, false}, {43, false, false}, {82, false, false}, {50, false, true}, {110, true, true}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        game.runFor(6.0);
        Wave* w = game.controller(game.server())->currentWave.get();
        Wave* mirror = game.controller(game.client())->currentWave.get();
        EXPECT_EQ(w->bKillBonus, c.offersBonus) << c.index;
        EXPECT_TRUE(killUntilWaveEnds(game, 20.0)) << c.index;
        EXPECT_NE(game.controller(game.server())->state, GameController::STATE_PLAYING) << c.index;
        EXPECT_EQ(w->bKillBonusLost, c.bonusLost) << c.index;
        EXPECT_EQ(mirror->bKillBonusLost, c.bonusLost) << c.index;
    }
}

TEST(ClassicWaves, GridPointsFollowTheirRules) {
    struct Case {
        Classic2x2Grid::Kind kind;
        int32_t i, j;
        float hw, hh;
        float x, y;
    };
    const Case cases[] = {
        {Classic2x2Grid::GRID_A, 0, 0, 400, 240, -250.0f, 220.0f},
        {Classic2x2Grid::GRID_A, 7, 3, 600, 360, 250.0f, 20.0f},   // absolute: no playfield scale
        {Classic2x2Grid::GRID_B, 0, 2, 400, 240, -320.0f, 0.0f},   // the last row on the centre line
        {Classic2x2Grid::GRID_C, 7, 3, 600, 360, 480.0f, -108.0f}, // lowest row at -0.3 hh
    };
    for (const Case& c : cases) {
        const Vector p = Classic2x2Grid::gridPoint(c.kind, c.i, c.j, c.hw, c.hh);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.kind << " " << c.i << "," << c.j;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.kind << " " << c.i << "," << c.j;
    }
    EXPECT_EQ(Classic2x2Grid::chickenFrame(Classic2x2Grid::GRID_A, 3, 0, 1), 19);
    EXPECT_EQ(Classic2x2Grid::chickenFrame(Classic2x2Grid::GRID_B, 3, 2, 1), 25);
    EXPECT_EQ(Classic2x2Grid::chickenFrame(Classic2x2Grid::GRID_C, 3, 2, 1), 26);
    EXPECT_EQ(Classic2x2Grid::radius(Classic2x2Grid::GRID_C, 0), 65.0f);
    EXPECT_EQ(Classic2x2Grid::radius(Classic2x2Grid::GRID_C, 1), 35.0f);
}

TEST(ClassicWaves, ASwoopColumnSendsItsChicksOnlyOnceItsChickensAreDead) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, 40));
    game.runFor(6.0);
    auto awake = [&](RuntimeClass* kind) {
        int32_t n = 0;
        for (auto& e : game.server()->objectMap)
            if (e.second->getClass() == kind && !static_cast<Enemy*>(e.second)->bDormant &&
                !e.second->bMarkedForDeletion)
                ++n;
        return n;
    };
    EXPECT_GE(awake(Devirov::staticClass()), 28);   // the dips may bring a chicken onto the ship
    EXPECT_EQ(awake(Chick::staticClass()), 0);
    // The chickens of the leftmost column (slot x -250 plus the anchor's sway) die.
    PlayerInfo* player = game.playerOf(0, game.server());
    THEROLE = game.server();
    int32_t killed = 0;
    for (auto& e : game.server()->objectMap) {
        Devirov* d = dynamic_cast<Devirov*>(e.second);
        if (d && d->getClass() == Devirov::staticClass() && d->position.x < -200.0f && !d->isDead()) {
            d->die(player->ship.get());
            ++killed;
        }
    }
    THEROLE = nullptr;
    ASSERT_GE(killed, 1);
    game.runFor(3.0);
    EXPECT_EQ(awake(Chick::staticClass()), 4);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}
