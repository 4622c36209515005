// The invader waves (block, flybys, crossings) and the droid waves (raids, trains, arch, rows and
// rings): objects by class on both peers right after creation, the shared draws in their order,
// release and start times, dive cycles, trains that die whole, how each wave ends untouched and
// cleared, the kill bonus, and both peers holding the same objects while a player fires.
#include <gtest/gtest.h>

#include "MyRootObject.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CrossingSupport.h"
#include "DroidA.h"
#include "DroidB.h"
#include "DroidBScripted.h"
#include "DummyEnemy.h"
#include "Enemy.h"
#include "EnemyGroup.h"
#include "FoodBubble.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GroupCountLimit.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "Invader.h"
#include "NavMotionWait.h"
#include "NetRandom.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WaveDroidAttack.h"
#include "WaveDroidHorizontal.h"
#include "WaveDroidRows.h"
#include "WaveDroidSPath.h"
#include "WaveDroidSurround.h"
#include "WaveInvaderCrossing.h"
#include "WaveInvaderFlyby.h"
#include "WaveInvaders.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace invaderdroidtest {

using namespace gametest;

// Out of the way of the dives, lanes, raids and routes: the bottom left corner; for the rings,
// whose first route runs along the bottom, the safe middle they surround.
const Vector kAside(-380.0f, -228.0f, 0.0f);
const Vector kRingMiddle(0.0f, 0.0f, 0.0f);
Vector shipPlaceFor(int32_t index) { return index == 91 || index == 96 ? kRingMiddle : kAside; }

void hold(GameHarness& game, Vector at, bool fire) {
    HeldInput input;
    input.target = at;
    input.fire = fire;
    game.holdInput(0, input);
}

// Starts the wave with the ship held aside and runs until the frame in which the server creates
// it; `before` is the server's shared generator as it stood just before that frame. The game
// time of that frame, or a negative time when it never comes.
double createNow(GameHarness& game, int32_t index, NetRandom* before = nullptr, Vector shipAt = kAside) {
    hold(game, shipAt, false);
    game.startWave(index);
    GameController* gc = game.controller(game.server());
    const double until = game.gameTime + 10.0;
    while (game.gameTime < until) {
        if (before) *before = game.server()->netRandom;
        game.frame();
        if (gc->wave == index && gc->state == GameController::STATE_STARTWAVE) return game.gameTime;
    }
    return -1.0;
}

using formationtest::runUntilTime;

void halvesOf(GameHarness& game, float& hw, float& hh) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    hw = (r.right - r.left) * 0.5f;
    hh = (r.top - r.bottom) * 0.5f;
}

bool playing(GameHarness& game) { return game.controller(game.server())->state == GameController::STATE_PLAYING; }

// By id: the enemy's object may be gone.
bool aliveOn(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    if (it == peer->objectMap.end()) return false;
    Enemy* there = dynamic_cast<Enemy*>(it->second);
    return there && !there->isDead() && !there->bMarkedForDeletion;
}

// Draws again from a copy of the shared generator, as the waves draw.
struct Replay {
    explicit Replay(GameHarness& game, const NetRandom& from) : game(game), random(from) {}
    template <class Draw>
    auto withRole(Draw draw) {
        NetRole* role = game.server();
        const bool onServer = role->bExecutesOnServer, onClient = role->bExecutesOnClient;
        THEROLE = role;
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        auto v = draw();
        role->bExecutesOnServer = onServer;
        role->bExecutesOnClient = onClient;
        THEROLE = nullptr;
        return v;
    }
    float f(float x) { return withRole([&] { return random.getF(x); }); }
    int32_t i(int32_t n) { return withRole([&] { return random.getI(n); }); }
    // The draws of a stepped lane: column, entry height, exit height (redrawn while too close).
    void lane(float hw, float hh, float& column, float& entry, float& exit) {
        column = f(1.6f * hw) - 0.8f * hw;
        entry = f(1.4f * hh) - 0.5f * hh;
        do {
            exit = f(1.4f * hh) - 0.5f * hh;
        } while (std::fabs(entry - exit) < 0.2f * hh);
    }

private:
    GameHarness& game;
    NetRandom random;
};

