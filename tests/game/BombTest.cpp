// Bombs in a running game of server and client: the blast a player's shot leaves and the chain it
// sets off, credited to that player; a death without a player's killer (ring, no blast); a ship
// that touches a bomb.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleSupport.h"
#include "Bomb.h"
#include "EffectRing.h"
#include "GameController.h"
#include "GlintBurst.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ShipSupport.h"
#include "Shockwave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace bombtest {

using namespace gametest;
using namespace obstacletest;

namespace {
constexpr float kBombTestUp = 1.5707964f;

// What a peer saw of every shockwave while the test ran, by id.
struct SeenBlast {
    PlayerInfo* owner;
    float maxRadius;
    int32_t startDamage, endDamage, damageKind;
    double rate;
};
using SeenBlasts = std::map<int32_t, SeenBlast>;

// Runs frames, noting every shockwave of each peer and every ring that appears on the client.
struct BlastWatch {
    SeenBlasts onServer, onClient;
    std::vector<float> clientRings;   // radii, in order of appearance

    void run(GameHarness& game, double seconds) {
        std::set<const void*> before;
        for (double t = 0.0; t < seconds; t += GameHarness::kStep) {
            game.frame();
            for (auto [peer, seen] : {std::make_pair(static_cast<NetRole*>(game.server()), &onServer),
                                      std::make_pair(static_cast<NetRole*>(game.client()), &onClient)})
                for (Shockwave* w : allOf<Shockwave>(peer))
                    (*seen)[w->objectUID] = {w->playerOwner.get(), w->maxRadius, w->startDamage, w->endDamage,
                                             w->damageKind, w->rate};
            std::set<const void*> now;
            QelBase* top = game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP);
            for (BasicLink* l = top ? top->firstChild : nullptr; l; l = l->next)
                if (auto* ring = dynamic_cast<EffectRing*>(static_cast<QelBase*>(l))) {
                    now.insert(ring);
                    if (!before.count(ring)) clientRings.push_back(ring->radius);
                }
            before = now;
        }
    }
};

}  // namespace

