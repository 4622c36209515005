// The classic formation waves: each creates its members by class (variants included), both peers
// hold the same objects through the wave (census compared every second), members come out when
// their groups release them, and each ends once its members are gone: killed, dismissed where the
// wave makes them optional, or ended by their group or gone off screen (then with no kill bonus).
#include <algorithm>
#include <cmath>
#include <vector>

#include "BarrierB2.h"
#include "BulletOutlet.h"
#include "BubbleShield.h"
#include "DummyEnemy.h"
#include "EnemyGroup.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "Chick.h"
#include "Classic2x2Grid.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "Enemy.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ShipAttachment.h"
#include "TestSupport.h"
#include "UfoSaucerChick.h"
#include "Wave.h"
#include "WaveClassic2Squares.h"
#include "WaveClassicAttack.h"
#include "WaveClassicComb.h"
#include "WaveClassicFlag.h"
#include "WaveTable.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace classicwavestest {

using namespace gametest;

namespace {

std::wstring nameOf(RuntimeClass* c) { return c->name; }

struct ClassicWavesCount {
    RuntimeClass* (*cls)();
    int32_t count;
};

// The two-squares wave has no place in the game's sequence: the tests play it at a wave index of
// planet 0 with every index turned to its class.
constexpr int32_t kTwoSquaresAt = 5;

// While it lives every index plays the class (none: the game's own sequence).
struct WaveClassAtEveryIndex {
    explicit WaveClassAtEveryIndex(RuntimeClass* (*waveClass)()) { WaveTable::setWaveClassForTests(waveClass); }
    ~WaveClassAtEveryIndex() { WaveTable::setWaveClassForTests(nullptr); }
    WaveClassAtEveryIndex(const WaveClassAtEveryIndex&) = delete;
    WaveClassAtEveryIndex& operator=(const WaveClassAtEveryIndex&) = delete;
};

// A wave of the game's sequence, or a class played at an index.
struct WaveAt {
    int32_t index;
    RuntimeClass* (*waveClass)() = nullptr;
};

// Members of the class on the server that are out of their groups and not gone.
int32_t awakeOfClass(GameHarness& game, RuntimeClass* kind) {
    int32_t n = 0;
    for (auto& e : game.server()->objectMap)
        if (e.second->getClass() == kind && !static_cast<Enemy*>(e.second)->bDormant && !e.second->bMarkedForDeletion) ++n;
    return n;
}

// The server's live objects of the class in the enemy layer, in the order they were added.
template <class T>
std::vector<T*> inEnemyLayer(GameHarness& game) {
    std::vector<T*> out;
    for (QelBase* o : layerContents(game, game.server(), GameController::LAYER_ENEMIES))
        if (o->getClass() == T::staticClass()) out.push_back(static_cast<T*>(o));
    return out;
}

// The first player's ship flies to the bottom left corner and stays there, out of the way of the
// members' flights and dives (a crash would take a member out of the count).
void holdShipAside(GameHarness& game) {
    HeldInput aside;
    aside.target = Vector(-380.0f, -228.0f, 0.0f);
    game.holdInput(0, aside);
}

// Every classic wave once (the two-squares wave under its own class).
const WaveAt kEveryClassicWave[] = {{0}, {40}, {20}, {10}, {100}, {16}, {43}, {82}, {50}, {110}, {25}, {80},
                                    {kTwoSquaresAt, &WaveClassic2Squares::staticClass}};

bool playWaveShipAside(GameHarness& game, int32_t index) {
    holdShipAside(game);
    return playWave(game, index);
}

// What a peer holds apart from the ships and what they carry: a client moves its own ship ahead of
// the server by design, and its attachments and beam outlets go with it.
Placements othersThanShips(const Placements& all) {
    Placements others;
    for (const Placed& p : all)
        if (!p.cls->isKindOf(PlayerObject::staticClass()) && !p.cls->isKindOf(ShipAttachment::staticClass()) &&
            !p.cls->isKindOf(BulletOutlet::staticClass()))
            others.push_back(p);
    return others;
}

// The first player sweeps the bottom (left in even seconds, right in odd ones) with fire held for
// a second; then the server's placements of all but the ships and what they carry.
Placements afterASecondOfSweepingFire(GameHarness& game, int32_t second) {
    HeldInput sweep;
    sweep.target = Vector(second % 2 ? 300.0f : -300.0f, -200.0f, 0.0f);
    sweep.fire = true;
    game.holdInput(0, sweep);
    game.runFor(1.0);
    return othersThanShips(placements(game.server()));
}

float halfHeight(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    return (r.top - r.bottom) * 0.5f;
}
float halfWidth(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    return (r.right - r.left) * 0.5f;
}

// Both peers compute every place from the same numbers in the same order.
constexpr float kSamePlace = 0.01f;

}  // namespace

