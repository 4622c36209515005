// The formation waves of the sector fan, the spiral snake, the safebox and saucer lessons, shoot and scoot,
// the swimming schools, the shape-shifting rings and the two sweeps: members by class (parked ones
// included) per wave and variant, release times, where paths and anchors put the members at given
// times, how each wave ends and whether it pays the kill bonus, and both peers holding the same
// objects all the while.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BulletBolt1A.h"
#include "BulletTaperBlue.h"
#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "Enemy.h"
#include "EnemyGroup.h"
#include "FlowSupport.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionAttack.h"
#include "NavMotionCurveWave.h"
#include "NavMotionLine.h"
#include "NavMotionPathFollow.h"
#include "NavMotionPathPoint.h"
#include "NavMotionPathSlot.h"
#include "NavMotionRemove.h"
#include "NavMotionWait.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Safebox.h"
#include "TestSupport.h"
#include "UfoSaucerAlien.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerChickVariant.h"
#include "Wave.h"
#include "WaveSector.h"
#include "WaveShootAndScoot.h"
#include "WaveSpiral.h"
#include "WaveSurroundMorph.h"
#include "WaveSweep1.h"
#include "WaveSweep2.h"
#include "WaveTable.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesiitest {
using namespace formationtest;
using namespace gametest;

// Where each shot of the class leaves from, once per shot, frame by frame.
class ShotLog {
public:
    explicit ShotLog(RuntimeClass* kind) : kind(kind) {}
    void sample(GameHarness& game) {
        for (auto& e : game.server()->objectMap) {
            if (e.second->getClass() != kind || from.count(e.first)) continue;
            from[e.first] = static_cast<Renderable*>(e.second)->position;
        }
    }
    std::map<int32_t, Vector> from;

private:
    RuntimeClass* kind;
};

TEST(FormationWavesII, EachWaveAndVariantCreatesItsMembersByClassOnBothPeers) {
    const MembersCase cases[] = {
        {"sector", 2, nullptr, 1.0f,
         {{&Devirov::staticClass, 16}, {&Chick::staticClass, 16}, {&DummyEnemy::staticClass, 1}, {&GroupFirstN::staticClass, 8},
          {&PathWalker::staticClass, 8}, {&NavMotionWait::staticClass, 32}, {&NavMotionPathSlot::staticClass, 64}}},
        {"spiral", 6, nullptr, 1.0f,
         {{&Devirov::staticClass, 9}, {&Chick::staticClass, 56}, {&GroupDelay::staticClass, 1}, {&PathWalker::staticClass, 1},
          {&NavMotionPathFollow::staticClass, 65}, {&NavMotionRemove::staticClass, 65}}},
        {"saucer lesson", 21, nullptr, 1.0f,
         {{&UfoSaucerChickVariant::staticClass, 12}, {&UfoSaucerChick::staticClass, 0}, {&GroupDelay::staticClass, 1},
          {&NavMotionLine::staticClass, 24}, {&NavMotionAttack::staticClass, 12}, {&NavMotionRemove::staticClass, 12}}},
        {"shoot and scoot 0", 44, nullptr, 1.0f,
         {{&UfoSaucerAlien::staticClass, 12}, {&GroupDelay::staticClass, 1}, {&NavMotionLine::staticClass, 24},
          {&NavMotionAttack::staticClass, 24}, {&NavMotionRemove::staticClass, 12}}},
        {"shoot and scoot 1", 83, nullptr, 1.5f, {{&UfoSaucerAlien::staticClass, 16}, {&NavMotionAttack::staticClass, 32}}},
        {"shoot and scoot 2", kVariantTwoAt, &WaveShootAndScoot::staticClass, 1.0f, {{&UfoSaucerAlien::staticClass, 16}}},
        {"swimming", 12, nullptr, 1.0f, {{&GroupDelay::staticClass, 17}, {&Chick::staticClass, 0}}},
        {"safebox lesson", 8, nullptr, 1.0f,
         {{&Safebox::staticClass, 1}, {&Devirov::staticClass, 0}}},
        {"morph 0", 13, nullptr, 1.0f,
         {{&Chick::staticClass, 32}, {&Devirov::staticClass, 24}, {&BarrierA1::staticClass, 8}, {&ZoravarMetal::staticClass, 0},
          {&PathWalker::staticClass, 9}, {&NavMotionPathPoint::staticClass, 256}}},
        {"morph 1", 87, nullptr, 1.5f,
         {{&ZoravarMetal::staticClass, 32}, {&BarrierA2::staticClass, 24}, {&BarrierA3::staticClass, 8}, {&Chick::staticClass, 0},
          {&Devirov::staticClass, 0}, {&PathWalker::staticClass, 9}}},
        {"morph 2", kVariantTwoAt, &WaveSurroundMorph::staticClass, 1.0f,
         {{&ZoravarMetal::staticClass, 32}, {&BarrierA2::staticClass, 24}, {&BarrierA3::staticClass, 8}}},
        {"sweep 1, 0", 14, nullptr, 1.0f,
         {{&Devirov::staticClass, 64}, {&GroupDelay::staticClass, 8}, {&PathWalker::staticClass, 16},
          {&NavMotionPathFollow::staticClass, 256}, {&NavMotionWait::staticClass, 256}}},
        {"sweep 1, 1", 84, nullptr, 1.5f, {{&ZoravarMetal::staticClass, 64}, {&Devirov::staticClass, 0}}},
        {"sweep 1, 2", kVariantTwoAt, &WaveSweep1::staticClass, 1.0f, {{&ZoravarMetal::staticClass, 64}}},
        {"sweep 2, 0", 52, nullptr, 1.0f,
         {{&Devirov::staticClass, 48}, {&GroupDelay::staticClass, 6}, {&PathWalker::staticClass, 6},
          {&NavMotionPathFollow::staticClass, 48}}},
        {"sweep 2, 1", 116, nullptr, 1.5f, {{&UfoSaucerChick::staticClass, 12}, {&Chick::staticClass, 36}, {&Devirov::staticClass, 0}}},
        {"sweep 2, 2", kVariantTwoAt, &WaveSweep2::staticClass, 1.0f, {{&UfoSaucerChick::staticClass, 12}, {&Chick::staticClass, 36}}},
    };
    for (const MembersCase& c : cases) expectMembersByClass(c);
}

