// The crossing, bubble-bath, cyclone, chicks-and-chickens-2 and bubble-chain waves: what each
// creates by class (parked members and shell contents included) on both peers, when its groups
// let members out, where paths and anchors put them at given times, how each wave ends and
// whether it pays the kill bonus; the crossing also over real UDP with two clients.
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Astronaut.h"
#include "BattleSupport.h"
#include "BezierSegment.h"
#include "BubbleShield.h"
#include "Chick.h"
#include "CrossingSupport.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EggshellCoin.h"
#include "EnemyGroup.h"
#include "FlowSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionCurve.h"
#include "NetConnection.h"
#include "NavMotionPathFollow.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionSpin.h"
#include "NavMotionWait.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelMath.h"
#include "Skin.h"
#include "TestSupport.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"
#include "Wave.h"
#include "WaveBubbleChain.h"
#include "WaveCyclone.h"
#include "WaveEnemyCrossing.h"
#include "WaveZoravarsNChicks2.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationb {

using namespace gametest;
using namespace crossingtest;

// The bubble chain has no index of its own: the tests play it at an index of the first planet.
constexpr int32_t kChainAt = 2;
constexpr double kFrame = GameHarness::kStep;

struct PlayedWave {
    int32_t index;
    RuntimeClass* (*waveClass)() = nullptr;
};

bool alive(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    if (it == peer->objectMap.end() || it->second->bMarkedForDeletion) return false;
    const Enemy* e = dynamic_cast<const Enemy*>(it->second);
    return !e || !e->isDead();
}

// Out in play: alive, awake and, for a member of a group, no longer parked in the group's list
// (a parked member may be woken with its group while it still waits).
bool awake(NetRole* peer, int32_t id) {
    if (!alive(peer, id)) return false;
    const Enemy* e = dynamic_cast<const Enemy*>(peer->objectMap.at(id));
    if (!e || e->bDormant || !e->BasicLink::owner) return false;
    const Enemy* group = e->group.get();
    return !group || static_cast<const BasicLink*>(group) == e->BasicLink::owner;
}

void killOnServer(GameHarness& game, const std::vector<Enemy*>& victims) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    THEROLE = game.server();
    for (Enemy* e : victims)
        if (alive(game.server(), e->objectUID)) e->die(ship);
    THEROLE = nullptr;
}

float halfW(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    return (r.right - r.left) * 0.5f;
}
float halfH(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    return (r.top - r.bottom) * 0.5f;
}

// Starts the wave and runs until the server has created it (its contents exist); the game time then.
double createdAt(GameHarness& game, int32_t index) {
    game.startWave(index);
    game.runUntil(
        [&] {
            GameController* gc = game.controller(game.server());
            return gc->wave == index && gc->state >= GameController::STATE_PLAYING - 1 &&
                   layerContents(game, game.server(), GameController::LAYER_ENEMIES).size() > 0;
        },
        10.0);
    return game.gameTime;
}

// Where the enemy's motions put it (its drawn position adds its own bob and sway).
Vector placeOf(const Enemy* e) { return Vector(e->navigator->pos.x, e->navigator->pos.y, 0.0f); }

float angleOf(Vector v) { return std::atan2(v.y, v.x); }
// a - b wrapped into (-pi, pi].
float angleBetween(float a, float b) {
    float d = std::fmod(a - b, M_2PI);
    if (d > QEL_PI) d -= M_2PI;
    if (d <= -QEL_PI) d += M_2PI;
    return d;
}
Vector minus(Vector a, Vector b) { return Vector(a.x - b.x, a.y - b.y, 0.0f); }
float length2(Vector v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The five points of a five-point path, or four of a four-point curve: segment starts, then the last end.
std::vector<Vector> cornersOf(const BezierPath& path) {
    std::vector<Vector> out;
    for (int32_t i = 0; i < path.segmentCount(); ++i) out.push_back(path.segmentAt(i)->p0);
    if (path.segmentCount() > 0) out.push_back(path.segmentAt(path.segmentCount() - 1)->p1);
    return out;
}

// The peer's enemies' places (a client moves its own ship and what it carries ahead of the server).
Placements enemyPlaces(NetRole* peer) {
    Placements out;
    for (const Placed& p : placements(peer))
        if (p.cls->isKindOf(Enemy::staticClass())) out.push_back(p);
    return out;
}

float bubbleRadius(const BubbleShield* b) { return b->baseScale * (b->pSkin ? b->pSkin->width : 0.0f) * 0.5f; }

TEST(FormationWavesB, EachWaveCreatesItsMembersByClassOnBothPeers) {
    struct Count {
        RuntimeClass* (*cls)();
        int32_t fewest, most;
    };
    struct Case {
        const char* wave;
        PlayedWave at;
        std::vector<Count> counts;
        float playfieldScale;
    };
    const Case cases[] = {
        {"crossing", {27},
         {{&UfoSaucerZoravar::staticClass, 15, 15}, {&Chick::staticClass, 15, 135}, {&GroupDelay::staticClass, 16, 16},
          {&NavMotionRemove::staticClass, 30, 150}},
         1.0f},
        {"bubble bath", {56},
         {{&Astronaut::staticClass, 1, 1}, {&Devirov::staticClass, 8, 8}, {&Chick::staticClass, 40, 40},
          {&BubbleShield::staticClass, 9, 9}, {&EnemyGroup::staticClass, 18, 18}, {&NavMotionSpin::staticClass, 9, 9}},
         1.0f},
        {"cyclone, empty shells", {57},
         {{&EggshellCoin::staticClass, 80, 80}, {&GroupDelay::staticClass, 8, 8}, {&PathWalker::staticClass, 8, 8},
          {&NavMotionPathFollow::staticClass, 80, 80}, {&NavMotionWait::staticClass, 80, 80},
          {&Chick::staticClass, 0, 0}, {&Devirov::staticClass, 0, 0}, {&ZoravarMetal::staticClass, 0, 0}},
         1.0f},
        {"cyclone, filled shells", {103},
         {{&EggshellCoin::staticClass, 80, 80}, {&Chick::staticClass, 24, 24}, {&Devirov::staticClass, 24, 24},
          {&ZoravarMetal::staticClass, 32, 32}, {&NavMotionRandomPoint::staticClass, 80, 80}},
         1.0f},
        {"chicks and chickens 2", {105},
         {{&Chick::staticClass, 96, 96}, {&Devirov::staticClass, 90, 90}, {&UfoSaucerChick::staticClass, 9, 9},
          {&DummyEnemy::staticClass, 6, 6}, {&GroupFirstN::staticClass, 7, 7}, {&GroupDelay::staticClass, 12, 12},
          {&PathWalker::staticClass, 2, 2}},
         1.5f},
        {"bubble chain", {kChainAt, &WaveBubbleChain::staticClass},
         {{&UfoSaucerZoravar::staticClass, 4, 4}, {&Devirov::staticClass, 4, 4}, {&Chick::staticClass, 4, 4},
          {&BubbleShield::staticClass, 11, 11}, {&NavMotionRandomPoint::staticClass, 12, 12}},
         1.0f},
    };
    for (const Case& c : cases) {
        ClassAtEveryIndex waveClass(c.at.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.at.index)) << c.wave;
        game.run(2);
        const Census s = census(game.server());
        for (const Count& n : c.counts) {
            const int32_t have = countOfClass(s, n.cls()->name);
            EXPECT_GE(have, n.fewest) << c.wave << " " << wideToUtf8(n.cls()->name);
            EXPECT_LE(have, n.most) << c.wave << " " << wideToUtf8(n.cls()->name);
        }
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.wave;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            EXPECT_FLOAT_EQ(game.controller(peer)->playfieldScale, c.playfieldScale) << c.wave;
    }
}

