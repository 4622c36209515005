// The steering waves (travel direction turned by the server while enemies cross from where the ship
// travels) and the barrier waves (fans of blocks round one chicken, descending walls, the
// fortress): what each creates by class on both peers, when its groups let members out, where
// they come in or come to rest, how each wave ends and whether it pays the kill bonus, and that
// server and client hold the same objects each second with a player firing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierC1.h"
#include "Chick.h"
#include "CrossingSupport.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EggshellCoin.h"
#include "EnemyGroup.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionCurve.h"
#include "NavMotionLissajous.h"
#include "NavMotionPathFollow.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionVelocity.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelMath.h"
#include "Safebox.h"
#include "TestSupport.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"
#include "Wave.h"
#include "WaveBulletSpray.h"
#include "WaveGyroscopeMalfunction.h"
#include "WaveOnslaught360.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace steerbarrier {

using namespace gametest;

constexpr double kFrame = GameHarness::kStep;

bool isGroup(const Enemy* e) { return dynamic_cast<const EnemyGroup*>(e) != nullptr; }

// Out in play: alive, awake and no longer parked in its group's waiting list.
bool outInPlay(const Enemy* e) {
    if (!e || e->bMarkedForDeletion || e->isDead() || e->bDormant || !e->BasicLink::owner) return false;
    const Enemy* group = e->group.get();
    return !group || static_cast<const BasicLink*>(group) == e->BasicLink::owner;
}

// Every enemy of the peer's enemy layers, members of groups included.
void everyEnemy(QelBase* layer, const std::function<void(Enemy*)>& visit) {
    if (!layer) return;
    for (BasicLink* link = layer->firstChild; link; link = link->next) {
        Enemy* e = dynamic_cast<Enemy*>(static_cast<QelBase*>(link));
        if (!e || !link->isActive()) continue;
        visit(e);
        everyEnemy(e, visit);
    }
}

// The server's objects of exactly the class, by id (creation order).
template <class T>
std::vector<T*> serverObjects(GameHarness& game) {
    return crossingtest::objectsOf<T>(game.server());
}

float wrapPi(float a) {
    float d = std::fmod(a, M_2PI);
    if (d > QEL_PI) d -= M_2PI;
    if (d <= -QEL_PI) d += M_2PI;
    return d;
}

// A group gap as the frames quantise it: a release comes on the first frame the countdown is spent.
double quantised(double seconds) { return std::ceil(seconds / kFrame - 1e-9) * kFrame; }

// Starts the wave and runs until the server has created its contents; the game time then.
double startUntilCreated(GameHarness& game, int32_t index) {
    game.startWave(index);
    game.runUntil(
        [&] {
            GameController* gc = game.controller(game.server());
            return gc->wave == index && !layerContents(game, game.server(), GameController::LAYER_ENEMIES).empty();
        },
        10.0);
    return game.gameTime;
}

// The first player's ship at the bottom middle, firing straight up (or idle in the bottom left
// corner, out of the way).
void holdShip(GameHarness& game, bool fire) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    HeldInput in;
    in.target = fire ? Vector(0.0f, 0.8f * r.bottom, 0.0f) : Vector(0.95f * r.left, 0.95f * r.bottom, 0.0f);
    in.fire = fire;
    game.holdInput(0, in);
}

enum class Kills { NONE, ESSENTIAL, EVERYTHING, ALL_BUT_FIRST_GAP_CHICKEN };

// Each frame the chosen enemies out in play die at the first player's hand.
void killAsChosen(GameHarness& game, Kills kills, int32_t spared) {
    if (kills == Kills::NONE) return;
    GameController* gc = game.controller(game.server());
    GameObject* killer = game.playerOf(0, game.server())->ship.get();
    std::vector<Enemy*> victims;
    everyEnemy(gc->layer(GameController::LAYER_ENEMIES), [&](Enemy* e) {
        if (!outInPlay(e) || isGroup(e) || dynamic_cast<DummyEnemy*>(e) || e->objectUID == spared) return;
        if (kills == Kills::ESSENTIAL && !(e->bEssential && e->bStatistics)) return;
        victims.push_back(e);
    });
    THEROLE = game.server();
    for (Enemy* e : victims)
        if (!e->isDead()) e->die(killer);
    THEROLE = nullptr;
}

struct PlayedToEnd {
    bool ended = false;
    double seconds = 0.0;   // of play
    int32_t killBonus = -1;
    bool bonusLost = false;
    std::string censusDifference;
};

