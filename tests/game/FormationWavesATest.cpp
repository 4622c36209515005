// The circus, eggshell-introduction, chicks-and-chickens, rings and eggshell-field waves and the
// sample grid: what each creates (parked members and shell contents included), when its groups
// let members out, where members and anchors are at given times, how each ends and whether it
// pays the kill bonus; both peers hold the same objects through each wave; a peer's wave variant
// outside 0..7 is refused.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BubbleShield.h"
#include "Chick.h"
#include "CollectibleFloatingCoin.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EffectSafeZone.h"
#include "Eggshell.h"
#include "EggshellCoin.h"
#include "FlowSupport.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionVelocity.h"
#include "Packet.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "QelMath.h"
#include "RPC.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "UfoSaucerChick.h"
#include "Wave.h"
#include "Wave01.h"
#include "WaveCircus.h"
#include "WaveEggshellIntroduction.h"
#include "WaveEggshells.h"
#include "WaveZoravarRings.h"
#include "WaveZoravarsNChicks.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationatest {

using namespace gametest;
using namespace formationtest;

// The sample grid is in no place of the game's sequence: the tests play it at index 2.
constexpr int32_t kGridAt = 2;

const FormationWave kWavesA[] = {
    {"circus", 1},        {"eggshell introduction", 3}, {"chicks and chickens", 5},
    {"rings", 7},         {"rings, shielded", 113},     {"eggshell fields", 26},
    {"sample grid", kGridAt, &Wave01::staticClass},
};

std::wstring registryName(RuntimeClass* (*cls)()) { return cls()->name; }

// Starts the wave and runs until the controller creates it (its start state); the game time then.
bool startUntilCreated(GameHarness& game, int32_t index, double& createdAt) {
    holdShipInCorner(game);
    game.startWave(index);
    GameController* gc = game.controller(game.server());
    const bool created = game.runUntil([&] { return gc->wave == index && gc->state == GameController::STATE_STARTWAVE; }, 10.0);
    createdAt = game.gameTime;
    return created;
}

PlayRect playfieldOf(GameHarness& game) { return game.controller(game.server())->getPlayfieldRect(); }

bool outsideRect(const PlayRect& r, Vector p) { return p.x < r.left || p.x > r.right || p.y > r.top || p.y < r.bottom; }

float distanceBetween(Vector a, Vector b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every awake essential enemy on the server dies, shot by the first player.
void shootEveryAwake(GameHarness& game) {
    std::vector<Enemy*> targets;
    for (auto& e : game.server()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (enemy && enemy->bEssential && enemy->bStatistics && !enemy->bDormant && !enemy->isDead() &&
            !enemy->bMarkedForDeletion && !dynamic_cast<EnemyGroup*>(enemy))
            targets.push_back(enemy);
    }
    for (Enemy* t : targets) shootDown(game, t);
}

// The members a group has let out (its children; a released group wakes its parked members too,
// but they stay in its waiting list), not dead.
std::vector<Enemy*> awakeMembers(GameHarness& game, const EnemyGroup* group) {
    std::vector<Enemy*> out;
    for (Enemy* e : membersOf(game.server(), group))
        if (e->BasicLink::owner == group && !e->bDormant && !e->isDead()) out.push_back(e);
    return out;
}

// The log written since the mark.
std::string logSince(size_t mark) {
    const std::string all = flowtest::logOf();
    return mark < all.size() ? all.substr(mark) : std::string();
}

TEST(FormationWavesA, EachWaveCreatesItsMembersByClassOnBothPeers) {
    struct Count {
        RuntimeClass* (*cls)();
        int32_t n;
    };
    struct Case {
        FormationWave wave;
        std::vector<Count> counts;
        float scale;
        int32_t variant;
        bool bonus;
        int32_t title;
    };
    const Case cases[] = {
        {kWavesA[0],
         {{&PathWalker::staticClass, 2}, {&DummyEnemy::staticClass, 6}, {&GroupFirstN::staticClass, 1},
          {&GroupDelay::staticClass, 6}, {&Devirov::staticClass, 6}},
         1.0f, 0, true, TXT_WAVECIRCUS},
        {kWavesA[1],
         {{&PathWalker::staticClass, 2}, {&Devirov::staticClass, 12}, {&EggshellCoin::staticClass, 12},
          {&Chick::staticClass, 12}, {&DummyEnemy::staticClass, 0}},
         1.0f, 0, false, TXT_WAVEEGGSHELLINTRODUCTION},
        {kWavesA[2],
         {{&PathWalker::staticClass, 1}, {&DummyEnemy::staticClass, 6}, {&GroupFirstN::staticClass, 6},
          {&GroupDelay::staticClass, 12}, {&Chick::staticClass, 48}, {&Devirov::staticClass, 12}},
         1.0f, 0, false, TXT_WAVEZORAVARSNCHICKS},
        // One chicken per 100 units of each arc: 5, 7, 9, 10, 11 at height 480.
        {kWavesA[3],
         {{&PathWalker::staticClass, 5}, {&GroupDelay::staticClass, 1}, {&Devirov::staticClass, 42},
          {&BubbleShield::staticClass, 0}},
         1.0f, 0, false, TXT_WAVEZORAVARRINGS},
        // Zoomed out to 720: 7, 10, 12, 14, 14, each with its shield.
        {kWavesA[4],
         {{&PathWalker::staticClass, 5}, {&GroupDelay::staticClass, 1}, {&Devirov::staticClass, 57},
          {&BubbleShield::staticClass, 57}},
         1.5f, 1, false, TXT_WAVEZORAVARRINGS},
        {kWavesA[5], {{&GroupDelay::staticClass, 1}, {&Eggshell::staticClass, 30}, {&PathWalker::staticClass, 0}},
         1.0f, 0, false, TXT_WAVEEGGSHELLS},
        {kWavesA[6], {{&DummyEnemy::staticClass, 9}, {&Devirov::staticClass, 32}, {&PathWalker::staticClass, 0}},
         1.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        FormationClassAt waveClass(c.wave.waveClass);
        WaveArt art;
        GameHarness game(1);
        // Counted as created: a drifting shell that starts beyond the entry rectangle may be
        // removed in its first frames.
        double created = 0.0;
        ASSERT_TRUE(startUntilCreated(game, c.wave.index, created)) << c.wave.name;
        const Census s = census(game.server());
        for (const Count& n : c.counts)
            EXPECT_EQ(countOfClass(s, registryName(n.cls)), n.n) << c.wave.name << " " << wideToUtf8(n.cls()->name);
        game.run(2);
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << c.wave.name;
        ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->state == GameController::STATE_PLAYING; }))
            << c.wave.name;
        game.run(2);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            GameController* gc = game.controller(peer);
            EXPECT_FLOAT_EQ(gc->playfieldScale, c.scale) << c.wave.name;
            EXPECT_EQ(gc->currentWave->variant, c.variant) << c.wave.name;
            EXPECT_EQ(gc->currentWave->bKillBonus, c.bonus) << c.wave.name;
            EXPECT_EQ(gc->currentWave->introText2, c.title) << c.wave.name;
        }
    }
}