// Each wave played to its end, the peers' census compared every second on the way: left alone
// the crossing ends by itself (its members leave) and pays no bonus; shot down it pays a bonus
// of every member; the other waves never end by themselves and offer no bonus.
TEST(FormationWavesB, PeersAgreeEachSecondUntilEachWaveEndsWithItsKillBonus) {
    constexpr double kNever = 1e9;
    struct Case {
        const char* wave;
        PlayedWave at;
        double killFrom;   // seconds of play before everything awake is shot, each frame
        double maxSeconds;
        bool offersBonus;
        bool bonusPaid;
        double notBefore = 0.0;   // seconds of play it lasts at least
    };
    const Case cases[] = {
        // The last train sets off after 42 s and crosses for 8.
        {"crossing, left alone", {27}, kNever, 70.0, true, false, 50.0},
        {"crossing, every member shot", {27}, 0.0, 60.0, true, true},
        {"bubble bath", {56}, 6.0, 30.0, false, false},
        {"cyclone, empty shells", {57}, 8.0, 40.0, false, false},
        {"cyclone, filled shells", {103}, 8.0, 60.0, false, false},
        {"chicks and chickens 2", {105}, 6.0, 90.0, false, false},
        {"bubble chain", {kChainAt, &WaveBubbleChain::staticClass}, 4.0, 30.0, false, false},
    };
    for (const Case& c : cases) {
        ClassAtEveryIndex waveClass(c.at.waveClass);
        WaveArt art;
        GameHarness game(1);
        holdShipBottomLeft(game);
        ASSERT_TRUE(playWave(game, c.at.index)) << c.wave;
        Wave* w = game.controller(game.server())->currentWave.get();
        EXPECT_EQ(w->bKillBonus, c.offersBonus) << c.wave;
        const int32_t created = static_cast<int32_t>(objectsOf<UfoSaucerZoravar>(game.server()).size() +
                                                     objectsOf<Chick>(game.server()).size());
        const WaveEnd end = playToEnd(game, c.maxSeconds, c.killFrom);
        EXPECT_TRUE(end.ended) << c.wave << " still on after " << end.seconds << " s";
        EXPECT_GE(end.seconds, c.notBefore) << c.wave;
        EXPECT_EQ(end.censusDifference, "") << c.wave;
        // Every member counts, and so does whatever a shot saucer leaves to be shot.
        if (c.bonusPaid) EXPECT_GE(end.killBonus, created) << c.wave;
        else EXPECT_EQ(end.killBonus, -1) << c.wave;
        game.runFor(0.5);
        EXPECT_NE(game.controller(game.client())->state, GameController::STATE_PLAYING) << c.wave;
    }
}

