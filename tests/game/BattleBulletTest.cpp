// Shots on both peers: the ion bullet's flight and hit radius, the fast bullet's ray and its
// retirement after the hit, damage and its kind, the shot and hit counters, the client-only hit
// effects; and the crossed or repeated hit messages that must never count twice or use an
// object that is gone.
#include <cmath>

#include "BattleSupport.h"
#include "BulletFast.h"
#include "BulletIon.h"
#include "CollisionCircle.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace battlebullettest {

using namespace gametest;
using namespace battletest;

namespace {

constexpr float kUp = 1.5707964f;

class BattleBullets : public ::testing::Test {
protected:
    BattleBullets() : game(1) {
        registerBattleResources();
        rigId = TestRig::create(game.server())->objectUID;
        game.run(4);
    }
    NetRole* server() { return game.server(); }
    NetRole* client() { return game.client(); }
    std::vector<NetRole*> peers() { return {server(), client()}; }
    TestRig* rig(NetRole* peer) { return find<TestRig>(peer, rigId); }
    GameController* gc(NetRole* peer) { return game.controller(peer); }
    PlayerInfo* owner() { return game.playerOf(0, server()); }

    // Runs the call on the server (and so on the client too).
    template <class Work>
    void onServer(Work work) {
        THEROLE = server();
        work(rig(server()));
        THEROLE = nullptr;
    }
    int32_t makeTarget(Vector where, float radius) {
        onServer([&](TestRig* r) { r->makeTarget(where, radius); });
        game.run(4);
        return rig(server())->targetIds.back();
    }
    int32_t topEffects(NetRole* peer) {
        return static_cast<int32_t>(gc(peer)->layer(GameController::LAYER_EFFECTSTOP)->getCount());
    }

    // Shots in a quiet playfield: no wave sends enemies or ends and resets the counts.
    PlainWaves quiet{PlainWaves::NEVER_END};
    GameHarness game;
    int32_t rigId = 0;
};

// Writes a bullet's hit message into the server's outgoing data by ids, as bytes on the wire would
// carry it, whether or not the objects still exist.
void writeRawHit(GameServer* server, int32_t bulletId, int32_t circleId) {
    Packet& out = server->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* c = RuntimeClassManager::getInstance()->findClass(0x22168979u);
    ASSERT_NE(c, nullptr);
    out.doClassID(&c);
    uint32_t ids[] = {static_cast<uint32_t>(bulletId), static_cast<uint32_t>(circleId)};
    for (uint32_t& id : ids) out.doVarint(&id);
    Vector at(0, 400, 0);
    out.doVector2(&at);
}

}  // namespace

TEST_F(BattleBullets, IonBulletAcceleratesTheSameOnEveryPeer) {
    onServer([&](TestRig* r) { r->fireIon(owner(), Vector(0, -200, 0), kUp, false); });
    const int32_t id = rig(server())->bulletIds.back();
    // Each peer ticks its own copy 64 times of 1/64 s: 128 + 384 units/s reached, and each tick
    // raises the speed by 6 before it moves, so 128 + 6 x (1 + ... + 64) / 64 = 323 units flown.
    for (NetRole* peer : peers()) {
        ASSERT_TRUE(game.runUntil([&] {
            BulletIon* b = find<BulletIon>(peer, id);
            return b && b->timeInState >= 1.0 - 1e-9;
        }, 3.0));
        BulletIon* b = find<BulletIon>(peer, id);
        EXPECT_FLOAT_EQ(b->speed, 512.0f) << wideToUtf8(peer->getClass()->name);
        EXPECT_NEAR(b->position.y - (-200.0f), 323.0f, 0.01f);
        EXPECT_NEAR(b->position.x, 0.0f, 1e-3f);
    }
}

