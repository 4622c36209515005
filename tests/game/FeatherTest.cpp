// Feathers in a running game of server and client: only a bomb's blast hurts them; a shot knocks
// them by one rule (pushed away along the line to the hit, a least speed, a capped spin) that the
// server decides and the clients take; the coin leaves at the first hit only.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleSupport.h"
#include "CollectibleFloatingCoin.h"
#include "Feather.h"
#include "Flare.h"
#include "GameController.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace feathertest {

using namespace gametest;
using namespace obstacletest;

namespace {
constexpr float kFeatherTestPi = 3.14159265358979323846f;

}  // namespace

TEST(FeatherKnock, AShotPushesAwayFromTheHitWithALeastSpeedAndACappedSpin) {
    struct Case {
        const char* what;
        Vector velocity;
        float spin;
        Vector n;      // from the centre to the hit
        float a;       // the shot's direction
        Vector expectVelocity;
        float expectSpin;
    };
    const float up = kFeatherTestPi / 2.0f, twoPi = 2.0f * kFeatherTestPi;
    const Case cases[] = {
        {"still, struck below by a shot going up", Vector(0, 0, 0), 0.0f, Vector(0, -1, 0), up, Vector(0, 150, 0), 0.0f},
        {"still, struck below and aside", Vector(0, 0, 0), 0.0f, Vector(0.6f, -0.8f, 0), up, Vector(-72, 96, 0), 0.6f},
        {"still, struck square to the shot", Vector(0, 0, 0), 0.0f, Vector(0, 1, 0), 0.0f, Vector(0, 0, 0), -1.0f},
        {"still, struck dead centre", Vector(0, 0, 0), 0.3f, Vector(0, 0, 0), up, Vector(0, 0, 0), 0.3f},
        {"slow, struck dead centre", Vector(10, 0, 0), 0.3f, Vector(0, 0, 0), up, Vector(75, 0, 0), 0.3f},
        {"slow in depth, struck dead centre", Vector(0, 0, 30), 0.0f, Vector(0, 0, 0), up, Vector(0, 0, 75), 0.0f},
        {"fast, slowed by a shot against it", Vector(0, -300, 0), 0.0f, Vector(0, -1, 0), up, Vector(0, -150, 0), 0.0f},
        {"spin capped turning left", Vector(0, 100, 0), 6.0f, Vector(1, 0, 0), up, Vector(0, 100, 0), twoPi},
        {"spin capped turning right", Vector(0, 100, 0), -6.0f, Vector(-1, 0, 0), up, Vector(0, 100, 0), -twoPi},
    };
    for (const Case& c : cases) {
        Vector v = c.velocity;
        float spin = c.spin;
        Feather::knock(v, spin, c.n, c.a);
        EXPECT_NEAR(v.x, c.expectVelocity.x, 1e-3f) << c.what;
        EXPECT_NEAR(v.y, c.expectVelocity.y, 1e-3f) << c.what;
        EXPECT_NEAR(v.z, c.expectVelocity.z, 1e-3f) << c.what;
        EXPECT_NEAR(spin, c.expectSpin, 1e-5f) << c.what;
    }
}

TEST(FeatherDamage, OnlyABombsBlastHurtsItAndItsDeathFlaresOnClients) {
    struct Case {
        uint32_t bits;
        bool dies;
    };
    const Case cases[] = {{0x01, false}, {0x02, false}, {0x80, false}, {0xffffffdfu, false}, {0x20, true}, {0x21, false}};   // a bit it is immune to spoils the blast
    for (const Case& c : cases) {
        ObstacleWaves waves({{"feather", Vector(0, 160, 0)}});
        GameHarness game(1);
        ASSERT_TRUE(playObstacles(game));
        Feather* f = allOf<Feather>(game.server()).at(0);
        const int32_t id = f->objectUID;
        strike(game, f, nullptr, 1000, c.bits, f->position);
        game.run(2);
        for (NetRole* peer : peers(game)) {
            auto* mine = dynamic_cast<Feather*>(peer->findObject(id));
            EXPECT_EQ(mine == nullptr, c.dies) << std::hex << c.bits;
            if (mine) {
                EXPECT_EQ(mine->hitPoints, Feather::HITPOINTS) << std::hex << c.bits;
            }
        }
        EXPECT_EQ(effectsIn<Flare>(game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP)), c.dies ? 1 : 0)
            << std::hex << c.bits;
        EXPECT_EQ(effectsIn<Flare>(game.controller(game.server())->layer(GameController::LAYER_EFFECTSTOP)), 0);
    }
}