TEST(EnemyCrossingWave, FifteenSaucerLedTrainsCrossFromAlternateSidesBetweenTwoHeights) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, 27));
    const float hw = halfW(game), hh = halfH(game);
    struct Train {
        std::vector<Enemy*> members;
        std::vector<NavMotionCurve*> curves;
    };
    std::vector<Train> trains;
    std::vector<QelBase*> all;
    for (auto& e : game.server()->objectMap) all.push_back(e.second);
    std::sort(all.begin(), all.end(), [](QelBase* a, QelBase* b) { return a->objectUID < b->objectUID; });
    for (QelBase* o : all) {
        if (o->getClass() == UfoSaucerZoravar::staticClass()) trains.push_back({{static_cast<Enemy*>(o)}, {}});
        else if (o->getClass() == Chick::staticClass() && !trains.empty()) trains.back().members.push_back(static_cast<Enemy*>(o));
        else if (o->getClass() == NavMotionCurve::staticClass() && !trains.empty())
            trains.back().curves.push_back(static_cast<NavMotionCurve*>(o));
    }
    ASSERT_EQ(trains.size(), 15u);
    for (size_t i = 0; i < trains.size(); ++i) {
        const Train& t = trains[i];
        EXPECT_GE(t.members.size(), 2u) << "train " << i;
        EXPECT_LE(t.members.size(), 10u) << "train " << i;
        ASSERT_EQ(t.curves.size(), t.members.size()) << "train " << i;
        EXPECT_EQ(t.members[0]->navigator->orientationMode, 0) << "train " << i;
        for (size_t m = 1; m < t.members.size(); ++m) EXPECT_EQ(t.members[m]->navigator->orientationMode, 1) << i;
        const std::vector<Vector> p = cornersOf(t.curves[0]->path);
        ASSERT_EQ(p.size(), 4u) << "train " << i;
        const float side = i % 2 ? 1.0f : -1.0f;   // even trains come in from the right
        EXPECT_NEAR(p[0].x, -side * 1.1f * hw, 0.01f) << "train " << i;
        EXPECT_NEAR(p[3].x, side * 1.1f * hw, 0.01f) << "train " << i;
        EXPECT_EQ(p[1].x, p[2].x) << "train " << i;
        EXPECT_LT(std::fabs(p[1].x), 0.8f * hw) << "train " << i;
        EXPECT_EQ(p[0].y, p[1].y) << "train " << i;
        EXPECT_EQ(p[2].y, p[3].y) << "train " << i;
        EXPECT_GE(p[0].y, -0.5f * hh) << "train " << i;
        EXPECT_LT(p[0].y, 0.9f * hh) << "train " << i;
        EXPECT_GE(std::fabs(p[0].y - p[3].y), 0.2f * hh - 1e-3f) << "train " << i;
        EXPECT_EQ(t.curves[0]->pathStyle, 2) << "train " << i;
        EXPECT_EQ(t.curves[0]->path.segmentAt(0)->t0.x, 100.0f * side) << "train " << i;
        // Every member of the train flies the same corners, on the client too.
        for (NavMotionCurve* curve : t.curves) {
            const std::vector<Vector> q = cornersOf(curve->path);
            NavMotionCurve* mirror = twinOn<NavMotionCurve>(game.client(), curve);
            ASSERT_NE(mirror, nullptr);
            const std::vector<Vector> r = cornersOf(mirror->path);
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(q[k].x, p[k].x) << "train " << i;
                EXPECT_EQ(q[k].y, p[k].y) << "train " << i;
                EXPECT_EQ(r[k].x, p[k].x) << "train " << i << " on the client";
                EXPECT_EQ(r[k].y, p[k].y) << "train " << i << " on the client";
            }
        }
    }
}

TEST(EnemyCrossingWave, TrainsLeaveThreeSecondsApartMembersHalfASecondAndUnshotOnesGoAfterTheirEightSecondCrossing) {
    WaveArt art;
    GameHarness game(1);
    holdShipBottomLeft(game);
    createdAt(game, 27);
    const std::vector<UfoSaucerZoravar*> saucers = objectsOf<UfoSaucerZoravar>(game.server());
    const std::vector<Chick*> chicks = objectsOf<Chick>(game.server());
    ASSERT_EQ(saucers.size(), 15u);
    // The first three trains' leaders and train 0's first chick (created right after its saucer).
    std::vector<int32_t> watched = {saucers[0]->objectUID, saucers[1]->objectUID, saucers[2]->objectUID};
    Chick* firstChick = nullptr;
    for (Chick* c : chicks)
        if (c->objectUID > saucers[0]->objectUID && c->objectUID < saucers[1]->objectUID) {
            firstChick = c;
            break;
        }
    ASSERT_NE(firstChick, nullptr);
    watched.push_back(firstChick->objectUID);
    // Where the leader should be halfway through: the middle of its own path by length.
    NavMotionCurve* leaderPath = dynamic_cast<NavMotionCurve*>(saucers[0]->navigator->currentMotion.get());
    if (!leaderPath) leaderPath = dynamic_cast<NavMotionCurve*>(static_cast<QelBase*>(saucers[0]->navigator->firstChild));
    ASSERT_NE(leaderPath, nullptr);
    const Vector start = cornersOf(leaderPath->path)[0];
    const Vector halfway = leaderPath->path.evaluateStyleParam(nullptr, 0.5f);
    const int32_t leader = saucers[0]->objectUID;

    std::map<int32_t, double> out, gone;
    Vector atHalfway, atStart;
    bool startSeen = false, halfwaySeen = false;
    const double t0 = game.gameTime;
    while (game.gameTime - t0 < 20.0) {
        game.frame();
        for (int32_t id : watched) {
            if (!out.count(id) && awake(game.server(), id)) out[id] = game.gameTime;
            if (out.count(id) && !gone.count(id) && !alive(game.server(), id)) gone[id] = game.gameTime;
        }
        if (out.count(leader) && alive(game.server(), leader)) {
            const Vector p = placeOf(static_cast<Enemy*>(game.server()->objectMap.at(leader)));
            if (!startSeen) atStart = p, startSeen = true;
            if (!halfwaySeen && game.gameTime - out[leader] >= 4.0) atHalfway = p, halfwaySeen = true;
        }
    }
    ASSERT_EQ(out.size(), watched.size());
    EXPECT_NEAR(out[watched[1]] - out[watched[0]], 3.0, 2.5 * kFrame);
    EXPECT_NEAR(out[watched[2]] - out[watched[0]], 6.0, 2.5 * kFrame);
    EXPECT_NEAR(out[watched[3]] - out[watched[0]], 0.5, 2.5 * kFrame);
    for (int32_t id : watched) {
        ASSERT_TRUE(gone.count(id)) << id;
        // Eight seconds on the curve, plus the frames the hand-over to the removal takes.
        EXPECT_GE(gone[id] - out[id], 8.0 - kFrame) << id;
        EXPECT_LE(gone[id] - out[id], 8.0 + 4 * kFrame) << id;
    }
    // Seen a frame after it set off, at about 3 units a frame.
    EXPECT_NEAR(atStart.x, start.x, 8.0f);
    EXPECT_NEAR(atStart.y, start.y, 8.0f);
    EXPECT_NEAR(atHalfway.x, halfway.x, 8.0f);
    EXPECT_NEAR(atHalfway.y, halfway.y, 8.0f);
    // Removed, not killed.
    EXPECT_EQ(game.controller(game.server())->waveStats.enemiesKilled, 0);
}