TEST(ClassicWaves, EachWaveCreatesItsMembersByClassOnBothPeers) {
    struct Case {
        const char* wave;
        int32_t index;
        std::vector<ClassicWavesCount> counts;
        float playfieldScale;
        RuntimeClass* (*waveClass)() = nullptr;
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
        {"comb", 25,
         {{&Chick::staticClass, 42}, {&UfoSaucerChick::staticClass, 6}, {&GroupDelay::staticClass, 1},
          {&PathWalker::staticClass, 1}},
         1.0f},
        {"attack", 80,
         {{&Chick::staticClass, 24}, {&Devirov::staticClass, 24}, {&ZoravarMetal::staticClass, 24},
          {&DummyEnemy::staticClass, 9}, {&GroupFirstN::staticClass, 24}},
         1.0f},
        {"two squares", kTwoSquaresAt,
         {{&Chick::staticClass, 96}, {&EnemyGroup::staticClass, 12}, {&GroupDelay::staticClass, 1},
          {&DummyEnemy::staticClass, 0}},
         1.0f, &WaveClassic2Squares::staticClass},
    };
    for (const Case& c : cases) {
        WaveClassAtEveryIndex waveClass(c.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.wave;
        game.run(2);
        const Census s = census(game.server());
        for (const ClassicWavesCount& n : c.counts)
            EXPECT_EQ(countOfClass(s, nameOf(n.cls())), n.count) << c.wave << " " << wideToUtf8(nameOf(n.cls()));
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.wave;
        EXPECT_FLOAT_EQ(game.controller(game.server())->playfieldScale, c.playfieldScale) << c.wave;
        EXPECT_FLOAT_EQ(game.controller(game.client())->playfieldScale, c.playfieldScale) << c.wave;
    }
}

TEST(ClassicWaves, PeersHoldTheSameObjectsThroughEachWave) {
    struct Case {
        WaveAt wave;
        int32_t seconds;
    };
    const Case cases[] = {{{40}, 12}, {{20}, 12}, {{10}, 12}, {{100}, 12}, {{16}, 12}, {{43}, 12}, {{82}, 12}, {{50}, 12},
                          {{110}, 12}, {{25}, 12},
                          // Every column of the attack dives once and the first dives again.
                          {{80}, 36},
                          {{kTwoSquaresAt, &WaveClassic2Squares::staticClass}, 12}};
    for (const Case& c : cases) {
        const int32_t index = c.wave.index;
        WaveClassAtEveryIndex waveClass(c.wave.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, index)) << index;
        for (int32_t second = 0; second < c.seconds; ++second) {
            game.runFor(1.0);
            ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "")
                << "wave " << index << " after " << second + 1 << " s";
        }
    }
}

// Members on their paths, formations and dives are computed, never sent: each second every living
// member lies in the same place on both peers, to 0.01 units, in every classic wave.
TEST(ClassicWaves, PeersHoldEveryLivingMemberInTheSamePlaceEachSecond) {
    constexpr int32_t kSeconds = 14;
    for (const WaveAt& w : kEveryClassicWave) {
        WaveClassAtEveryIndex waveClass(w.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWaveShipAside(game, w.index)) << w.index;
        int32_t compared = 0;
        for (int32_t second = 0; second < kSeconds; ++second) {
            game.runFor(1.0);
            Placements living;
            for (const Placed& p : placements(game.server())) {
                const Enemy* e = dynamic_cast<const Enemy*>(game.server()->findObject(p.id));
                if (e && !e->isDead() && !e->bMarkedForDeletion) living.push_back(p);
            }
            compared += static_cast<int32_t>(living.size());
            ASSERT_EQ(farthestApart(living, placements(game.client()), kSamePlace), "")
                << "wave " << w.index << " after " << second + 1 << " s";
        }
        EXPECT_GT(compared, kSeconds * 10) << w.index;
    }
}