// Plays until the wave is over (at most maxSeconds), killing as chosen each frame and comparing
// both peers' census every second.
PlayedToEnd playUntilOver(GameHarness& game, double maxSeconds, Kills kills, int32_t spared = -1) {
    PlayedToEnd out;
    GameController* gc = game.controller(game.server());
    Wave* w = gc->currentWave.get();
    const double start = game.gameTime;
    double nextCensus = start + 1.0;
    auto playing = [&] { return gc->state == GameController::STATE_PLAYING; };
    while (game.gameTime - start < maxSeconds && playing()) {
        killAsChosen(game, kills, spared);
        game.frame();
        out.killBonus = gc->killBonusCount();
        if (w == gc->currentWave.get()) out.bonusLost = w->bKillBonusLost;
        if (game.gameTime >= nextCensus) {
            nextCensus += 1.0;
            const std::string d = firstDifference(census(game.server()), census(game.client()));
            if (out.censusDifference.empty() && !d.empty())
                out.censusDifference = "after " + std::to_string(game.gameTime - start) + " s: " + d;
        }
    }
    out.ended = !playing();
    out.seconds = game.gameTime - start;
    return out;
}

// One travel-direction call as a client saw it arrive.
struct TravelCall {
    double at;     // seconds of play
    float angle;   // wrapped into [0, 2pi)
    float rate;    // 1 / seconds of the turn
};

TEST(SteeringBarrierWaves, EachWaveCreatesItsObjectsByClassOnBothPeers) {
    struct Count {
        RuntimeClass* (*cls)();
        int32_t fewest, most;
    };
    struct Case {
        int32_t index;
        std::vector<Count> counts;
        bool killBonus;
    };
    // A wall of the descending barriers holds two A1 blocks beside its gap and one or two A2s.
    const Case cases[] = {
        {4, {{&Chick::staticClass, 128, 128}, {&GroupDelay::staticClass, 1, 1}, {&NavMotionVelocity::staticClass, 128, 128}}, true},
        {22, {{&Devirov::staticClass, 32, 32}, {&GroupFirstN::staticClass, 1, 1}, {&NavMotionRandomPoint::staticClass, 32, 32}}, false},
        {41, {{&Devirov::staticClass, 64, 64}, {&GroupDelay::staticClass, 1, 1}, {&NavMotionVelocity::staticClass, 64, 64}}, false},
        {11,
         {{&BarrierA1::staticClass, 27, 27}, {&Devirov::staticClass, 1, 1}, {&GroupDelay::staticClass, 3, 3},
          {&NavMotionCurve::staticClass, 27, 27}, {&NavMotionRandomPoint::staticClass, 1, 1}},
         true},
        {24,
         {{&GroupDelay::staticClass, 1, 1}, {&EnemyGroup::staticClass, 8, 8}, {&BarrierA1::staticClass, 16, 16},
          {&BarrierA2::staticClass, 8, 16}, {&BarrierA3::staticClass, 24, 32}, {&Devirov::staticClass, 8, 8},
          {&EggshellCoin::staticClass, 0, 0}, {&NavMotionRemove::staticClass, 8, 8}},
         true},
        {101,
         {{&EnemyGroup::staticClass, 8, 8}, {&BarrierA1::staticClass, 16, 16}, {&EggshellCoin::staticClass, 8, 8},
          {&Devirov::staticClass, 8, 8}, {&NavMotionRandomPoint::staticClass, 8, 8}, {&NavMotionRemove::staticClass, 8, 8}},
         true},
        {54,
         {{&GroupDelay::staticClass, 6, 6}, {&BarrierA1::staticClass, 11, 11}, {&BarrierA2::staticClass, 7, 7},
          {&BarrierA3::staticClass, 6, 6}, {&PathWalker::staticClass, 3, 3}, {&Devirov::staticClass, 18, 18},
          {&ZoravarMetal::staticClass, 0, 0}, {&NavMotionPathFollow::staticClass, 36, 36}, {&NavMotionCurve::staticClass, 24, 24},
          {&Safebox::staticClass, 1, 1}, {&NavMotionLissajous::staticClass, 1, 1}},
         true},
        {114,
         {{&BarrierA1::staticClass, 11, 11}, {&BarrierA2::staticClass, 7, 7}, {&BarrierA3::staticClass, 6, 6},
          {&Devirov::staticClass, 0, 0}, {&ZoravarMetal::staticClass, 8, 8}, {&UfoSaucerChick::staticClass, 6, 6},
          {&UfoSaucerZoravar::staticClass, 4, 4}, {&Safebox::staticClass, 1, 1}, {&NavMotionPathFollow::staticClass, 36, 36}},
         true},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        const Census s = census(game.server());
        for (const Count& n : c.counts) {
            const int32_t have = countOfClass(s, n.cls()->name);
            EXPECT_GE(have, n.fewest) << c.index << " " << wideToUtf8(n.cls()->name);
            EXPECT_LE(have, n.most) << c.index << " " << wideToUtf8(n.cls()->name);
        }
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.index;
        EXPECT_EQ(game.controller(game.server())->currentWave->bKillBonus, c.killBonus) << c.index;
    }
}