TEST(FormationWavesA, ASoloGameReachesEachWaveThroughTheControllersStatesAndTheLogNamesIt) {
    struct Case {
        FormationWave wave;
        const wchar_t* className;
        int32_t variant;
    };
    const Case cases[] = {{kWavesA[0], L"WaveCircus", 0},          {kWavesA[1], L"WaveEggshellIntroduction", 0},
                          {kWavesA[2], L"WaveZoravarsNChicks", 0}, {kWavesA[3], L"WaveZoravarRings", 0},
                          {kWavesA[4], L"WaveZoravarRings", 1},    {kWavesA[5], L"WaveEggshells", 0},
                          {kWavesA[6], L"Wave01", 0}};
    for (const Case& c : cases) {
        FormationClassAt waveClass(c.wave.waveClass);
        WaveArt art;
        GameHarness game(1);
        const size_t mark = flowtest::logOf().size();
        ASSERT_TRUE(playFormation(game, c.wave)) << c.wave.name;
        game.runFor(1.0);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            Wave* w = game.controller(peer)->currentWave.get();
            ASSERT_NE(w, nullptr) << c.wave.name;
            EXPECT_EQ(w->typeName(), c.className) << c.wave.name;
            EXPECT_EQ(w->variant, c.variant) << c.wave.name;
        }
        const std::string log = logSince(mark);
        const std::string created = "Wave " + std::to_string(c.wave.index) + " (" + wideToUtf8(c.className) + ") created";
        EXPECT_NE(log.find(created), std::string::npos) << c.wave.name;
        // (other parts of the game may still stand in: the cutscenes, the ship's speech)
        EXPECT_EQ(log.find("stand-in: " + wideToUtf8(c.className)), std::string::npos) << c.wave.name;
        EXPECT_EQ(log.find("has no enemies yet"), std::string::npos) << c.wave.name;
        EXPECT_GT(liveEssentialEnemies(game), 0) << c.wave.name;
    }
}

// Census every second from creation until each wave ends; players shoot what is out from the
// fourth second on, so the waves end through kills, removals and freed shell contents.
TEST(FormationWavesA, PeersHoldTheSameObjectsEverySecondUntilEachWaveEnds) {
    struct Case {
        FormationWave wave;
        int32_t atLeast;   // seconds it lasts even when everything is shot as it comes out
    };
    // The circus: three pairs of trains of at least 8, a quarter second apart; the chicks and
    // chickens: four trains a column, each a second's wait and four chicks; the eggshell fields: a
    // shell a second for 30 s.
    const Case cases[] = {{kWavesA[0], 6},  {kWavesA[1], 4}, {kWavesA[2], 7}, {kWavesA[3], 4},
                          {kWavesA[4], 4}, {kWavesA[5], 29}, {kWavesA[6], 4}};
    for (const Case& c : cases) {
        const FormationWave& w = c.wave;
        FormationClassAt waveClass(w.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playFormation(game, w)) << w.name;
        GameController* gc = game.controller(game.server());
        int32_t second = 0;
        for (; second < 90 && gc->state == GameController::STATE_PLAYING; ++second) {
            game.runFor(1.0);
            ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "")
                << w.name << " after " << second + 1 << " s";
            if (second >= 3) shootEveryAwake(game);
        }
        EXPECT_NE(gc->state, GameController::STATE_PLAYING) << w.name << " never ended";
        EXPECT_GE(second, c.atLeast) << w.name << " ended too soon";
        game.runFor(1.0);
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << w.name << " after the end";
    }
}

TEST(FormationWavesA, EachWaveEndsOnlyWhenItsMembersAreGoneAndPaysTheBonusOnlyWhereItOffersIt) {
    struct Case {
        FormationWave wave;
        double seconds;   // enough to shoot everything as it comes out
        bool pays;
    };
    const Case cases[] = {{kWavesA[0], 60.0, true},  {kWavesA[1], 20.0, false}, {kWavesA[2], 30.0, false},
                          {kWavesA[3], 20.0, false}, {kWavesA[4], 20.0, false}, {kWavesA[5], 45.0, false},
                          {kWavesA[6], 20.0, false}};
    for (const Case& c : cases) {
        FormationClassAt waveClass(c.wave.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playFormation(game, c.wave)) << c.wave.name;
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(killUntilWaveEnds(game, c.seconds)) << c.wave.name;
        EXPECT_NE(gc->state, GameController::STATE_PLAYING) << c.wave.name;
        EXPECT_EQ(gc->killBonusCount() >= 0, c.pays) << c.wave.name;
        EXPECT_FALSE(game.controller(game.client())->currentWave->bKillBonusLost) << c.wave.name;
    }
}

// ---- the circus ----