// The time (after `from`) at which each enemy is first awake by the test, and where it stands two
// frames later (its navigator has placed it by then). With `fromParked` an enemy counts only once
// it was seen not yet awake: a train member is active from the start but parked far below.
struct Wake {
    double at = -1.0;
    Vector where;
    bool placed = false;
    bool seenParked = false;
};
std::vector<Wake> watchWakes(GameHarness& game, const std::vector<Enemy*>& watched, double from, double seconds,
                             const std::function<bool(const Enemy*)>& awake, bool fromParked = false) {
    std::vector<Wake> out(watched.size());
    std::vector<int32_t> ids;
    for (const Enemy* e : watched) ids.push_back(e->objectUID);
    const double until = game.gameTime + seconds;
    while (game.gameTime < until) {
        game.frame();
        for (size_t k = 0; k < watched.size(); ++k) {
            Wake& w = out[k];
            if (!aliveOn(game.server(), ids[k])) continue;
            const bool now = awake(watched[k]);
            if (!now) w.seenParked = true;
            if (w.at < 0.0 && now && (w.seenParked || !fromParked)) {
                w.at = game.gameTime - from;
            } else if (w.at >= 0.0 && !w.placed && game.gameTime - from > w.at + 1.5 * GameHarness::kStep) {
                w.where = watched[k]->position;
                w.placed = true;
            }
        }
    }
    return out;
}
bool notDormant(const Enemy* e) { return !e->bDormant; }
// A train member has left its parking place far below the playfield.
bool started(const Enemy* e) { return e->position.y > -1500.0f; }

// Every awake counted enemy on the server dies at the first player's hand, except those spared.
void killAwakeExcept(GameHarness& game, const std::function<bool(const Enemy*)>& spare) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    std::vector<Enemy*> victims;
    for (auto& e : game.server()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (enemy && enemy->bStatistics && enemy->bEssential && !enemy->bDormant && !enemy->isDead() &&
            !enemy->bMarkedForDeletion && !spare(enemy))
            victims.push_back(enemy);
    }
    THEROLE = game.server();
    for (Enemy* v : victims)
        if (!v->isDead() && !v->bMarkedForDeletion) v->die(ship);
    THEROLE = nullptr;
}

template <class T>
std::vector<T*> serverObjects(GameHarness& game) {
    return formationtest::objectsOf<T>(game.server());
}

struct Count {
    RuntimeClass* (*cls)();
    int32_t least;
    int32_t most;
};

