// The chef boss: hit points and damage, ten damage stages with a gift at each and at the death,
// the volleys of its arms (alternating single throws, then paired throws of one food, with the
// throw count back at 0 after each), the fan of food, where its flights end, its arms' throws at a
// target with and without a ship, its death, the chef wave, and calls from a peer with values the
// chef has not.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossChefA.h"
#include "BulletLaunchFood.h"
#include "ChefTentacle.h"
#include "CollectibleFood.h"
#include "CollectibleGift.h"
#include "CollisionCircle.h"
#include "CrabBossSupport.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TextUtils.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace cheftest {

using poultrytest::AsRole;
using poultrytest::PoultryWorld;

// Makes the chef with construct running as the server, so its calls go out as the server's. It
// then adds the chef to the enemy layer and runs two frames, so every peer holds a copy before a
// test reads one.
BossChefA* makeChef(PoultryWorld& w) {
    BossChefA* chef = w.make<BossChefA>();
    {
        AsRole as(w.server());
        chef->construct();
    }
    w.finish(chef, w.enemyLayer());
    w.game().run(2);
    return chef;
}

// Counts the direct children of a layer whose class is exactly kind, skipping any already marked
// for deletion. A subclass does not count, and nested children are not walked.
int32_t countIn(QelBase* layer, RuntimeClass* kind) {
    int32_t n = 0;
    for (BasicLink* l = layer->firstChild; l; l = l->next)
        if (static_cast<QelBase*>(l)->getClass() == kind && !l->bMarkedForDeletion) ++n;
    return n;
}

// Sends the seed from the server's root object with THEROLE set only for the call. One frame then
// carries it to every peer, so the chef made afterwards draws the same random numbers on each run.
void seed(gametest::GameHarness& game, uint32_t value) {
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(value);
    THEROLE = nullptr;
    game.run(1);
}

// Each row sets the player count and the difficulty on every peer's controller, then checks full
// hit points, the lack of a damage cap, points, and what one 1000-point shot of the given kind
// takes off on server and client.
TEST(ChefBoss, HitPointsPointsAndDamagePerShotByKindDifficultyAndPlayers) {
    struct Case {
        int32_t players, difficulty;
        uint32_t bits;
        int32_t lost;   // of a 1000-point shot
    };
    // Worked rows: one player at difficulty 0 loses 850 to kind 0x10 and 1250 to kind 0x80. Four
    // players take kind 0x40 from 1000 down to 526, and difficulty 2 takes the single-player 1250
    // down to 416, a third rounded down.
    const Case cases[] = {
        {1, 0, 0x40, 1000}, {1, 0, 0x10, 850}, {1, 0, 0x80, 1250}, {1, 2, 0x80, 416},
        {4, 0, 0x40, 526},  {4, 0, 0x80, 657}, {4, 1, 0x10, 223},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.players) + " players, difficulty " + std::to_string(c.difficulty) +
                                 ", kind " + std::to_string(c.bits);
        PoultryWorld w(c.players);
        for (NetRole* peer : w.peers()) w.controller(peer)->difficulty = c.difficulty;
        BossChefA* chef = makeChef(w);
        // The client's copy: its fullHitPoints shows the value came through replication, and after
        // the hit its hitPoints must match the server's.
        BossChefA* copy = PoultryWorld::twin(chef, w.client());
        ASSERT_NE(copy, nullptr) << what;
        EXPECT_EQ(chef->hitPoints, 200000) << what;
        EXPECT_EQ(copy->fullHitPoints, 200000) << what;
        EXPECT_EQ(chef->damageCap, -1) << what;
        EXPECT_TRUE(chef->bEssential) << what << ": the chef holds its wave open";
        {
            AsRole as(w.server());
            // calcPoints is read as the server; 25000 becomes 75000 at difficulty 1 and 225000 at
            // difficulty 2.
            EXPECT_EQ(chef->calcPoints(), 25000 * (c.difficulty == 0 ? 1 : c.difficulty == 1 ? 3 : 9)) << what;
        }
        gametest::hit(w.game(), chef, nullptr, 1000, c.bits);
        // Two frames carry the hit's result to the client before both peers' hit points are
        // compared.
        w.game().run(2);
        EXPECT_EQ(chef->hitPoints, 200000 - c.lost) << what;
        EXPECT_EQ(copy->hitPoints, chef->hitPoints) << what;
    }
}