// The sector's chains: above the top edge for the first second, then stretched along their whole
// spoke and gathered into its rim half by turns every two seconds, in the pacing anchor's frame;
// after kills the survivors close up from the rim at the next change.
TEST(FormationWavesII, SectorChainsStretchAndGatherOnTheirSpokesAndCloseUpFromTheRim) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 2);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const std::vector<DummyEnemy*> pace = serverLayer<DummyEnemy>(game, GameController::LAYER_ENEMIES);
    const std::vector<PathWalker*> spokes = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
    const std::vector<GroupFirstN*> chains = serverLayer<GroupFirstN>(game, GameController::LAYER_ENEMIES);
    ASSERT_EQ(pace.size(), 1u);
    ASSERT_EQ(spokes.size(), 8u);
    ASSERT_EQ(chains.size(), 8u);
    // The spokes fan from 5/4 pi to 7/4 pi round a hub 15 % of hh above the top edge.
    EXPECT_NEAR(WaveSector::spokeAngle(0), 1.25f * 3.1415927f, 1e-5);
    EXPECT_NEAR(WaveSector::spokeAngle(7), 1.75f * 3.1415927f, 1e-5);
    EXPECT_NEAR(WaveSector::innerEnd(7, hw, hh).x, hw / 3.0f, 1e-3);
    std::vector<std::vector<Enemy*>> members;
    std::vector<std::vector<int32_t>> memberIds;   // a killed member's object is gone
    for (size_t i = 0; i < chains.size(); ++i) {
        members.push_back(membersOf(chains[i]));
        memberIds.emplace_back();
        for (Enemy* m : members[i]) memberIds[i].push_back(m->objectUID);
        ASSERT_EQ(members[i].size(), 4u) << i;
        for (size_t j = 0; j < 4; ++j) {
            const bool chicken = (i + j) % 2 == 0;
            EXPECT_EQ(members[i][j]->getClass(), chicken ? Devirov::staticClass() : Chick::staticClass()) << i << "," << j;
            if (chicken) {
                EXPECT_EQ(static_cast<Devirov*>(members[i][j])->gazeMode, 2);
            }
        }
    }
    runUntilTime(game, created + 0.9);
    for (auto& chain : members)
        for (Enemy* m : chain) EXPECT_NEAR(m->position.y, 1.15f * hh, kBob) << "still above the top edge";
    auto expectOnSpoke = [&](double at, float step, const char* what) {
        runUntilTime(game, created + at);
        for (size_t i = 0; i < members.size(); ++i) {
            int32_t k = 0;
            for (int32_t id : memberIds[i]) {
                if (!alive(game.server(), id)) continue;
                const Enemy* m = static_cast<Enemy*>(game.server()->findObject(id));
                const Vector want = pace[0]->local2world(spokes[i]->evaluate(k * step, nullptr));
                EXPECT_NEAR(m->position.x, want.x, kBob + 1.0f) << what << " chain " << i << " slot " << k;
                EXPECT_NEAR(m->position.y, want.y, kBob + 1.0f) << what << " chain " << i << " slot " << k;
                ++k;
            }
        }
    };
    expectOnSpoke(3.1, 1.0f / 3.0f, "stretched");
    // The rim ends stay; the last member's place in the gathered chain is nearer to them.
    expectOnSpoke(5.1, 1.0f / 6.0f, "gathered");
    expectOnSpoke(7.1, 1.0f / 3.0f, "stretched again");
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    THEROLE = game.server();
    members[3][0]->die(ship);
    members[3][1]->die(ship);
    THEROLE = nullptr;
    // The gathering under way began before the kills; the next change counts the survivors.
    expectOnSpoke(11.1, 1.0f / 3.0f, "closed up, stretched");
    expectOnSpoke(13.1, 1.0f / 6.0f, "closed up, gathered");
    EXPECT_NEAR(members[3][2]->position.x, pace[0]->local2world(spokes[3]->evaluate(0.0f, nullptr)).x, kBob + 1.0f);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(FormationWavesII, SpiralPathCrossesTheCentreLineNearerEachTime) {
    struct Case {
        size_t point;
        float xOverHw, y;     // y in units of hh
        float handleY;
    };
    const Case cases[] = {
        {0, -0.9f, 2.0f, -1.0f},   {1, -0.9f, 0.0f, -400.0f}, {2, 0.82f, 0.0f, 365.0f}, {3, -0.74f, 0.0f, -330.0f},
        {6, 0.5f, 0.0f, 225.0f},   {10, 0.18f, 0.0f, 85.0f},  {11, -0.1f, 0.0f, -50.0f}, {12, -0.1f, -1.15f, -50.0f},
    };
    const float hw = 400.0f, hh = 240.0f;
    const std::vector<WaveSpiral::PathPoint> path = WaveSpiral::spiralPath(hw, hh);
    ASSERT_EQ(path.size(), 13u);
    for (const Case& c : cases) {
        EXPECT_NEAR(path[c.point].at.x, c.xOverHw * hw, 1e-2) << c.point;
        EXPECT_NEAR(path[c.point].at.y, c.y * hh, 1e-3) << c.point;
        EXPECT_NEAR(path[c.point].tangent.y, c.handleY, 1e-2) << c.point;
        EXPECT_EQ(path[c.point].tangent.x, 0.0f) << c.point;
    }
}