// With a player sweeping the bottom and firing, every object both peers hold (enemies, shots, eggs,
// pick-ups, debris) lies in the same place on both each second, the ships and what they carry aside.
TEST(ClassicWaves, PeersHoldEveryObjectInTheSamePlaceWhileAPlayerFires) {
    constexpr int32_t kSeconds = 14;
    for (const WaveAt& w : kEveryClassicWave) {
        WaveClassAtEveryIndex waveClass(w.waveClass);
        WaveArt art;
        GameHarness game(1);
        // One fixed seed: the same drops and shots every run, so a failure can be played again.
        THEROLE = game.server();
        game.root(game.server())->sendSeedRandom(5);
        THEROLE = nullptr;
        game.run(1);
        ASSERT_TRUE(playWave(game, w.index)) << w.index;
        int32_t compared = 0;
        for (int32_t second = 0; second < kSeconds; ++second) {
            const Placements others = afterASecondOfSweepingFire(game, second);
            compared += static_cast<int32_t>(others.size());
            ASSERT_EQ(farthestApart(others, placements(game.client()), kSamePlace), "")
                << "wave " << w.index << " after " << second + 1 << " s";
        }
        EXPECT_GT(compared, kSeconds * 10) << w.index;
    }
}

// The same census every frame while each gun fires: at its top level through the first wave, and at
// its first level at the tougher members of wave 43, which its hits only push back. What each gun
// launches (bullets, missiles on their curved paths) lies in the same place on both peers, and so do
// the members it pushes (a hit that a client runs before its shot's move pushes from another point).
TEST(ClassicWaves, PeersHoldEveryObjectInTheSamePlaceEachFrameWhileEachGunFires) {
    constexpr int32_t kGuns = 10;
    constexpr int32_t kSeconds = 6;
    struct Case {
        int32_t wave;
        int32_t level;
    };
    for (const Case& c : {Case{0, 20}, Case{43, 0}})
        for (int32_t gun = 0; gun < kGuns; ++gun) {
            WaveArt art;
            GameHarness game(1);
            ASSERT_TRUE(playWave(game, c.wave)) << "gun " << gun;
            THEROLE = game.server();
            game.playerOf(0, game.server())->ship->installWeapon(gun, c.level);
            THEROLE = nullptr;
            int32_t compared = 0;
            for (int32_t second = 0; second < kSeconds; ++second) {
                HeldInput sweep;
                sweep.target = Vector(second % 2 ? 300.0f : -300.0f, -200.0f, 0.0f);
                sweep.fire = true;
                game.holdInput(0, sweep);
                for (int32_t frame = 0; frame < static_cast<int32_t>(1.0 / GameHarness::kStep); ++frame) {
                    game.run(1);
                    const Placements others = othersThanShips(placements(game.server()));
                    compared += static_cast<int32_t>(others.size());
                    ASSERT_EQ(farthestApart(others, placements(game.client()), kSamePlace), "")
                        << "wave " << c.wave << ", gun " << gun << " at level " << c.level << ", after "
                        << game.gameTime << " s";
                }
            }
            EXPECT_GT(compared, kSeconds * 64 * 10) << "wave " << c.wave << ", gun " << gun;
        }
}