TEST(InvaderDroidWaves, EachWaveCreatesItsObjectsByClassOnBothPeers) {
    struct Case {
        int32_t index;
        RuntimeClass* (*waveClass)();
        std::vector<Count> counts;
    };
    const Case cases[] = {
        {60, &WaveInvaders::staticClass,
         {{&Invader::staticClass, 24, 24}, {&EnemyGroup::staticClass, 1, 1}, {&PathWalker::staticClass, 1, 1},
          {&NavMotionWait::staticClass, 0, 0}}},
        {63, &WaveInvaders::staticClass, {{&Invader::staticClass, 24, 24}, {&NavMotionWait::staticClass, 24, 24}}},
        {66, &WaveInvaders::staticClass, {{&Invader::staticClass, 24, 24}, {&NavMotionWait::staticClass, 24, 24}}},
        {61, &WaveInvaderFlyby::staticClass,
         {{&Invader::staticClass, 16, 16}, {&EnemyGroup::staticClass, 16, 16}, {&GroupDelay::staticClass, 1, 1}}},
        {64, &WaveInvaderFlyby::staticClass, {{&Invader::staticClass, 48, 48}, {&EnemyGroup::staticClass, 16, 16}}},
        {67, &WaveInvaderFlyby::staticClass, {{&Invader::staticClass, 96, 96}, {&EnemyGroup::staticClass, 16, 16}}},
        {62, &WaveInvaderCrossing::staticClass, {{&Invader::staticClass, 12, 36}, {&GroupDelay::staticClass, 13, 13}}},
        {65, &WaveInvaderCrossing::staticClass, {{&Invader::staticClass, 12, 72}, {&GroupDelay::staticClass, 13, 13}}},
        {68, &WaveInvaderCrossing::staticClass, {{&Invader::staticClass, 12, 108}, {&GroupDelay::staticClass, 13, 13}}},
        {92, &WaveDroidAttack::staticClass,
         {{&DroidBScripted::staticClass, 12, 12}, {&GroupDelay::staticClass, 1, 1}, {&DroidA::staticClass, 0, 0}}},
        {90, &WaveDroidHorizontal::staticClass,
         {{&DroidA::staticClass, 10, 10}, {&FoodBubble::staticClass, 20, 80}, {&GroupCountLimit::staticClass, 10, 10},
          {&GroupDelay::staticClass, 1, 1}}},
        {95, &WaveDroidHorizontal::staticClass,
         {{&DroidA::staticClass, 20, 20}, {&FoodBubble::staticClass, 10, 70}, {&GroupCountLimit::staticClass, 10, 10}}},
        {93, &WaveDroidSPath::staticClass,
         {{&DroidA::staticClass, 4, 4}, {&DroidB::staticClass, 0, 0}, {&FoodBubble::staticClass, 44, 44},
          {&GroupCountLimit::staticClass, 2, 2}, {&GroupFirstN::staticClass, 1, 1}, {&PathWalker::staticClass, 1, 1}}},
        {97, &WaveDroidSPath::staticClass,
         {{&DroidA::staticClass, 2, 2}, {&DroidB::staticClass, 2, 2}, {&FoodBubble::staticClass, 44, 44}}},
        {94, &WaveDroidRows::staticClass,
         {{&DroidA::staticClass, 28, 28}, {&DroidB::staticClass, 4, 4}, {&DummyEnemy::staticClass, 1, 1},
          {&PathWalker::staticClass, 4, 4}, {&EnemyGroup::staticClass, 0, 0}}},
        {91, &WaveDroidSurround::staticClass,
         {{&DroidA::staticClass, 6, 6}, {&FoodBubble::staticClass, 54, 54}, {&GroupCountLimit::staticClass, 3, 3},
          {&GroupFirstN::staticClass, 1, 1}, {&EnemyGroup::staticClass, 0, 0}, {&PathWalker::staticClass, 4, 4}}},
        {96, &WaveDroidSurround::staticClass,
         {{&DroidA::staticClass, 16, 16}, {&FoodBubble::staticClass, 64, 64}, {&GroupCountLimit::staticClass, 8, 8},
          {&EnemyGroup::staticClass, 2, 2}, {&PathWalker::staticClass, 4, 4}}},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_GT(createNow(game, c.index), 0.0) << c.index;
        game.run(2);
        const Wave* wave = game.controller(game.server())->currentWave.get();
        ASSERT_NE(wave, nullptr) << c.index;
        EXPECT_EQ(wave->getClass(), c.waveClass()) << c.index;
        const Census s = census(game.server());
        for (const Count& n : c.counts) {
            const int32_t have = countOfClass(s, n.cls()->name);
            EXPECT_GE(have, n.least) << c.index << " " << wideToUtf8(n.cls()->name);
            EXPECT_LE(have, n.most) << c.index << " " << wideToUtf8(n.cls()->name);
        }
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.index;
    }
}

// The invader count of a crossing grows with the variant, but a variant is at most 7 (a peer's
// larger one is refused), so a client never builds more than twelve crossings of 24.
TEST(InvaderDroidWaves, TheLargestVariantOfTheCrossingsStaysBounded) {
    crossingtest::ClassAtEveryIndex everywhere(&WaveInvaderCrossing::staticClass);
    WaveArt art;
    GameHarness game(1);
    // Index 37 plays variant 7 in the game's table.
    ASSERT_GT(createNow(game, 37), 0.0);
    game.run(2);
    ASSERT_EQ(game.controller(game.server())->currentWave->variant, Wave::kMaxVariant);
    const Census s = census(game.server());
    EXPECT_GE(countOfClass(s, Invader::staticClass()->name), 12);
    EXPECT_LE(countOfClass(s, Invader::staticClass()->name), 12 * WaveInvaderCrossing::extraInvadersBound(Wave::kMaxVariant));
    EXPECT_EQ(firstDifference(s, census(game.client())), "");
}