TEST(BubbleBathWave, TheRingTurnsRoundTheSwayingHubAndEachWheelRoundItsChicken) {
    WaveArt art;
    GameHarness game(1);
    holdShipBottomLeft(game);
    const double t0 = createdAt(game, 56);
    const float hh = halfH(game);
    const std::vector<EnemyGroup*> groups = objectsOf<EnemyGroup>(game.server());
    const std::vector<Astronaut*> astronauts = objectsOf<Astronaut>(game.server());
    const std::vector<Devirov*> chickens = objectsOf<Devirov>(game.server());
    const std::vector<Chick*> chicks = objectsOf<Chick>(game.server());
    const std::vector<BubbleShield*> bubbles = objectsOf<BubbleShield>(game.server());
    ASSERT_EQ(groups.size(), 18u);
    ASSERT_EQ(astronauts.size(), 1u);
    ASSERT_EQ(chickens.size(), 8u);
    ASSERT_EQ(chicks.size(), 40u);
    ASSERT_EQ(bubbles.size(), 9u);
    EnemyGroup* hub = groups[0];
    EnemyGroup* ring = groups[1];
    Astronaut* astronaut = astronauts[0];
    // The tree: hub holds the astronaut and the ring; the ring the orbiters; each orbiter its
    // chicken and chick wheel. The astronaut's bubble guards the ring, each chicken's its wheel.
    EXPECT_EQ(astronaut->group.get(), hub);
    EXPECT_EQ(ring->group.get(), hub);
    EXPECT_EQ(bubbles[0]->protectedObject.get(), ring);
    EXPECT_EQ(bubbles[0]->linkedObject.get(), astronaut);
    EXPECT_NEAR(bubbleRadius(bubbles[0]), 75.0f, 0.01f);
    for (size_t k = 0; k < 8; ++k) {
        EnemyGroup* orbiter = groups[2 + 2 * k];
        EnemyGroup* wheel = groups[3 + 2 * k];
        EXPECT_EQ(orbiter->group.get(), ring) << k;
        EXPECT_EQ(chickens[k]->group.get(), orbiter) << k;
        EXPECT_EQ(wheel->group.get(), orbiter) << k;
        EXPECT_EQ(chickens[k]->skinStyle, 0) << k;
        EXPECT_EQ(chickens[k]->skinFrame, 16) << k;
        EXPECT_EQ(chickens[k]->gazeMode, 2) << k;
        EXPECT_EQ(bubbles[1 + k]->protectedObject.get(), wheel) << k;
        EXPECT_EQ(bubbles[1 + k]->linkedObject.get(), chickens[k]) << k;
        EXPECT_NEAR(bubbleRadius(bubbles[1 + k]), 50.0f, 0.01f) << k;
        for (size_t j = 0; j < 5; ++j) EXPECT_EQ(chicks[5 * k + j]->group.get(), wheel) << k << "," << j;
    }

    game.run(1);
    // Half a playfield height above the top edge (the hub has just begun to ease towards its loop),
    // orbiter 0 to the right of the hub, chick 0 to the right of its chicken.
    EXPECT_NEAR(placeOf(astronaut).x, 0.0f, 6.0f);
    EXPECT_NEAR(placeOf(astronaut).y, 2.0f * hh, 12.0f);
    EXPECT_NEAR(angleOf(minus(placeOf(chickens[0]), placeOf(astronaut))), 0.0f, 0.05f);
    EXPECT_NEAR(angleOf(minus(placeOf(chicks[0]), placeOf(chickens[0]))), 0.0f, 0.1f);

    struct Seen {
        Vector hub;
        float ring;    // orbiter 0's angle round the hub
        float wheel;   // chick 0's angle round chicken 0
    };
    auto look = [&] {
        Seen s;
        s.hub = placeOf(astronaut);
        s.ring = angleOf(minus(placeOf(chickens[0]), s.hub));
        s.wheel = angleOf(minus(placeOf(chicks[0]), placeOf(chickens[0])));
        for (size_t k = 0; k < 8; ++k) {
            const Vector d = minus(placeOf(chickens[k]), s.hub);
            EXPECT_NEAR(length2(d), 170.0f, 0.5f) << "orbiter " << k;
            EXPECT_NEAR(angleBetween(angleOf(d), s.ring), angleBetween(static_cast<float>(k) * QEL_PI / 4.0f, 0.0f), 0.01f)
                << "orbiter " << k;
            for (size_t j = 0; j < 5; ++j) {
                const Vector c = minus(placeOf(chicks[5 * k + j]), placeOf(chickens[k]));
                EXPECT_NEAR(length2(c), 70.0f, 0.5f) << k << "," << j;
            }
        }
        for (size_t j = 0; j < 5; ++j) {
            const float a = angleOf(minus(placeOf(chicks[j]), placeOf(chickens[0])));
            EXPECT_NEAR(angleBetween(a, s.wheel), angleBetween(static_cast<float>(j) * M_2PI / 5.0f, 0.0f), 0.01f) << j;
        }
        return s;
    };
    game.runFor(t0 + 10.0 - game.gameTime);
    const Seen a = look();
    game.runFor(1.0);
    const Seen b = look();
    // On its flat loop: between x -100 and 100 at a quarter height above the centre.
    for (const Seen& s : {a, b}) {
        EXPECT_LE(std::fabs(s.hub.x), 100.5f);
        EXPECT_NEAR(s.hub.y, 0.5f * hh, 8.0f);
    }
    EXPECT_NEAR(angleBetween(b.ring, a.ring), 0.5f, 0.02f);
    EXPECT_NEAR(angleBetween(b.wheel, a.wheel), -2.0f, 0.02f);
    // The spins turn from the same angles on both peers, the server's corrections included.
    EXPECT_EQ(farthestApart(enemyPlaces(game.server()), enemyPlaces(game.client()), 0.01f), "");
}

