// The poultry in a running game of server and client: strength by planet and kind, eggs and their
// splash, droppings and invader shots, splits and copy indices, the group kinds, the astronaut's
// food and damage cap, the eggshell's stages, and both peers holding the same enemies throughout.
#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "Astronaut.h"
#include "BossChickA.h"
#include "BossInfiniChick.h"
#include "BubbleShield.h"
#include "BulletDroppings.h"
#include "BulletInvader.h"
#include "Chick.h"
#include "ChickUncounted.h"
#include "CollisionCircle.h"
#include "Devirov.h"
#include "Egg.h"
#include "Eggshell.h"
#include "FoodBubble.h"
#include "GameController.h"
#include "GroupCountLimit.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "GroupMultiplicity.h"
#include "Invader.h"
#include "MyRootObject.h"
#include "BezierSegment.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "ZoravarMetal.h"
#include "ZoravarUncounted.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace poultrygametest {

using namespace poultrytest;

namespace {
// A float pi used for the angles of shots and of split paths.
constexpr float kPoultryGamePi = 3.14159265358979323846f;

// Makes an enemy of a kind the way the waves do, at (x, y) in the enemy layer.
Enemy* spawn(PoultryWorld& w, RuntimeClass* kind, float x = 0.0f, float y = 0.0f) {
    Enemy* e = nullptr;
    {
        AsRole as(w.server());
        if (kind == Devirov::staticClass()) {
            Devirov* c = w.make<Devirov>();
            c->construct();
            e = c;
        } else if (kind == ZoravarMetal::staticClass()) {
            ZoravarMetal* c = w.make<ZoravarMetal>();
            c->construct();
            e = c;
        } else if (kind == ZoravarUncounted::staticClass()) {
            ZoravarUncounted* c = w.make<ZoravarUncounted>();
            c->construct();
            e = c;
        } else if (kind == Chick::staticClass()) {
            Chick* c = w.make<Chick>();
            c->construct();
            e = c;
        } else if (kind == ChickUncounted::staticClass()) {
            ChickUncounted* c = w.make<ChickUncounted>();
            c->construct();
            e = c;
        } else if (kind == Eggshell::staticClass()) {
            Eggshell* c = w.make<Eggshell>();
            c->construct(0, 0.75f);
            e = c;
        } else if (kind == Astronaut::staticClass()) {
            Astronaut* c = w.make<Astronaut>();
            c->construct();
            e = c;
        } else if (kind == Invader::staticClass()) {
            Invader* c = w.make<Invader>();
            c->construct(2);
            e = c;
        } else if (kind == BossInfiniChick::staticClass()) {
            BossInfiniChick* c = w.make<BossInfiniChick>();
            c->construct();
            e = c;
        }
    }
    EXPECT_NE(e, nullptr) << wideToUtf8(kind->name);
    w.finish(e, nullptr);
    w.place(e, x, y, nullptr);
    return e;
}

// Links a made enemy into the enemy layer.
void intoLayer(PoultryWorld& w, Enemy* e) {
    AsRole as(w.server());
    QelBase::rpcAddChild(w.enemyLayer(), e);
}

}  // namespace

// Each case builds a fresh world at the given planet and wave. Two frames let the client's copy
// appear, and then both peers must report the same hit points and points. For example, a Devirov
// has 100 hit points worth 1000 on planet 0, and 1200 worth 2100 on planet 11 wave 3. The
// uncounted kinds always score 1.
TEST(PoultryStrength, HitPointsAndPointsByPlanetAndKindOnBothPeers) {
    struct Case {
        RuntimeClass* kind;
        int32_t planet, waveInPlanet, hitPoints, points;
    };
    const Case cases[] = {
        {Devirov::staticClass(), 0, 0, 100, 1000},          {Devirov::staticClass(), 11, 3, 1200, 2100},
        {ZoravarMetal::staticClass(), 0, 0, 150, 1500},     {ZoravarMetal::staticClass(), 11, 0, 1800, 3150},
        {ZoravarUncounted::staticClass(), 0, 0, 150, 1},    {ZoravarUncounted::staticClass(), 11, 0, 1800, 1},
        {Chick::staticClass(), 0, 0, 50, 500},              {Chick::staticClass(), 11, 0, 600, 1050},
        {ChickUncounted::staticClass(), 11, 0, 600, 1},     {Eggshell::staticClass(), 0, 0, 500, 3000},
        {Eggshell::staticClass(), 11, 0, 2700, 4100},       {Astronaut::staticClass(), 0, 0, 2000, 20000},
        {Astronaut::staticClass(), 11, 0, 4750, 20000},     {Invader::staticClass(), 0, 0, 500, 1000},
        {Invader::staticClass(), 3, 5, 800, 1500},          {Invader::staticClass(), 11, 9, 1040, 1900},
    };
    for (const Case& c : cases) {
        PoultryWorld w(1, c.planet, c.waveInPlanet);
        Enemy* e = spawn(w, c.kind);
        intoLayer(w, e);
        // Two frames give the client time to build its copy before the loop below looks it up.
        w.game().run(2);
        for (NetRole* peer : w.peers()) {
            Enemy* mine = PoultryWorld::twin(e, peer);
            ASSERT_NE(mine, nullptr) << wideToUtf8(c.kind->name);
            EXPECT_EQ(mine->hitPoints, c.hitPoints) << wideToUtf8(c.kind->name) << " planet " << c.planet;
            EXPECT_EQ(mine->points, c.points) << wideToUtf8(c.kind->name) << " planet " << c.planet;
        }
        EXPECT_EQ(w.censusDifference(), "");
    }
}

