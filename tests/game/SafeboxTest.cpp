// Safeboxes in a running game of server and client: strength by planet, a picture per damage
// stage with the cracks shown on clients only, one satellite per player when destroyed and none
// when dismissed, and the same spin on every peer.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "EffectDebris.h"
#include "GameController.h"
#include "ObstacleSupport.h"
#include "QelNetwork.h"
#include "Safebox.h"
#include "Satellite.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace safeboxtest {

using namespace gametest;
using namespace obstacletest;

// Each test places safeboxes with ObstacleWaves, starts a one-player (or more) GameHarness through
// playObstacles, takes the server's Safebox and finds the client's copy by objectUID, then acts on
// the server and runs a few frames so replication reaches every client before the copies are
// compared. Damage goes through strike(). Direct calls to the box (dismiss) are wrapped by setting
// THEROLE to the server and clearing it afterwards. Each case builds its own waves and harness, so
// no state carries from one case to the next.
TEST(SafeboxStages, HitPointsByPlanet) {
    struct Case {
        int32_t planet, hitPoints;
    };
    // The three cases fit 5000 plus 500 hit points per planet: 0 gives 5000, 5 gives 7500, 11
    // gives 10500.
    const Case cases[] = {{0, 5000}, {5, 7500}, {11, 10500}};
    for (const Case& c : cases) {
        ObstacleWaves waves({{"safebox", Vector(0, 100, 0)}});
        GameHarness game(1);
        ASSERT_TRUE(playObstacles(game, c.planet));
        Safebox* box = allOf<Safebox>(game.server()).at(0);
        // Both peers must agree on the current and full hit points, start at stage 0 and show the
        // first skin.
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            auto* mine = dynamic_cast<Safebox*>(peer->findObject(box->objectUID));
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(mine->hitPoints, c.hitPoints) << "planet " << c.planet;
            EXPECT_EQ(mine->fullHitPoints, c.hitPoints) << "planet " << c.planet;
            EXPECT_EQ(mine->damageStage, 0);
            EXPECT_EQ(mine->pSkin, mine->safeboxTexture->skins[0]);
        }
    }
}