// Each crossing's invader count and lane come from the shared draws in their order: count, column,
// entry height, exit height (redrawn while too close), crossing after crossing.
TEST(InvaderDroidWaves, CrossingsTakeTheirSizesAndLanesFromTheSharedDrawsInOrder) {
    for (int32_t index : {62, 65, 68}) {
        WaveArt art;
        GameHarness game(1);
        NetRandom before;
        const double t0 = createNow(game, index, &before);
        ASSERT_GT(t0, 0.0) << index;
        const int32_t variant = game.controller(game.server())->currentWave->variant;
        float hw = 0.0f, hh = 0.0f;
        halvesOf(game, hw, hh);
        Replay replay(game, before);
        const std::vector<GroupDelay*> groups = serverObjects<GroupDelay>(game);
        ASSERT_EQ(groups.size(), 13u) << index;
        std::vector<Enemy*> leaders;
        std::vector<float> entryHeights, sides;
        for (int32_t k = 0; k < WaveInvaderCrossing::kCrossings; ++k) {
            const int32_t n = replay.i(WaveInvaderCrossing::extraInvadersBound(variant)) + 1;
            float column = 0.0f, entry = 0.0f, exit = 0.0f;
            replay.lane(hw, hh, column, entry, exit);
            const std::vector<Enemy*> crossing = formationtest::membersOf(game.server(), groups[static_cast<size_t>(k) + 1]);
            ASSERT_EQ(static_cast<int32_t>(crossing.size()), n) << index << " crossing " << k;
            leaders.push_back(crossing.front());
            entryHeights.push_back(entry);
            sides.push_back(variant == 0 || k % 2 == 0 ? -1.0f : 1.0f);
        }
        // Each leader enters at its crossing's entry side and height, 3 s after the one before.
        const std::vector<Wake> wakes = watchWakes(game, leaders, t0, 34.0, notDormant);
        for (size_t k = 0; k < leaders.size(); ++k) {
            EXPECT_NEAR(wakes[k].at, 3.0 * static_cast<double>(k), 0.05) << index << " crossing " << k;
            EXPECT_NEAR(wakes[k].where.y, entryHeights[k], 10.0f) << index << " crossing " << k;
            EXPECT_GT(wakes[k].where.x * -sides[k], 0.95f * hw) << index << " crossing " << k;
        }
    }
}

// A horizontal train's length follows its lane draws, which both variants make although the level
// lane of variant 0 uses none but the entry height: the first train's length is the draw after
// column, entry and exit heights in either variant.
TEST(InvaderDroidWaves, HorizontalTrainsDrawTheirLanesInEveryVariant) {
    for (int32_t index : {90, 95}) {
        WaveArt art;
        GameHarness game(1);
        NetRandom before;
        ASSERT_GT(createNow(game, index, &before), 0.0) << index;
        float hw = 0.0f, hh = 0.0f;
        halvesOf(game, hw, hh);
        Replay replay(game, before);
        float column = 0.0f, entry = 0.0f, exit = 0.0f;
        replay.lane(hw, hh, column, entry, exit);
        const int32_t length = replay.i(7) + 3;
        const std::vector<GroupCountLimit*> trains = serverObjects<GroupCountLimit>(game);
        ASSERT_EQ(trains.size(), 10u) << index;
        EXPECT_EQ(static_cast<int32_t>(formationtest::membersOf(game.server(), trains.front()).size()), length) << index;
    }
}

// The raids leave their group one every 3 s.
TEST(InvaderDroidWaves, RaidsLeaveTheirGroupEveryThreeSeconds) {
    WaveArt art;
    GameHarness game(1);
    const double t0 = createNow(game, 92);
    ASSERT_GT(t0, 0.0);
    const std::vector<DroidBScripted*> droids = serverObjects<DroidBScripted>(game);
    ASSERT_EQ(droids.size(), 12u);
    const std::vector<Wake> wakes = watchWakes(game, std::vector<Enemy*>(droids.begin(), droids.end()), t0, 34.0, notDormant);
    for (size_t k = 0; k < droids.size(); ++k) EXPECT_NEAR(wakes[k].at, 3.0 * static_cast<double>(k), 0.05) << "raid " << k;
}