TEST(BubbleBathWave, AChickensBubbleGoesWithItsLastChickAndTheAstronautsWithTheWholeRing) {
    WaveArt art;
    GameHarness game(1);
    holdShipBottomLeft(game);
    ASSERT_TRUE(playWave(game, 56));
    game.runFor(3.0);
    const std::vector<Devirov*> chickens = objectsOf<Devirov>(game.server());
    const std::vector<Chick*> chicks = objectsOf<Chick>(game.server());
    const std::vector<BubbleShield*> bubbles = objectsOf<BubbleShield>(game.server());
    const Astronaut* astronaut = objectsOf<Astronaut>(game.server()).at(0);
    ASSERT_EQ(bubbles.size(), 9u);
    std::vector<int32_t> bubbleIds;
    for (BubbleShield* b : bubbles) bubbleIds.push_back(b->objectUID);
    auto bubblesUp = [&] {
        std::vector<bool> up;
        for (int32_t id : bubbleIds) up.push_back(alive(game.server(), id));
        return up;
    };
    struct Step {
        const char* what;
        std::vector<Enemy*> killed;
        std::vector<bool> up;   // astronaut's, then chickens' 0..7
    };
    std::vector<Enemy*> firstFour(chicks.begin(), chicks.begin() + 4);
    std::vector<Enemy*> restButOne;
    for (size_t i = 5; i < chicks.size(); ++i) restButOne.push_back(chicks[i]);
    for (size_t k = 0; k < 7; ++k) restButOne.push_back(chickens[k]);
    const Step steps[] = {
        {"four chicks of wheel 0", firstFour, {true, true, true, true, true, true, true, true, true}},
        {"its fifth chick", {chicks[4]}, {true, false, true, true, true, true, true, true, true}},
        {"every other chick and chicken but chicken 7", restButOne, {true, false, false, false, false, false, false, false, false}},
        {"chicken 7", {chickens[7]}, {false, false, false, false, false, false, false, false, false}},
    };
    for (const Step& s : steps) {
        killOnServer(game, s.killed);
        game.runFor(0.5);
        EXPECT_EQ(bubblesUp(), s.up) << s.what;
        EXPECT_EQ(everyPeerCensusDifference(game, false), "") << s.what;
    }
    EXPECT_TRUE(alive(game.server(), astronaut->objectUID));
}

// Real shots, fired straight up at a chicken from inside its bubble: the bubble takes them while
// a chick of its wheel lives, the chicken once the wheel is gone.
TEST(BubbleBathWave, ShotsAtAChickenHurtItOnlyOnceItsChicksAreDead) {
    WaveArt art;
    GameHarness game(1);
    holdShipBottomLeft(game);
    ASSERT_TRUE(playWave(game, 56));
    game.runFor(4.0);   // on its loop, the lower orbiters well inside the playfield
    const std::vector<Devirov*> chickens = objectsOf<Devirov>(game.server());
    const std::vector<Chick*> chicks = objectsOf<Chick>(game.server());
    const std::vector<BubbleShield*> bubbles = objectsOf<BubbleShield>(game.server());
    ASSERT_EQ(chickens.size(), 8u);
    size_t k = 0;
    for (size_t i = 1; i < chickens.size(); ++i)
        if (placeOf(chickens[i]).y < placeOf(chickens[k]).y) k = i;
    Devirov* chicken = chickens[k];
    battletest::TestRig* rig = battletest::TestRig::create(game.server());
    game.run(2);
    PlayerInfo* player = game.playerOf(0, game.server());
    auto volley = [&] {
        for (int32_t shot = 0; shot < 4; ++shot) {
            const Vector at = placeOf(chicken);
            THEROLE = game.server();
            rig->fireFast(0, player, Vector(at.x, at.y - 25.0f, 0.0f), QEL_PI_2, 1500.0f);
            THEROLE = nullptr;
            game.run(4);
        }
    };
    const int32_t full = chicken->hitPoints;
    volley();
    EXPECT_EQ(chicken->hitPoints, full) << "its bubble is up";
    EXPECT_GT(bubbles[1 + k]->wobble.value + static_cast<float>(twinOn<BubbleShield>(game.client(), bubbles[1 + k])->wobble.value), 0.0f)
        << "the bubble took the shots";
    killOnServer(game, std::vector<Enemy*>(chicks.begin() + static_cast<long>(5 * k), chicks.begin() + static_cast<long>(5 * k + 5)));
    game.runFor(0.5);
    volley();
    EXPECT_LT(chicken->hitPoints, full) << "its bubble is gone";
    EXPECT_EQ(everyPeerCensusDifference(game, false), "");
}