TEST(FormationWavesA, CircusTrainsAreAChickenLeadingSevenToNineteenChicksAndTheirCountsAreShared) {
    {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playFormation(game, kWavesA[0]));
        std::vector<GroupDelay*> trains = objectsOf<GroupDelay>(game.server());
        ASSERT_EQ(trains.size(), 6u);
        std::vector<GroupFirstN*> release = objectsOf<GroupFirstN>(game.server());
        ASSERT_EQ(release.size(), 1u);
        std::vector<int32_t> counts;
        int32_t chicks = 0;
        for (GroupDelay* train : trains) {
            EXPECT_EQ(train->group.get(), release[0]);
            const std::vector<Enemy*> members = membersOf(game.server(), train);
            ASSERT_GE(members.size(), 8u);
            ASSERT_LE(members.size(), 20u);
            counts.push_back(static_cast<int32_t>(members.size()));
            Devirov* leader = dynamic_cast<Devirov*>(members[0]);
            ASSERT_NE(leader, nullptr);
            EXPECT_EQ(leader->getClass(), Devirov::staticClass());
            EXPECT_EQ(leader->skinStyle, 0);
            EXPECT_EQ(leader->skinFrame, 0);
            EXPECT_EQ(leader->gazeMode, 2);
            for (size_t m = 1; m < members.size(); ++m) EXPECT_EQ(members[m]->getClass(), Chick::staticClass()) << m;
            chicks += static_cast<int32_t>(members.size()) - 1;
            // The client's copy of the train holds as many.
            auto* mirror = dynamic_cast<GroupDelay*>(game.client()->findObject(train->objectUID));
            ASSERT_NE(mirror, nullptr);
            EXPECT_EQ(membersOf(game.client(), mirror).size(), members.size());
        }
        EXPECT_EQ(countOfClass(census(game.server()), registryName(&Chick::staticClass)), chicks);
        // Drawn from the shared source: six draws are not all alike.
        EXPECT_GT(*std::max_element(counts.begin(), counts.end()) - *std::min_element(counts.begin(), counts.end()), 0);
    }
}

TEST(FormationWavesA, CircusAnchorsAndLoopsAndAMemberOnItsLoopAtGivenTimes) {
    WaveArt art;
    GameHarness game(1);
    double created = 0.0;
    ASSERT_TRUE(startUntilCreated(game, 1, created));
    game.run(1);
    const PlayRect r = playfieldOf(game);
    const float w = r.right - r.left, h = r.top - r.bottom;
    std::vector<DummyEnemy*> anchors = objectsOf<DummyEnemy>(game.server());
    ASSERT_EQ(anchors.size(), 6u);
    const Vector want[6] = {Vector(-w / 4, h / 8 + 60, 0), Vector(0, h / 8 - 60, 0), Vector(w / 4, h / 8 + 60, 0),
                            Vector(w / 4, h / 8 - 60, 0),  Vector(0, h / 8 + 60, 0), Vector(-w / 4, h / 8 - 60, 0)};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(anchors[i]->position.x, want[i].x, 0.01f) << i;
        EXPECT_NEAR(anchors[i]->position.y, want[i].y, 0.01f) << i;
        EXPECT_FALSE(anchors[i]->bEssential && anchors[i]->bStatistics) << i;
    }
    std::vector<PathWalker*> loops = objectsOf<PathWalker>(game.server());
    ASSERT_EQ(loops.size(), 2u);
    // A lap in 2.5 s, the second loop backwards.
    EXPECT_FLOAT_EQ(loops[0]->speed, 0.4f);
    EXPECT_FLOAT_EQ(loops[1]->speed, -0.4f);
    // Loop points lie 100 from the centre on the axes.
    const float phase0 = loops[0]->phase;
    EXPECT_NEAR(loops[0]->evaluate(-phase0, nullptr).x, 100.0f, 0.01f);
    EXPECT_NEAR(loops[0]->evaluate(0.25f - phase0, nullptr).y, 100.0f, 0.01f);
    // Members m and m + 10 of a train share a point of the loop.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t m = 0; m < 10; ++m) {
            const Vector a = loops[side]->evaluate(WaveCircus::memberOffset(side, m), nullptr);
            const Vector b = loops[side]->evaluate(WaveCircus::memberOffset(side, m + 10), nullptr);
            EXPECT_LT(distanceBetween(a, b), 0.5f) << "side " << side << " member " << m;
        }

    // The first side-0 leader enters beyond the left edge below the centre line ...
    std::vector<GroupDelay*> trains = objectsOf<GroupDelay>(game.server());
    Enemy* leader = membersOf(game.server(), trains[0])[0];
    // (it is out at once, and the first frames of its blend have begun)
    EXPECT_NEAR(leader->position.x, -0.55f * w, 15.0f);
    EXPECT_NEAR(leader->position.y, -100.0f, 15.0f);
    // ... rides loop 0 around the middle anchor once its second blend is over (4 + 3.3 s) ...
    runUntilTime(game, created + 7.8);
    const Vector onLoop = loops[0]->evaluate(0.0f, nullptr);
    // (within a frame of the loop's turn)
    EXPECT_NEAR(leader->position.x, anchors[1]->position.x + onLoop.x, 5.0f);
    EXPECT_NEAR(leader->position.y, anchors[1]->position.y + onLoop.y, 5.0f);
    // ... and at its exit point beyond the right edge when its last motion ends.
    runUntilTime(game, created + 15.9);
    ASSERT_FALSE(leader->bMarkedForDeletion);
    EXPECT_NEAR(leader->position.x, 0.55f * w, 5.0f);
    EXPECT_NEAR(leader->position.y, -100.0f, 5.0f);
    // Unshot, it is removed 16 s after its release: no death, and the kill bonus is lost.
    const int32_t id = leader->objectUID;
    runUntilTime(game, created + 16.3);
    EXPECT_EQ(game.server()->findObject(id), nullptr);
    game.run(2);
    EXPECT_EQ(game.client()->findObject(id), nullptr);
    ASSERT_TRUE(killUntilWaveEnds(game, 60.0));
    EXPECT_EQ(game.controller(game.server())->killBonusCount(), -1);
}