TEST(FeatherKnock, TheServerDecidesTheMotionTheClientsTakeItAndTheCoinLeavesAtTheFirstHitOnly) {
    // A still feather at depth 40 with a coin of kind 2.
    ObstacleWaves waves({{"feather", Vector(0, 160, 40), 0.0f, 0.0f, 1.0f, 2}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    battletest::TestRig* rig = battletest::TestRig::create(game.server());
    game.run(1);
    THEROLE = game.server();
    rig->makeTarget(Vector(-390, -230, 0), 5.0f);
    THEROLE = nullptr;
    game.run(2);
    auto* shot = battletest::find<GameObject>(game.server(), rig->targetIds.at(0));
    ASSERT_NE(shot, nullptr);
    shot->direction = kFeatherTestPi / 2.0f;   // what the server reads of a shot flying up

    Feather* f = allOf<Feather>(game.server()).at(0);
    Feather* copy = dynamic_cast<Feather*>(game.client()->findObject(f->objectUID));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position.z, 40.0f) << "made in the wave's creation, the client keeps the depth";
    struct Hit {
        Vector at;
    };
    // Offsets from the feather's centre at the moment of the hit.
    const Hit hits[] = {{Vector(20, -30, 40)}, {Vector(-25, -20, 40)}, {Vector(0, 0, 40)}};
    for (const Hit& h : hits) {
        strike(game, f, shot, 5, 0x01, Vector(f->position.x + h.at.x, f->position.y + h.at.y, h.at.z));
        game.run(2);
        EXPECT_GE(f->velocity.length(), Feather::MIN_SPEED - 0.01f);
        EXPECT_LE(std::fabs(f->spinSpeed), 2.0f * kFeatherTestPi);
        // The server goes on from the motion as the half floats carried it: the same numbers.
        EXPECT_NEAR(copy->velocity.x, f->velocity.x, 0.01f);
        EXPECT_NEAR(copy->velocity.y, f->velocity.y, 0.01f);
        EXPECT_NEAR(copy->spinSpeed, f->spinSpeed, 1e-4f);
        EXPECT_NEAR(copy->rotation.z, f->rotation.z, 1e-4f);
        EXPECT_NEAR(copy->position.x, f->position.x, 0.01f);
        EXPECT_NEAR(copy->position.y, f->position.y, 0.01f);
        EXPECT_EQ(f->position.z, 40.0f) << "the server keeps its depth";
        EXPECT_EQ(copy->position.z, 0.0f) << "the motion call carries no depth";
        for (NetRole* peer : peers(game)) {
            std::vector<CollectibleFloatingCoin*> coins = allOf<CollectibleFloatingCoin>(peer);
            ASSERT_EQ(coins.size(), 1u) << "one coin, at the first hit";
            EXPECT_EQ(coins[0]->coinKind, 2);
        }
    }
    // It left with the feather's velocity from before the push: none.
    CollectibleFloatingCoin* coin = allOf<CollectibleFloatingCoin>(game.server()).at(0);
    EXPECT_EQ(coin->velocity.x, 0.0f);
    EXPECT_EQ(coin->velocity.y, 0.0f);
    EXPECT_EQ(f->carriedCoinKind, 0);
    // Drifting on, both peers keep it in the same place, frame by frame until it leaves the view.
    const int32_t id = f->objectUID;
    const double until = game.gameTime + 1.0;
    while (game.gameTime < until) {
        game.frame();
        auto* server = dynamic_cast<Feather*>(game.server()->findObject(id));
        auto* client = dynamic_cast<Feather*>(game.client()->findObject(id));
        if (!server) break;
        ASSERT_NE(client, nullptr) << "the client lost a feather the server still has";
        EXPECT_NEAR(client->position.x, server->position.x, 0.01f);
        EXPECT_NEAR(client->position.y, server->position.y, 0.01f);
    }
}

TEST(FeatherDamage, ABombsBlastKillsItForTheBombersPlayer) {
    ObstacleWaves waves({{"bomb", Vector(-100, 160, 0), 0, 0, 200}, {"feather", Vector(30, 160, 0)}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    Enemy* bomb = allOf<Enemy>(game.server()).at(0);
    Feather* f = allOf<Feather>(game.server()).at(0);
    const int32_t id = f->objectUID;
    const int32_t worth = f->calcPoints() + bomb->calcPoints();
    PlayerInfo* player = game.playerOf(0, game.server());
    const int32_t before = player->score;
    strike(game, bomb, shipOf(game, 0, game.server()), 100, 0, bomb->position);
    game.runFor(1.5);
    for (NetRole* peer : peers(game)) EXPECT_EQ(peer->findObject(id), nullptr);
    EXPECT_GE(player->score, before + worth);
}

}  // namespace feathertest