TEST(CycloneWave, EachVariantWhirlsItsShellsAlongEightNestedPaths) {
    struct Case {
        int32_t index;
        float mirror;
        double pass;   // seconds a pass takes
        bool filled;
    };
    const Case cases[] = {{57, 1.0f, 4.0, false}, {103, -1.0f, 8.0, true}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        holdShipBottomLeft(game);
        createdAt(game, c.index);
        const float hw = halfW(game), hh = halfH(game);
        const std::vector<PathWalker*> paths = objectsOf<PathWalker>(game.server());
        ASSERT_EQ(paths.size(), 8u) << c.index;
        for (int32_t i : {0, 3, 7}) {
            const float f = static_cast<float>(i) / 7.0f;
            const std::vector<Vector> p = cornersOf(paths[static_cast<size_t>(i)]->path);
            ASSERT_EQ(p.size(), 5u) << c.index << " path " << i;
            const Vector want[5] = {Vector(c.mirror * (hw * f - hw), 1.15f * hh, 0.0f),
                                    Vector(c.mirror * (0.5f * hw + 0.5f * hw * f), 0.0f, 0.0f),
                                    Vector(0.0f, 0.5f * hh + 0.5f * hh * f, 0.0f),
                                    Vector(c.mirror * (0.5f * hw + 0.5f * hw * f), 0.0f, 0.0f),
                                    Vector(c.mirror * (hw * f - hw), 1.15f * hh, 0.0f)};
            for (size_t k = 0; k < 5; ++k) {
                EXPECT_NEAR(p[k].x, want[k].x, 0.01f) << c.index << " path " << i << " point " << k;
                EXPECT_NEAR(p[k].y, want[k].y, 0.01f) << c.index << " path " << i << " point " << k;
            }
            const BezierPath& path = paths[static_cast<size_t>(i)]->path;
            EXPECT_NEAR(path.segmentAt(0)->t0.y, -(400.0f - 300.0f * f), 0.01f) << c.index << " " << i;
            EXPECT_NEAR(path.segmentAt(3)->t1.y, 400.0f - 300.0f * f, 0.01f) << c.index << " " << i;
            EXPECT_NEAR(path.segmentAt(1)->t1.x, c.mirror * 100.0f * (1.0f + f), 0.01f) << c.index << " " << i;
        }
        const std::vector<EggshellCoin*> shells = objectsOf<EggshellCoin>(game.server());
        ASSERT_EQ(shells.size(), 80u) << c.index;
        for (size_t s = 0; s < shells.size(); ++s) {
            const int32_t i = static_cast<int32_t>(s / 10), m = static_cast<int32_t>(s % 10);
            const float base = (static_cast<float>(i) / -7.0f) * 0.4f + 0.9f;
            EXPECT_GE(shells[s]->scale.x, base - 1e-4f) << c.index << " shell " << s;
            EXPECT_LT(shells[s]->scale.x, base + 0.1f + 1e-4f) << c.index << " shell " << s;
            Enemy* inside = shells[s]->containedEnemy.get();
            if (!c.filled) {
                EXPECT_EQ(inside, nullptr) << c.index << " shell " << s;
                continue;
            }
            ASSERT_NE(inside, nullptr) << c.index << " shell " << s;
            RuntimeClass* want = m < 3 ? Chick::staticClass() : (m < 6 ? Devirov::staticClass() : ZoravarMetal::staticClass());
            EXPECT_EQ(inside->getClass(), want) << c.index << " shell " << s;
            EXPECT_TRUE(inside->bDormant) << c.index << " shell " << s;
            EXPECT_EQ(inside->BasicLink::owner, nullptr) << c.index << " shell " << s;   // in no layer
            if (Devirov* d = dynamic_cast<Devirov*>(inside)) {
                EXPECT_EQ(d->skinStyle, m < 6 ? 0 : 1) << c.index << " shell " << s;
                EXPECT_EQ(d->skinFrame, m < 6 ? 12 : 0) << c.index << " shell " << s;
            }
        }

        // Releases: 0.25 s apart in a stream, stream i from 0.75 i s; shell 0 around its path.
        const int32_t first = shells[0]->objectUID;
        const std::vector<int32_t> watched = {first, shells[1]->objectUID, shells[10]->objectUID, shells[70]->objectUID};
        const Vector p2 = paths[0]->evaluate(0.5f, nullptr);
        const Vector top = paths[0]->evaluate(1.0f, nullptr);
        std::map<int32_t, double> out;
        std::vector<std::pair<double, Vector>> wanted = {{0.5 * c.pass, p2},
                                                         {c.pass + 2.5, top},
                                                         {c.pass + 5.0 + 0.5 * c.pass, p2}};
        size_t next = 0;
        const double t0 = game.gameTime;
        while (game.gameTime - t0 < 2.0 * c.pass + 7.0) {
            game.frame();
            for (int32_t id : watched)
                if (!out.count(id) && awake(game.server(), id)) out[id] = game.gameTime;
            if (out.count(first) && next < wanted.size() && game.gameTime - out[first] >= wanted[next].first) {
                ASSERT_TRUE(alive(game.server(), first)) << c.index;
                const Vector at = placeOf(static_cast<Enemy*>(game.server()->objectMap.at(first)));
                // Within three frames of a pass that takes 4 or 8 seconds.
                EXPECT_NEAR(at.x, wanted[next].second.x, 20.0f) << c.index << " at " << wanted[next].first << " s";
                EXPECT_NEAR(at.y, wanted[next].second.y, 20.0f) << c.index << " at " << wanted[next].first << " s";
                ++next;
            }
        }
        EXPECT_EQ(next, wanted.size()) << c.index;
        ASSERT_EQ(out.size(), watched.size()) << c.index;
        EXPECT_NEAR(out[watched[1]] - out[first], 0.25, 2.5 * kFrame) << c.index;
        EXPECT_NEAR(out[watched[2]] - out[first], 0.75, 2.5 * kFrame) << c.index;
        EXPECT_NEAR(out[watched[3]] - out[first], 5.25, 2.5 * kFrame) << c.index;
        EXPECT_EQ(farthestApart(enemyPlaces(game.server()), enemyPlaces(game.client()), 0.01f), "") << c.index;
    }
}