// Release times, counted from the case's first release: every group lets its members
// out in the order they were parked, one gap apart (each gap ends on a frame boundary).
TEST(SteeringBarrierWaves, GroupsLetTheirMembersOutOnTime) {
    struct Release {
        RuntimeClass* (*cls)();
        int32_t nth;   // among the server's objects of the class, by id
        double at;     // seconds after creation
    };
    struct Case {
        int32_t index;
        std::vector<Release> releases;
    };
    const double q02 = quantised(0.2), q03 = quantised(0.3), q04 = quantised(0.4), q1333 = quantised(1.333);
    const Case cases[] = {
        {4, {{&Chick::staticClass, 0, 0.0}, {&Chick::staticClass, 1, q02}, {&Chick::staticClass, 40, 40 * q02}}},
        {41, {{&Devirov::staticClass, 0, 0.0}, {&Devirov::staticClass, 20, 20 * q04}}},
        // Fans 1, 2 and 3 (blocks 0-9, 10-18, 19-26) start 0.1 s apart; the chicken follows fan 3.
        {11,
         {{&BarrierA1::staticClass, 0, 0.0}, {&BarrierA1::staticClass, 9, 9 * q03},
          {&BarrierA1::staticClass, 10, quantised(0.1)}, {&BarrierA1::staticClass, 18, quantised(0.1) + 8 * q03},
          {&BarrierA1::staticClass, 19, quantised(0.2)}, {&BarrierA1::staticClass, 26, quantised(0.2) + 7 * q03},
          {&Devirov::staticClass, 0, quantised(0.2) + 8 * q03}}},
        // Walls 3 s apart, seen by their blocks (two A1s beside each gap).
        {24, {{&BarrierA1::staticClass, 0, 0.0}, {&BarrierA1::staticClass, 2, 3.0}, {&BarrierA1::staticClass, 6, 9.0}}},
        // Ring walls 0.25 s apart; patrols from 2 s on, 1, 1.333 and 2 s apart; the box at once.
        {54,
         {{&BarrierA1::staticClass, 10, 2.5}, {&BarrierA2::staticClass, 0, quantised(0.125)},
          {&BarrierA3::staticClass, 5, 0.25 + 1.25}, {&Devirov::staticClass, 0, 2.0}, {&Devirov::staticClass, 7, 9.0},
          {&Devirov::staticClass, 9, 2.0 + q1333}, {&Devirov::staticClass, 15, 4.0}, {&Devirov::staticClass, 17, 8.0},
          {&Safebox::staticClass, 0, 0.0}}},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, false);
        const double created = startUntilCreated(game, c.index);
        std::map<int32_t, double> outAt;   // object id -> seconds after creation
        // Each class's objects by id as created (crossers that leave are gone later).
        std::map<RuntimeClass*, std::vector<int32_t>> createdIds;
        for (auto& e : game.server()->objectMap) createdIds[e.second->getClass()].push_back(e.first);
        for (auto& ids : createdIds) std::sort(ids.second.begin(), ids.second.end());
        double latest = 0.0;
        for (const Release& r : c.releases) latest = std::max(latest, r.at);
        game.runUntil(
            [&] {
                for (auto& e : game.server()->objectMap) {
                    const Enemy* en = dynamic_cast<const Enemy*>(e.second);
                    if (en && !outAt.count(e.first) && outInPlay(en)) outAt[e.first] = game.gameTime - created;
                }
                return game.gameTime - created > latest + 2.0;
            },
            latest + 4.0);
        // Times count from the first release of the case (at 0: a group with no initial delay).
        double base = 0.0;
        for (const Release& r : c.releases) {
            const bool first = &r == &c.releases.front();
            const std::vector<int32_t>& all = createdIds[r.cls()];
            ASSERT_LT(r.nth, static_cast<int32_t>(all.size())) << c.index;
            const auto it = outAt.find(all[static_cast<size_t>(r.nth)]);
            ASSERT_NE(it, outAt.end()) << c.index << " " << wideToUtf8(r.cls()->name) << " " << r.nth << " never out";
            if (first) base = it->second - r.at;
            EXPECT_NEAR(it->second - base, r.at, 2.5 * kFrame) << c.index << " " << wideToUtf8(r.cls()->name) << " " << r.nth;
        }
    }
}