TEST(FormationWavesA, CircusFliesTwoTrainsAtATimeAndStartsTheNextWhenOneIsShotDown) {
    WaveArt art;
    GameHarness game(1);
    double created = 0.0;
    ASSERT_TRUE(startUntilCreated(game, 1, created));
    runUntilTime(game, created + 1.1);
    std::vector<GroupDelay*> trains = objectsOf<GroupDelay>(game.server());
    ASSERT_EQ(trains.size(), 6u);
    auto flying = [&] {
        std::vector<size_t> out;
        for (size_t t = 0; t < trains.size(); ++t)
            if (!awakeMembers(game, trains[t]).empty()) out.push_back(t);
        return out;
    };
    EXPECT_EQ(flying(), (std::vector<size_t>{0, 1}));
    // Members come out a quarter second apart: the leader and four chicks by 1 s.
    EXPECT_EQ(awakeMembers(game, trains[0]).size(), 5u);
    // Train 0 is shot down as it comes out; train 1 flies on, and train 2 takes train 0's place
    // although it flies on the other side's turn.
    const int32_t firstId = trains[0]->objectUID;
    ASSERT_TRUE(game.runUntil(
        [&] {
            if (!game.server()->findObject(firstId)) return true;
            for (Enemy* e : awakeMembers(game, trains[0])) shootDown(game, e);
            return false;
        },
        8.0));
    game.run(3);
    trains.erase(trains.begin());
    EXPECT_EQ(flying(), (std::vector<size_t>{0, 1}));   // trains 1 and 2 of the six
    EXPECT_EQ(awakeMembers(game, trains[2]).size(), 0u);
}

// ---- the eggshell introduction ----

TEST(FormationWavesA, EggshellIntroductionStartsOutsideRidesItsStarsAndShowsTheSafeZoneOnClientsOnly) {
    WaveArt art;
    GameHarness game(1);
    game.startWave(3);
    GameController* server = game.controller(game.server());
    ASSERT_TRUE(game.runUntil([&] { return server->state == GameController::STATE_PREPAREWAVE; }, 10.0));
    game.run(3);
    auto zones = [&](NetRole* peer) {
        int32_t n = 0;
        for (QelBase* o : layerContents(game, peer, GameController::LAYER_BACK))
            if (dynamic_cast<EffectSafeZone*>(o)) ++n;
        return n;
    };
    EXPECT_EQ(zones(game.client()), 1);
    EXPECT_EQ(zones(game.server()), 0);

    ASSERT_TRUE(game.runUntil([&] { return server->state == GameController::STATE_STARTWAVE; }, 10.0));
    const double created = game.gameTime;
    game.run(1);
    const PlayRect r = playfieldOf(game);
    std::vector<Enemy*> riders;
    for (Devirov* d : objectsOf<Devirov>(game.server())) riders.push_back(d);
    for (EggshellCoin* s : objectsOf<EggshellCoin>(game.server())) riders.push_back(s);
    ASSERT_EQ(riders.size(), 24u);
    for (Enemy* e : riders) EXPECT_TRUE(outsideRect(r, e->position)) << e->objectUID;
    // Slot 0 of either star waits at 45 degrees on the 0.75 W by 0.75 H ellipse.
    const Vector slot0 = WaveEggshellIntroduction::startPoint(0, r.right - r.left, r.top - r.bottom);
    EXPECT_NEAR(slot0.x, 0.75f * (r.right - r.left) * std::cos(QEL_PI / 4), 0.01f);
    EXPECT_NEAR(slot0.y, 0.75f * (r.top - r.bottom) * std::sin(QEL_PI / 4), 0.01f);

    // The shells hold chicks that are nowhere yet.
    std::vector<EggshellCoin*> shells = objectsOf<EggshellCoin>(game.server());
    for (EggshellCoin* s : shells) {
        Chick* held = dynamic_cast<Chick*>(s->containedEnemy.get());
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(held->bDormant);
        EXPECT_EQ(held->BasicLink::owner, nullptr);
    }
    // Chickens: frames 0, 2, .. 10 on star A (even slots), -3, -5, .. -13 on star B (odd ones).
    std::vector<Devirov*> chickens = objectsOf<Devirov>(game.server());
    ASSERT_EQ(chickens.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(chickens[i]->skinFrame, static_cast<int32_t>(2 * i)) << i;
        EXPECT_EQ(chickens[6 + i]->skinFrame, -static_cast<int32_t>(2 * i + 3)) << i;
    }

    // After the five-second ease every rider sits on its slot, a twelfth of its star apart.
    runUntilTime(game, created + 5.5);
    std::vector<PathWalker*> stars = objectsOf<PathWalker>(game.server());
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_FLOAT_EQ(stars[0]->speed, 0.05f);
    EXPECT_FLOAT_EQ(stars[1]->speed, -0.05f);
    std::map<int32_t, Vector> slotOf;   // by id: star A's slots 0..11, then star B's
    std::vector<Enemy*> byId = riders;
    std::sort(byId.begin(), byId.end(), [](Enemy* a, Enemy* b) { return a->objectUID < b->objectUID; });
    for (size_t i = 0; i < byId.size(); ++i) {
        const size_t star = i / 12, k = i % 12;
        const Vector want = stars[star]->evaluate(static_cast<float>(k) / 12.0f, nullptr);
        // (within a frame of the star's turn)
        EXPECT_NEAR(byId[i]->position.x, want.x, 4.0f) << "star " << star << " slot " << k;
        EXPECT_NEAR(byId[i]->position.y, want.y, 4.0f) << "star " << star << " slot " << k;
        const bool chicken = (k % 2 == 0) == (star == 0);
        EXPECT_EQ(byId[i]->getClass() == Devirov::staticClass(), chicken) << "star " << star << " slot " << k;
    }

    // A broken shell sets its chick free where it broke; the wave waits for it.
    EggshellCoin* first = shells[0];
    Chick* chick = static_cast<Chick*>(first->containedEnemy.get());
    const Vector broke = first->position;
    shootDown(game, first);
    game.run(3);
    EXPECT_FALSE(chick->bDormant);
    EXPECT_LT(distanceBetween(chick->position, broke), 20.0f);   // (a few frames on its way)
    EXPECT_EQ(awakeOf(game.server(), Chick::staticClass()), 1);
    for (Devirov* d : objectsOf<Devirov>(game.server())) shootDown(game, d);
    for (EggshellCoin* s : objectsOf<EggshellCoin>(game.server()))
        if (!s->isDead()) shootDown(game, s);
    game.runFor(1.0);
    EXPECT_EQ(server->state, GameController::STATE_PLAYING);
    EXPECT_EQ(awakeOf(game.server(), Chick::staticClass()), 12);
    EXPECT_TRUE(killUntilWaveEnds(game, 5.0));
}