TEST_F(BattleBullets, IonHitRadiusDecidesAHitAndTheHitCountsOnceEverywhere) {
    struct Case {
        bool strong;
        bool hits;
        int32_t damage;
    };
    // A circle of radius 20 whose centre the bullet passes 29 units to the side.
    const Case cases[] = {{true, true, 200}, {false, false, 0}};
    for (const Case& k : cases) {
        const int32_t target = makeTarget(Vector(29, 100, 0), 20);
        int32_t firedBefore[2], hitBefore[2];
        for (int i = 0; i < 2; ++i) {
            firedBefore[i] = gc(peers()[i])->waveStats.shotsFired;
            hitBefore[i] = gc(peers()[i])->waveStats.shotsImpacted;
        }
        onServer([&](TestRig* r) { r->fireIon(owner(), Vector(0, 0, 0), kUp, k.strong); });
        const int32_t bullet = rig(server())->bulletIds.back();
        // Past the target (y 100 at 512 units a second) and still inside the playfield, which a
        // missed bullet leaves.
        game.runFor(0.5);
        for (int i = 0; i < 2; ++i) {
            NetRole* peer = peers()[i];
            TestTarget* t = find<TestTarget>(peer, target);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->hitsTaken, k.hits ? 1 : 0) << "strong " << k.strong << " peer " << i;
            EXPECT_EQ(t->damageTaken, k.damage) << "strong " << k.strong << " peer " << i;
            if (k.hits) {
                EXPECT_EQ(t->lastDamageBits, 0x2u);
            }
            EXPECT_EQ(find<BulletIon>(peer, bullet) == nullptr, k.hits) << "a hit removes the bullet, peer " << i;
            EXPECT_EQ(gc(peer)->waveStats.shotsFired, firedBefore[i] + 1) << "peer " << i;
            EXPECT_EQ(gc(peer)->waveStats.shotsImpacted, hitBefore[i] + (k.hits ? 1 : 0)) << "peer " << i;
        }
    }
    EXPECT_EQ(firstDifference(census(server()), census(client())), "");
}

TEST_F(BattleBullets, HitsOfTheSameBulletAreAppliedOnce) {
    // A hit message sent twice for one bullet (resent, or crossed with another) counts once, for a
    // bullet that a hit removes and for a fast one that flies on after its hit.
    const int32_t target = makeTarget(Vector(0, 400, 0), 20);
    onServer([&](TestRig* r) {
        r->fireIon(owner(), Vector(-300, -200, 0), 0.0f, false);
        r->fireFast(0, owner(), Vector(300, -200, 0), 0.0f, 10.0f);
    });
    const std::vector<int32_t> bullets = rig(server())->bulletIds;
    game.run(4);
    THEROLE = server();
    TestTarget* t = find<TestTarget>(server(), target);
    for (int32_t id : bullets) {
        Bullet* b = find<Bullet>(server(), id);
        ASSERT_NE(b, nullptr);
        b->collideAt(t->circle(), Vector(0, 400, 0), 0.0f);
        b->collideAt(t->circle(), Vector(0, 400, 0), 0.0f);
        b->collide(t->circle());
    }
    THEROLE = nullptr;
    game.run(8);
    for (NetRole* peer : peers()) {
        TestTarget* pt = find<TestTarget>(peer, target);
        EXPECT_EQ(pt->hitsTaken, 2);
        EXPECT_EQ(pt->damageTaken, 100 + 70);
        EXPECT_EQ(gc(peer)->waveStats.shotsImpacted, 2);
        EXPECT_EQ(game.playerOf(0, peer)->pendingDamage, 170);
    }
}

TEST_F(BattleBullets, AHitNamingACircleOrBulletThePeerNoLongerHasIsSkipped) {
    const int32_t kept = makeTarget(Vector(-100, 400, 0), 20);
    const int32_t gone = makeTarget(Vector(100, 400, 0), 20);
    onServer([&](TestRig* r) {
        r->fireIon(owner(), Vector(-300, -200, 0), 0.0f, false);
        r->fireIon(owner(), Vector(300, -200, 0), 0.0f, false);
    });
    const int32_t live = rig(server())->bulletIds[0], spent = rig(server())->bulletIds[1];
    game.run(4);
    const int32_t goneCircle = find<TestTarget>(server(), gone)->circle()->objectUID;
    const int32_t keptCircle = find<TestTarget>(server(), kept)->circle()->objectUID;
    // The server deletes one target and one bullet; the deletions reach the client first.
    THEROLE = server();
    find<TestTarget>(server(), gone)->destroy();
    find<Bullet>(server(), spent)->destroy();
    THEROLE = nullptr;
    game.run(4);
    ASSERT_EQ(find<TestTarget>(client(), gone), nullptr);
    ASSERT_EQ(find<Bullet>(client(), spent), nullptr);
    // Then hit messages that still name them arrive (a crossed message, or a peer's stale bytes).
    THEROLE = server();
    writeRawHit(game.server(), live, goneCircle);
    writeRawHit(game.server(), spent, keptCircle);
    writeRawHit(game.server(), live, keptCircle);
    THEROLE = nullptr;
    game.run(8);
    EXPECT_TRUE(game.everyoneIn());
    EXPECT_EQ(client()->droppedPeers, 0);
    // Only the third message named objects the client still had.
    EXPECT_EQ(find<TestTarget>(client(), kept)->damageTaken, 100);
    EXPECT_EQ(find<TestTarget>(client(), kept)->hitsTaken, 1);
}