// When the members of the first train of each droid wave start their paths, after creation.
TEST(InvaderDroidWaves, TrainMembersStartOneGapApartWithWiderGapsAtTheDroids) {
    struct Case {
        int32_t index;
        std::vector<std::pair<int32_t, double>> starts;   // member (from the end when negative), seconds
    };
    const Case cases[] = {
        {93, {{0, 0.25}, {1, 0.75}, {22, 6.0}, {23, 6.5}}},
        {91, {{0, 0.35}, {1, 1.05}, {18, 7.0}, {19, 7.7}}},
        {96, {{0, 0.25}, {1, 0.75}, {8, 2.5}, {9, 3.0}}},
        {95, {{0, 0.5}, {1, 1.5}, {-1, -1.0}}},   // the closing droid: 0.5 N + 1.0
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double t0 = createNow(game, c.index);
        ASSERT_GT(t0, 0.0) << c.index;
        const std::vector<GroupCountLimit*> trains = serverObjects<GroupCountLimit>(game);
        ASSERT_FALSE(trains.empty()) << c.index;
        const std::vector<Enemy*> members = formationtest::membersOf(game.server(), trains.front());
        const int32_t n = static_cast<int32_t>(members.size());
        const std::vector<Wake> wakes = watchWakes(game, members, t0, 9.0, started, true);
        for (const auto& s : c.starts) {
            const int32_t m = s.first < 0 ? n + s.first : s.first;
            const double expected = s.second < 0.0 ? 0.5 * n + 1.0 : s.second;
            EXPECT_NEAR(wakes[static_cast<size_t>(m)].at, expected, 0.05) << c.index << " member " << m;
        }
    }
}

// Each invader of a diving block waits 3 + column + 6 row seconds, dives below the bottom edge,
// shows above the top edge and flies back into its place; in variant 0 nothing leaves.
TEST(InvaderDroidWaves, BlockInvadersDiveInTurnInVariantsOneAndTwo) {
    struct Case {
        int32_t index;
        double dive;   // 0: none
    };
    const Case cases[] = {{60, 0.0}, {63, 4.0}, {66, 2.0}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double t0 = createNow(game, c.index);
        ASSERT_GT(t0, 0.0) << c.index;
        float hw = 0.0f, hh = 0.0f;
        halvesOf(game, hw, hh);
        const std::vector<Invader*> invaders = serverObjects<Invader>(game);
        ASSERT_EQ(invaders.size(), 24u) << c.index;
        // Column 1, row 0 (the fifth made): first dive at 4 s.
        Invader* diver = invaders[4];
        EnemyGroup* block = serverObjects<EnemyGroup>(game).front();
        auto offset = [&] { return diver->position.y - block->position.y; };
        runUntilTime(game, t0 + 3.9);
        EXPECT_NEAR(offset(), 0.0f, 10.0f) << c.index << " before its dive";
        if (c.dive == 0.0) {
            // Every invader keeps its place in the block (columns of four, top row first), the rows
            // level on the way right, down the first step, on the way back left and down the next.
            for (int32_t second = 4; second <= 34; second += 1) {
                runUntilTime(game, t0 + second);
                for (size_t k = 0; k < invaders.size(); ++k) {
                    const float dx = invaders[k]->position.x - block->position.x;
                    const float dy = invaders[k]->position.y - block->position.y;
                    EXPECT_NEAR(dx, -250.0f + 100.0f * static_cast<float>(k / 4), 10.0f) << second << " s, invader " << k;
                    EXPECT_NEAR(dy, -60.0f * static_cast<float>(k % 4), 10.0f) << second << " s, invader " << k;
                }
            }
            continue;
        }
        runUntilTime(game, t0 + 4.0 + c.dive - 0.05);
        EXPECT_LT(diver->position.y, -hh) << c.index << " at the end of its dive";
        runUntilTime(game, t0 + 4.0 + c.dive + 0.05);
        EXPECT_GT(diver->position.y, hh) << c.index << " above the top edge";
        runUntilTime(game, t0 + 4.0 + 2.0 * c.dive + 0.3);
        EXPECT_NEAR(offset(), 0.0f, 10.0f) << c.index << " back in its place";
    }
}