TEST(ZoravarsNChicks2Wave, AnchorsWanderTheirColumnsWithTheirChickensAndSaucerAndEachColumnRefillsAlone) {
    WaveArt art;
    GameHarness game(1);
    holdShipBottomLeft(game);
    const double t0 = createdAt(game, 105);
    holdShipBottomLeft(game);   // in the corner of the zoomed-out playfield, below every loop
    const float hw = halfW(game), hh = halfH(game);
    EXPECT_NEAR(hw, 1.5f * 400.0f, 60.0f * 1.5f);   // zoomed out before the wave was built
    const std::vector<Devirov*> chickens = objectsOf<Devirov>(game.server());
    ASSERT_EQ(chickens.size(), 90u);
    for (size_t q = 0; q < chickens.size(); ++q) {
        const int32_t c = static_cast<int32_t>(q / 30), e = static_cast<int32_t>(q % 30 / 10), n = static_cast<int32_t>(q % 10);
        EXPECT_EQ(chickens[q]->skinFrame, -(4 * c + 2 * e + n)) << q;
        EXPECT_EQ(chickens[q]->gazeMode, 2) << q;
    }
    // Where the ones still parked wait: chicks above the middle of the top edge, chickens and
    // saucers above the left edge, the centre and the right edge (the jump is their first pose).
    auto waitsAt = [&](const Enemy* e, Vector want, const std::string& what) {
        const NavMotion* jump = e->navigator->previousMotion.get();
        ASSERT_NE(jump, nullptr) << what;
        EXPECT_NEAR(jump->pos.x, want.x, 0.01f) << what;
        EXPECT_NEAR(jump->pos.y, want.y, 0.01f) << what;
    };
    const std::vector<Chick*> parkedChicks = objectsOf<Chick>(game.server());
    ASSERT_EQ(parkedChicks.size(), 96u);
    waitsAt(parkedChicks[40], Vector(0.0f, 1.15f * hh, 0.0f), "chick 40");
    for (int32_t c = 0; c < 3; ++c) {
        const float x = -hw + hw * static_cast<float>(c);
        waitsAt(chickens[static_cast<size_t>(30 * c + 15)], Vector(x, 1.265f * hh, 0.0f), "chicken of column " + std::to_string(c));
        waitsAt(objectsOf<UfoSaucerChick>(game.server())[static_cast<size_t>(3 * c + 2)], Vector(x, 1.15f * hh, 0.0f),
                "saucer of column " + std::to_string(c));
    }
    const std::vector<DummyEnemy*> dummies = objectsOf<DummyEnemy>(game.server());
    ASSERT_EQ(dummies.size(), 6u);
    // The wanderers' motions come first, one a column; the wanderer re-runs its own for ever.
    const std::vector<NavMotionRandomPoint*> wanderings = objectsOf<NavMotionRandomPoint>(game.server());
    ASSERT_EQ(wanderings.size(), 3u);
    const std::vector<UfoSaucerChick*> saucers = objectsOf<UfoSaucerChick>(game.server());
    ASSERT_EQ(saucers.size(), 9u);
    // By id: a shot enemy's object is gone, and its place may hold a new one.
    auto idsOf = [](const auto& list) {
        std::vector<int32_t> ids;
        for (const auto* e : list) ids.push_back(e->objectUID);
        return ids;
    };
    const std::vector<int32_t> saucerIds = idsOf(saucers), chickenIds = idsOf(chickens);
    const std::vector<int32_t> chickIds = idsOf(objectsOf<Chick>(game.server()));
    auto awakeIn = [&](const std::vector<int32_t>& ids, size_t from, size_t count) {
        int32_t n = 0;
        for (size_t i = from; i < from + count; ++i) n += awake(game.server(), ids[i]) ? 1 : 0;
        return n;
    };
    for (int32_t second = 1; second <= 12; ++second) {
        game.runFor(t0 + second - game.gameTime);
        for (int32_t c = 0; c < 3; ++c) {
            DummyEnemy* wanderer = dummies[static_cast<size_t>(2 * c)];
            DummyEnemy* frame = dummies[static_cast<size_t>(2 * c + 1)];
            const float x = -0.5f * hw + 0.5f * hw * static_cast<float>(c);
            // It heads for points of its area: a quarter of the half-width either side of its
            // column, from 0.1 H below the centre line to 0.4 H above it.
            const Vector target = wanderings[static_cast<size_t>(c)]->path.segmentAt(0)->p1;
            EXPECT_NEAR(target.x, x, 0.25f * hw + 0.01f) << "column " << c << " at " << second;
            EXPECT_GE(target.y, -0.2f * hh - 0.01f) << "column " << c << " at " << second;
            EXPECT_LE(target.y, 0.8f * hh + 0.01f) << "column " << c << " at " << second;
            EXPECT_NEAR(placeOf(frame).x, placeOf(wanderer).x, 0.01f) << c;
            EXPECT_NEAR(placeOf(frame).y, placeOf(wanderer).y, 0.01f) << c;
            EXPECT_NEAR(frame->rotation.z, 0.0f, 1e-4f) << c;
            if (second >= 4) {
                EXPECT_EQ(awakeIn(saucerIds, static_cast<size_t>(3 * c), 3), 1) << "column " << c << " at " << second;
                const Vector d = minus(placeOf(saucers[static_cast<size_t>(3 * c)]), placeOf(wanderer));
                EXPECT_LT(length2(d), 1.0f) << "saucer of column " << c << " at " << second;
            }
            if (second >= 6) {
                // The column's first train of ten, all on the small loop round the frame anchor.
                EXPECT_EQ(awakeIn(chickenIds, static_cast<size_t>(30 * c), 30), 10) << "column " << c;
                for (size_t q = static_cast<size_t>(30 * c); q < static_cast<size_t>(30 * c + 10); ++q)
                    // Four curves with tangents of half the radius: 97.2 to 100 from the centre.
                    EXPECT_NEAR(length2(minus(placeOf(chickens[q]), placeOf(frame))), 98.6f, 1.6f) << q << " at " << second;
            }
        }
        // One chick train at a time.
        EXPECT_LE(awakeIn(chickIds, 0, 96), 32) << second;
        EXPECT_EQ(awakeIn(chickIds, 32, 64), 0) << second;
    }
    EXPECT_EQ(awakeIn(chickIds, 0, 32), 32);

    // A column's saucer shot: the next of that column rides in; the other columns keep theirs.
    killOnServer(game, {saucers[0]});
    game.runFor(0.5);
    EXPECT_EQ(awakeIn(saucerIds, 0, 3), 1);
    EXPECT_TRUE(awake(game.server(), saucerIds[1]));
    EXPECT_TRUE(awake(game.server(), saucerIds[3]));
    EXPECT_TRUE(awake(game.server(), saucerIds[6]));
    EXPECT_EQ(awakeIn(saucerIds, 3, 6), 2);
    // Column 1's first train shot: its second train comes after its second's wait; not the others'.
    killOnServer(game, std::vector<Enemy*>(chickens.begin() + 30, chickens.begin() + 40));
    game.runFor(4.0);
    EXPECT_EQ(awakeIn(chickenIds, 40, 10), 10);
    EXPECT_EQ(awakeIn(chickenIds, 10, 20), 0);
    EXPECT_EQ(awakeIn(chickenIds, 70, 20), 0);
    EXPECT_EQ(everyPeerCensusDifference(game, false), "");
}