TEST_F(BattleBullets, FastBulletHitsTheNearestCircleOnceAndSinksIn) {
    // Two circles on the line of flight: the nearer one is hit, the farther one never.
    const int32_t nearer = makeTarget(Vector(0, 200, 0), 10);
    const int32_t farther = makeTarget(Vector(0, 240, 0), 10);
    onServer([&](TestRig* r) { r->fireFast(1, owner(), Vector(0, -100, 0), kUp, 600.0f); });
    const int32_t bullet = rig(server())->bulletIds.back();
    BulletFast* b = find<BulletFast>(server(), bullet);
    ASSERT_NE(b, nullptr);
    const float width = b->skinWidth();
    ASSERT_GT(width, 0.0f);
    bool sawHitFlying = false;
    float hitDistance = 0.0f;
    for (int i = 0; i < 100 && find<BulletFast>(server(), bullet); ++i) {
        game.frame();
        BulletFast* s = find<BulletFast>(server(), bullet);
        if (s && s->bHasHit) {
            sawHitFlying = true;
            hitDistance = s->hitDistance;
            // Retired once the whole streak has passed the hit point.
            EXPECT_LE(s->distanceTravelled, s->hitDistance + width + 600.0f / 64.0f);
        }
    }
    EXPECT_TRUE(sawHitFlying);
    // The circle's edge is 290 units from the launch point.
    EXPECT_NEAR(hitDistance, 290.0f, 0.5f);
    game.run(8);
    for (NetRole* peer : peers()) {
        EXPECT_EQ(find<TestTarget>(peer, nearer)->damageTaken, 150);
        EXPECT_EQ(find<TestTarget>(peer, nearer)->lastDamageBits, 0x40u);
        EXPECT_EQ(find<TestTarget>(peer, farther)->hitsTaken, 0);
        EXPECT_EQ(find<BulletFast>(peer, bullet), nullptr);
    }
}

TEST_F(BattleBullets, AShotWithoutAnOwnerCountsNothingAndHitsOnlyPlayers) {
    const int32_t target = makeTarget(Vector(0, 200, 0), 20);
    onServer([&](TestRig* r) {
        r->fireFast(0, nullptr, Vector(0, -100, 0), kUp, 3000.0f);
        r->fireIon(nullptr, Vector(200, -100, 0), kUp, false);
    });
    game.runFor(1.0);
    for (NetRole* peer : peers()) {
        EXPECT_EQ(gc(peer)->waveStats.shotsFired, 0);
        EXPECT_EQ(gc(peer)->waveStats.shotsImpacted, 0);
        // The fast bullet of nobody looks for players, not enemies.
        EXPECT_EQ(find<TestTarget>(peer, target)->hitsTaken, 0);
    }
}

TEST_F(BattleBullets, HitEffectsAreMadeOnlyOnTheClient) {
    makeTarget(Vector(0, 100, 0), 20);
    const int32_t serverBefore = topEffects(server()), clientBefore = topEffects(client());
    onServer([&](TestRig* r) { r->fireIon(owner(), Vector(0, 0, 0), kUp, false); });
    game.runFor(0.5);
    EXPECT_EQ(topEffects(server()), serverBefore);
    EXPECT_EQ(topEffects(client()), clientBefore + 1);
    // The sparks die down and take themselves away.
    game.runFor(3.0);
    EXPECT_EQ(topEffects(client()), clientBefore);
}