// Six chickens stand at x = -250 to 250, 100 units apart. An egg's column comes from its x: an egg
// at x = 50 rounds to column 3. The first egg of each column must fall between 3.75 s and 37.5 s,
// with a slack of two frame steps at each end.
TEST(ChickenEggs, FirstEggComesInItsWindowAndFallsInTheSpeedRangeOfTheWave) {
    struct Case {
        int32_t planet, waveInPlanet;
        float maxSpeed;
    };
    const Case cases[] = {{0, 0, 100.0f}, {11, 9, 300.0f}};
    for (const Case& c : cases) {
        PoultryWorld w(1, c.planet, c.waveInPlanet);
        const int32_t chickens = 6;
        std::map<int32_t, double> firstEgg;   // chicken column -> time of its first egg
        std::vector<Enemy*> hens;
        for (int32_t i = 0; i < chickens; ++i) {
            Enemy* e = spawn(w, Devirov::staticClass(), -250.0f + 100.0f * static_cast<float>(i), 300.0f);
            intoLayer(w, e);
            hens.push_back(e);
        }
        // Eggs stay in the shot layer across frames. The ids already seen keep each egg from being
        // counted or checked more than once.
        std::set<int32_t> seen;
        const double start = w.game().gameTime;
        int32_t eggs = 0;
        while (w.game().gameTime - start < 40.0) {
            w.game().frame();
            QelBase* shots = w.controller(w.server())->layer(GameController::LAYER_ENEMYSHOTS);
            for (BasicLink* link = shots->firstChild; link; link = link->next) {
                Egg* egg = dynamic_cast<Egg*>(static_cast<QelBase*>(link));
                if (!egg || seen.count(egg->objectUID)) continue;
                seen.insert(egg->objectUID);
                ++eggs;
                const int32_t column = static_cast<int32_t>(std::lround((egg->position.x + 250.0f) / 100.0f));
                if (!firstEgg.count(column)) firstEgg[column] = w.game().gameTime - start;
                const float speed = egg->velocity.length();
                // Speed must lie in [50, maxSpeed + 0.5), with no sideways part, so every egg
                // falls straight down.
                EXPECT_GE(speed, 50.0f) << "planet " << c.planet;
                EXPECT_LT(speed, c.maxSpeed + 0.5f) << "planet " << c.planet;
                EXPECT_NEAR(egg->velocity.x, 0.0f, 1e-3f);
                EXPECT_EQ(egg->pSkin, w.server()->objectMap.count(egg->objectUID) ? egg->pSkin : nullptr);
                Egg* copy = PoultryWorld::twin(egg, w.client());
                ASSERT_NE(copy, nullptr);
                // The client's copy must match the server's fall speed within 0.2 percent plus 0.1
                // units per second.
                EXPECT_NEAR(copy->velocity.y, egg->velocity.y, std::fabs(egg->velocity.y) * 0.002f + 0.1f);
            }
        }
        EXPECT_GT(eggs, 0);
        EXPECT_EQ(static_cast<int32_t>(firstEgg.size()), chickens) << "every chicken laid within 40 s";
        for (const auto& f : firstEgg) {
            EXPECT_GE(f.second, 3.75 - 2 * gametest::GameHarness::kStep) << "chicken " << f.first;
            EXPECT_LE(f.second, 37.5 + 2 * gametest::GameHarness::kStep) << "chicken " << f.first;
        }
        EXPECT_EQ(w.censusDifference(), "");
    }
}