// The server alone steers, from inside the wave's tick: the client sees the calls arrive one
// interval apart from the start of play, at the wave's angle function and rate, and its own copy
// of the steering clock never moves.
TEST(SteeringWaves, TheServerSendsTheTravelDirectionAtItsTimesAnglesAndRates) {
    struct Case {
        int32_t index;
        double interval;
        float rate;
        std::function<float(double)> angleAt;   // null: random
    };
    const Case cases[] = {
        {4, 0.5, 2.0f, [](double t) { return WaveOnslaught360::directionAt(t); }},
        {41, 0.5, 2.0f, [](double t) { return WaveBulletSpray::directionAt(static_cast<float>(t / 25.6)); }},
        {22, 3.0, 1.0f, nullptr},
    };
    // Fixed points of the two functions.
    EXPECT_NEAR(WaveBulletSpray::directionAt(0.5f / 25.6f), 1.974f, 0.001f);
    EXPECT_NEAR(WaveBulletSpray::directionAt(1.0f), QEL_PI, 1e-5f);
    EXPECT_NEAR(WaveBulletSpray::directionAt(2.0f), QEL_PI_2 + 7.0f * QEL_PI / 8.0f, 1e-5f);
    EXPECT_NEAR(WaveOnslaught360::directionAt(6.4), QEL_PI_2 + QEL_PI, 1e-5f);
    EXPECT_GT(WaveOnslaught360::directionAt(20.0), M_2PI);

    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, false);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        const double start = game.gameTime - kFrame;   // the first frame of play has run
        GameController* seen = game.controller(game.client());
        std::vector<TravelCall> calls;
        // A wrapped direction: the value shifts by whole turns as it crosses zero.
        float lastTo = InterpolatedValue::wrapAngle(seen->travelAngle.to);
        const double span = 4.0 * c.interval + 0.2;
        while (game.gameTime - start < span) {
            game.frame();
            const InterpolatedValue& v = seen->travelAngle;
            const float to = InterpolatedValue::wrapAngle(v.to);
            if (std::fabs(wrapPi(to - lastTo)) > 1e-5f) calls.push_back({game.gameTime - start, to, v.speed});
            lastTo = to;
        }
        std::string seenCalls;
        for (const TravelCall& call : calls) seenCalls += " " + std::to_string(call.at) + "s:" + std::to_string(call.angle);
        ASSERT_EQ(calls.size(), 4u) << c.index << " calls at" << seenCalls;
        for (size_t k = 0; k < calls.size(); ++k) {
            const double due = c.interval * static_cast<double>(k + 1);
            EXPECT_NEAR(calls[k].at, due, 3.0 * kFrame * static_cast<double>(k + 1)) << c.index << " call " << k;
            EXPECT_FLOAT_EQ(calls[k].rate, c.rate) << c.index << " call " << k;
            if (c.angleAt) {
                // The angle of the moment of the call (a frame either way).
                EXPECT_NEAR(wrapPi(calls[k].angle - c.angleAt(calls[k].at)), 0.0f, 0.015f) << c.index << " call " << k;
            }
            // At least one interval apart: the timer restarts at 0 on the frame of each call.
            if (k > 0) {
                EXPECT_GE(calls[k].at - calls[k - 1].at, c.interval - 0.5 * kFrame) << c.index << " call " << k;
                EXPECT_LE(calls[k].at - calls[k - 1].at, c.interval + 1.5 * kFrame) << c.index << " call " << k;
            }
        }
        if (!c.angleAt) {
            EXPECT_NE(calls[0].angle, calls[1].angle) << c.index;
        }
        // The server's direction is the client's.
        EXPECT_NEAR(wrapPi(game.controller(game.server())->travelAngle.to - seen->travelAngle.to), 0.0f, 1e-5f) << c.index;
        // A client's steering clock stays where it started.
        Wave* mirror = seen->currentWave.get();
        if (auto* w = dynamic_cast<WaveOnslaught360*>(mirror)) {
            EXPECT_EQ(w->elapsed, 0.0);
            EXPECT_EQ(w->directionTimer, 0.0);
        } else if (auto* b = dynamic_cast<WaveBulletSpray*>(mirror)) {
            EXPECT_EQ(b->elapsed, 0.0);
            EXPECT_EQ(b->directionTimer, 0.0);
        } else if (auto* g = dynamic_cast<WaveGyroscopeMalfunction*>(mirror)) {
            EXPECT_EQ(g->directionTimer, 0.0);
        } else {
            ADD_FAILURE() << c.index << " plays no steering wave";
        }
    }
}