TEST(SafeboxStages, EachStageShowsItsPictureOnBothPeersAndCracksOnClientsOnly) {
    ObstacleWaves waves({{"safebox", Vector(0, 100, 0)}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    Safebox* box = allOf<Safebox>(game.server()).at(0);
    Safebox* copy = dynamic_cast<Safebox*>(game.client()->findObject(box->objectUID));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(box->classprop_numDamageStages, 4) << "the stand-in art has four pictures";
    struct Step {
        int32_t damage, hitPoints, stage;
    };
    // Four stages of 5000: they begin at 5000, 3750, 2500 and 1250 hit points or below.
    const Step steps[] = {{1249, 3751, 0}, {1, 3750, 1}, {1250, 2500, 2}, {1249, 1251, 2}, {1, 1250, 3}, {1249, 1, 3}};
    // A debris effect is expected only when the stage changes. In the table below, stage 0 becomes
    // 1 at 3750, 2 at 2500 and 3 at 1250, so the client ends with three cracks; the last strike
    // leaves 1 hit point, still stage 3.
    int32_t cracks = 0, stage = 0;
    for (const Step& s : steps) {
        strike(game, box, nullptr, s.damage, 0, box->position);
        // Two frames let the new hit points and stage replicate to the client copy before both are
        // checked.
        game.run(2);
        if (s.stage != stage) cracks += 1;
        stage = s.stage;
        for (Safebox* mine : {box, copy}) {
            EXPECT_EQ(mine->hitPoints, s.hitPoints);
            EXPECT_EQ(mine->damageStage, s.stage) << s.hitPoints << " hit points";
            EXPECT_EQ(mine->pSkin, mine->safeboxTexture->skins[static_cast<size_t>(s.stage)]) << s.hitPoints << " hit points";
        }
        EXPECT_EQ(effectsIn<EffectDebris>(game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP)), cracks)
            << s.hitPoints << " hit points";
        // The server never spawns the crack debris, whatever the stage.
        EXPECT_EQ(effectsIn<EffectDebris>(game.controller(game.server())->layer(GameController::LAYER_EFFECTSTOP)), 0);
    }
    // A whole box killed outright keeps its first picture to the end.
    Safebox* whole = static_cast<Safebox*>(addObstacle(game, {"safebox", Vector(200, 100, 0)}));
    game.run(2);
    // 5000 damage takes a fresh box from full to zero in one strike, so no stage change happens
    // before its death and the first picture stays.
    strike(game, whole, nullptr, 5000, 0, whole->position);
    EXPECT_EQ(whole->damageStage, 0);
    EXPECT_EQ(whole->pSkin, whole->safeboxTexture->skins[0]);
}

TEST(SafeboxDeath, OneSatellitePerPlayerWhenDestroyedAndNoneWhenDismissed) {
    struct Case {
        int32_t players;
        bool destroyed;
        int32_t satellites;
    };
    // Three players give three satellites; a dismissed box gives none.
    const Case cases[] = {{1, true, 1}, {3, true, 3}, {2, false, 0}};
    for (const Case& c : cases) {
        ObstacleWaves waves({{"safebox", Vector(100, 50, 0)}});
        GameHarness game(c.players);
        ASSERT_TRUE(playObstacles(game));
        Safebox* box = allOf<Safebox>(game.server()).at(0);
        const int32_t id = box->objectUID;
        const Vector at = box->position;
        if (c.destroyed) {
            // 100000 damage is far above any hit points, so one strike destroys the box.
            strike(game, box, nullptr, 100000, 0, at);
        } else {
            THEROLE = game.server();
            box->dismiss();
            box->bMarkedForDeletion = 1;
            THEROLE = nullptr;
        }
        // Three frames let the deletion and the satellites reach every client.
        game.run(3);
        std::vector<NetRole*> peers = {game.server()};
        for (int32_t i = 0; i < game.clientCount(); ++i) peers.push_back(game.client(i));
        for (NetRole* peer : peers) {
            EXPECT_EQ(peer->findObject(id), nullptr) << c.players << " players";
            std::vector<Satellite*> satellites = allOf<Satellite>(peer);
            EXPECT_EQ(static_cast<int32_t>(satellites.size()), c.satellites) << c.players << " players";
            for (Satellite* s : satellites) {
                // Satellites appear within 30 units of where the box was.
                EXPECT_NEAR(s->position.x, at.x, 30.0f);
                EXPECT_NEAR(s->position.y, at.y, 30.0f);
            }
        }
        // An empty string means the first client's census matches the server's.
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    }
}

TEST(SafeboxSpin, TheSameOnBothPeersAndAtMostAQuarterTurnASecond) {
    std::vector<Placing> boxes;
    // Six boxes spaced 120 apart, from x -300 to 300.
    for (int32_t i = 0; i < 6; ++i) boxes.push_back({"safebox", Vector(-300.0f + 120.0f * i, 100, 0)});
    ObstacleWaves waves(boxes);
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    // A second of play lets each box turn, so a drift between peers would show in rotation.z.
    game.runFor(1.0);
    std::vector<Safebox*> made = allOf<Safebox>(game.server());
    ASSERT_EQ(made.size(), 6u);
    for (Safebox* box : made) {
        auto* copy = dynamic_cast<Safebox*>(game.client()->findObject(box->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->spinSpeed, box->spinSpeed);
        // 1.5707964 rad is a quarter turn; the bound holds for either spin direction.
        EXPECT_LE(std::fabs(box->spinSpeed), 1.5707964f);
        EXPECT_NEAR(copy->rotation.z, box->rotation.z, 0.02f);
    }
}

TEST(SafeboxDamage, ResistsOneKindAndIsWeakToAnother) {
    struct Case {
        uint32_t bits;
        int32_t taken;
    };
    // The hit points accumulate on one box: from 5000, the strikes leave 4000, 3000, 2150 and 900,
    // so it survives all four. 0x80 takes 15% less and 0x40 takes 25% more than the 1000 dealt.
    const Case cases[] = {{0x00, 1000}, {0x01, 1000}, {0x80, 850}, {0x40, 1250}};
    ObstacleWaves waves({{"safebox", Vector(0, 100, 0)}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    Safebox* box = allOf<Safebox>(game.server()).at(0);
    Safebox* copy = dynamic_cast<Safebox*>(game.client()->findObject(box->objectUID));
    ASSERT_NE(copy, nullptr);
    for (const Case& c : cases) {
        // Read from the server each time, so each case measures only its own strike.
        const int32_t before = box->hitPoints;
        strike(game, box, nullptr, 1000, c.bits, box->position);
        game.run(2);
        EXPECT_EQ(before - box->hitPoints, c.taken) << std::hex << c.bits;
        EXPECT_EQ(copy->hitPoints, box->hitPoints) << std::hex << c.bits;
    }
}

}  // namespace safeboxtest