// Each egg is launched 40 units above the floor, pointing straight down (-π/2), and lives in the
// server's enemy shot layer.
TEST(ChickenEggs, BreakOnTheFloorWithASplashOnClientsOnly) {
    PoultryWorld w(1);
    GameController* gc = w.controller(w.server());
    w.game().run(1);
    struct Case {
        float x, angle, speed;
        bool breaks;
    };
    const Case cases[] = {
        {0.0f, -kPoultryGamePi / 2, 200.0f, true},     // straight down onto the floor
        {-200.0f, -kPoultryGamePi / 2, 60.0f, true},   // slowly, elsewhere
    };
    for (const Case& c : cases) {
        Egg* egg = w.make<Egg>();
        {
            AsRole as(w.server());
            egg->launch(true, false, Vector(c.x, gc->getFloorLevel() + 40.0f, 0.0f), 0.0f, c.angle, c.speed);
        }
        w.finish(egg, gc->layer(GameController::LAYER_ENEMYSHOTS));
        w.game().run(1);
        ASSERT_NE(PoultryWorld::twin(egg, w.client()), nullptr);
        const int32_t id = egg->objectUID;
        QelBase* clientBack = w.controller(w.client())->layer(GameController::LAYER_BACK);
        // The client's back layer is counted before the egg breaks, so exactly one new child there
        // can be taken as the splash.
        const uint32_t splashesBefore = clientBack->getCount();
        float lastY = 0.0f;
        int32_t frames = 0;
        // Follows the client's copy until it disappears, with a cap of 400 frames. lastY keeps the
        // copy's final height before removal.
        while (w.client()->objectMap.count(id) && frames++ < 400) {
            lastY = static_cast<Egg*>(w.client()->objectMap[id])->position.y;
            if (w.server()->objectMap.count(id)) {
                EXPECT_EQ(static_cast<Egg*>(w.server()->objectMap[id])->breaks, 0) << "no splash on the server";
            }
            w.game().frame();
        }
        EXPECT_FALSE(w.server()->objectMap.count(id)) << "the egg is gone";
        EXPECT_FALSE(w.client()->objectMap.count(id)) << "on the client too";
        // It went at the floor (less its margin of up to 16 units), not before.
        EXPECT_LT(lastY, gc->getFloorLevel() + c.speed / 32.0f) << "not before the floor " << c.x;
        EXPECT_EQ(clientBack->getCount(), splashesBefore + (c.breaks ? 1u : 0u)) << "one splash on the client";
        EXPECT_EQ(gc->layer(GameController::LAYER_BACK)->firstChild, nullptr) << "no splash object on the server";
    }
    EXPECT_EQ(w.censusDifference(), "");
}

// Four chicks drop until three droppings have been seen, or for at most 64 * 70 frames, which is
// 70 seconds at 64 frames per second. On planet 0 the speed must lie in [75, 85), and on planet 11
// wave 9 in [200, 210). The direction must point straight down.
TEST(ChickDroppings, FallAtTheSpeedOfTheWave) {
    struct Case {
        int32_t planet, waveInPlanet;
        float lo, hi;
    };
    const Case cases[] = {{0, 0, 75.0f, 85.0f}, {11, 9, 200.0f, 210.0f}};
    for (const Case& c : cases) {
        PoultryWorld w(1, c.planet, c.waveInPlanet);
        for (int32_t i = 0; i < 4; ++i) intoLayer(w, spawn(w, Chick::staticClass(), -150.0f + 100.0f * i, 300.0f));
        int32_t seen = 0;
        std::set<int32_t> ids;
        for (int32_t f = 0; f < 64 * 70 && seen < 3; ++f) {
            w.game().frame();
            QelBase* shots = w.controller(w.server())->layer(GameController::LAYER_ENEMYSHOTS);
            for (BasicLink* link = shots->firstChild; link; link = link->next) {
                BulletDroppings* d = dynamic_cast<BulletDroppings*>(static_cast<QelBase*>(link));
                if (!d || ids.count(d->objectUID)) continue;
                ids.insert(d->objectUID);
                ++seen;
                EXPECT_GE(d->speed, c.lo);
                EXPECT_LT(d->speed, c.hi);
                EXPECT_NEAR(d->direction, -kPoultryGamePi / 2, 1e-4f);
            }
        }
        EXPECT_GE(seen, 1) << "planet " << c.planet;
        EXPECT_EQ(w.censusDifference(), "");
    }
}

// The invader is spawned at (13, 104) and shows at (10, 100) on both peers, so its position snaps
// down to a grid of 10.
TEST(Invaders, SnapToTheirGridAndTheirShotsFallAtAHundredUnitsASecond) {
    PoultryWorld w(1);
    Enemy* alien = spawn(w, Invader::staticClass(), 13.0f, 104.0f);
    intoLayer(w, alien);
    w.game().run(3);
    for (NetRole* peer : w.peers()) {
        Enemy* mine = PoultryWorld::twin(alien, peer);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->position.x, 10.0f);
        EXPECT_EQ(mine->position.y, 100.0f);
    }
    BulletInvader* shot = w.make<BulletInvader>();
    {
        AsRole as(w.server());
        // 4.712389 is 3π/2, which points straight down. At 100 units per second from y = 200, the
        // shot should reach y = 150 after 32 frames.
        shot->launch(Vector(3.0f, 200.0f, 0.0f), 0.0f, 4.712389f, 100.0f);
    }
    w.finish(shot, w.controller(w.server())->layer(GameController::LAYER_ENEMYSHOTS));
    w.game().run(32);   // half a second
    for (NetRole* peer : w.peers()) {
        BulletInvader* mine = PoultryWorld::twin(shot, peer);
        ASSERT_NE(mine, nullptr);
        EXPECT_NEAR(mine->exactPosition.y, 150.0f, 0.6f) << "100 units a second";
        EXPECT_NEAR(mine->exactPosition.x, 3.0f, 0.2f) << "the angle travels as a half float";
        // The exact position travels on, while the shown position snaps to the same grid of 10 as
        // the invader: x = 3 shows at 0, and y near 150 shows at a multiple of 10.
        EXPECT_EQ(mine->position.x, 0.0f) << "shown on the grid";
        EXPECT_EQ(std::fmod(mine->position.y, 10.0f), 0.0f);
        EXPECT_NEAR(mine->position.y, 150.0f, 5.0f);
    }
}