TEST(BubbleChainWave, TwelveEnemiesInTheirOrderEachJoinedToTheOneBeforeByABubble) {
    ClassAtEveryIndex waveClass(&WaveBubbleChain::staticClass);
    WaveArt art;
    GameHarness game(1);
    holdShipBottomLeft(game);
    createdAt(game, kChainAt);
    game.run(1);   // every flight has begun
    const float hw = halfW(game), hh = halfH(game);
    const std::vector<QelBase*> layer = layerContents(game, game.server(), GameController::LAYER_ENEMIES);
    ASSERT_EQ(layer.size(), 23u);
    std::vector<Enemy*> links;
    std::vector<BubbleShield*> bubbles;
    for (size_t i = 0; i < layer.size(); ++i) {
        // e0, then each enemy followed by the bubble joining it to the one before.
        const bool isBubble = i > 0 && i % 2 == 0;
        if (isBubble) {
            ASSERT_EQ(layer[i]->getClass(), BubbleShield::staticClass()) << i;
            bubbles.push_back(static_cast<BubbleShield*>(layer[i]));
        } else {
            links.push_back(static_cast<Enemy*>(layer[i]));
        }
    }
    ASSERT_EQ(links.size(), 12u);
    const std::vector<NavMotionRandomPoint*> flights = objectsOf<NavMotionRandomPoint>(game.server());
    ASSERT_EQ(flights.size(), 12u);
    for (size_t k = 0; k < 12; ++k) {
        RuntimeClass* want = k < 4 ? UfoSaucerZoravar::staticClass() : (k < 8 ? Devirov::staticClass() : Chick::staticClass());
        EXPECT_EQ(links[k]->getClass(), want) << k;
        if (Devirov* d = dynamic_cast<Devirov*>(links[k])) {
            EXPECT_EQ(d->skinFrame, 24) << k;
            EXPECT_EQ(d->gazeMode, 2) << k;
        }
        // Its first flight starts where it was put: 0.1 H above the top edge, anywhere across.
        ASSERT_GT(flights[k]->path.segmentCount(), 0) << k;
        const Vector start = flights[k]->path.segmentAt(0)->p0;
        EXPECT_NEAR(start.y, 1.2f * hh, 0.01f) << k;
        EXPECT_GE(start.x, -hw) << k;
        EXPECT_LT(start.x, hw) << k;
    }
    const float sizes[11] = {50, 50, 50, 50, 40, 40, 40, 40, 30, 30, 30};
    for (size_t k = 1; k < 12; ++k) {
        BubbleShield* b = bubbles[k - 1];
        EXPECT_EQ(b->protectedObject.get(), links[k]) << k;
        EXPECT_EQ(b->linkedObject.get(), links[k - 1]) << k;
        EXPECT_NEAR(bubbleRadius(b), sizes[k - 1], 0.01f) << k;
    }
    game.runFor(3.0);
    for (size_t k = 1; k < 12; ++k) {
        // On the enemy as drawn (a chicken bobs with its wings).
        EXPECT_LT(length2(minus(placeOf(bubbles[k - 1]), links[k - 1]->position)), 0.5f) << "bubble " << k;
        EXPECT_GT(placeOf(links[k]).y, -0.6f * hh - 60.0f) << k;
    }
    // A chicken in the middle shot: the bubbles either side of it go, the rest stay.
    std::vector<int32_t> bubbleIds;
    for (BubbleShield* b : bubbles) bubbleIds.push_back(b->objectUID);
    killOnServer(game, {links[5]});
    game.runFor(0.5);
    for (size_t k = 1; k < 12; ++k) EXPECT_EQ(alive(game.server(), bubbleIds[k - 1]), k != 5 && k != 6) << "bubble " << k;
    EXPECT_EQ(everyPeerCensusDifference(game, false), "");
}

TEST(FormationWavesB, ASoloGameReachesEachWaveThroughItsStatesAndLogsItsClass) {
    struct Case {
        PlayedWave at;
        const wchar_t* name;
        int32_t variant;
    };
    const Case cases[] = {{{27}, L"WaveEnemyCrossing", 0},  {{56}, L"WaveBubbleBath", 0},
                          {{57}, L"WaveCyclone", 0},         {{103}, L"WaveCyclone", 1},
                          {{105}, L"WaveZoravarsNChicks2", 0}, {{kChainAt, &WaveBubbleChain::staticClass}, L"WaveBubbleChain", 0}};
    for (const Case& c : cases) {
        ClassAtEveryIndex waveClass(c.at.waveClass);
        WaveArt art;
        GameHarness game(1);
        const size_t logBefore = flowtest::logOf().size();
        ASSERT_TRUE(playWave(game, c.at.index)) << wideToUtf8(c.name);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            Wave* w = game.controller(peer)->currentWave.get();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->typeName(), c.name);
            EXPECT_EQ(w->variant, c.variant) << wideToUtf8(c.name);
        }
        const std::string log = flowtest::logOf().substr(logBefore);
        const std::string named = "Wave " + std::to_string(c.at.index) + " (" + wideToUtf8(c.name) + ") created";
        EXPECT_NE(log.find(named), std::string::npos) << named;
        // The planet's opening cutscene is still a stand-in of its own; nothing else may be.
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("stand-in:") == std::string::npos) continue;
            EXPECT_NE(line.find("stand-in: cutscene stack"), std::string::npos) << wideToUtf8(c.name) << ": " << line;
        }
    }
}

TEST(EnemyCrossingWave, TwoClientsOverUdpHoldTheServersObjectsEachSecondUntilItEnds) {
    WaveArt art;
    GameHarness game(2, GameHarness::UDP, NetRole::GAME_LAN);
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
    ASSERT_FALSE(game.server()->connection->isEmulated());
    holdShipBottomLeft(game);
    ASSERT_TRUE(playWave(game, 27));
    GameController* gc = game.controller(game.server());
    int32_t compared = 0;
    // Ten seconds left alone, then every member shot as it comes out; bounded at a minute.
    const double t0 = game.gameTime;
    while (gc->state == GameController::STATE_PLAYING && game.gameTime - t0 < 60.0) {
        if (game.gameTime - t0 < 10.0) game.runFor(1.0);
        else killUntilWaveEnds(game, 1.0);
        ASSERT_EQ(everyPeerCensusDifference(game, true), "") << "after " << game.gameTime - t0 << " s";
        ++compared;
    }
    EXPECT_NE(gc->state, GameController::STATE_PLAYING);
    EXPECT_GT(compared, 10);
}

}  // namespace formationb