// Damage is dealt in the listed hits, then every peer is checked for the chef's stage (or its
// absence), the gifts and foods in the debris layer, and the kind of each food.
TEST(ChefBoss, TenStagesDropAGiftAtEachChangeAndTheDeathAGiftAndFiveFoods) {
    struct Case {
        const char* what;
        std::vector<int32_t> hits;
        int32_t stage, gifts, foods;
    };
    // With 200000 hit points and 20000 per stage there are ten stages. A 45000 hit passes both
    // 20000 and 40000 and reaches stage 2, yet drops one gift. A stage of -1 marks a row where the
    // chef must be gone.
    const std::vector<Case> cases = {
        {"a scratch", {19999}, 0, 0, 0},
        {"one stage", {20000}, 1, 1, 0},
        {"one hit across two stages", {45000}, 2, 1, 0},
        {"stage by stage to the last", {20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000}, 9, 9, 0},
        // Nine from the stages; the death's own gift is held back here by the cap on weapon items
        // outside a boss wave (this world plays none): the next row shows it.
        {"a whole fight", {20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000}, -1, 9, 5},
        {"killed in one hit", {200000}, -1, 1, 5},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossChefA* chef = makeChef(w);
        // The id is kept because the chef may be deleted; each peer looks its own object up by it.
        const int32_t id = chef->objectUID;
        for (int32_t damage : c.hits) {
            gametest::hit(w.game(), chef, nullptr, damage, 0x40);
            w.game().run(2);
        }
        // Extra frames let deletions and drops reach the client before it is checked.
        w.game().run(2);
        for (NetRole* peer : w.peers()) {
            GameController* gc = w.controller(peer);
            // Null once the chef has died on that peer, which the rows with stage -1 expect.
            auto* mine = dynamic_cast<BossChefA*>(peer->findObject(id));
            if (c.stage >= 0) {
                ASSERT_NE(mine, nullptr) << c.what;
                EXPECT_EQ(mine->damageStage, c.stage) << c.what;
            } else {
                EXPECT_EQ(mine, nullptr) << c.what;
                EXPECT_TRUE(obstacletest::allOf<ChefTentacle>(peer).empty()) << c.what << ": the arms go with it";
            }
            QelBase* drops = gc->layer(GameController::LAYER_DEBRIS);
            EXPECT_EQ(countIn(drops, CollectibleGift::staticClass()), c.gifts) << c.what;
            EXPECT_EQ(countIn(drops, CollectibleFood::staticClass()), c.foods) << c.what;
            // Every food dropped at the death must be of type 1.
            for (CollectibleFood* f : obstacletest::allOf<CollectibleFood>(peer)) EXPECT_EQ(f->foodType, 1) << c.what;
        }
    }
}