// One death in a train of the level lanes (two in the stepped ones, and on the arch) brings the
// rest of the train down at once, droids included; the other trains fly on.
TEST(InvaderDroidWaves, ATrainDiesWholeAtItsLimit) {
    struct Case {
        int32_t index;
        int32_t deaths;   // members the player shoots before the rest goes down
    };
    const Case cases[] = {{90, 1}, {95, 2}, {93, 2}, {91, 2}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double t0 = createNow(game, c.index, nullptr, shipPlaceFor(c.index));
        ASSERT_GT(t0, 0.0) << c.index;
        runUntilTime(game, t0 + 2.0);
        const std::vector<GroupCountLimit*> trains = serverObjects<GroupCountLimit>(game);
        const std::vector<Enemy*> first = formationtest::membersOf(game.server(), trains.front());
        std::vector<int32_t> firstIds;
        for (const Enemy* e : first) firstIds.push_back(e->objectUID);
        const size_t others = formationtest::membersOf(game.server(), trains.back()).size();
        GameObject* ship = game.playerOf(0, game.server())->ship.get();
        for (int32_t d = 0; d < c.deaths; ++d) {
            // Before the last shot the train still flies whole but for the dead.
            size_t standing = 0;
            for (int32_t id : firstIds) standing += aliveOn(game.server(), id) ? 1 : 0;
            EXPECT_EQ(standing, first.size() - static_cast<size_t>(d)) << c.index << " after " << d << " deaths";
            THEROLE = game.server();
            first[static_cast<size_t>(d) + 1]->die(ship);
            THEROLE = nullptr;
            game.run(2);
        }
        for (int32_t id : firstIds) EXPECT_FALSE(aliveOn(game.server(), id)) << c.index;
        for (int32_t id : firstIds) EXPECT_FALSE(aliveOn(game.client(), id)) << c.index << " on the client";
        EXPECT_EQ(formationtest::membersOf(game.server(), trains.back()).size(), others) << c.index << " last train";
    }
}