// A GroupMultiplicity member releases at once. When it dies it is replaced by four chicks that
// start from its position, with a first tangent 200 units long at 45, 135, 225 and 315 degrees.
TEST(GroupMultiplicitySplit, ADeadChickenBecomesFourChicksLeavingAtQuarterTurns) {
    PoultryWorld w(1);
    GroupMultiplicity* group = w.make<GroupMultiplicity>();
    {
        AsRole as(w.server());
        group->construct();
    }
    w.finish(group, w.enemyLayer());
    Enemy* hen = spawn(w, Devirov::staticClass(), 100.0f, 50.0f);
    {
        AsRole as(w.server());
        group->sendAddMember(hen);
    }
    w.game().run(3);
    ASSERT_EQ(group->countMembers(), 1) << "released at once";
    const Vector at = hen->position;
    w.kill(hen);
    w.game().run(1);
    std::vector<float> angles;
    for (NetRole* peer : w.peers()) {
        GroupMultiplicity* mine = PoultryWorld::twin(group, peer);
        ASSERT_NE(mine, nullptr);
        int32_t chicks = 0;
        // The chicks may be active members or may still wait in the waiting list, so both lists
        // are searched. The group's own collision list and objects marked for deletion are
        // skipped.
        auto visit = [&](QelBase* list) {
            for (BasicLink* link = list->firstChild; link; link = link->next) {
                if (link == &mine->collisionCircles) continue;
                Chick* chick = dynamic_cast<Chick*>(static_cast<QelBase*>(link));
                if (!chick || link->bMarkedForDeletion) continue;
                ++chicks;
                if (peer != w.server()) continue;
                // The chick's curve may still be queued under its navigator or may already be its
                // current motion, so both places are searched.
                NavMotionCurve* curve = nullptr;
                for (BasicLink* m = chick->navigator->firstChild; m && !curve; m = m->next)
                    curve = dynamic_cast<NavMotionCurve*>(static_cast<QelBase*>(m));
                if (!curve) curve = dynamic_cast<NavMotionCurve*>(chick->navigator->currentMotion.get());
                ASSERT_NE(curve, nullptr);
                ASSERT_GE(curve->path.segmentCount(), 1);
                const BezierSegment* first = static_cast<const BezierSegment*>(curve->path.segments.firstChild);
                const Vector t = first->t0;
                EXPECT_NEAR(t.length(), 200.0f, 0.5f);
                EXPECT_NEAR(first->p0.x, at.x, 0.5f);
                EXPECT_NEAR(first->p0.y, at.y, 0.5f);
                // atan2 gives (-π, π]. Shifting negative values by 2π puts them in [0, 360)
                // degrees, so the sorted list can be compared with 45 to 315.
                float a = std::atan2(t.y, t.x);
                if (a < 0) a += 2 * kPoultryGamePi;
                angles.push_back(a * 180.0f / kPoultryGamePi);
            }
        };
        visit(mine);
        visit(mine->waitingList.get());
        EXPECT_EQ(chicks, 4) << (peer == w.server() ? "server" : "client");
    }
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), 4u);
    const float want[] = {45, 135, 225, 315};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], want[i], 0.01f);
    // Chicks do not split further.
    w.game().run(2);
    // Every member is then killed, chicks included. If any chick split in turn, Chick objects
    // would remain on the server.
    group->forEachMember([&](Enemy* member) { w.kill(member); });
    w.game().run(3);
    EXPECT_EQ(PoultryWorld::countOf(w.server(), Chick::staticClass()), 0);
    EXPECT_EQ(w.censusDifference(), "");
}