TEST(ClassicWaves, EachWaveEndsOnceItsMembersAreGoneAndPaysTheBonusOnlyWhereItOffersIt) {
    struct Case {
        int32_t index;
        bool bonusLost;   // optional barriers dismissed at the end
        bool offersBonus;
        RuntimeClass* (*waveClass)() = nullptr;
    };
    const Case cases[] = {{40, false, false}, {20, false, false}, {10, false, false}, {100, false, false},
                          {16, false, false}, {43, false, false}, {82, false, false}, {50, false, true},
                          {110, true, true},  {25, false, false}, {80, false, false},
                          {kTwoSquaresAt, false, false, &WaveClassic2Squares::staticClass}};
    for (const Case& c : cases) {
        WaveClassAtEveryIndex waveClass(c.waveClass);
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

TEST(ClassicWaves, GroupsReleaseTheirMembersOneEveryTenthOfASecond) {
    struct Case {
        const char* wave;
        WaveAt at;
        RuntimeClass* (*kind)();
        double early;          // seconds of play when only some are out
        int32_t fewest, most;  // how many are out then
        double late;           // seconds of play when all are out
        int32_t all;
    };
    const Case cases[] = {
        {"comb: chicks", {25}, &Chick::staticClass, 1.0, 7, 11, 6.0, 42},
        {"comb: a saucer every eighth place", {25}, &UfoSaucerChick::staticClass, 1.0, 1, 2, 6.0, 6},
        {"two squares", {kTwoSquaresAt, &WaveClassic2Squares::staticClass}, &EnemyGroup::staticClass, 0.5, 4, 7, 2.0, 12},
        {"two squares, the chicks come out with their columns",
         {kTwoSquaresAt, &WaveClassic2Squares::staticClass}, &Chick::staticClass, 0.5, 32, 56, 2.0, 96},
    };
    for (const Case& c : cases) {
        WaveClassAtEveryIndex waveClass(c.at.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWaveShipAside(game, c.at.index)) << c.wave;
        game.runFor(c.early);
        const int32_t out = awakeOfClass(game, c.kind());
        EXPECT_GE(out, c.fewest) << c.wave;
        EXPECT_LE(out, c.most) << c.wave;
        game.runFor(c.late - c.early);
        EXPECT_EQ(awakeOfClass(game, c.kind()), c.all) << c.wave;
    }
}

TEST(ClassicWaves, AnAttackPlaceSendsItsChickenAndThenItsArmouredChickenOnlyWhenTheOneBeforeIsGone) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWaveShipAside(game, 80));
    game.runFor(1.0);
    EXPECT_EQ(awakeOfClass(game, Chick::staticClass()), 24);
    EXPECT_EQ(awakeOfClass(game, Devirov::staticClass()), 0);
    EXPECT_EQ(awakeOfClass(game, ZoravarMetal::staticClass()), 0);
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    // The three places of one column, one queue after another.
    std::vector<GroupFirstN*> places = inEnemyLayer<GroupFirstN>(game);
    ASSERT_EQ(places.size(), 24u);
    struct Step {
        RuntimeClass* (*next)();
        int32_t chicks, chickens, armoured;
    };
    const Step steps[] = {{&Devirov::staticClass, 21, 3, 0}, {&ZoravarMetal::staticClass, 21, 0, 3}};
    for (const Step& step : steps) {
        THEROLE = game.server();
        for (size_t p = 0; p < 3; ++p) {
            Enemy* active = static_cast<Enemy*>(places[p]->firstMember());
            ASSERT_NE(active, nullptr);
            active->die(ship);
        }
        THEROLE = nullptr;
        game.run(2);
        EXPECT_EQ(awakeOfClass(game, Chick::staticClass()), step.chicks) << wideToUtf8(step.next()->name);
        EXPECT_EQ(awakeOfClass(game, Devirov::staticClass()), step.chickens) << wideToUtf8(step.next()->name);
        EXPECT_EQ(awakeOfClass(game, ZoravarMetal::staticClass()), step.armoured) << wideToUtf8(step.next()->name);
        for (size_t p = 0; p < 3; ++p)
            EXPECT_EQ(places[p]->firstMember()->getClass(), step.next()) << p;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    }
}