TEST(BombBlast, APlayersShotLeavesItsShockwaveWhichSetsOffTheBombsInReachForThatPlayer) {
    // A's blast (200) reaches B but not C or D; B's (300) reaches C; D is beyond every blast.
    ObstacleWaves waves({{"bomb", Vector(-100, 100, 0), 0, 0, 200},
                         {"bomb", Vector(50, 100, 0), 0, 0, 300},
                         {"bomb", Vector(300, 100, 0), 0, 0, 200},
                         {"bomb", Vector(-380, 100, 0), 0, 0, 200}});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    std::vector<Bomb*> bombs = allOf<Bomb>(game.server());
    ASSERT_EQ(bombs.size(), 4u);
    const std::vector<int32_t> ids = {bombs[0]->objectUID, bombs[1]->objectUID, bombs[2]->objectUID, bombs[3]->objectUID};
    const int32_t worth = bombs[3]->calcPoints();

    PlayerInfo* player = game.playerOf(0, game.server());
    const int32_t scoreBefore = player->score;

    battletest::TestRig* rig = battletest::TestRig::create(game.server());
    game.run(2);
    THEROLE = game.server();
    rig->fireIon(player, Vector(-100, 0, 0), kBombTestUp, false);
    THEROLE = nullptr;
    BlastWatch watch;
    watch.run(game, 3.0);
    SeenBlasts& onServer = watch.onServer;
    SeenBlasts& onClient = watch.onClient;

    // Three blasts, A's, B's and C's, each the player's with the bomb's radius.
    ASSERT_EQ(onServer.size(), 3u);
    std::vector<float> radii;
    for (const auto& [id, blast] : onServer) {
        EXPECT_EQ(blast.owner, player);
        EXPECT_EQ(blast.startDamage, 2000);
        EXPECT_EQ(blast.endDamage, 200);
        EXPECT_EQ(blast.damageKind, 0x20);
        EXPECT_DOUBLE_EQ(blast.rate, 1.0);
        radii.push_back(blast.maxRadius);
        ASSERT_EQ(onClient.count(id), 1u) << "blast " << id << " never reached the client";
        EXPECT_EQ(onClient[id].owner, game.playerOf(0, game.client()));
        EXPECT_EQ(onClient[id].maxRadius, blast.maxRadius);
    }
    EXPECT_EQ(radii, (std::vector<float>{200.0f, 300.0f, 200.0f}));
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(peer->findObject(ids[i]), nullptr) << "bomb " << i;
        EXPECT_NE(peer->findObject(ids[3]), nullptr) << "the bomb out of reach";
        // Every bomb of the chain is the player's (the first kill of a wave pays a bonus besides).
        EXPECT_GE(game.playerOf(0, peer)->score, scoreBefore + 3 * worth);
    }
    EXPECT_EQ(watch.clientRings, (std::vector<float>{200.0f, 300.0f, 200.0f})) << "a ring for every bomb on the client";
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(BombBlast, AKillerWithoutAPlayerGivesTheRingOnClientsButNoBlast) {
    struct Case {
        const char* what;
        bool byEnemy;
    };
    const Case cases[] = {{"no killer", false}, {"another enemy", true}};
    for (const Case& c : cases) {
        ObstacleWaves waves({{"bomb", Vector(0, 100, 0), 0, 0, 300}, {"bomb", Vector(-300, 100, 0), 0, 0, 200}});
        GameHarness game(1);
        ASSERT_TRUE(playObstacles(game));
        std::vector<Bomb*> bombs = allOf<Bomb>(game.server());
        ASSERT_EQ(bombs.size(), 2u);
        Bomb* target = bombs[0];
        const int32_t id = target->objectUID;
        // The fuse glints on the client alone, several times a second.
        game.runFor(0.25);
        EXPECT_GT(effectsIn<GlintBurst>(game.controller(game.client())->layer(GameController::LAYER_EFFECTSLOW)), 0);
        EXPECT_EQ(effectsIn<GlintBurst>(game.controller(game.server())->layer(GameController::LAYER_EFFECTSLOW)), 0);
        strike(game, target, c.byEnemy ? bombs[1] : nullptr, 100, 0, target->position);
        BlastWatch watch;
        watch.run(game, 1.0 / 16.0);
        EXPECT_TRUE(watch.onServer.empty()) << c.what;
        EXPECT_TRUE(watch.onClient.empty()) << c.what;
        EXPECT_EQ(game.server()->findObject(id), nullptr) << c.what;
        EXPECT_EQ(game.client()->findObject(id), nullptr) << c.what;
        EXPECT_EQ(watch.clientRings, std::vector<float>{300.0f}) << c.what;
        QelBase* serverTop = game.controller(game.server())->layer(GameController::LAYER_EFFECTSTOP);
        EXPECT_EQ(serverTop->firstChild, nullptr) << c.what << ": the server shows nothing";
    }
}

TEST(BombCrash, AShipTouchingABombCrashesAndTheBlastIsItsPlayers) {
    ObstacleWaves waves({});
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    ASSERT_TRUE(flyExposed(game, 0));
    PlayerObject* ship = shipOf(game, 0, game.server());
    Bomb* bomb = static_cast<Bomb*>(addObstacle(game, {"bomb", ship->position, 0, 0, 250}));
    const int32_t id = bomb->objectUID;
    BlastWatch watch;
    watch.run(game, 0.5);
    SeenBlasts& onServer = watch.onServer;
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        EXPECT_EQ(peer->findObject(id), nullptr);
        EXPECT_EQ(shipOf(game, 0, peer)->state, PlayerObject::STATE_CRASHED);
    }
    ASSERT_EQ(onServer.size(), 1u);
    EXPECT_EQ(onServer.begin()->second.owner, game.playerOf(0, game.server()));
    EXPECT_EQ(onServer.begin()->second.maxRadius, 250.0f);
}

}  // namespace bombtest
