// Footballs in a running game of server and client: passed round the teammates in order, resting
// beside the holder and moving with it, popping when the holder goes or one teammate is left,
// untouched by shots but crashing a ship that touches it, the teammates of a late-joining client
// and of a state read twice, and a kick on a client whose teammates are already gone.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Devirov.h"
#include "EnemySupport.h"
#include "FenceSupport.h"
#include "Football.h"
#include "GameController.h"
#include "Logger.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "ShipSupport.h"
#include "SmokeBurst.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace footballtest {
using namespace fencetest;
using poultrytest::AsRole;
using poultrytest::PoultryWorld;

namespace {

const Vector kFootballRest(0.0f, -30.0f, 0.0f);

// How far the ball lies from its resting place beside the object, on one peer.
float footballOffRest(const Football* ball, const GameObject* holder, Vector rest = kFootballRest) {
    const Vector d = ball->position - (holder->position + rest);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::vector<int32_t> footballTeammateIds(const Football* ball) {
    std::vector<int32_t> ids;
    for (BasicLink* l = ball->teammates.firstChild; l; l = l->next) {
        GameObject* o = static_cast<ObjectRefEntry*>(l)->target.get();
        ids.push_back(o ? o->objectUID : 0);
    }
    return ids;
}

bool footballSmokeIn(QelBase* layer) {
    for (BasicLink* l = layer->firstChild; l; l = l->next)
        if (dynamic_cast<SmokeBurst*>(l)) return true;
    return false;
}

std::string footballLog() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

}  // namespace

TEST(Football, IsPassedRoundItsTeammatesInOrderAndRestsBesideEachHolder) {
    PoultryWorld w;
    const std::vector<Devirov*> team = spawnHenRow(w.game(), 3);
    Devirov *a = team[0], *b = team[1], *c = team[2];
    Football* ball = spawnFootball(w.game(), team);
    const double start = w.game().gameTime;
    std::vector<std::pair<double, int32_t>> kicks;   // when the holder changed, and to whom
    int32_t holder = a->objectUID;
    struct Rest {
        double at;
        Devirov* holder;
    };
    // The first kick 2 s after placement, each later one 3.1 s after the last.
    const Rest rests[] = {{1.0, a}, {5.05, b}, {8.15, c}, {11.25, a}};
    size_t nextRest = 0;
    while (w.game().gameTime - start < 11.5) {
        w.game().frame();
        const double t = w.game().gameTime - start;
        ASSERT_NE(ball->holder(), nullptr) << "at " << t;
        if (ball->holder()->objectUID != holder) {
            holder = ball->holder()->objectUID;
            kicks.emplace_back(t, holder);
        }
        if (nextRest < 4 && t >= rests[nextRest].at) {
            for (NetRole* peer : w.peers()) {
                const Football* mine = PoultryWorld::twin(ball, peer);
                const Devirov* hen = PoultryWorld::twin(rests[nextRest].holder, peer);
                EXPECT_LT(footballOffRest(mine, hen), 5.0f) << "at " << t << (peer == w.server() ? " on the server" : " on the client");
                EXPECT_EQ(mine->holder()->objectUID, hen->objectUID) << "at " << t;
            }
            nextRest += 1;
        }
    }
    const std::pair<double, int32_t> expected[] = {{2.0, b->objectUID}, {5.1, c->objectUID}, {8.2, a->objectUID},
                                                   {11.3, b->objectUID}};
    ASSERT_EQ(kicks.size(), 4u);
    const double step = gametest::GameHarness::kStep;
    for (size_t i = 0; i < 4; ++i) {
        // Each timed step of the cycle may end up to a frame late.
        EXPECT_GE(kicks[i].first, expected[i].first - step) << "kick " << i + 1;
        EXPECT_LE(kicks[i].first, expected[i].first + 3.0 * step * static_cast<double>(i + 1)) << "kick " << i + 1;
        EXPECT_EQ(kicks[i].second, expected[i].second) << "kick " << i + 1;
    }
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(Football, MovesWithItsHolderAtRestAndFlightFollowsAMovingReceiver) {
    PoultryWorld w;
    const std::vector<Devirov*> team = spawnHenRow(w.game(), 2);
    Devirov *a = team[0], *b = team[1];
    Football* ball = spawnFootball(w.game(), team);
    w.game().runFor(1.0);
    moveHen(w.game(), a, Vector(-50, 0, 0));
    w.game().run(3);
    for (NetRole* peer : w.peers())
        EXPECT_LT(footballOffRest(PoultryWorld::twin(ball, peer), PoultryWorld::twin(a, peer)), 5.0f) << "resting";
    w.game().runFor(2.5);   // kicked at 2 s, half-way to b
    ASSERT_EQ(ball->state, Football::STATE_KICK);
    EXPECT_GT(footballOffRest(ball, b), 50.0f) << "in flight";
    moveHen(w.game(), b, Vector(100, -60, 0));
    w.game().runFor(1.6);   // arrived at 5 s
    for (NetRole* peer : w.peers())
        EXPECT_LT(footballOffRest(PoultryWorld::twin(ball, peer), PoultryWorld::twin(b, peer)), 5.0f) << "arrived where b went";
}

TEST(Football, PopsWhenItsHolderGoesOrOneTeammateIsLeft) {
    struct Case {
        const char* what;
        int32_t teamSize;
        double killAt;        // seconds after creation; < 0: nobody dies
        int32_t victim;       // index in the team
        double notBefore;     // it is still there until then
        double poppedBy;      // and gone by then
    };
    const Case cases[] = {
        {"only one teammate", 1, -1.0, 0, 0.0, 0.05},
        {"the holder dies at rest", 3, 1.0, 0, 1.0, 1.05},
        {"the receiver dies in flight", 3, 3.0, 1, 3.0, 3.05},
        {"the other of two dies: the next kick drops it, then the pop", 2, 1.0, 1, 1.99, 2.1},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        const std::vector<Devirov*> team = spawnHenRow(w.game(), c.teamSize);
        Football* ball = spawnFootball(w.game(), team);
        const int32_t id = ball->objectUID;
        const double start = w.game().gameTime;
        if (c.killAt >= 0.0) {
            w.game().runFor(c.killAt);
            ASSERT_TRUE(onBoth(w.game(), id)) << c.what;
            w.kill(team[static_cast<size_t>(c.victim)]);
        }
        double goneAt = -1.0;
        bool puffed = false;
        while (goneAt < 0.0 && w.game().gameTime - start < c.poppedBy + 1.0) {
            w.game().frame();
            if (!onNeither(w.game(), id)) continue;
            goneAt = w.game().gameTime - start;
            puffed = footballSmokeIn(w.controller(w.client())->layer(GameController::LAYER_EFFECTSTOP));
            EXPECT_FALSE(footballSmokeIn(w.controller(w.server())->layer(GameController::LAYER_EFFECTSTOP))) << c.what;
        }
        EXPECT_GE(goneAt, c.notBefore) << c.what;
        EXPECT_LE(goneAt, c.poppedBy) << c.what;
        EXPECT_TRUE(puffed) << c.what << ": no puff of smoke on the client";
        EXPECT_EQ(w.censusDifference(), "") << c.what;
    }
}

TEST(Football, ShotsDoNothingButAShipTouchingItCrashes) {
    PoultryWorld w;
    ASSERT_TRUE(gametest::flyExposed(w.game(), 0));
    PlayerObject* ship = gametest::shipOf(w.game(), 0, w.server());
    // The holder far above the ship, the ball hanging down onto it.
    const Vector rest(0.0f, -200.0f, 0.0f);
    Devirov* holder = spawnHen(w.game(), ship->position - rest);
    Devirov* other = spawnHen(w.game(), Vector(300, 200, 0));
    w.game().run(1);
    Football* ball = spawnFootball(w.game(), {holder, other}, 5.0, 0.1, 3.0, rest);
    gametest::hit(w.game(), ball, ship, 5000);   // a shot first: the ball takes nothing and stays
    ASSERT_TRUE(w.game().runUntil([&] { return ship->state == PlayerObject::STATE_CRASHED; }, 1.0))
        << "the ship flew on through the ball";
    EXPECT_EQ(gametest::shipOf(w.game(), 0, w.client())->state, PlayerObject::STATE_CRASHED);
    for (NetRole* peer : w.peers()) {
        Football* mine = PoultryWorld::twin(ball, peer);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->hitPoints, 0);
    }
    EXPECT_EQ(holder->hitPoints > 0, true) << "the ship crashed into the ball, not the chicken";
}

TEST(Football, WithNeitherFlightNorRestKicksAtMostOnceAFrame) {
    PoultryWorld w;
    Football* ball = spawnFootball(w.game(), spawnHenRow(w.game(), 3), 0.5, 0.0, 0.0);
    int32_t kicks = 0;
    GameObject* holder = nullptr;
    for (int32_t frame = 0; frame < 64; ++frame) {
        w.game().frame();
        if (ball->holder() != holder) kicks += 1;
        holder = ball->holder();
    }
    EXPECT_GE(kicks, 10);
    EXPECT_LE(kicks, 64);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(Football, ALateClientGetsTheTeammatesInOrder) {
    gametest::WaveArt art;
    gametest::PlainWaves quiet(gametest::PlainWaves::NEVER_END);
    gametest::GameHarness game(1, gametest::GameHarness::EMULATED, NetRole::GAME_LAN);
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
    Football* ball = spawnFootball(game, spawnHenRow(game, 3), 1.0, 0.1, 1.0);
    game.runFor(1.5);   // kicked once: b holds it
    THEROLE = game.server();
    game.addClient(L"Late");
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
    Football* late = twinOf<Football>(ball, game.client(1));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(footballTeammateIds(late), footballTeammateIds(ball));
    EXPECT_EQ(footballTeammateIds(ball).size(), 3u);
    // It passes on with the others from there.
    game.runFor(2.2);
    ASSERT_NE(late->holder(), nullptr);
    EXPECT_EQ(late->holder()->objectUID, ball->holder()->objectUID);
}

TEST(Football, TeammatesReadFromAStateReplaceTheListEvenWhenReadTwice) {
    PoultryWorld w;
    Football* ball = spawnFootball(w.game(), spawnHenRow(w.game(), 3));
    w.game().run(2);
    Packet state(Packet::FLAG_REPLICATION, 4096);
    {
        AsRole as(w.server());
        ball->teammates.netSerialize(&state);
    }
    const int32_t written = state.getLength();
    Football* copy = PoultryWorld::twin(ball, w.client());
    AsRole as(w.client());
    copy->teammates.append(copy);   // a stale entry the state must not keep
    for (int32_t time = 0; time < 2; ++time) {
        state.setReadSize(written);
        copy->teammates.netSerialize(&state);
        EXPECT_FALSE(state.isBroken());
        EXPECT_EQ(footballTeammateIds(copy), footballTeammateIds(ball)) << "application " << time + 1;
    }
}

TEST(Football, AKickWithNoTeammateLeftIsSkippedOnAClientAndFatalOnTheServer) {
    {
        PoultryWorld w;
        Football* ball = spawnFootball(w.game(), spawnHenRow(w.game(), 2));
        w.game().runFor(1.0);
        Football* copy = PoultryWorld::twin(ball, w.client());
        ASSERT_NE(copy, nullptr);
        AsRole as(w.client());
        // The teammates' deletions came first on this client; then its kick state begins.
        copy->teammates.destroyAllChildren();
        const size_t objects = w.client()->objectMap.size();
        copy->state = Football::STATE_KICK;
        copy->local_onStateChange();
        EXPECT_EQ(w.client()->objectMap.size(), objects) << "no kick motion made";
        EXPECT_NE(footballLog().find("no teammate left here"), std::string::npos);
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL(
        {
            PoultryWorld w;
            Football* ball = spawnFootball(w.game(), spawnHenRow(w.game(), 1));
            AsRole as(w.server());
            ball->teammates.destroyAllChildren();
            ball->state = Football::STATE_KICK;
            ball->local_onStateChange();
        },
        "p!=NULL");
}

}  // namespace footballtest