// One snake on one path: every eighth a chicken, one out every quarter second, twenty seconds from
// the entry above the top edge to the exit below the bottom, then removed without dying.
TEST(FormationWavesII, SpiralSnakeEntersAQuarterSecondApartAndLeavesTheEndTwentySecondsLater) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 6);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const std::vector<GroupDelay*> release = serverLayer<GroupDelay>(game, GameController::LAYER_ENEMIES);
    const std::vector<PathWalker*> path = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
    ASSERT_EQ(release.size(), 1u);
    ASSERT_EQ(path.size(), 1u);
    const std::vector<Enemy*> snake = membersOf(release[0]);
    ASSERT_EQ(snake.size(), 65u);
    for (size_t n = 0; n < snake.size(); ++n) {
        EXPECT_EQ(snake[n]->getClass(), n % 8 == 0 ? Devirov::staticClass() : Chick::staticClass()) << n;
        noDrops(snake[n]);
    }
    const Vector entry = path[0]->evaluate(0.0f, nullptr);
    EXPECT_NEAR(entry.x, -0.9f * hw, 0.01f);
    EXPECT_NEAR(entry.y, 2.0f * hh, 0.01f);
    FlightLog flights(Devirov::staticClass());
    FlightLog chicks(Chick::staticClass());
    PlayerInfo* player = game.playerOf(0, game.server());
    struct Moment {
        double at;
        int32_t out;   // released so far
    };
    for (const Moment& m : {Moment{1.1, 5}, Moment{4.1, 17}, Moment{16.2, 65}}) {
        while (game.gameTime < created + m.at) {
            game.run(1);
            flights.sample(game);
            chicks.sample(game);
        }
        EXPECT_EQ(static_cast<int32_t>(flights.flights.size() + chicks.flights.size()), m.out) << m.at;
    }
    // The first chicken halfway along the path after ten seconds out.
    const Flight& head = flights.flights.at(snake[0]->objectUID);
    EXPECT_NEAR(head.first.x, entry.x, kBob + 1.0f);
    EXPECT_NEAR(head.first.y, entry.y, kBob + 1.0f);
    const Vector exit = path[0]->evaluate(1.0f, nullptr);   // the path goes with the wave
    while (game.gameTime < created + 37.0 && game.controller(game.server())->state == GameController::STATE_PLAYING) {
        game.run(1);
        flights.sample(game);
        chicks.sample(game);
    }
    EXPECT_NE(game.controller(game.server())->state, GameController::STATE_PLAYING) << "the wave never ended";
    for (const auto& f : flights.inReleaseOrder()) {
        EXPECT_FALSE(f.second.died);
        EXPECT_NEAR(f.second.gone - f.second.released, 20.0, 0.1) << f.first;
        EXPECT_NEAR(f.second.last.x, exit.x, kBob + 1.0f) << f.first;
        EXPECT_NEAR(f.second.last.y, exit.y, kBob + 1.0f) << f.first;
    }
    EXPECT_EQ(player->score, 0) << "removed, not killed";
}

// An escaped member of the snake costs the kill bonus; all shot down, the bonus is paid.
TEST(FormationWavesII, SpiralPaysTheKillBonusOnlyWhenNoMemberEscapes) {
    struct Case {
        const char* what;
        bool lastEscapes;
    };
    for (const Case& c : {Case{"all shot", false}, Case{"the last escapes", true}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, 6);
        ASSERT_GE(created, 0.0) << c.what;
        game.run(1);
        const std::vector<Enemy*> snake = membersOf(serverLayer<GroupDelay>(game, GameController::LAYER_ENEMIES).at(0));
        ASSERT_EQ(snake.size(), 65u);
        for (Enemy* e : snake) noDrops(e);
        const int32_t last = snake.back()->objectUID;
        runUntilTime(game, created + 16.5);
        killAwake(game, [&](Enemy* e) { return e->objectUID == last; });
        game.runFor(1.5);
        PlayerInfo* player = game.playerOf(0, game.server());
        GameController* gc = game.controller(game.server());
        ASSERT_EQ(gc->state, GameController::STATE_PLAYING) << c.what;
        const int32_t before = player->score;
        if (!c.lastEscapes) killAwake(game, [](Enemy*) { return false; });
        ASSERT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 25.0)) << c.what;
        game.runFor(2.0);
        const int32_t gained = player->score - before;
        if (c.lastEscapes) {
            EXPECT_EQ(gained, 0) << c.what;
        } else {
            EXPECT_GE(gained, 150 * 65) << c.what;
            EXPECT_LE(gained, 150 * 65 + 1000) << c.what;   // the last kill's own points on top
        }
        EXPECT_EQ(game.playerOf(0, game.client())->score, player->score) << c.what;
    }
}