// ---- the chicks and chickens ----

TEST(FormationWavesA, ChicksAndChickensRideTheirWanderersAndTheColumnsRunIndependently) {
    WaveArt art;
    GameHarness game(1);
    double created = 0.0;
    ASSERT_TRUE(startUntilCreated(game, 5, created));
    game.run(1);
    const PlayRect r = playfieldOf(game);
    const float w = r.right - r.left, h = r.top - r.bottom;
    // Members wait above the top edge over the left edge, the centre and the right edge.
    std::vector<GroupFirstN*> groups = objectsOf<GroupFirstN>(game.server());
    ASSERT_EQ(groups.size(), 6u);   // per column: chick trains, chickens
    for (int32_t c = 0; c < 3; ++c) {
        const std::vector<Enemy*> chickens = membersOf(game.server(), groups[static_cast<size_t>(2 * c + 1)]);
        ASSERT_EQ(chickens.size(), 4u) << c;
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(static_cast<Devirov*>(chickens[static_cast<size_t>(k)])->skinFrame, 12 + 4 * k) << c;
        const Vector wait = WaveZoravarsNChicks::waitingPoint(c, w, h);
        EXPECT_NEAR(wait.x, -w / 2 + c * w / 2, 0.01f);
        EXPECT_NEAR(wait.y, 0.575f * h, 0.01f);
    }
    std::vector<DummyEnemy*> anchors = objectsOf<DummyEnemy>(game.server());
    ASSERT_EQ(anchors.size(), 6u);   // per column: wanderer, frame anchor
    runUntilTime(game, created + 4.0);
    for (int32_t c = 0; c < 3; ++c) {
        DummyEnemy* wanderer = anchors[static_cast<size_t>(2 * c)];
        DummyEnemy* frame = anchors[static_cast<size_t>(2 * c + 1)];
        EXPECT_LT(distanceBetween(wanderer->position, frame->position), 0.01f) << c;
        EXPECT_NEAR(frame->rotation.z, 0.0f, 1e-4) << c;
        const std::vector<Enemy*> chicken = awakeMembers(game, groups[static_cast<size_t>(2 * c + 1)]);
        ASSERT_EQ(chicken.size(), 1u) << c;
        // (within a frame of the wanderer's motion)
        EXPECT_LT(distanceBetween(chicken[0]->position, wanderer->position), 5.0f) << c;
        const GroupDelay* train = static_cast<GroupDelay*>(membersOf(game.server(), groups[static_cast<size_t>(2 * c)])[0]);
        const std::vector<Enemy*> chicks = awakeMembers(game, train);
        ASSERT_EQ(chicks.size(), 4u) << c;
        for (Enemy* chick : chicks) EXPECT_NEAR(distanceBetween(chick->position, frame->position), 60.0f, 15.0f) << c;
    }

    // Column 1's first train dies: three chicks bring nothing, the fourth brings the next train,
    // whose first chick comes out a second later.
    GroupFirstN* trainsOf1 = groups[2];
    std::vector<Enemy*> trains = membersOf(game.server(), trainsOf1);
    ASSERT_EQ(trains.size(), 4u);
    std::vector<Enemy*> firstChicks = awakeMembers(game, static_cast<GroupDelay*>(trains[0]));
    ASSERT_EQ(firstChicks.size(), 4u);
    for (size_t i = 0; i < 3; ++i) shootDown(game, firstChicks[i]);
    game.runFor(1.5);
    EXPECT_TRUE(awakeMembers(game, static_cast<GroupDelay*>(trains[1])).empty());
    shootDown(game, firstChicks[3]);
    const double lastDied = game.gameTime;
    ASSERT_TRUE(game.runUntil([&] { return !awakeMembers(game, static_cast<GroupDelay*>(trains[1])).empty(); }, 3.0));
    EXPECT_NEAR(game.gameTime - lastDied, 1.0, 0.1);

    // Column 0 is cleared entirely; the others fly on and the wave goes on.
    // The groups are deleted as they empty: known by id from here on.
    const int32_t columnIds[2] = {groups[0]->objectUID, groups[1]->objectUID};
    ASSERT_TRUE(game.runUntil(
        [&] {
            if (!game.server()->findObject(columnIds[0]) && !game.server()->findObject(columnIds[1])) return true;
            for (size_t g = 0; g < 2; ++g) {
                if (!game.server()->findObject(columnIds[g])) continue;
                for (Enemy* m : membersOf(game.server(), groups[g])) {
                    if (auto* train = dynamic_cast<GroupDelay*>(m)) {
                        for (Enemy* chick : awakeMembers(game, train)) shootDown(game, chick);
                    } else if (!m->bDormant && !m->isDead()) {
                        shootDown(game, m);
                    }
                }
            }
            return false;
        },
        20.0));
    EXPECT_EQ(game.controller(game.server())->state, GameController::STATE_PLAYING);
    EXPECT_FALSE(awakeMembers(game, groups[5]).empty());
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

// ---- the rings ----

TEST(FormationWavesA, RingsFollowTheirArcLengthAndReleaseAChickenEveryTwentiethOfASecond) {
    struct Case {
        FormationWave wave;
        std::vector<int32_t> perRing;
        bool shields;
    };
    const Case cases[] = {{kWavesA[3], {5, 7, 9, 10, 11}, false}, {kWavesA[4], {7, 10, 12, 14, 14}, true}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        double created = 0.0;
        ASSERT_TRUE(startUntilCreated(game, c.wave.index, created)) << c.wave.name;
        game.run(1);
        const PlayRect r = playfieldOf(game);
        const float h = r.top - r.bottom;
        EXPECT_NEAR(h, c.shields ? 720.0f : 480.0f, 0.01f) << c.wave.name;
        // Ring by ring in creation order, each chicken showing frame 8 r.
        const std::vector<Devirov*> chickens = objectsOf<Devirov>(game.server());
        size_t next = 0;
        for (int32_t ring = 0; ring < 5; ++ring) {
            const int32_t n = c.perRing[static_cast<size_t>(ring)];
            EXPECT_EQ(WaveZoravarRings::ring(ring, h).chickens, n) << c.wave.name << " ring " << ring;
            for (int32_t k = 0; k < n && next < chickens.size(); ++k, ++next)
                EXPECT_EQ(chickens[next]->skinFrame, 8 * ring) << c.wave.name << " ring " << ring << " chicken " << k;
        }
        EXPECT_EQ(next, chickens.size()) << c.wave.name;
        // Rings 1 and 4, 2 and 3 share their spans; ring 0 is the narrowest.
        EXPECT_NEAR(WaveZoravarRings::ring(1, h).spread, WaveZoravarRings::ring(4, h).spread, 1e-6);
        EXPECT_NEAR(WaveZoravarRings::ring(2, h).spread, WaveZoravarRings::ring(3, h).spread, 1e-6);
        EXPECT_NEAR(WaveZoravarRings::ring(0, h).a1 - WaveZoravarRings::ring(0, h).a0, 1.1 * QEL_PI_2, 1e-5);
        // One shield per chicken, riding it.
        const std::vector<BubbleShield*> shields = objectsOf<BubbleShield>(game.server());
        EXPECT_EQ(shields.size(), c.shields ? chickens.size() : 0u) << c.wave.name;
        for (size_t i = 0; i < shields.size(); ++i) EXPECT_EQ(shields[i]->protectedObject.get(), chickens[i]) << i;

        runUntilTime(game, created + 1.0);
        const int32_t out = awakeOf(game.server(), Devirov::staticClass());
        // (a release falls on the first frame at or after each gap: every fourth frame here)
        EXPECT_GE(out, 15) << c.wave.name;
        EXPECT_LE(out, 18) << c.wave.name;
        const std::vector<PathWalker*> rings = objectsOf<PathWalker>(game.server());
        ASSERT_EQ(rings.size(), 5u);
        // One queue for all rings: ring 3's first and ring 4's last chicken still wait.
        EXPECT_TRUE(chickens.back()->bDormant) << c.wave.name;
        EXPECT_TRUE(chickens[static_cast<size_t>(c.perRing[0] + c.perRing[1] + c.perRing[2])]->bDormant) << c.wave.name;
        // Four seconds after its release each chicken has eased onto its place on its ring.
        runUntilTime(game, created + 6.0);
        size_t m = 0;
        for (int32_t ring = 0; ring < 2; ++ring)
            for (int32_t k = 0; k < c.perRing[static_cast<size_t>(ring)]; ++k, ++m) {
                const Vector want = rings[static_cast<size_t>(ring)]->evaluate(
                    static_cast<float>(k) / static_cast<float>(c.perRing[static_cast<size_t>(ring)]), nullptr);
                // (within a frame of the ring's run)
                EXPECT_NEAR(chickens[m]->position.x, want.x, 4.0f) << c.wave.name << " ring " << ring << " chicken " << k;
                EXPECT_NEAR(chickens[m]->position.y, want.y, 4.0f) << c.wave.name << " ring " << ring << " chicken " << k;
            }
        // The arcs hang from (0, H): ring 0's start lies R = 0.625 H from it.
        const Vector start = rings[0]->evaluate(-rings[0]->phase, nullptr);
        EXPECT_NEAR(distanceBetween(start, Vector(0.0f, h, 0.0f)), 0.625f * h, 0.5f) << c.wave.name;
    }
}

// ---- the eggshell fields ----

TEST(FormationWavesA, EggshellFieldsHoldContentsBySizeDriftDownwardAndReleaseAShellASecond) {
    WaveArt art;
    GameHarness game(1);
    double created = 0.0;
    ASSERT_TRUE(startUntilCreated(game, 26, created));
    // As created (a shell that starts beyond the entry rectangle may go in its first frames).
    std::vector<Eggshell*> shells;
    for (auto& e : game.server()->objectMap)
        if (e.second->getClass() == Eggshell::staticClass()) shells.push_back(static_cast<Eggshell*>(e.second));
    std::sort(shells.begin(), shells.end(), [](Eggshell* a, Eggshell* b) { return a->objectUID < b->objectUID; });
    ASSERT_EQ(shells.size(), 30u);
    struct Size {
        RuntimeClass* (*contents)();
        float scaleLo;
    };
    const Size sizes[] = {{&Chick::staticClass, 0.5f}, {&Devirov::staticClass, 0.7f}, {&UfoSaucerChick::staticClass, 0.9f}};
    std::map<int32_t, int32_t> heldBy;   // shell id -> contents id
    for (Eggshell* s : shells) {
        ASSERT_GE(s->coinKind, 1);
        ASSERT_LE(s->coinKind, 3);
        const Size& size = sizes[s->coinKind - 1];
        Enemy* held = s->containedEnemy.get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->getClass(), size.contents()) << "coin kind " << s->coinKind;
        EXPECT_TRUE(held->bDormant);
        if (auto* chicken = dynamic_cast<Devirov*>(held)) {
            EXPECT_EQ(chicken->skinFrame, 8);
        }
        EXPECT_GE(s->scale.x, size.scaleLo - 1e-4f);
        EXPECT_LT(s->scale.x, size.scaleLo + 0.1f + 1e-4f);
        heldBy[s->objectUID] = held->objectUID;
    }
    // One drift direction, within 45 degrees of straight down.
    std::vector<NavMotionVelocity*> drifts;
    for (auto& e : game.server()->objectMap)
        if (e.second->getClass() == NavMotionVelocity::staticClass()) drifts.push_back(static_cast<NavMotionVelocity*>(e.second));
    ASSERT_EQ(drifts.size(), 30u);
    const float angle = std::atan2(drifts[0]->velocity.y, drifts[0]->velocity.x) + 2.0f * QEL_PI;
    EXPECT_GE(angle, 1.25f * QEL_PI - 1e-4f);
    EXPECT_LT(angle, 1.75f * QEL_PI + 1e-4f);
    for (NavMotionVelocity* v : drifts) {
        EXPECT_NEAR(std::atan2(v->velocity.y, v->velocity.x) + 2.0f * QEL_PI, angle, 1e-3f);
        EXPECT_TRUE(v->removeOffscreen);
    }
    shells.clear();
    drifts.clear();

    std::vector<GroupDelay*> release = objectsOf<GroupDelay>(game.server());
    ASSERT_EQ(release.size(), 1u);
    runUntilTime(game, created + 5.5);
    EXPECT_EQ(release[0]->releases, 6);

    // The first shell out and in play breaks: its enemy comes out where it broke, with a coin of
    // its kind.
    Eggshell* first = nullptr;
    for (Eggshell* s : objectsOf<Eggshell>(game.server()))
        if (s->BasicLink::owner == release[0] && !s->isDead() && !outsideRect(playfieldOf(game), s->position)) {
            first = s;
            break;
        }
    ASSERT_NE(first, nullptr);
    heldBy.erase(first->objectUID);
    Enemy* held = first->containedEnemy.get();
    const Vector broke = first->position;
    const int32_t coinKind = first->coinKind;
    shootDown(game, first);
    game.run(3);
    EXPECT_FALSE(held->bDormant);
    EXPECT_LT(distanceBetween(held->position, broke), 20.0f);   // (a few frames on its way)
    int32_t coins = 0;
    for (CollectibleFloatingCoin* coin : objectsOf<CollectibleFloatingCoin>(game.server()))
        if (coin->coinKind == coinKind) ++coins;
    EXPECT_GE(coins, 1);

    // Shells nobody shoots drift off the far side and go with what they hold (one that meets the
    // ship on its way breaks instead, and is left out).
    std::map<int32_t, bool> brokenWhenLastSeen;
    std::vector<int32_t> takenAlong;
    for (auto it = heldBy.begin(); it != heldBy.end();)   // those gone by now went unwatched
        it = game.server()->findObject(it->first) ? std::next(it) : heldBy.erase(it);
    ASSERT_TRUE(game.runUntil(
        [&] {
            for (auto it = heldBy.begin(); it != heldBy.end();) {
                if (auto* shell = dynamic_cast<Eggshell*>(game.server()->findObject(it->first))) {
                    brokenWhenLastSeen[it->first] = shell->isDead();
                    ++it;
                    continue;
                }
                if (!brokenWhenLastSeen[it->first]) takenAlong.push_back(it->second);
                it = heldBy.erase(it);
            }
            return takenAlong.size() >= 2;
        },
        40.0));
    game.run(2);
    for (int32_t id : takenAlong) {
        EXPECT_EQ(game.server()->findObject(id), nullptr) << id;
        EXPECT_EQ(game.client()->findObject(id), nullptr) << id;
    }
}