// Each crossing enemy appears on the playfield's rectangle widened by 50 units, where the ray from
// the centre at its angle leaves it: within the jitter of the ship's direction at its release
// (the opposite edge of its heading for the wanderers of wave 22).
TEST(SteeringWaves, EnemiesEnterOnTheWidenedRectangleAtTheirAngle) {
    struct Case {
        int32_t index;
        RuntimeClass* (*cls)();
        std::function<float(int32_t)> baseAngle;   // null: a random angle
        size_t seen;                               // members watched as they come out
        float maxOff;                              // how far inside the rectangle two frames take them
    };
    const Case cases[] = {
        {4, &Chick::staticClass, [](int32_t i) { return QEL_PI_2 + 4.0f * QEL_PI * static_cast<float>(i) / 128.0f; }, 12, 8.0f},
        {41, &Devirov::staticClass, [](int32_t i) { return WaveBulletSpray::directionAt(static_cast<float>(i) / 64.0f); }, 12, 8.0f},
        // A flight to a random point runs its curve faster than its nominal speed near the ends.
        {22, &Devirov::staticClass, nullptr, 4, 16.0f},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, false);
        startUntilCreated(game, c.index);
        const PlayRect r = game.controller(game.server())->getPlayfieldRect();
        const float xEdge = r.right + 50.0f, yEdge = r.top + 50.0f;
        // Where each stands on its second frame out (its first motion has placed it by then).
        std::set<int32_t> out;
        std::map<int32_t, Vector> firstSeen;
        game.runUntil(
            [&] {
                for (auto& e : game.server()->objectMap) {
                    const Enemy* en = dynamic_cast<const Enemy*>(e.second);
                    if (!en || en->getClass() != c.cls() || firstSeen.count(e.first) || !outInPlay(en)) continue;
                    if (out.insert(e.first).second) continue;
                    firstSeen[e.first] = en->navigator->pos;
                }
                return firstSeen.size() >= c.seen;
            },
            20.0);
        ASSERT_GE(firstSeen.size(), c.seen) << c.index;
        int32_t i = 0;
        for (const auto& f : firstSeen) {
            const Vector p = f.second;
            // Two frames of flight at most inside the rectangle, not beyond it.
            const float off = std::min(std::fabs(std::fabs(p.x) - xEdge), std::fabs(std::fabs(p.y) - yEdge));
            EXPECT_LE(std::fabs(p.x), xEdge + 0.01f) << c.index;
            EXPECT_LE(std::fabs(p.y), yEdge + 0.01f) << c.index;
            EXPECT_LT(off, c.maxOff) << c.index << " member " << i << " at " << p.x << ", " << p.y;
            const float at = std::atan2(p.y, p.x);
            if (c.baseAngle) {
                EXPECT_LE(std::fabs(wrapPi(at - c.baseAngle(i))), QEL_PI / 16.0f + 0.02f) << c.index << " member " << i;
            }
            ++i;
        }
    }
}