// The saucer waves: each saucer keeps one height, flies in from beyond one side edge, stops,
// attacks there (each shot leaves from its stop) and flies back out beyond the edge it came in by,
// removed without dying; the gaps between releases are the wave's.
TEST(FormationWavesII, SaucersAttackOnceAtTheirStopAndLeaveByTheEdgeTheyCameIn) {
    struct Case {
        const char* wave;
        int32_t index;
        RuntimeClass* (*saucer)();
        RuntimeClass* (*shot)();
        int32_t saucers;
        int32_t shotsEach;
        double minGap, maxGap;
        float stopFrom, stopTo;   // the stop's range across, in hw, for a saucer from the left
        float lowY, highY;        // its height's range, in hh
        float hw;
    };
    const Case cases[] = {
        {"saucer lesson", 21, &UfoSaucerChickVariant::staticClass, &BulletBolt1A::staticClass, 12, 2, 2.0, 3.0, -0.25f, 0.75f,
         -0.25f, 0.8f, 400.0f},
        {"shoot and scoot 0", 44, &UfoSaucerAlien::staticClass, &BulletTaperBlue::staticClass, 12, 1, 3.0, 3.0, -0.7f, 0.2f, -0.5f,
         0.8f, 400.0f},
        {"shoot and scoot 1", 83, &UfoSaucerAlien::staticClass, &BulletTaperBlue::staticClass, 16, 1, 1.5, 1.5, -0.7f, 0.2f, -0.5f,
         0.8f, 600.0f},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_GE(createWaveNow(game, c.index), 0.0) << c.wave;
        GameController* gc = game.controller(game.server());
        FlightLog flights(c.saucer());
        ShotLog shots(c.shot());
        while (gc->state == GameController::STATE_PLAYING || gc->state == GameController::STATE_STARTWAVE) {
            game.run(1);
            flights.sample(game);
            shots.sample(game);
            ASSERT_LT(game.gameTime, 120.0) << c.wave << ": never ended";
        }
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        ASSERT_NEAR(hw, c.hw, 1.0f) << c.wave;
        const auto order = flights.inReleaseOrder();
        ASSERT_EQ(static_cast<int32_t>(order.size()), c.saucers) << c.wave;
        EXPECT_EQ(static_cast<int32_t>(shots.from.size()), c.saucers * c.shotsEach) << c.wave;
        for (size_t i = 0; i < order.size(); ++i) {
            const Flight& f = order[i].second;
            const std::string what = std::string(c.wave) + " saucer " + std::to_string(i);
            EXPECT_FALSE(f.died) << what;
            if (i > 0) {
                const double gap = f.released - order[i - 1].second.released;
                EXPECT_GE(gap, c.minGap - 0.02) << what;
                EXPECT_LE(gap, c.maxGap + 0.02) << what;
            }
            // Level all the way, in from beyond one edge and out beyond the same one.
            EXPECT_NEAR(f.lowY, f.highY, 0.5f) << what;   // a saucer hovers a little
            EXPECT_GE(f.lowY, c.lowY * hh - 0.5f) << what;
            EXPECT_LE(f.lowY, c.highY * hh + 0.5f) << what;
            const float side = f.first.x < 0.0f ? 1.0f : -1.0f;   // +1 from the left
            // (first seen after its first steps in, which are its fastest)
            EXPECT_NEAR(f.first.x, -side * 1.1f * hw, 20.0f) << what;
            EXPECT_GT(std::fabs(f.first.x), hw) << what;
            EXPECT_NEAR(f.last.x, -side * 1.1f * hw, 2.0f) << what;
            ASSERT_TRUE(f.stopped) << what;
            const float across = side * f.stop.x / hw;
            EXPECT_GE(across, c.stopFrom - 0.01f) << what;
            EXPECT_LE(across, c.stopTo + 0.01f) << what;
            int32_t own = 0;
            for (const auto& s : shots.from)
                if (std::fabs(s.second.x - f.stop.x) < 1.0f && std::fabs(s.second.y - f.stop.y) < 1.0f) ++own;
            // (with the count of all shots above, each fired once; two stops may lie close together)
            EXPECT_GE(own, c.shotsEach) << what << ": shots from its stop";
        }
    }
}

TEST(FormationWavesII, TheSaucerLessonOpensWithTheMessengersSpeechBubble) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_GE(createWaveNow(game, 21), 0.0);
    game.run(2);
    EXPECT_EQ(game.playerOf(0, game.server())->ship->lastSaid, UString(GameText::get(TXT_BUBBLEZORAVARPROGRESS)));
}