TEST_F(BattleBullets, AShotAtAnEnemyHitsOnceAndTheEnemyLosesItsDamageOnEveryPeer) {
    struct Case {
        const char* what;
        bool ion;
        int32_t kind;   // strong ion, or the fast kind of the rig
        int32_t damage;
    };
    const Case cases[] = {
        {"ion", true, 0, 100},
        {"strong ion", true, 1, 200},
        {"machine gun A", false, 0, 70},
        {"machine gun C", false, 1, 150},
    };
    RecordingEnemy::clearJournal();
    for (const Case& k : cases) {
        RecordingEnemy* enemy = spawnEnemy(game, Vector(-150, 250, 0), 1000);
        game.run(4);
        const int32_t id = enemy->objectUID;
        int32_t impactedBefore[2];
        for (int i = 0; i < 2; ++i) impactedBefore[i] = gc(peers()[i])->waveStats.shotsImpacted;
        onServer([&](TestRig* r) {
            if (k.ion) r->fireIon(owner(), Vector(-150, 0, 0), kUp, k.kind == 1);
            else r->fireFast(k.kind, owner(), Vector(-150, 0, 0), kUp, 600.0f);
        });
        const int32_t bullet = rig(server())->bulletIds.back();
        game.runFor(1.5);
        for (int i = 0; i < 2; ++i) {
            NetRole* peer = peers()[i];
            Enemy* e = find<Enemy>(peer, id);
            ASSERT_NE(e, nullptr) << k.what;
            EXPECT_EQ(e->hitPoints, 1000 - k.damage) << k.what << " peer " << i;
            EXPECT_EQ(find<Bullet>(peer, bullet), nullptr) << k.what << " peer " << i;
            EXPECT_EQ(gc(peer)->waveStats.shotsImpacted, impactedBefore[i] + 1) << k.what << " peer " << i;
        }
        EXPECT_EQ(RecordingEnemy::journalOf(id, true), std::vector<std::string>{"damage"}) << k.what;
        THEROLE = server();
        find<Enemy>(server(), id)->destroy();
        THEROLE = nullptr;
        game.run(4);
    }
}

TEST_F(BattleBullets, ArrivalRingsSpendAnEnemyShotAndTheSameShotCrashesTheShipAfterThem) {
    PlayerObject* ship = game.playerOf(0, server())->ship.get();
    ASSERT_NE(ship, nullptr);
    // Just arrived: the fly-in is over, the rings still shield the ship for two seconds.
    ASSERT_TRUE(game.runUntil([&] { return ship->state == PlayerObject::STATE_FLYING; }, 10.0));
    ASSERT_TRUE(ship->hasShield());
    struct Case {
        const char* what;
        bool shielded;
    };
    const Case cases[] = {{"during the rings", true}, {"after the rings", false}};
    for (const Case& c : cases) {
        if (!c.shielded) {
            ASSERT_TRUE(game.runUntil([&] { return !ship->hasShield(); }, 5.0));
        }
        const Vector at = ship->position;
        // A shot of nobody (an enemy's), straight at the ship from below.
        onServer([&](TestRig* r) { r->fireFast(0, nullptr, Vector(at.x, at.y - 120.0f, 0), kUp, 600.0f); });
        const int32_t bullet = rig(server())->bulletIds.back();
        bool spent = false;
        for (int i = 0; i < 32 && find<BulletFast>(server(), bullet); ++i) {
            game.frame();
            if (BulletFast* b = find<BulletFast>(server(), bullet)) spent = spent || b->bHasHit;
        }
        EXPECT_TRUE(spent) << c.what;
        game.run(4);
        for (NetRole* peer : peers()) {
            EXPECT_EQ(find<BulletFast>(peer, bullet), nullptr) << c.what;
            PlayerObject* s = game.playerOf(0, peer)->ship.get();
            EXPECT_EQ(s->state == PlayerObject::STATE_FLYING, c.shielded) << c.what;
        }
    }
}

}  // namespace battlebullettest