// Watches the chef's state changes under seed 7 and records, on entering each state, whether the
// arm due to throw holds food. It also collects the fan's bullets and the throw counts at the ends
// of volleys.
TEST(ChefBoss, ItsArmsThrowInTurnThenInPairsOfOneFoodThenTheFanAndTheThrowCountIsBackAtZeroAfterEach) {
    PoultryWorld w;
    seed(w.game(), 7);
    BossChefA* chef = makeChef(w);
    // Exactly two arms on the server, reached through the chef's left and right handles below.
    const std::vector<ChefTentacle*> arms = obstacletest::allOf<ChefTentacle>(w.server());
    ASSERT_EQ(arms.size(), 2u);
    ChefTentacle* left = chef->leftTentacle.get();
    ChefTentacle* right = chef->rightTentacle.get();
    ASSERT_TRUE(left && right && left->bLeftArm && !right->bLeftArm);
    // Which arm was handed food on entering each state, and the kinds.
    std::vector<std::string> armed;
    std::vector<int32_t> countsAtVolleyEnd;
    std::set<int32_t> fan;
    // last starts at the current state, so only later changes are recorded.
    int32_t last = chef->state, maxCount = 0;
    ASSERT_TRUE(w.game().runUntil(
        [&] {
            maxCount = std::max(maxCount, chef->throwCount);
            if (chef->state != last) {
                last = chef->state;
                // State 10 passes on to 11 in the same frame.
                if (last == 5 || last == 11) countsAtVolleyEnd.push_back(chef->throwCount);
                // State 3 arms the left hand, states 4 and 5 the right; "-" records an arm found
                // empty.
                if (last == 3) armed.push_back(left->heldFoodKind >= 0 ? "L" : "-");
                if (last == 4 || last == 5) armed.push_back(right->heldFoodKind >= 0 ? "R" : "-");
                if (last == 9) {
                    // In state 9 both hands must hold one and the same kind of food; the kind is
                    // compared only once the left hand holds food.
                    const bool same = left->heldFoodKind >= 0 && left->heldFoodKind == right->heldFoodKind;
                    armed.push_back(same ? "LR" : "-");
                }
            }
            // The fan's bullets are told apart from the arms' throws by a speed within 1 of
            // FANSPEED, gathered only in state 12 or once back at 1.
            if (last == 12 || last == 1)
                for (BulletLaunchFood* f : obstacletest::allOf<BulletLaunchFood>(w.server()))
                    if (std::fabs(f->speed - BossChefA::FANSPEED) < 1.0f) fan.insert(f->objectUID);
            // Stops once the chef is back in state 1 with the fan seen, within 60 seconds.
            return last == 1 && !fan.empty();
        },
        60.0));
    // Three rounds of single throws alternating left and right, then three paired throws.
    const std::vector<std::string> want = {"L", "R", "L", "R", "L", "R", "LR", "LR", "LR"};
    EXPECT_EQ(armed, want);
    EXPECT_EQ(countsAtVolleyEnd, std::vector<int32_t>({0, 0}));
    // The count never goes past 2 at any point in the run.
    EXPECT_LE(maxCount, 2);
    w.game().run(2);
    // Two more frames so late fan bullets are counted: the fan is ten bullets.
    EXPECT_EQ(fan.size(), 10u);
    EXPECT_EQ(PoultryWorld::twin(chef, w.client())->throwCount, chef->throwCount);
    // An empty census difference means server and client hold the same objects.
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(ChefBoss, ItsFlightsEndInTheUpperBand) {
    // The corners of the draws: the box is +-0.75 of the half-width, 0.5 to 0.75 of the half-height.
    struct Corner {
        float r1, r2;
        Vector at;
    };
    // destinationOf maps the draws into the box: x = (r1 - 0.75) * hw and y = (0.5 + r2) * hh.
    // With hw 320 and hh 240, r1 0 gives -240, r1 1.5 gives 240, r2 0 gives 120, r2 0.25 gives
    // 180, and the middle draws give (0, 150).
    const Corner corners[] = {
        {0.0f, 0.0f, Vector(-240.0f, 120.0f, 0.0f)}, {1.5f, 0.25f, Vector(240.0f, 180.0f, 0.0f)},
        {0.75f, 0.125f, Vector(0.0f, 150.0f, 0.0f)},
    };
    for (const Corner& c : corners) {
        const Vector got = BossChef::destinationOf(c.r1, c.r2, 320.0f, 240.0f);
        EXPECT_NEAR(got.x, c.at.x, 1e-3f) << c.r1;
        EXPECT_NEAR(got.y, c.at.y, 1e-3f) << c.r2;
    }
    // Where the chef's own flights end, on every peer.
    for (uint32_t s : {1u, 2u, 3u}) {
        // Three seeds give three different flights. Each must end inside the box, with one unit of
        // slack, once state 2 is reached (within 8 seconds), and the client's x must match the
        // server's.
        PoultryWorld w;
        seed(w.game(), s);
        BossChefA* chef = makeChef(w);
        const PlayRect r = w.controller(w.server())->getPlayfieldRect();
        const float hw = (r.right - r.left) / 2.0f, hh = (r.top - r.bottom) / 2.0f;
        ASSERT_TRUE(w.game().runUntil([&] { return chef->state == 2; }, 8.0)) << s;
        w.game().run(2);
        EXPECT_LE(std::fabs(chef->position.x), 0.75f * hw + 1.0f) << s;
        EXPECT_GE(chef->position.y, 0.5f * hh - 1.0f) << s;
        EXPECT_LE(chef->position.y, 0.75f * hh + 1.0f) << s;
        EXPECT_NEAR(PoultryWorld::twin(chef, w.client())->position.x, chef->position.x, 0.01f) << s;
    }
}

TEST(ChefBoss, AnArmThrowsOnceWhenItsTargetCrossesTheConeAndNeverAtAMissingShip) {
    struct Case {
        const char* what;
        float before, now;
        bool shipGone;
        bool throws;
    };
    // Offsets are angles from the cone's centre line. Moving from 0.5 to -0.5 passes through the
    // centre between two frames, while 0.5 to 0.4 stays to one side, which this test expects to
    // fall outside the cone.
    const Case cases[] = {
        {"inside the cone", 0.0f, 0.0f, false, true},
        {"crossed it between two frames", 0.5f, -0.5f, false, true},
        {"beside the cone", 0.5f, 0.4f, false, false},
        {"no ship", 0.0f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossChefA* chef = makeChef(w);
        ChefTentacle* arm = chef->rightTentacle.get();
        PlayerInfo* player = w.game().playerOf(0, w.server());
        // Waits up to 5 seconds for the player's ship and its flagged circle, the target the arm
        // aims at.
        ASSERT_TRUE(w.game().runUntil([&] { return player->ship.get() && player->ship->findFlaggedCircle(); }, 5.0));
        // A state below 3 means no volley has handed the arms food yet, so the only food held is
        // what the test gives.
        ASSERT_LT(chef->state, 3) << "no volley yet";
        AsRole as(w.server());
        arm->setFoodKind(4);
        // A tick without a target first lets the arm settle before the target is set.
        arm->tick(w.game().gameTime, 0.0);   // settled where it stands, no target yet
        arm->setTarget(player);
        PlayerObject* ship = player->ship.get();
        CollisionCircle* circle = ship->findFlaggedCircle();
        const Vector p = arm->heldFood.local2world(Vector());
        // The centre line lies half a cone width from throwAngle, on the arm's own side; at(off)
        // places a point 300 units from the hand, turned off radians from that line.
        const float centreLine = arm->throwAngle() + arm->side() * arm->coneWidth / 2.0f;
        auto at = [&](float off) {
            return Vector(p.x + 300.0f * std::cos(centreLine + off), p.y + 300.0f * std::sin(centreLine + off), 0.0f);
        };
        // Setting both centres fakes the target's move over the last frame, so the arm can see it
        // cross the cone.
        circle->previousCentre = at(c.before);
        circle->centre = at(c.now);
        circle->radius = 10.0f;
        // Without a ship the arm must keep its food. The ship is put back at 377, once the throws
        // are counted.
        if (c.shipGone) player->ship.set(nullptr);
        const size_t before = obstacletest::allOf<BulletLaunchFood>(w.server()).size();
        // This tick decides the throw; the second, with the target standing still, shows that a
        // single crossing throws only once.
        arm->tick(w.game().gameTime, 0.0);
        // Held where it is: an empty hand tests nothing more.
        circle->previousCentre = at(c.now);
        circle->centre = at(c.now);
        arm->tick(w.game().gameTime, 0.0);
        const std::vector<BulletLaunchFood*> thrown = obstacletest::allOf<BulletLaunchFood>(w.server());
        if (c.shipGone) player->ship.set(ship);
        EXPECT_EQ(thrown.size() - before, c.throws ? 1u : 0u) << c.what;
        // A throw empties the hand (-1); otherwise the kind 4 stays held.
        EXPECT_EQ(arm->heldFoodKind, c.throws ? -1 : 4) << c.what;
        if (c.throws) {
            EXPECT_EQ(thrown.back()->foodKind, 4) << c.what;
            EXPECT_NEAR(thrown.back()->speed, ChefTentacle::THROWSPEED, 0.5f) << c.what;
        }
    }
}

// A 5000 hit on each arm leaves its hit points at 0 and the chef's untouched, and the client still
// holds both arms.
TEST(ChefBoss, HitsOnItsArmsDoNothing) {
    PoultryWorld w;
    BossChefA* chef = makeChef(w);
    for (ChefTentacle* arm : obstacletest::allOf<ChefTentacle>(w.server())) {
        gametest::hit(w.game(), arm, nullptr, 5000, 0x40);
        EXPECT_EQ(arm->hitPoints, 0);
    }
    w.game().run(2);
    EXPECT_EQ(chef->hitPoints, 200000);
    EXPECT_EQ(obstacletest::allOf<ChefTentacle>(w.client()).size(), 2u);
}

TEST(ChefBoss, ItsDeathClearsEveryEnemyShotOnEveryPeer) {
    PoultryWorld w;
    BossChefA* chef = makeChef(w);
    {
        AsRole as(w.server());
        // Attack 0 at the chef's own position puts ten food bullets on the client within three
        // frames; killing the chef must then clear them.
        chef->sendAttack(0, chef->position);
    }
    w.game().run(3);
    ASSERT_EQ(obstacletest::allOf<BulletLaunchFood>(w.client()).size(), 10u);
    w.kill(chef);
    w.game().run(4);
    for (NetRole* peer : w.peers()) {
        EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
        EXPECT_TRUE(obstacletest::allOf<BossChefA>(peer).empty());
        EXPECT_TRUE(obstacletest::allOf<ChefTentacle>(peer).empty());
    }
}

// Each row sends a call with a value the chef has not: a held food of kind 99 to the left arm, or
// a chef attack of kind 3 to the chef itself. The client must drop the server and log the refusal.
TEST(ChefBoss, APeersFoodKindOrAttackKindOutsideItsRangeIsRefusedWithALogLine) {
    struct Case {
        const char* what;
        uint32_t call;
        const char* logged;
    };
    const Case cases[] = {
        {"food 99", 0x8ba58b43u, "Refusing a held food of kind 99"},
        {"attack 3", 0x2611d889u, "Refusing a chef attack of kind 3"},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossChefA* chef = makeChef(w);
        QelBase* target = c.call == 0x8ba58b43u ? static_cast<QelBase*>(chef->leftTentacle.get()) : chef;
        // The id must name a registered class; otherwise the raw call would test nothing.
        ASSERT_NE(RuntimeClassManager::getInstance()->findClass(c.call), nullptr) << c.what;
        // The arguments are written by hand: the food kind alone, or a position followed by the
        // kind.
        crabtest::sendRawCall(w.server(), c.call, target, [&](Packet& out) {
            int32_t food = 99, kind = 3;
            Vector at(0.0f, 100.0f, 0.0f);
            if (c.call == 0x8ba58b43u) {
                out.doInt(&food);
            } else {
                out.doVector2(&at);
                out.doInt(&kind);
            }
        });
        w.game().run(4);
        // A single dropped peer: the client leaves the server that sent the bad call.
        EXPECT_EQ(w.client()->droppedPeers, 1) << c.what;
        EXPECT_NE(crabtest::logText().find(c.logged), std::string::npos) << c.what;
    }
}

// Each id must be registered with the listed parent class; the call ids all sit under RPC.
TEST(ChefBoss, ClassesAndTheirCallsAreRegisteredUnderTheirIds) {
    RuntimeClass* rpc = RPC::staticClass();
    crabtest::expectRegistered({
        {0x5e02012d, EnemyGroupDamageStage::staticClass()}, {0x1e42270e, BossChef::staticClass()},
        {0xec70a106, Enemy::staticClass()}, {0x59e036d5, rpc}, {0x74cf76ff, rpc}, {0xc052d773, rpc},
        {0xd8369676, rpc}, {0x2611d889, rpc}, {0x3909bc35, rpc}, {0x1f234bee, rpc}, {0xe1814c2e, rpc},
        {0x8ba58b43, rpc}, {0x08b1a289, rpc},
    });
}

TEST(ChefWave, TheWaveBringsTheChefHoldsOpenWhileItLivesEndsWithItsDeathAndPeersAgreeEverySecond) {
    gametest::WaveArt art;
    // One player over an emulated LAN link, seeded with 99 before the wave starts so the run
    // repeats.
    gametest::GameHarness game(1, gametest::GameHarness::EMULATED, NetRole::GAME_LAN);
    seed(game, 99);
    ASSERT_TRUE(gametest::playWave(game, 99));
    GameController* gc = game.controller(game.server());
    gametest::HeldInput firing;
    firing.target = Vector(0.0f, -180.0f, 0.0f);
    // Each pass holds fire for 0.75 s and then releases it for 0.5 s, 1.25 s of game time in all.
    // After each pass, server and client must agree on the chef's state, stage and hit points.
    for (int32_t second = 0; second < 20; ++second) {
        firing.fire = true;
        game.holdInput(0, firing);
        game.runFor(0.75);
        firing.fire = false;
        game.holdInput(0, firing);
        game.runFor(0.5);
        EXPECT_EQ(crabtest::settledDifference(game, 0), "") << "after " << second + 1 << " s";
        const std::vector<BossChefA*> chefs = obstacletest::allOf<BossChefA>(game.server());
        ASSERT_EQ(chefs.size(), 1u);
        const std::vector<BossChefA*> copies = obstacletest::allOf<BossChefA>(game.client());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->state, chefs[0]->state) << "after " << second + 1 << " s";
        EXPECT_EQ(copies[0]->damageStage, chefs[0]->damageStage) << "after " << second + 1 << " s";
        EXPECT_EQ(copies[0]->hitPoints, chefs[0]->hitPoints) << "after " << second + 1 << " s";
    }
    // Twenty passes of fire leave the chef alive, so the wave is still playing.
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING) << "the chef holds the wave open";
    BossChefA* chef = obstacletest::allOf<BossChefA>(game.server()).at(0);
    EXPECT_LT(chef->hitPoints, 200000) << "the player's fire hit the chef";
    PlayerInfo* player = game.playerOf(0, game.server());
    const int32_t before = player->score;
    THEROLE = game.server();
    // Dying with the player's ship as the killer credits that player with exactly the chef's 25000
    // points.
    chef->die(player->ship.get());
    THEROLE = nullptr;
    // The wave must leave the playing state within 3 seconds of the death.
    ASSERT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 3.0));
    EXPECT_EQ(player->score - before, 25000) << "the chef's points and no kill bonus";
}

}  // namespace cheftest