// Sixteen schools of two to five, alternately from the left and the right, one to three seconds
// apart, each in single file half a second apart; a chicken not shot swims off beyond the far side
// ten seconds after it set off and is removed without dying.
TEST(FormationWavesII, SwimmingSchoolsCrossAlternatelyAndLeaveTenSecondsAfterSettingOff) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_GE(createWaveNow(game, 12), 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const std::vector<GroupDelay*> outer = serverLayer<GroupDelay>(game, GameController::LAYER_ENEMIES);
    ASSERT_EQ(outer.size(), 1u);
    const std::vector<Enemy*> schools = membersOf(outer[0]);
    ASSERT_EQ(schools.size(), 16u);
    std::map<int32_t, std::pair<int32_t, int32_t>> placeOf;   // id: school, place in it
    int32_t swimmers = 0;
    for (size_t s = 0; s < schools.size(); ++s) {
        GroupDelay* school = dynamic_cast<GroupDelay*>(schools[s]);
        ASSERT_NE(school, nullptr) << s;
        const std::vector<Enemy*> fish = membersOf(school);
        EXPECT_GE(fish.size(), 2u) << s;
        EXPECT_LE(fish.size(), 5u) << s;
        for (size_t k = 0; k < fish.size(); ++k) {
            EXPECT_EQ(fish[k]->getClass(), Devirov::staticClass());
            placeOf[fish[k]->objectUID] = {static_cast<int32_t>(s), static_cast<int32_t>(k)};
            ++swimmers;
        }
    }
    EXPECT_EQ(countOfClass(census(game.server()), Devirov::staticClass()->name), swimmers);
    GameController* gc = game.controller(game.server());
    FlightLog flights(Devirov::staticClass());
    while (gc->state == GameController::STATE_PLAYING || gc->state == GameController::STATE_STARTWAVE) {
        game.run(1);
        flights.sample(game);
        ASSERT_LT(game.gameTime, 150.0) << "never ended";
    }
    ASSERT_EQ(static_cast<int32_t>(flights.flights.size()), swimmers);
    std::map<int32_t, double> schoolSetOff;
    std::map<std::pair<int32_t, int32_t>, double> releasedAt;
    for (const auto& [id, f] : flights.flights) {
        const auto [s, k] = placeOf.at(id);
        const std::string what = "school " + std::to_string(s) + " chicken " + std::to_string(k);
        const float d = s % 2 == 0 ? 1.0f : -1.0f;
        EXPECT_FALSE(f.died) << what;
        // (the sway's share across and, for the very first, a few frames in before it is seen)
        EXPECT_NEAR(f.first.x, -d * 1.1f * hw, 16.0f) << what;
        EXPECT_NEAR(f.last.x, d * 1.1f * hw, kBob + 5.0f) << what;
        EXPECT_NEAR(f.gone - f.released, 10.0, 0.1) << what;
        EXPECT_GE(f.lowY, -0.5f * hh - 11.0f - kBob) << what;
        EXPECT_LE(f.highY, 0.9f * hh + 11.0f + kBob) << what;
        releasedAt[{s, k}] = f.released;
    }
    for (const auto& [place, at] : releasedAt) {
        if (place.second == 0) {
            schoolSetOff[place.first] = at;
            continue;
        }
        // (the very first release may be seen a few frames late)
        EXPECT_NEAR(at - releasedAt.at({place.first, place.second - 1}), 0.5, 0.05) << place.first << "/" << place.second;
    }
    for (int32_t s = 1; s < 16; ++s) {
        const double gap = schoolSetOff.at(s) - schoolSetOff.at(s - 1);
        EXPECT_GE(gap, 1.0 - 0.02) << s;
        EXPECT_LE(gap, 3.0 + 0.02) << s;
    }
    EXPECT_EQ(game.playerOf(0, game.server())->score, 0);
}