// Two boss chicks in one splitting group die one after the other. On each peer, the resulting
// BossChickA objects must then carry the colour indices 0 to 3 once each, and the server's copy
// counter must read 4.
TEST(GroupMultiplicitySplit, BossChickCopiesAreNumberedOneByOne) {
    PoultryWorld w(1);
    GroupMultiplicity* group = w.make<GroupMultiplicity>();
    {
        AsRole as(w.server());
        group->construct();
    }
    w.finish(group, w.enemyLayer());
    Enemy* first = spawn(w, BossInfiniChick::staticClass(), -100.0f, 0.0f);
    Enemy* second = spawn(w, BossInfiniChick::staticClass(), 100.0f, 0.0f);
    {
        AsRole as(w.server());
        group->sendAddMember(first);
        group->sendAddMember(second);
    }
    w.game().run(2);
    w.kill(first);
    w.game().run(2);
    w.kill(second);
    w.game().run(3);
    for (NetRole* peer : w.peers()) {
        GroupMultiplicity* mine = PoultryWorld::twin(group, peer);
        ASSERT_NE(mine, nullptr);
        if (peer == w.server()) {
            EXPECT_EQ(mine->bossChickCopies, 4) << "one step per copy";
        }
        std::vector<int32_t> indices;
        for (const auto& entry : peer->objectMap)
            if (BossChickA* boss = dynamic_cast<BossChickA*>(entry.second)) indices.push_back(boss->colourIndex);
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3}));
    }
    EXPECT_EQ(w.censusDifference(), "");
}