TEST(ClassicWaves, AttackColumnsDiveToTheBottomEdgeOneAtATimeInTheirOrderEvery29Seconds) {
    WaveArt art;
    GameHarness game(1);
    holdShipAside(game);
    game.startWave(80);
    // The anchors (the master, then one per column) exist from the frame the wave is created.
    ASSERT_TRUE(game.runUntil([&] { return inEnemyLayer<DummyEnemy>(game).size() == 9; }, 10.0));
    const double created = game.gameTime;
    const std::vector<DummyEnemy*> anchors = inEnemyLayer<DummyEnemy>(game);
    const float hh = halfHeight(game);
    struct Dive {
        int32_t column;
        double atBottom;   // seconds after creation
    };
    // The order 2, 6, 1, 5, 3, 0, 7, 4, three seconds apart: pause, 1 s back to place, 2 s down.
    std::vector<Dive> dives;
    for (int32_t i = 0; i < 8; ++i) dives.push_back({i, WaveClassicAttack::openingPause(i) + 3.0});
    std::sort(dives.begin(), dives.end(), [](const Dive& a, const Dive& b) { return a.atBottom < b.atBottom; });
    const int32_t order[] = {2, 6, 1, 5, 3, 0, 7, 4};
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(dives[k].column, order[k]);
    dives.push_back({2, dives[0].atBottom + 29.0});   // the next cycle
    for (const Dive& d : dives) {
        game.runFor(created + d.atBottom - game.gameTime);
        const Vector at = anchors[static_cast<size_t>(d.column) + 1]->position;
        // Absolute: the column's own x at the bottom edge, wherever the swaying master is.
        EXPECT_NEAR(at.x, WaveClassicFlag::columnX(d.column), 3.0f) << "column " << d.column << " at " << d.atBottom;
        EXPECT_NEAR(at.y, -hh, 3.0f) << "column " << d.column << " at " << d.atBottom;
        for (int32_t other = 0; other < 8; ++other) {
            if (other == d.column) continue;
            EXPECT_GT(anchors[static_cast<size_t>(other) + 1]->position.y, -0.5f * hh)
                << "column " << other << " is down with column " << d.column;
        }
    }
}

TEST(ClassicWaves, CombMembersStandOnTheSlidingPathAFortyEighthApart) {
    const std::vector<WaveClassicComb::PathPoint> path = WaveClassicComb::combPath();
    ASSERT_EQ(path.size(), 24u);
    EXPECT_EQ(path[0].at.x, 300.0f);
    EXPECT_EQ(path[1].at.x, -300.0f);
    EXPECT_EQ(path[2].at.y, -10.0f);   // tooth 0 goes straight down from the bar's end
    EXPECT_NEAR(path[23].at.x, 300.0f, 1e-3);   // tooth 5's foot, where the path closes
    EXPECT_NEAR(path[5].at.x, -190.909f, 1e-2);   // tooth 1's left edge
    EXPECT_NEAR(path[5].at.y, 210.0f - 600.0f / 11.0f, 1e-3);

    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWaveShipAside(game, 25));
    game.runFor(9.0);   // all out and blended in
    std::vector<GroupDelay*> release = inEnemyLayer<GroupDelay>(game);
    ASSERT_EQ(release.size(), 1u);
    std::vector<QelBase*> walkers = layerContents(game, game.server(), GameController::LAYER_ENEMIESB);
    ASSERT_EQ(walkers.size(), 1u);
    PathWalker* comb = static_cast<PathWalker*>(walkers[0]);
    EXPECT_GT(comb->phase, 0.05f);   // it slides
    int32_t m = 0;
    for (BasicLink* link = release[0]->firstChild; link; link = link->next) {
        Enemy* member = dynamic_cast<Enemy*>(static_cast<QelBase*>(link));
        if (!member) continue;
        const Vector want = comb->evaluate(static_cast<float>(m) / 48.0f, nullptr);
        EXPECT_NEAR(member->position.x, want.x, 2.0f) << "member " << m;
        EXPECT_NEAR(member->position.y, want.y, 2.0f) << "member " << m;
        ++m;
    }
    EXPECT_EQ(m, 48);
}