// The rings fly in from beyond the edges and change shape every four seconds, ellipse, star,
// square, star, each member holding its own place on each shape as the shapes turn.
TEST(FormationWavesII, MorphRingsTakeEllipseStarSquareStarEveryFourSeconds) {
    struct Case {
        int32_t index;
        float hw;
    };
    for (const Case& c : {Case{13, 400.0f}, Case{87, 600.0f}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index, kCentre);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        ASSERT_NEAR(hw, c.hw, 1.0f);
        const std::vector<PathWalker*> shapes = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
        std::vector<Enemy*> members;
        std::vector<int32_t> memberIds;   // a killed member's object is gone
        for (QelBase* o : layerContents(game, game.server(), GameController::LAYER_ENEMIES))
            if (Enemy* e = dynamic_cast<Enemy*>(o)) {
                members.push_back(e);
                memberIds.push_back(e->objectUID);
            }
        ASSERT_EQ(shapes.size(), 9u) << c.index;
        ASSERT_EQ(members.size(), 64u) << c.index;
        // Everyone starts beyond the playfield's edges.
        for (Enemy* m : members)
            EXPECT_TRUE(std::fabs(m->position.x) > hw || std::fabs(m->position.y) > hh) << c.index << " " << m->objectUID;
        struct Place {
            int32_t shape;   // 0 square, 1 ellipse, 2 star
            float shift;     // on the parameter
        };
        const Place cycle[4] = {{1, 0.125f}, {2, 0.0f}, {0, 0.0f}, {2, 0.0f}};
        const int32_t ringSizes[3] = {32, 24, 8};
        for (int32_t step = 1; step <= 5; ++step) {
            runUntilTime(game, created + 4.0 * step + 2.0 / 64.0);
            const Place& p = cycle[(step - 1) % 4];
            size_t m = 0;
            for (int32_t ring = 0; ring < 3; ++ring)
                for (int32_t i = 0; i < ringSizes[ring]; ++i, ++m) {
                    if (!alive(game.server(), memberIds[m])) continue;
                    const float a = static_cast<float>(i) / static_cast<float>(ringSizes[ring]);
                    const Vector want = shapes[static_cast<size_t>(3 * ring + p.shape)]->evaluate(a + p.shift, nullptr);
                    EXPECT_NEAR(members[m]->position.x, want.x, kBob + 6.0f) << c.index << " step " << step << " ring " << ring << " " << i;
                    EXPECT_NEAR(members[m]->position.y, want.y, kBob + 6.0f) << c.index << " step " << step << " ring " << ring << " " << i;
                }
        }
        // The outer shapes turn three times as fast as the inner ones.
        const double turned = game.gameTime - created;
        EXPECT_NEAR(shapes[0]->phase, std::fmod(0.15 * turned, 1.0), 0.01) << c.index;
        EXPECT_NEAR(shapes[6]->phase, std::fmod(0.05 * turned, 1.0), 0.01) << c.index;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << c.index;
    }
}

// The barrier blocks are optional: left standing they are dismissed once the required rings are
// shot, which marks the wave and costs the kill bonus; shot down too, the bonus is paid.
TEST(FormationWavesII, MorphPaysTheKillBonusOnlyWhenTheBlocksAreShotToo) {
    struct Case {
        const char* what;
        int32_t index;
        bool shootBlocks;
        int32_t required;   // the bonus pays 150 a kill, these at least
    };
    const Case cases[] = {
        {"0, blocks shot", 13, true, 56}, {"0, blocks left", 13, false, 56}, {"1, blocks left", 87, false, 32}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index, kCentre);
        ASSERT_GE(created, 0.0) << c.what;
        game.run(1);
        std::vector<int32_t> members;
        for (QelBase* o : layerContents(game, game.server(), GameController::LAYER_ENEMIES))
            if (Enemy* e = dynamic_cast<Enemy*>(o)) {
                noDrops(e);
                members.push_back(e->objectUID);
            }
        const int32_t last = members.front();   // an outer-ring member: always required
        runUntilTime(game, created + 5.0);
        killAwake(game, [&](Enemy* e) { return e->objectUID == last; });
        if (c.shootBlocks) {
            GameObject* ship = game.playerOf(0, game.server())->ship.get();
            THEROLE = game.server();
            for (int32_t id : members)
                if (alive(game.server(), id) && id != last) static_cast<Enemy*>(game.server()->findObject(id))->die(ship);
            THEROLE = nullptr;
        }
        game.runFor(1.5);
        GameController* gc = game.controller(game.server());
        ASSERT_EQ(gc->state, GameController::STATE_PLAYING) << c.what;
        ASSERT_TRUE(alive(game.server(), last)) << c.what;
        PlayerInfo* player = game.playerOf(0, game.server());
        const int32_t before = player->score;
        Wave* wave = gc->currentWave.get();
        killAwake(game, [](Enemy*) { return false; });
        ASSERT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 5.0)) << c.what;
        EXPECT_EQ(wave->bKillBonusLost, !c.shootBlocks) << c.what;
        EXPECT_EQ(game.controller(game.client())->currentWave->bKillBonusLost, !c.shootBlocks) << c.what;
        game.runFor(2.0);
        const int32_t gained = player->score - before;
        if (c.shootBlocks) {
            EXPECT_GE(gained, 150 * c.required) << c.what;
        } else {
            EXPECT_LT(gained, 150 * c.required) << c.what;   // the last kill's points alone
        }
    }
}

// Where one enemy was, frame by frame, on the server.
struct Track {
    std::vector<std::pair<double, Vector>> at;
    Vector when(double t) const {
        Vector best;
        double gap = 1e9;
        for (const auto& p : at)
            if (std::fabs(p.first - t) < gap) {
                gap = std::fabs(p.first - t);
                best = p.second;
            }
        return best;
    }
};