// How each wave ends and what it pays: left alone, cleared, with one enemy let through, with only
// the essential enemies shot (the barriers then dismissed); the peers' census agrees each second.
TEST(SteeringBarrierWaves, EachWaveEndsAndPaysOrWithholdsTheKillBonus) {
    struct Case {
        const char* what;
        int32_t index;
        Kills kills;
        bool fire;
        double notBefore, notAfter;   // seconds of play the wave lasts
        int32_t bonus;                // -1: withheld
        bool bonusLost;               // a barrier was dismissed
    };
    const Case cases[] = {
        {"onslaught left alone: the chicks cross and go", 4, Kills::NONE, false, 28.0, 60.0, -1, false},
        {"onslaught cleared", 4, Kills::ESSENTIAL, true, 25.0, 28.0, 128, false},
        {"bullet spray left alone", 41, Kills::NONE, false, 28.0, 60.0, -1, false},
        {"gyroscope cleared (no bonus offered)", 22, Kills::ESSENTIAL, true, 0.0, 30.0, -1, false},
        {"barrier introduction, chicken alone shot", 11, Kills::ESSENTIAL, false, 4.2, 5.5, -1, true},
        {"barrier introduction cleared", 11, Kills::EVERYTHING, true, 2.3, 4.0, 1, false},
        {"descending barriers left alone", 24, Kills::NONE, false, 30.0, 32.5, -1, false},
        {"descending barriers cleared", 24, Kills::EVERYTHING, true, 20.5, 23.0, 8, false},
        {"descending barriers, one chicken let through", 24, Kills::ALL_BUT_FIRST_GAP_CHICKEN, true, 20.5, 23.0, -1, false},
        {"descending shells cleared", 101, Kills::EVERYTHING, true, 20.5, 23.0, 16, false},
        {"fortification, patrols alone shot", 54, Kills::ESSENTIAL, false, 10.5, 12.0, -1, true},
        {"fortification cleared", 54, Kills::EVERYTHING, true, 8.5, 10.5, 19, false},
        {"armoured fortification cleared", 114, Kills::EVERYTHING, true, 8.5, 10.5, 19, false},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, c.fire);
        ASSERT_TRUE(playWave(game, c.index)) << c.what;
        int32_t spared = -1;
        if (c.kills == Kills::ALL_BUT_FIRST_GAP_CHICKEN) spared = serverObjects<Devirov>(game).front()->objectUID;
        const PlayedToEnd end = playUntilOver(game, c.notAfter + 1.0, c.kills, spared);
        EXPECT_TRUE(end.ended) << c.what << ": still on after " << end.seconds << " s";
        EXPECT_GE(end.seconds, c.notBefore) << c.what;
        EXPECT_LE(end.seconds, c.notAfter) << c.what;
        EXPECT_EQ(end.censusDifference, "") << c.what;
        if (c.bonus < 0) {
            EXPECT_EQ(end.killBonus, -1) << c.what;
        } else {
            EXPECT_GE(end.killBonus, c.bonus) << c.what;
        }
        EXPECT_EQ(end.bonusLost, c.bonusLost) << c.what;
    }
}