// GroupDelay(0.0, 0.4, 0.4) releases one chick per gap. A gap of 0.4 s is 25.6 frames. With the
// remainder dropped, releases come every 26 frames: at frames 1, 27, 53, 79 and 105.
TEST(GroupDelayReleases, OnTheTicksOfItsGapsWithTheOvershootDropped) {
    PoultryWorld w(1);
    GroupDelay* group = w.make<GroupDelay>();
    {
        AsRole as(w.server());
        group->construct(0.0, 0.4, 0.4);
    }
    w.finish(group, w.enemyLayer());
    for (int32_t i = 0; i < 5; ++i) {
        Enemy* e = spawn(w, Chick::staticClass(), -200.0f + 100.0f * i, 200.0f);
        AsRole as(w.server());
        group->sendAddMember(e);
    }
    // 0.4 s is 25.6 frames: with the remainder dropped every gap takes 26 frames.
    const std::vector<int32_t> want{1, 27, 53, 79, 105};
    std::vector<int32_t> got;
    int32_t active = 0;
    for (int32_t f = 1; f <= 130; ++f) {
        w.game().frame();
        // A frame where the active count rises is recorded as a release frame.
        const int32_t now = group->countMembers();
        if (now > active) got.push_back(f);
        active = now;
        for (NetRole* peer : w.peers()) {
            GroupDelay* mine = PoultryWorld::twin(group, peer);
            ASSERT_NE(mine, nullptr);
            // While any chick still waits, the group must count at least one essential enemy on
            // every peer, which keeps the wave from ending.
            if (mine->waitingList && mine->waitingList->firstChild) {
                EXPECT_GE(w.controller(peer)->essentialCount, 1) << "frame " << f;
            }
        }
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(w.censusDifference(), "");
}

// With zero gaps, all four members come out on the first server frame. The client catches up one
// frame later.
TEST(GroupDelayReleases, WithNoGapEveryoneComesOutInOneTick) {
    PoultryWorld w(1);
    GroupDelay* group = w.make<GroupDelay>();
    {
        AsRole as(w.server());
        group->construct(0.0, 0.0, 0.0);
    }
    w.finish(group, w.enemyLayer());
    for (int32_t i = 0; i < 4; ++i) {
        Enemy* e = spawn(w, Chick::staticClass(), 0.0f, 0.0f);
        AsRole as(w.server());
        group->sendAddMember(e);
    }
    w.game().run(1);
    EXPECT_EQ(group->countMembers(), 4);
    w.game().run(1);
    EXPECT_EQ(PoultryWorld::twin(group, w.client())->countMembers(), 4);
}

// GroupFirstN(3) keeps three of its ten chicks in play. On the frame of a death, the count drops
// by one. The next frame brings it back to the smaller of 3 and the number of chicks left. For
// example, at death 8, two are alive: one is shown on the frame of the death, and one the frame
// after.
TEST(GroupFirstNReleases, KeepsNInPlayAndReplacesADeathOneTickLater) {
    PoultryWorld w(1);
    GroupFirstN* group = w.make<GroupFirstN>();
    {
        AsRole as(w.server());
        group->construct(3);
    }
    w.finish(group, w.enemyLayer());
    for (int32_t i = 0; i < 10; ++i) {
        Enemy* e = spawn(w, Chick::staticClass(), -300.0f + 60.0f * i, 200.0f);
        AsRole as(w.server());
        group->sendAddMember(e);
    }
    w.game().run(2);
    const int32_t groupId = group->objectUID;
    // Counts live members through the group found by id, and gives 0 once the group has left that
    // peer.
    auto activeOn = [&](NetRole* peer) {
        const auto found = peer->objectMap.find(groupId);
        if (found == peer->objectMap.end()) return 0;
        int32_t n = 0;
        static_cast<EnemyGroup*>(found->second)->forEachMember([&](Enemy* m) { n += m->bMarkedForDeletion ? 0 : 1; });
        return n;
    };
    EXPECT_EQ(activeOn(w.server()), 3);
    EXPECT_EQ(activeOn(w.client()), 3);
    EXPECT_FALSE(group->bOrderBonus);
    for (int32_t death = 0; death < 10; ++death) {
        // The group is looked up again on each pass because it removes itself after the last
        // death, which would leave a stored pointer invalid.
        QelBase* live = w.server()->objectMap.count(groupId) ? w.server()->objectMap[groupId] : nullptr;
        ASSERT_NE(live, nullptr);
        Enemy* first = nullptr;
        static_cast<EnemyGroup*>(live)->forEachMember([&](Enemy* m) {
            if (!first && !m->bMarkedForDeletion) first = m;
        });
        ASSERT_NE(first, nullptr);
        w.kill(first);
        w.game().frame();
        EXPECT_EQ(activeOn(w.server()), std::min(3, 10 - death) - 1) << "the tick of the death: no replacement yet (" << death << ")";
        w.game().frame();
        EXPECT_EQ(activeOn(w.server()), std::min(3, 10 - death - 1)) << "one tick later (" << death << ")";
        if (death < 9) {
            EXPECT_TRUE(w.server()->objectMap.count(groupId)) << "kept while members are left";
        }
    }
    w.game().run(2);
    EXPECT_FALSE(w.server()->objectMap.count(groupId)) << "removed once all ten are gone";
    EXPECT_EQ(w.censusDifference(), "");
}

// With a limit of 3 on six Devirovs, the three the ship kills score at least 1000 each at planet
// 0. Once the third dies, the remaining three die without adding to the score, and no Devirov is
// left on any peer.
TEST(GroupCountLimitEnd, KillsTheRestWithNoScoreOnceTheLimitIsReached) {
    PoultryWorld w(1);
    GroupCountLimit* group = w.make<GroupCountLimit>();
    {
        AsRole as(w.server());
        group->setLimit(3);
    }
    w.finish(group, w.enemyLayer());
    std::vector<Enemy*> members;
    for (int32_t i = 0; i < 6; ++i) {
        Enemy* e = spawn(w, Devirov::staticClass(), -250.0f + 100.0f * i, 150.0f);
        AsRole as(w.server());
        group->sendAddMember(e);
        members.push_back(e);
    }
    w.game().run(2);
    PlayerInfo* player = w.game().playerOf(0, w.server());
    ASSERT_NE(player, nullptr);
    PlayerObject* ship = player->ship.get();
    ASSERT_NE(ship, nullptr);
    const int32_t before = player->score;
    const int32_t groupId = group->objectUID;
    // Passing the ship as the killer is what lets these three deaths score for the player.
    for (int32_t i = 0; i < 3; ++i) w.kill(members[static_cast<size_t>(i)], ship);
    const int32_t afterShots = player->score;
    EXPECT_GE(afterShots - before, 3 * 1000) << "the three shot down score";
    w.game().run(3);
    EXPECT_EQ(player->score, afterShots) << "the rest end with no score";
    for (NetRole* peer : w.peers()) {
        // An emptied group removes itself: look it up by its id, never through the old pointer.
        GroupCountLimit* mine = dynamic_cast<GroupCountLimit*>(peer->findObject(groupId));
        if (mine) {
            EXPECT_EQ(mine->deaths, 6);
        }
        EXPECT_EQ(PoultryWorld::countOf(peer, Devirov::staticClass()), 0);
    }
    EXPECT_EQ(w.censusDifference(), "");
}

// Planet 11 gives 4750 hit points. The four hits take 2950 in total, so the astronaut lives
// through all of them.
TEST(AstronautFight, OneHitTakesAtMostAThousand) {
    PoultryWorld w(1, 11, 0);   // 4750 hit points: room for every hit
    Enemy* a = spawn(w, Astronaut::staticClass(), 0.0f, 0.0f);
    intoLayer(w, a);
    w.game().run(2);
    CollisionCircle* circle = static_cast<CollisionCircle*>(a->collisionCircles.firstChild);
    ASSERT_NE(circle, nullptr);
    struct Hit {
        int32_t amount;
        uint32_t bits;
        int32_t taken;
    };
    // Bit 0x80 takes 15 percent off before the cap of 1000 applies. So 1000 becomes 850, and 1500
    // becomes 1275 and is then cut to 1000.
    const Hit hits[] = {
        {5000, 0, 1000},     // cut to the cap
        {100, 0, 100},
        {1000, 0x80, 850},   // resistant, before the cap
        {1500, 0x80, 1000},  // 1275 after the resistance, then cut
    };
    int32_t hp = a->hitPoints;
    EXPECT_EQ(hp, 4750);
    for (const Hit& h : hits) {
        {
            AsRole as(w.server());
            circle->sendDamage(nullptr, h.amount, h.bits, a->position, 0.0f);
        }
        w.game().run(2);
        EXPECT_EQ(hp - a->hitPoints, h.taken) << h.amount << " bits " << h.bits;
        hp = a->hitPoints;
        EXPECT_EQ(PoultryWorld::twin(a, w.client())->hitPoints, hp);
    }
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(AstronautFight, CarriesFiveSureFoodsOnEveryPeerAndGoesWhenKilled) {
    PoultryWorld w(1);
    Enemy* a = spawn(w, Astronaut::staticClass(), 0.0f, 0.0f);
    intoLayer(w, a);
    w.game().run(2);
    // Five foods of kind 0 for sure, on every peer's table.
    for (NetRole* peer : w.peers()) {
        Enemy* mine = PoultryWorld::twin(a, peer);
        EXPECT_EQ(mine->carriedCount[Enemy::CARRY_FOOD0], 5);
        EXPECT_EQ(mine->carriedChance[Enemy::CARRY_FOOD0], 1.0f);
    }
    w.kill(a);
    w.game().run(3);
    for (NetRole* peer : w.peers()) EXPECT_EQ(PoultryWorld::countOf(peer, Astronaut::staticClass()), 0);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(EggshellStages, FollowItsHitPointsWithFallingCrackPitches) {
    PoultryWorld w(1);
    // Replacing the shell texture with 4 skins gives the eggshell 4 damage stages, which the test
    // asserts below.
    w.replaceTexture(L"eggShell", 4, 64, 96);
    Eggshell* shell = static_cast<Eggshell*>(spawn(w, Eggshell::staticClass(), 0.0f, 0.0f));
    intoLayer(w, shell);
    w.game().run(2);
    ASSERT_EQ(shell->classprop_numDamageStages, 4);
    CollisionCircle* circle = static_cast<CollisionCircle*>(shell->collisionCircles.firstChild);
    struct Step {
        int32_t damage, hitPoints, stage, cracks;
    };
    // 500 hit points in four stages of 125.
    const Step steps[] = {{124, 376, 0, 0}, {1, 375, 1, 1}, {100, 275, 1, 1}, {25, 250, 2, 2}, {125, 125, 3, 3}, {1, 124, 3, 3}};
    for (const Step& s : steps) {
        {
            AsRole as(w.server());
            circle->sendDamage(nullptr, s.damage, 0, shell->position, 0.0f);
        }
        w.game().run(2);
        for (NetRole* peer : w.peers()) {
            Eggshell* mine = PoultryWorld::twin(shell, peer);
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(mine->hitPoints, s.hitPoints);
            EXPECT_EQ(mine->damageStage, s.stage) << s.hitPoints;
        }
        EXPECT_EQ(PoultryWorld::twin(shell, w.client())->cracks, s.cracks) << "client cracks at " << s.hitPoints;
        EXPECT_EQ(shell->cracks, 0) << "never on the server";
    }
}

// The player's shots strike the shell off its centre line and set it turning; each hit sends the
// clients the shell's turn and spin as half floats, and the server goes on from those too: both
// peers hold one turn, frame by frame, across the hits.
TEST(EggshellSpin, ShotsOffItsCentreTurnTheShellAlikeOnEveryPeer) {
    // The held input aims at (0, -200) and fires. Once the ship's x is within 1 unit of 0, its
    // shots run up the line x = 0.
    PoultryWorld w(1, 11, 0);   // 2700 hit points: the shots turn it without breaking it
    PlayerObject* ship = w.game().playerOf(0, w.server())->ship.get();
    ASSERT_NE(ship, nullptr);
    gametest::HeldInput firing;
    firing.target = Vector(0.0f, -200.0f, 0.0f);
    firing.fire = true;
    w.game().holdInput(0, firing);
    ASSERT_TRUE(w.game().runUntil([&] { return std::fabs(ship->position.x) < 1.0f; }, 5.0));
    // Its centre 30 units right of the ship's line: every shot hits left of it.
    Eggshell* shell = static_cast<Eggshell*>(spawn(w, Eggshell::staticClass(), 30.0f, 100.0f));
    intoLayer(w, shell);
    const int32_t id = shell->objectUID;
    int32_t spins = 0;
    // Each change of the server's spin speed is counted as one hit that turned the shell.
    float lastSpin = shell->spinSpeed;
    for (int32_t frame = 0; frame < 64 * 3; ++frame) {
        w.game().frame();
        Eggshell* copy = dynamic_cast<Eggshell*>(w.client()->findObject(id));
        ASSERT_NE(copy, nullptr) << "frame " << frame;
        if (shell->spinSpeed != lastSpin) ++spins, lastSpin = shell->spinSpeed;
        // The spin must match exactly on both peers. The turn is compared after std::remainder
        // wraps the difference into [-π, π], so a turn that differs by a whole 2π still counts as
        // equal.
        ASSERT_EQ(copy->spinSpeed, shell->spinSpeed) << "frame " << frame;
        ASSERT_NEAR(std::remainder(copy->rotation.z - shell->rotation.z, 2.0f * kPoultryGamePi), 0.0f, 1e-5f)
            << "frame " << frame;
    }
    EXPECT_GE(spins, 5) << "the shots turned the shell";
    EXPECT_LT(shell->hitPoints, shell->fullHitPoints);
}

// The chick is built off-screen at (-300, -300) and never linked into a layer. As the shell's
// contents it must sleep on both peers until the shell breaks.
TEST(EggshellRelease, TheHeldChickComesOutWhereTheShellBroke) {
    PoultryWorld w(1);
    Eggshell* shell = static_cast<Eggshell*>(spawn(w, Eggshell::staticClass(), 120.0f, 80.0f));
    intoLayer(w, shell);
    Enemy* chick = spawn(w, Chick::staticClass(), -300.0f, -300.0f);
    {
        AsRole as(w.server());
        shell->setContainedEnemy(chick);
    }
    w.game().run(3);
    for (NetRole* peer : w.peers()) EXPECT_TRUE(PoultryWorld::twin(chick, peer)->bDormant);
    // Breaking the shell must wake the chick in the enemy layer on every peer, within 2 units of
    // where the shell stood at (120, 80).
    w.kill(shell);
    w.game().run(4);
    for (NetRole* peer : w.peers()) {
        Enemy* mine = PoultryWorld::twin(chick, peer);
        ASSERT_NE(mine, nullptr);
        EXPECT_FALSE(mine->bDormant);
        EXPECT_EQ(mine->getParent(), w.controller(peer)->layer(GameController::LAYER_ENEMIES));
    }
    EXPECT_NEAR(chick->position.x, 120.0f, 2.0f);
    EXPECT_NEAR(chick->position.y, 80.0f, 2.0f);
    EXPECT_EQ(w.censusDifference(), "");
}

// Planet 2, wave 4. A delay group releases 20 enemies of five kinds in turn, while a splitting hen
// dies at second 5. The census of the two peers is compared after every second for a minute, and
// then every live, awake enemy is compared by position.
TEST(PoultryCensus, BothPeersHoldTheSameEnemiesThroughAMinuteOfABusyGroup) {
    PoultryWorld w(1, 2, 4);
    GroupDelay* group = w.make<GroupDelay>();
    {
        AsRole as(w.server());
        group->construct(0.0, 0.5, 1.5);
    }
    w.finish(group, w.enemyLayer());
    const RuntimeClass* kinds[] = {Devirov::staticClass(), Chick::staticClass(), ZoravarMetal::staticClass(),
                                   Invader::staticClass(), Astronaut::staticClass()};
    for (int32_t i = 0; i < 20; ++i) {
        // Enemy i is of kind i % 5. It stands at x = -400 + 40i, with y stepping through seven
        // heights from 100 to 160.
        Enemy* e = spawn(w, const_cast<RuntimeClass*>(kinds[i % 5]), -400.0f + 40.0f * i, 100.0f + 10.0f * (i % 7));
        AsRole as(w.server());
        group->sendAddMember(e);
    }
    GroupMultiplicity* split = w.make<GroupMultiplicity>();
    {
        AsRole as(w.server());
        split->construct();
    }
    w.finish(split, w.enemyLayer());
    Enemy* hen = spawn(w, Devirov::staticClass(), 0.0f, 250.0f);
    {
        AsRole as(w.server());
        split->sendAddMember(hen);
    }
    for (int32_t second = 1; second <= 60; ++second) {
        if (second == 5) w.kill(hen);
        w.game().runFor(1.0);
        ASSERT_EQ(w.censusDifference(), "") << "after " << second << " s";
    }
    // Same places: every enemy the server holds stands where the client shows it.
    for (const auto& entry : w.server()->objectMap) {
        Enemy* e = dynamic_cast<Enemy*>(entry.second);
        // Groups, sleeping enemies and enemies marked for deletion are skipped, leaving only
        // enemies both peers show in play.
        if (!e || dynamic_cast<EnemyGroup*>(e) || e->bDormant || e->bMarkedForDeletion) continue;
        Enemy* copy = PoultryWorld::twin(e, w.client());
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->position.x, e->position.x, 0.01f) << wideToUtf8(e->getClass()->name);
        EXPECT_NEAR(copy->position.y, e->position.y, 0.01f) << wideToUtf8(e->getClass()->name);
    }
}

}  // namespace poultrygametest