TEST(ClassicWaves, TwoSquaresColumnsFanOutToTheirPlacesAndTurnWithTheirHeading) {
    WaveClassAtEveryIndex waveClass(&WaveClassic2Squares::staticClass);
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWaveShipAside(game, kTwoSquaresAt));
    game.runFor(5.0);
    const float hw = halfWidth(game), hh = halfHeight(game);
    std::vector<GroupDelay*> release = inEnemyLayer<GroupDelay>(game);
    ASSERT_EQ(release.size(), 1u);
    int32_t i = 0;
    for (BasicLink* link = release[0]->firstChild; link; link = link->next) {
        EnemyGroup* column = dynamic_cast<EnemyGroup*>(static_cast<QelBase*>(link));
        if (!column) continue;
        EXPECT_NEAR(column->position.x, WaveClassic2Squares::columnX(i, hw), 1.0f) << i;
        EXPECT_NEAR(column->position.y, 0.25f * hh, 1.0f) << i;
        // Left-half columns arrive heading left, so they stand upside down.
        const bool left = WaveClassic2Squares::side(i) > 0.0f;
        EXPECT_NEAR(std::cos(column->rotation.z), left ? -1.0f : 1.0f, 1e-3) << i;
        std::vector<Enemy*> chicks;
        for (BasicLink* c = column->firstChild; c; c = c->next)
            if (Chick* chick = dynamic_cast<Chick*>(static_cast<QelBase*>(c))) chicks.push_back(chick);
        ASSERT_EQ(chicks.size(), 8u) << i;
        EXPECT_EQ(chicks.front()->position.y > chicks.back()->position.y, left) << i;
        EXPECT_NEAR(std::fabs(chicks.front()->position.y - chicks.back()->position.y), hh, 25.0f) << i;
        ++i;
    }
    EXPECT_EQ(i, 12);
}

TEST(ClassicWaves, AWaveWhoseLastMemberIsEndedByItsGroupOrLeavesTheScreenStillEndsButPaysNoKillBonus) {
    enum How { KILLED, ENDED_BY_GROUP, LEFT_SCREEN };
    struct Case {
        const char* what;
        How how;
        bool bonus;
    };
    const Case cases[] = {{"killed by a player", KILLED, true},
                          {"ended by its group", ENDED_BY_GROUP, false},
                          {"left the screen", LEFT_SCREEN, false}};
    for (const Case& c : cases) {
        // The two squares: chicks only, and nothing that outlives them.
        WaveClassAtEveryIndex waveClass(&WaveClassic2Squares::staticClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWaveShipAside(game, kTwoSquaresAt)) << c.what;
        // As a wave that offers the bonus, on both peers.
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            game.controller(peer)->currentWave->bKillBonus = true;
        game.runFor(6.0);   // every member out of the group
        GameController* gc = game.controller(game.server());
        PlayerInfo* player = game.playerOf(0, game.server());
        std::vector<Chick*> chicks;
        for (auto& e : game.server()->objectMap)
            if (Chick* chick = dynamic_cast<Chick*>(e.second))
                if (!chick->isDead() && !chick->bMarkedForDeletion) chicks.push_back(chick);
        ASSERT_EQ(chicks.size(), 96u) << c.what;
        // They drop nothing, so nothing but the bonus scores after the last one is gone.
        for (Chick* chick : chicks)
            for (int32_t type = 0; type < Enemy::NUMCARRIED; ++type) chick->setCarried(type, 0, 0.0f);
        THEROLE = game.server();
        for (size_t k = 0; k + 1 < chicks.size(); ++k) chicks[k]->die(player->ship.get());
        THEROLE = nullptr;
        game.runFor(1.5);   // their points are in
        ASSERT_EQ(gc->state, GameController::STATE_PLAYING) << c.what;
        THEROLE = game.server();
        if (c.how == KILLED) chicks.back()->die(player->ship.get());
        else if (c.how == ENDED_BY_GROUP) chicks.back()->die(nullptr);
        else chicks.back()->bMarkedForDeletion = 1;
        THEROLE = nullptr;
        const int32_t before = player->score;
        EXPECT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 3.0)) << c.what;
        game.runFor(2.0);
        // The last kill's own points come on top of the bonus.
        const int32_t gained = player->score - before;
        if (c.bonus) {
            EXPECT_GE(gained, 150 * 96) << c.what;
            EXPECT_LT(gained, 150 * 96 + 1000) << c.what;
        } else {
            EXPECT_EQ(gained, 0) << c.what;
        }
        EXPECT_EQ(game.playerOf(0, game.client())->score, player->score) << c.what;
        EXPECT_NE(game.controller(game.client())->state, GameController::STATE_PLAYING) << c.what;
    }
}

}  // namespace classicwavestest