TEST(FormationWavesA, EggshellStartPointsLieUpstreamOnTheWidenedRectangleOrStayWhereTheySpawned) {
    const float entry[4] = {-450.0f, 290.0f, 450.0f, -290.0f};
    struct Case {
        const char* what;
        Vector spawned;
        float drift;
        Vector start;
    };
    const Case cases[] = {
        {"inside, drifting down: from the top", Vector(100.0f, 0.0f, 0.0f), 1.5f * QEL_PI, Vector(100.0f, 290.0f, 0.0f)},
        {"inside, drifting left: from the right", Vector(0.0f, 50.0f, 0.0f), QEL_PI, Vector(450.0f, 50.0f, 0.0f)},
        {"outside: unchanged, unseen", Vector(600.0f, 0.0f, 0.0f), 1.5f * QEL_PI, Vector(600.0f, 0.0f, 0.0f)},
        {"on the right edge: outside", Vector(450.0f, 0.0f, 0.0f), 1.5f * QEL_PI, Vector(450.0f, 0.0f, 0.0f)},
        {"just inside the left edge", Vector(-449.0f, 0.0f, 0.0f), 1.5f * QEL_PI, Vector(-449.0f, 290.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const Vector s = WaveEggshells::startPoint(entry, c.spawned, c.drift);
        EXPECT_NEAR(s.x, c.start.x, 0.01f) << c.what;
        EXPECT_NEAR(s.y, c.start.y, 0.01f) << c.what;
    }
    struct SizeCase {
        float u;
        int32_t size;
    };
    const SizeCase sizes[] = {{0.0f, 0}, {0.577f, 0}, {0.578f, 1}, {0.816f, 1}, {0.817f, 2}, {0.99999f, 2}};
    for (const SizeCase& c : sizes) EXPECT_EQ(WaveEggshells::sizeClass(c.u), c.size) << c.u;
}

// ---- the sample grid ----

TEST(FormationWavesA, SampleGridSwoopsItsChickensIntoTheirSlotsAndEndsOnlyWithTheLast) {
    FormationClassAt waveClass(&Wave01::staticClass);
    WaveArt art;
    GameHarness game(1);
    double created = 0.0;
    ASSERT_TRUE(startUntilCreated(game, kGridAt, created));
    game.run(1);
    // 41 enemies: the master, then each column's anchor followed by its four chickens.
    std::vector<Enemy*> enemies;
    for (auto& e : game.server()->objectMap)
        if (auto* enemy = dynamic_cast<Enemy*>(e.second)) enemies.push_back(enemy);
    std::sort(enemies.begin(), enemies.end(), [](Enemy* a, Enemy* b) { return a->objectUID < b->objectUID; });
    ASSERT_EQ(enemies.size(), 41u);
    EXPECT_EQ(enemies[0]->getClass(), DummyEnemy::staticClass());
    for (size_t f = 0; f < 8; ++f) {
        EXPECT_EQ(enemies[1 + 5 * f]->getClass(), DummyEnemy::staticClass()) << f;
        for (size_t i = 0; i < 4; ++i) {
            auto* chicken = dynamic_cast<Devirov*>(enemies[2 + 5 * f + i]);
            ASSERT_NE(chicken, nullptr) << f << "," << i;
            EXPECT_EQ(chicken->skinFrame, static_cast<int32_t>(8 * f + i)) << f << "," << i;
        }
    }
    // From high above (1.15 half-heights over its slot) down into the slot in four seconds.
    const float hh = (playfieldOf(game).top - playfieldOf(game).bottom) / 2.0f;
    EXPECT_GT(enemies[2]->position.y - enemies[1]->position.y, 1.15f * hh);
    runUntilTime(game, created + 4.5);
    for (size_t f = 0; f < 8; ++f) {
        Enemy* column = enemies[1 + 5 * f];
        EXPECT_NEAR(distanceBetween(column->position, enemies[0]->position), std::fabs(Wave01::columnX(static_cast<int32_t>(f))), 0.5f) << f;
        for (size_t i = 0; i < 4; ++i) {
            // Its slot lies its row's height from its column anchor, in the anchor's turning frame.
            Enemy* chicken = enemies[2 + 5 * f + i];
            EXPECT_NEAR(distanceBetween(chicken->position, column->position), Wave01::rowY(static_cast<int32_t>(i)), 5.0f)
                << f << "," << i;
        }
    }
    EXPECT_NEAR(Wave01::rowY(3), 20.0f, 1e-4);
    // The master sways: two seconds on it has moved.
    const Vector masterWas = enemies[0]->position;
    game.runFor(2.0);
    EXPECT_GT(distanceBetween(enemies[0]->position, masterWas), 10.0f);
    // Every chicken but one dies: the anchors do not hold the wave open, the last chicken does.
    for (size_t f = 0; f < 8; ++f)
        for (size_t i = 0; i < 4; ++i)
            if (f + i > 0) shootDown(game, enemies[2 + 5 * f + i]);
    game.runFor(3.0);
    GameController* gc = game.controller(game.server());
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING);
    shootDown(game, enemies[2]);
    EXPECT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 5.0));
    EXPECT_EQ(gc->killBonusCount(), -1);
}