// The rows scroll without end: after a minute untouched, every droid is still there and the wave
// still plays, on both peers.
TEST(InvaderDroidWaves, DroidRowsNeverLeave) {
    WaveArt art;
    GameHarness game(1);
    const double t0 = createNow(game, 94);
    ASSERT_GT(t0, 0.0);
    const std::vector<Enemy*> droids = [&] {
        std::vector<Enemy*> all;
        for (DroidA* d : serverObjects<DroidA>(game)) all.push_back(d);
        for (DroidB* d : serverObjects<DroidB>(game)) all.push_back(d);
        return all;
    }();
    ASSERT_EQ(droids.size(), 32u);
    std::vector<int32_t> droidIds;
    for (const Enemy* d : droids) droidIds.push_back(d->objectUID);
    float hw = 0.0f, hh = 0.0f;
    halvesOf(game, hw, hh);
    // The top row shoots at the waiting ship: lives enough that the game outlasts the minute.
    THEROLE = game.server();
    game.playerOf(0, game.server())->setLives(1000);
    THEROLE = nullptr;
    runUntilTime(game, t0 + 60.0);
    EXPECT_TRUE(playing(game));
    int32_t inside = 0;
    for (size_t k = 0; k < droids.size(); ++k) {
        ASSERT_TRUE(aliveOn(game.server(), droidIds[k])) << k;
        EXPECT_TRUE(aliveOn(game.client(), droidIds[k])) << k;
        const Enemy* d = droids[k];
        EXPECT_LE(std::fabs(d->position.x), 1.5f * hw + 120.0f);
        inside += std::fabs(d->position.x) < hw ? 1 : 0;
    }
    // About five of each row's eight stand inside the playfield at any time.
    EXPECT_GE(inside, 16);
    EXPECT_LE(inside, 24);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

// Untouched, each wave ends once its last member has left (the rows never); killed as they come,
// it ends with its last release; the kill bonus is paid only when every counted enemy was shot.
TEST(InvaderDroidWaves, EachWaveEndsUntouchedAndClearedWithTheBonusPaidOrWithheld) {
    struct Case {
        int32_t index;
        double untouchedFrom, untouchedTo;   // seconds after creation
        double clearedBy;                    // killed as they come
        bool paidWhenCleared;                // the bonus counts every counted enemy made
    };
    const Case cases[] = {
        {60, 125.5, 127.5, 2.0, true},  {63, 125.5, 127.5, 2.0, true},  {66, 125.5, 127.5, 2.0, true},
        {61, 16.0, 50.0, 32.0, true},   {64, 16.0, 50.0, 32.0, true},   {67, 16.0, 50.0, 32.0, true},
        {62, 41.0, 42.6, 35.0, true},   {65, 41.0, 44.1, 36.0, true},   {68, 41.0, 45.6, 38.0, true},
        {92, 33.5, 44.0, 34.0, true},   {90, 47.5, 53.5, 41.5, true},   {95, 47.5, 58.0, 42.0, true},
        {93, 32.5, 34.0, 14.0, true},   {97, 32.5, 34.0, 14.0, true},   {91, 82.5, 84.5, 25.0, true},
        {96, 45.5, 47.0, 8.0, true},    {94, 0.0, 0.0, 2.0, false},
    };
    for (const Case& c : cases) {
        for (bool cleared : {false, true}) {
            WaveArt art;
            GameHarness game(1);
            // The shared draws start from one seed, so the raids' paths (and the end) repeat.
            THEROLE = game.server();
            game.root(game.server())->sendSeedRandom(static_cast<uint32_t>(c.index));
            THEROLE = nullptr;
            game.run(1);
            const double t0 = createNow(game, c.index, nullptr, shipPlaceFor(c.index));
            ASSERT_GT(t0, 0.0) << c.index;
            int32_t counted = 0;
            for (auto& e : game.server()->objectMap)
                if (Enemy* enemy = dynamic_cast<Enemy*>(e.second)) counted += enemy->bStatistics ? 1 : 0;
            ASSERT_TRUE(game.runUntil([&] { return playing(game); }, 1.0)) << c.index;
            // The raids shoot at the waiting ship: lives enough that the game outlasts the wave.
            THEROLE = game.server();
            game.playerOf(0, game.server())->setLives(1000);
            THEROLE = nullptr;
            const double playFrom = game.gameTime - t0;
            const crossingtest::WaveEnd end = crossingtest::playToEnd(game, cleared ? c.clearedBy + 20.0 : c.untouchedTo + 2.0,
                                                                      cleared ? 0.0 : 1e9);
            EXPECT_EQ(end.censusDifference, "") << c.index;
            if (!cleared && c.untouchedTo == 0.0) {
                EXPECT_FALSE(end.ended) << c.index << " untouched";
                continue;
            }
            ASSERT_TRUE(end.ended) << c.index << (cleared ? " cleared" : " untouched");
            const double at = playFrom + end.seconds;
            if (cleared) {
                EXPECT_LE(at, c.clearedBy) << c.index << " cleared";
                EXPECT_EQ(end.killBonus, c.paidWhenCleared ? counted : -1) << c.index << " cleared";
            } else {
                EXPECT_GE(at, c.untouchedFrom) << c.index << " untouched, state " << game.controller(game.server())->state
                                                << ", lives " << game.playerOf(0, game.server())->lives;
                EXPECT_LE(at, c.untouchedTo) << c.index << " untouched";
                EXPECT_EQ(end.killBonus, -1) << c.index << " untouched";
            }
        }
    }
}

// One invader or droid let through costs the bonus that shooting every one of them earns.
TEST(InvaderDroidWaves, OneEnemyLetThroughWithholdsTheBonus) {
    for (int32_t index : {60, 61, 62, 92}) {
        WaveArt art;
        GameHarness game(1);
        // The block ends its march on the left and drops off there: the ship waits on the right.
        const double t0 = createNow(game, index, nullptr, index == 60 ? Vector(380.0f, -228.0f, 0.0f) : kAside);
        ASSERT_GT(t0, 0.0) << index;
        ASSERT_TRUE(game.runUntil([&] { return playing(game); }, 1.0)) << index;
        int32_t spared = -1;
        for (auto& e : game.server()->objectMap) {
            Enemy* enemy = dynamic_cast<Enemy*>(e.second);
            if (enemy && enemy->bStatistics && (spared < 0 || e.first < spared)) spared = e.first;
        }
        int32_t bonus = 0;
        while (playing(game) && game.gameTime - t0 < 140.0) {
            killAwakeExcept(game, [&](const Enemy* e) { return e->objectUID == spared; });
            game.frame();
            bonus = game.controller(game.server())->killBonusCount();
        }
        EXPECT_FALSE(playing(game)) << index;
        EXPECT_EQ(bonus, -1) << index;
    }
}

// Server and client hold the same objects every second while the player fires up the middle.
TEST(InvaderDroidWaves, PeersHoldTheSameObjectsThroughEachWaveWhileAPlayerFires) {
    for (int32_t index : {60, 63, 66, 61, 64, 67, 62, 65, 68, 92, 90, 95, 93, 97, 94, 91, 96}) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_GT(createNow(game, index), 0.0) << index;
        ASSERT_TRUE(game.runUntil([&] { return playing(game); }, 1.0)) << index;
        for (int32_t second = 0; second < 20 && playing(game); ++second) {
            hold(game, Vector(second % 2 ? 150.0f : -150.0f, -200.0f, 0.0f), true);
            game.runFor(1.0);
            ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "")
                << "wave " << index << " after " << second + 1 << " s";
        }
    }
}

}  // namespace invaderdroidtest