// Each line sweeps left to right, bottom to top, right to left and top to bottom, with a second's
// pause beyond the edge after each sweep: key points at the middle of each arc and in the pauses.
TEST(FormationWavesII, SweepLinesCrossFromEachSideAndPauseBeyondTheEdges) {
    struct Case {
        int32_t index;
        float speed;
        float hw, hh;
        RuntimeClass* (*waveClass)();
    };
    const Case cases[] = {{14, 0.35f, 400.0f, 240.0f, nullptr},
                          {84, 0.5f, 600.0f, 360.0f, nullptr},
                          {kVariantTwoAt, 0.5f, 400.0f, 240.0f, &WaveSweep1::staticClass}};   // fast, unscaled
    for (const Case& c : cases) {
        FormationClassAt waveClass(c.waveClass);
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        const std::vector<GroupDelay*> lines = serverLayer<GroupDelay>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(lines.size(), 8u);
        const float W = c.hw, H = c.hh, v = c.speed;
        struct Watched {
            int32_t line;
            Enemy* member;
        };
        std::vector<Watched> watched;
        // Lines that start late enough to be seen from their first frame out.
        for (int32_t j : {2, 5}) {
            const std::vector<Enemy*> m = membersOf(lines[static_cast<size_t>(j)]);
            ASSERT_EQ(m.size(), 8u);
            watched.push_back({j, m.front()});
            watched.push_back({j, m.back()});
        }
        std::map<int32_t, Track> tracks;
        const double cycle = 4.0 / v + 4.0;
        while (game.gameTime < created + 2.0 + cycle + 4.0 / v) {
            game.run(1);
            for (const Watched& w : watched)
                if (released(w.member)) tracks[w.member->objectUID].at.push_back({game.gameTime, w.member->position});
        }
        for (const Watched& w : watched) {
            const Track& t = tracks[w.member->objectUID];
            ASSERT_FALSE(t.at.empty());
            const double out = t.at.front().first;
            const int32_t j = w.line, partner = j <= 3 ? j + 4 : j - 4;
            auto side = [](int32_t i) { return i <= 3 ? -1.0f : 1.0f; };
            auto spread = [](int32_t i) { return i <= 3 ? 2.0f * i / 7.0f : 2.0f * i / 7.0f - 1.0f; };
            const float s = side(j), f = spread(j), sp = side(partner), fp = spread(partner);
            struct Key {
                const char* what;
                double after;
                Vector want;
            };
            const Key keys[] = {
                {"across, halfway", 0.5 / v, Vector(0.0f, s * (0.5f * H + 0.5f * H * f), 0.0f)},
                {"pausing beyond the right edge", 1.0 / v + 0.5, Vector(1.1f * W, s * (0.05f * H + 0.45f * H * f), 0.0f)},
                {"up, halfway", 1.0 / v + 1.0 + 0.5 / v, Vector(s * (0.4f * H + 0.5f * H * f), 0.0f, 0.0f)},
                {"pausing above the top edge", 2.0 / v + 1.5, Vector(s * (0.05f * H + 0.45f * H * f), 1.15f * H, 0.0f)},
                {"back across, halfway", 2.0 / v + 2.0 + 0.5 / v, Vector(0.0f, sp * (0.5f * H + 0.5f * H * fp), 0.0f)},
                {"pausing beyond the left edge", 3.0 / v + 2.5, Vector(-1.1f * W, sp * (0.05f * H + 0.45f * H * fp), 0.0f)},
                {"down, halfway", 3.0 / v + 3.0 + 0.5 / v, Vector(sp * (0.4f * H + 0.5f * H * fp), 0.0f, 0.0f)},
                {"pausing below the bottom edge", 4.0 / v + 3.5, Vector(sp * (0.05f * H + 0.45f * H * fp), -1.15f * H, 0.0f)},
                {"across again, halfway", cycle + 0.5 / v, Vector(0.0f, s * (0.5f * H + 0.5f * H * f), 0.0f)},
            };
            for (const Key& k : keys) {
                const Vector at = t.when(out + k.after);
                // (a frame's flight is up to 8 units)
                EXPECT_NEAR(at.x, k.want.x, kBob + 10.0f) << c.index << " line " << j << ": " << k.what;
                EXPECT_NEAR(at.y, k.want.y, kBob + 10.0f) << c.index << " line " << j << ": " << k.what;
            }
        }
        // Line j lets its first member out j/8 s after the wave is made, then one every quarter second.
        const double first2 = tracks[watched[0].member->objectUID].at.front().first;
        const double first5 = tracks[watched[2].member->objectUID].at.front().first;
        EXPECT_NEAR(first5 - first2, 3.0 / 8.0, 0.02) << c.index;
        EXPECT_NEAR(tracks[watched[1].member->objectUID].at.front().first - first2, 7 * 0.25, 0.02) << c.index;
    }
}