// The waves' own preparation and creation calls are in the registry under their ids, as calls,
// although the controller sends the base's.
TEST(FormationWavesA, EachWaveRegistersTheCallsOfItsOwnPreparationAndCreation) {
    struct Case {
        const char* what;
        uint32_t id;
    };
    const Case cases[] = {
        {"circus: create", 0xce379806u},
        {"eggshell introduction: prepare", 0x080136d1u},
        {"eggshell introduction: create", 0x975ed18au},
        {"chicks and chickens: create", 0x18cab748u},
        {"rings: prepare", 0x75e8433cu},
        {"rings: create", 0x50043dd5u},
        {"eggshell fields: create", 0x503990dbu},
        {"sample grid: prepare", 0x109119c5u},
        {"sample grid: create", 0x353c78feu},
    };
    for (const Case& c : cases) {
        RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(c.id);
        ASSERT_NE(entry, nullptr) << c.what;
        EXPECT_TRUE(entry->isKindOf(RPC::staticClass())) << c.what;
        EXPECT_EQ(entry->parent, RPC::staticClass()) << c.what;
        EXPECT_EQ(entry->name, formatString(L"_%08x", c.id)) << c.what;
    }
}

// ---- a peer's variant ----

// Writes the base's set-variant call into the server's outgoing data as a peer's bytes would
// carry it, whatever the value.
void writeRawVariant(GameServer* server, Wave* target, int32_t variant) {
    Packet& out = server->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* c = RuntimeClassManager::getInstance()->findClass(0x7900c45bu);
    ASSERT_NE(c, nullptr);
    out.doClassID(&c);
    QelBase* t = target;
    out.doPointer2(&t);
    out.doVarint(&variant);
}

TEST(FormationWavesA, AWaveVariantOutsideZeroToSevenFromAPeerIsRefusedAndTheWaveKeepsItsOwn) {
    struct Case {
        int32_t sent;
        bool refused;
    };
    const Case cases[] = {{8, true}, {-1, true}, {1000, true}, {7, false}, {0, false}};
    for (const Case& c : cases) {
        PlainWaves quiet(PlainWaves::NEVER_END);
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, 113)) << c.sent;
        Wave* mirror = game.controller(game.client())->currentWave.get();
        ASSERT_NE(mirror, nullptr);
        const int32_t before = mirror->variant;
        const size_t mark = flowtest::logOf().size();
        THEROLE = game.server();
        writeRawVariant(game.server(), game.controller(game.server())->currentWave.get(), c.sent);
        THEROLE = nullptr;
        game.run(4);
        EXPECT_EQ(game.client()->droppedPeers, c.refused ? 1 : 0) << c.sent;
        EXPECT_EQ(mirror->variant, c.refused ? before : c.sent) << c.sent;
        const std::string log = logSince(mark);
        EXPECT_EQ(log.find("Refusing wave variant " + std::to_string(c.sent)) != std::string::npos, c.refused) << c.sent;
    }
}

}  // namespace formationatest