// The blocks of wave 11 come to rest on three arcs round (0, 2 hh), fans 1 and 3 filling from the
// left and fan 2 from the right, its middle block at the arc's lowest point; the walls of wave 24
// stand in eight evenly spaced slots, the gap never at an end and the blocks stronger with their
// distance from it.
TEST(BarrierWaves, BlocksComeToRestOnTheirArcsAndWallsFollowTheGapRule) {
    {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, false);
        startUntilCreated(game, 11);
        game.runFor(6.0);
        const PlayRect r = game.controller(game.server())->getPlayfieldRect();
        const float hh = (r.top - r.bottom) * 0.5f;
        const std::vector<BarrierA1*> blocks = serverObjects<BarrierA1>(game);
        ASSERT_EQ(blocks.size(), 27u);
        struct Fan {
            size_t first, count;
            float radius;
        };
        const Fan fans[] = {{0, 10, 2.5f * hh}, {10, 9, 2.5f * hh - 50.0f}, {19, 8, 2.5f * hh - 100.0f}};
        for (const Fan& f : fans)
            for (size_t i = f.first; i < f.first + f.count; ++i) {
                const Vector p = blocks[i]->navigator->pos;
                EXPECT_NEAR(std::hypot(p.x, p.y - 2.0f * hh), f.radius, 0.5f) << "block " << i;
            }
        EXPECT_LT(blocks[0]->navigator->pos.x, 0.0f);
        EXPECT_GT(blocks[10]->navigator->pos.x, 0.0f);
        EXPECT_LT(blocks[19]->navigator->pos.x, 0.0f);
        EXPECT_NEAR(blocks[0]->navigator->pos.x, -blocks[9]->navigator->pos.x, 0.5f);
        EXPECT_NEAR(blocks[14]->navigator->pos.x, 0.0f, 0.05f);
        EXPECT_NEAR(blocks[14]->navigator->pos.y, -0.5f * hh + 50.0f, 0.05f);
    }
    for (int32_t index : {24, 101}) {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, false);
        startUntilCreated(game, index);
        game.runFor(12.0);   // four walls are out
        const PlayRect r = game.controller(game.server())->getPlayfieldRect();
        const float hw = (r.right - r.left) * 0.5f;
        int32_t wallsSeen = 0;
        for (EnemyGroup* wall : serverObjects<EnemyGroup>(game)) {
            if (wall->bMarkedForDeletion || wall->bDormant) continue;
            ++wallsSeen;
            std::map<int32_t, const Enemy*> bySlot;   // slot -> member
            for (auto& e : game.server()->objectMap) {
                const Enemy* en = dynamic_cast<const Enemy*>(e.second);
                if (!en || en->group.get() != wall) continue;
                const float slot = (en->navigator->pos.x - (50.0f - hw)) / ((2.0f * hw - 100.0f) / 7.0f);
                EXPECT_NEAR(slot, std::round(slot), 0.01f) << index;
                bySlot[static_cast<int32_t>(std::lround(slot))] = en;
            }
            ASSERT_EQ(bySlot.size(), 8u) << index;
            int32_t gap = -1;
            for (const auto& s : bySlot)
                if (!s.second->getClass()->isKindOf(Barrier::staticClass())) gap = s.first;
            ASSERT_GE(gap, 1) << index;
            ASSERT_LE(gap, 6) << index;
            EXPECT_EQ(bySlot[gap]->getClass(), index == 24 ? Devirov::staticClass() : EggshellCoin::staticClass());
            for (const auto& s : bySlot) {
                const int32_t d = std::abs(s.first - gap);
                if (d == 0) continue;
                RuntimeClass* want = d == 1 ? BarrierA1::staticClass() : d == 2 ? BarrierA2::staticClass() : BarrierA3::staticClass();
                EXPECT_EQ(s.second->getClass(), want) << index << " slot " << s.first << " gap " << gap;
            }
        }
        EXPECT_GE(wallsSeen, 3) << index;
    }
}

// Every block a wave builds has the hit points of its kind, the planet and the wave's factor, on
// both peers: (base + 100 planet) times 1 or, in the descending walls, times 10.
TEST(BarrierWaves, BlocksHaveTheHitPointsOfTheirKindPlanetAndWave) {
    struct Kind {
        RuntimeClass* (*cls)();
        int32_t hitPoints;
    };
    struct Case {
        int32_t index;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {11, {{&BarrierA1::staticClass, 600}}},
        {24, {{&BarrierA1::staticClass, 7000}, {&BarrierA2::staticClass, 12000}, {&BarrierA3::staticClass, 22000}}},
        {101, {{&BarrierA1::staticClass, 15000}, {&BarrierA2::staticClass, 20000}, {&BarrierA3::staticClass, 30000}}},
        {42, {{&BarrierC1::staticClass, 4400}}},
        {54, {{&BarrierA1::staticClass, 1000}, {&BarrierA2::staticClass, 1500}, {&BarrierA3::staticClass, 2500}}},
        {114, {{&BarrierA1::staticClass, 1600}, {&BarrierA2::staticClass, 2100}, {&BarrierA3::staticClass, 3100}}},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        holdShip(game, false);
        startUntilCreated(game, c.index);
        game.run(2);
        for (const Kind& k : c.kinds) {
            int32_t seen = 0;
            for (auto& entry : game.server()->objectMap) {
                auto* block = dynamic_cast<Barrier*>(entry.second);
                if (!block || block->getClass() != k.cls()) continue;
                ++seen;
                auto* mirror = dynamic_cast<Barrier*>(game.client()->findObject(block->objectUID));
                ASSERT_NE(mirror, nullptr) << c.index;
                EXPECT_EQ(block->fullHitPoints, k.hitPoints) << c.index << " " << wideToUtf8(k.cls()->name);
                EXPECT_EQ(block->hitPoints, k.hitPoints) << c.index << " " << wideToUtf8(k.cls()->name);
                EXPECT_EQ(mirror->fullHitPoints, k.hitPoints) << c.index << " " << wideToUtf8(k.cls()->name);
            }
            EXPECT_GT(seen, 0) << c.index << " " << wideToUtf8(k.cls()->name);
        }
    }
}

}  // namespace steerbarrier