// Each line dives in above the top edge, swings down the first side, along the bottom and up the
// other side, and out where it came in: clockwise in variant 0, counter-clockwise otherwise, one
// loop every 1/speed seconds, over and over.
TEST(FormationWavesII, Sweep2LinesLoopClockwiseOrCounterClockwise) {
    struct Case {
        int32_t index;
        RuntimeClass* (*waveClass)();
        float direction;
        float speed;
        float hw, hh;
    };
    const Case cases[] = {{52, nullptr, 1.0f, 0.25f, 400.0f, 240.0f},
                          {116, nullptr, -1.0f, 0.125f, 600.0f, 360.0f},
                          {kVariantTwoAt, &WaveSweep2::staticClass, -1.0f, 0.125f, 400.0f, 240.0f}};
    for (const Case& c : cases) {
        FormationClassAt waveClass(c.waveClass);
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        const std::vector<GroupDelay*> lines = serverLayer<GroupDelay>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(lines.size(), 6u);
        for (int32_t j : {0, 3, 5}) {
            const std::vector<Enemy*> m = membersOf(lines[static_cast<size_t>(j)]);
            ASSERT_EQ(m.size(), 8u);
            for (int32_t k = 0; k < 8; ++k) {
                RuntimeClass* want = c.direction > 0.0f ? Devirov::staticClass()
                                     : (j + k) % 4 == 0 ? UfoSaucerChick::staticClass()
                                                        : Chick::staticClass();
                EXPECT_EQ(m[static_cast<size_t>(k)]->getClass(), want) << c.index << " line " << j << " member " << k;
            }
        }
        Enemy* lead = membersOf(lines[2]).front();
        Track track;
        while (game.gameTime < created + 1.0 + 2.0 / c.speed) {
            game.run(1);
            if (released(lead)) track.at.push_back({game.gameTime, lead->position});
        }
        ASSERT_FALSE(track.at.empty());
        const float W = c.hw, H = c.hh, f = 2.0f / 6.0f;
        const Vector top(c.direction * W * (2.0f * f - 1.0f), 1.15f * H, 0.0f);
        const double out = track.at.front().first;
        for (int32_t lap = 0; lap <= 2; ++lap) {
            const Vector at = track.when(out + lap / c.speed);
            EXPECT_NEAR(at.x, top.x, kBob + 6.0f) << c.index << " lap " << lap;
            EXPECT_NEAR(at.y, top.y, kBob + 6.0f) << c.index << " lap " << lap;
        }
        // The first crossing of the centre line is on the first side, the bottom at x = 0.
        float firstCrossing = 0.0f, lowest = 1e9f, lowestX = 0.0f;
        for (size_t i = 1; i < track.at.size() && track.at[i].first < out + 1.0 / c.speed; ++i) {
            const Vector p = track.at[i].second, q = track.at[i - 1].second;
            if (firstCrossing == 0.0f && q.y > 0.0f && p.y <= 0.0f) firstCrossing = p.x;
            if (p.y < lowest) {
                lowest = p.y;
                lowestX = p.x;
            }
        }
        EXPECT_NEAR(firstCrossing, c.direction * W * (0.5f + 0.5f * f), kBob + 6.0f) << c.index;
        EXPECT_NEAR(lowest, -H * (1.0f - 0.5f * f), kBob + 1.0f) << c.index;
        EXPECT_NEAR(lowestX, 0.0f, 30.0f) << c.index;
    }
}

// Both peers hold the same objects, ids and classes every second until each wave ends. Where a
// wave would loop for ever, a player shoots what is out now and then; the saucers and swimmers
// also leave by themselves. Waves 12, 21 and 44 also run over real UDP on loopback with two clients.
TEST(FormationWavesII, PeersHoldTheSameObjectsEverySecondUntilEachWaveEnds) {
    struct Case {
        int32_t index;
        GameHarness::Transport transport;
        int32_t players;
        int32_t killEvery;   // seconds between volleys (0: none)
    };
    const Case cases[] = {
        {2, GameHarness::EMULATED, 1, 3},   {6, GameHarness::EMULATED, 1, 0},   {21, GameHarness::EMULATED, 1, 0},
        {44, GameHarness::EMULATED, 1, 0},  {83, GameHarness::EMULATED, 1, 5},  {12, GameHarness::EMULATED, 1, 7},
        {13, GameHarness::EMULATED, 1, 5},  {87, GameHarness::EMULATED, 1, 5},  {14, GameHarness::EMULATED, 1, 4},
        {84, GameHarness::EMULATED, 1, 4},  {52, GameHarness::EMULATED, 1, 3},  {116, GameHarness::EMULATED, 1, 3},
        {12, GameHarness::UDP, 2, 6},       {21, GameHarness::UDP, 2, 4},       {44, GameHarness::UDP, 2, 0},
        {8, GameHarness::EMULATED, 1, 3},
    };
    for (const Case& c : cases) expectPeersAgreeEverySecond(c.index, c.transport, c.players, c.killEvery, false);
}

// A solo game set to each index walks the controller's own states to the wave's class and
// variant, on both peers; the log names the class and no stand-in wave speaks.
TEST(FormationWavesII, ASoloGameAtEachIndexReachesItsClassThroughTheControllersStates) {
    struct Case {
        int32_t index;
        const wchar_t* cls;
        int32_t variant;
    };
    const Case cases[] = {{2, L"WaveSector", 0},        {6, L"WaveSpiral", 0},        {21, L"WaveUFOIntroduction", 0},
                          {44, L"WaveShootAndScoot", 0}, {83, L"WaveShootAndScoot", 1}, {12, L"WaveSwimming", 0},
                          {13, L"WaveSurroundMorph", 0}, {87, L"WaveSurroundMorph", 1}, {14, L"WaveSweep1", 0},
                          {84, L"WaveSweep1", 1},        {52, L"WaveSweep2", 0},        {116, L"WaveSweep2", 1},
                          {8, L"WaveSafeboxIntroduction", 0}};
    for (const Case& c : cases) expectSoloGameReaches(c.index, c.cls, c.variant);
}

}  // namespace formationwavesiitest
