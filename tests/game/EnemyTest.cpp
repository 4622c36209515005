// Enemies on both peers: the damage arithmetic (masks, circle factor, difficulty, players, cap),
// death with its credit to the killer's player, the statistics enemies feed, dismissal of
// optional enemies once no required one is left, and the attack schedule.
#include <cmath>

#include "EnemySupport.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace enemytest {

using namespace gametest;

namespace {

// The server's ship of the given client's player. It serves as a damage source that a player owns.
PlayerObject* shipOf(GameHarness& game, int32_t client = 0) { return game.playerOf(client, game.server())->ship.get(); }

}  // namespace

TEST(Enemy, DamageFollowsMasksFactorDifficultyPlayersAndCapOnEveryPeer) {
    struct Case {
        const char* what;
        int32_t amount;
        uint32_t bits;
        float factor;
        int32_t difficulty;
        int32_t players;
        int32_t cap;
        int32_t damage;
    };
    // Bits 0x10, 0x20 and 0x40 match the immune, resistant and weak masks set below. For example,
    // resistant and weak together give 100 × 0.85 × 1.25 = 106.25, and only whole points (106) are
    // dealt. Immune wins over weak. A cap of 0 leaves the damage unlimited.
    const Case cases[] = {
        {"plain", 100, 0, 1.0f, 0, 1, -1, 100},
        {"two players at difficulty 1", 100, 0, 1.0f, 1, 2, -1, 38},   // 100 / 2 / 1.3
        {"three players", 100, 0, 1.0f, 0, 3, -1, 62},                 // 100 / 1.6
        {"difficulty 2", 100, 0, 1.0f, 2, 1, -1, 33},
        {"half factor", 100, 0, 0.5f, 0, 1, -1, 50},
        {"zero factor", 100, 0, 0.0f, 0, 1, -1, 0},
        {"immune", 100, 0x10, 1.0f, 0, 1, -1, 0},
        {"resistant", 100, 0x20, 1.0f, 0, 1, -1, 85},
        {"weak", 100, 0x40, 1.0f, 0, 1, -1, 125},
        {"resistant and weak", 100, 0x60, 1.0f, 0, 1, -1, 106},
        {"immune beats weak", 100, 0x50, 1.0f, 0, 1, -1, 0},
        {"capped", 100, 0, 1.0f, 0, 1, 30, 30},
        {"cap 0 is no cap", 100, 0, 1.0f, 0, 1, 0, 100},
        {"truncated to whole points", 7, 0, 1.0f, 1, 1, -1, 3},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh harness with its own difficulty and player count, so one case's
        // difficulty or statistics cannot leak into the next.
        ProfileAccess profile;
        profile.difficulty = c.difficulty;
        GameHarness game(c.players, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        game.run(2);
        RecordingEnemy* e = spawnEnemy(game, Vector(0, 0, 0), 1000);
        THEROLE = game.server();
        e->immuneDamageMask = 0x10;
        e->resistantDamageMask = 0x20;
        e->weakDamageMask = 0x40;
        e->damageCap = c.cap;
        // The factor sits on the circle, not on the enemy. 0.5 halves the damage and 0 gives none.
        static_cast<CollisionCircle*>(e->collisionCircles.firstChild)->setDamageFactor(c.factor);
        THEROLE = nullptr;
        game.run(2);
        RecordingEnemy* copy = clientCopy(game, e);
        ASSERT_NE(copy, nullptr) << c.what;
        // The client's copy needs the same masks: they are the class's tuning, not replicated.
        copy->immuneDamageMask = 0x10;
        copy->resistantDamageMask = 0x20;
        copy->weakDamageMask = 0x40;
        copy->damageCap = c.cap;
        hit(game, e, shipOf(game), c.amount, c.bits);
        game.run(2);
        EXPECT_EQ(e->hitPoints, 1000 - c.damage) << c.what;
        EXPECT_EQ(copy->hitPoints, 1000 - c.damage) << c.what << " (client)";
        // A hit that deals nothing triggers the "zero" reaction instead of "damage". Immune,
        // zero-factor and zero-damage cases all do this.
        const std::vector<std::string> reaction = {c.damage > 0 ? "damage" : "zero"};
        EXPECT_EQ(e->events, reaction) << c.what;
        EXPECT_EQ(copy->events, reaction) << c.what << " (client)";
        // The wave statistic counts the damage after every modifier, not the amount sent.
        EXPECT_EQ(game.controller(game.server())->waveStats.damageDealt, c.damage) << c.what;
    }
}

TEST(Enemy, OverkillCountsOnlyTheRemainingHitPointsAndKills) {
    // Ids restart with the new harness, so entries from earlier tests could otherwise match this
    // enemy's id.
    RecordingEnemy::clearJournal();
    GameHarness game(1);
    game.run(2);
    RecordingEnemy* e = spawnEnemy(game, Vector(0, 0, 0), 10);
    game.run(2);
    ASSERT_NE(clientCopy(game, e), nullptr);
    const int32_t id = e->objectUID;
    hit(game, e, shipOf(game), 50);
    const std::vector<std::string> dying = {"killing damage", "death"};
    // The hit points go below zero: 10 − 50 = −40. Yet both damage dealt and total hit points
    // count only the 10 the enemy had.
    EXPECT_EQ(e->hitPoints, -40);
    EXPECT_EQ(e->events, dying);
    GameController* gc = game.controller(game.server());
    EXPECT_EQ(gc->waveStats.damageDealt, 10);
    EXPECT_EQ(gc->waveStats.totalHitPoints, 10);
    game.run(3);
    // The client's copy is gone by now, so its reactions are read from the journal instead of its
    // events.
    EXPECT_EQ(RecordingEnemy::journalOf(id, false), dying);
    // Gone from both peers, and a further hit on a dead enemy would have done nothing.
    EXPECT_EQ(game.server()->findObject(id), nullptr);
    EXPECT_EQ(game.client()->findObject(id), nullptr);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(Enemy, ADeadEnemyTakesNoFurtherHits) {
    GameHarness game(1);
    game.run(2);
    RecordingEnemy* e = spawnEnemy(game, Vector(0, 0, 0), 10);
    THEROLE = game.server();
    CollisionCircle* circle = static_cast<CollisionCircle*>(e->collisionCircles.firstChild);
    // applyDamage returns the damage actually taken. On an enemy already at zero it returns 0 and
    // records nothing.
    EXPECT_EQ(circle->applyDamage(nullptr, 10, 0, Vector(0, 0, 0), 0.0f), 10);
    EXPECT_EQ(circle->applyDamage(nullptr, 10, 0, Vector(0, 0, 0), 0.0f), 0);
    THEROLE = nullptr;
    const std::vector<std::string> once = {"killing damage", "death"};
    EXPECT_EQ(e->events, once);
    EXPECT_EQ(e->hitPoints, 0);
}

TEST(Enemy, DeathCreditsTheKillersPlayerByDifficultyOnEveryPeer) {
    struct Case {
        int32_t difficulty;
        bool owned;
        int32_t score;
    };
    // The enemy is worth 100 points, multiplied by 1, 3 and 9 at difficulties 0, 1 and 2. A blow
    // from an unowned object credits nobody.
    const Case cases[] = {{0, true, 100}, {1, true, 300}, {2, true, 900}, {1, false, 0}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        profile.difficulty = c.difficulty;
        GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
        game.run(2);
        RecordingEnemy* e = spawnEnemy(game, Vector(0, 0, 0), 1);
        game.run(2);
        PlayerInfo* killer = game.playerOf(1, game.server());
        const int32_t before = killer->score, otherBefore = game.playerOf(0, game.server())->score;
        // The second player's ship (or an object nobody owns) deals the blow.
        GameObject* source = c.owned ? static_cast<GameObject*>(shipOf(game, 1)) : static_cast<GameObject*>(e);
        // Past the first seconds of the wave, where the first kill earns a bonus of its own.
        game.controller(game.server())->waveStats.time = 10.0;
        const int32_t killsBefore = killer->killCount;
        hit(game, e, source, 1000);
        // The kill count is checked on the server at once, before any network frames pass.
        EXPECT_EQ(killer->killCount - killsBefore, c.owned ? 1 : 0);
        game.runFor(0.3);   // a few network frames of a LAN game
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client(0)),
                              static_cast<NetRole*>(game.client(1))}) {
            EXPECT_EQ(game.playerOf(1, peer)->score - before, c.score) << "difficulty " << c.difficulty;
            EXPECT_EQ(game.playerOf(0, peer)->score, otherBefore) << "difficulty " << c.difficulty;
            EXPECT_EQ(game.controller(peer)->waveStats.enemiesKilled, 1);
        }
    }
}

TEST(Enemy, SpawnAndHitPointStatisticsFollowTheStatisticsFlag) {
    struct Case {
        int32_t statValue;
        int32_t added;
    };
    const Case cases[] = {{-1, 40}, {0, 0}, {7, 7}};
    for (const Case& c : cases) {
        GameHarness game(1);
        game.run(2);
        GameController* gc = game.controller(game.server());
        const int32_t spawnedBefore = gc->waveStats.enemiesSpawned;
        RecordingEnemy* e = spawnEnemy(game, Vector(0, 0, 0), 10);
        // Taken after spawning, so the spawn's own 10 is excluded. The difference measures only
        // the second setHitPoints.
        const int32_t totalBefore = gc->waveStats.totalHitPoints;
        THEROLE = game.server();
        e->setHitPoints(40, c.statValue);
        THEROLE = nullptr;
        game.run(2);
        EXPECT_EQ(gc->waveStats.totalHitPoints - totalBefore, c.added) << c.statValue;
        EXPECT_EQ(gc->waveStats.enemiesSpawned - spawnedBefore, 1);
        EXPECT_EQ(game.controller(game.client())->waveStats.totalHitPoints, gc->waveStats.totalHitPoints);
    }
}

TEST(Enemy, OptionalEnemiesAreDismissedAfterTwoQuietSeconds) {
    GameHarness game(1);
    game.run(2);
    // Away from the ship, which flies at the middle and would crash into them.
    RecordingEnemy* optional = spawnEnemy(game, Vector(0, 300, 0), 10);
    RecordingEnemy* required = spawnEnemy(game, Vector(50, 300, 0), 10);
    THEROLE = game.server();
    optional->setNonEssential();
    THEROLE = nullptr;
    const int32_t optionalId = optional->objectUID;
    // Three seconds is longer than the two-second limit. The optional enemy stays because the
    // required one is still alive.
    game.runFor(3.0);
    // A required enemy keeps the quiet time at zero.
    ASSERT_NE(game.server()->findObject(optionalId), nullptr);
    EXPECT_TRUE(optional->events.empty());
    EXPECT_FALSE(clientCopy(game, optional)->bEssential);
    EXPECT_TRUE(clientCopy(game, optional)->bNonEssential);
    // 100 damage on 10 hit points kills the last required enemy and starts the quiet time.
    hit(game, required, shipOf(game), 100);
    // Not within two seconds of the last required enemy.
    game.runFor(1.9);
    ASSERT_NE(game.server()->findObject(optionalId), nullptr);
    // Dismissed once the quiet time exceeds two seconds, on both peers.
    game.runFor(0.3);
    EXPECT_EQ(game.server()->findObject(optionalId), nullptr);
    // The client learns of the removal a few frames after the server does.
    game.run(3);
    EXPECT_EQ(game.client()->findObject(optionalId), nullptr);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(Enemy, OptionalAndRequiredCountsLetTheWaveEnd) {
    GameHarness game(1);
    game.run(2);
    GameController* gc = game.controller(game.server());
    RecordingEnemy* a = spawnEnemy(game, Vector(0, 0, 0), 10);
    RecordingEnemy* b = spawnEnemy(game, Vector(0, 0, 0), 10);
    THEROLE = game.server();
    b->setNonEssential();
    THEROLE = nullptr;
    game.run(2);
    // The counts of the last frame, on both peers.
    EXPECT_EQ(gc->essentialCount, 1);
    EXPECT_EQ(gc->optionalCount, 1);
    EXPECT_EQ(game.controller(game.client())->essentialCount, 1);
    EXPECT_EQ(game.controller(game.client())->optionalCount, 1);
    // Exactly the enemy's 10 hit points, so it dies and the essential count drops to 0.
    hit(game, a, shipOf(game), 10);
    game.run(3);
    EXPECT_EQ(gc->essentialCount, 0);
    EXPECT_EQ(gc->optionalCount, 1);
    // Past the two quiet seconds, the optional enemy is dismissed and its count reaches 0 too.
    game.runFor(2.5);
    EXPECT_EQ(gc->essentialCount, 0);
    EXPECT_EQ(gc->optionalCount, 0);
}

TEST(Enemy, AttacksComeInBurstsOnTheServersSchedule) {
    struct Case {
        const char* what;
        double firstDelay;
        double intervalMin, intervalMax;
        int32_t burstCount;
        double burstInterval;
        double runSeconds;
        int32_t attacks;
    };
    // Both intervals at 0 turn the schedule off. An interval of 100 keeps any second burst outside
    // the run. In the last case, two bursts of two attacks 0.1 apart, with one second between
    // bursts, fit into the two seconds for four attacks.
    const Case cases[] = {
        {"schedule off", 1.0, 0.0, 0.0, 1, 0.0, 5.0, 0},
        {"one after the first delay", 1.0, 100.0, 100.0, 1, 0.0, 2.0, 1},
        {"not before the first delay", 3.0, 100.0, 100.0, 1, 0.0, 2.0, 0},
        {"a burst of three", 1.0, 100.0, 100.0, 3, 0.25, 2.0, 3},
        {"bursts repeat after the pause", 0.5, 1.0, 1.0, 2, 0.1, 2.0, 4},
    };
    for (const Case& c : cases) {
        RecordingEnemy::clearJournal();
        GameHarness game(1);
        game.run(2);
        RecordingEnemy* e = spawnEnemy(game, Vector(0, 300, 0), 10);   // away from the ship at the middle
        // These are set only on the server's enemy, whose schedule decides the attacks. The
        // client's reactions are checked through the journal.
        e->attackKind = 5;
        e->firstAttackDelay = c.firstDelay;
        e->attackIntervalMin = c.intervalMin;
        e->attackIntervalMax = c.intervalMax;
        e->burstCount = c.burstCount;
        e->burstInterval = c.burstInterval;
        game.runFor(c.runSeconds);
        const std::vector<std::string> expected(static_cast<size_t>(c.attacks), "attack 5");
        EXPECT_EQ(e->events, expected) << c.what;
        game.run(3);
        EXPECT_EQ(RecordingEnemy::journalOf(e->objectUID, false), expected) << c.what << " (client)";
    }
}

TEST(Enemy, DirectionTowardsAShipIsAUnitVectorOrZero) {
    struct Case {
        Vector from, to, direction;
    };
    // Depth is ignored. A ship exactly on the enemy, even at another depth, gives the zero vector.
    // In the last case the difference 6e38 exceeds single precision, yet the direction must still
    // come out as (1, 0, 0).
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, {0.6f, 0.8f, 0}},
        {{10, 10, 5}, {10, 0, -7}, {0, -1, 0}},       // depth plays no part
        {{5, 5, 0}, {5, 5, 0}, {0, 0, 0}},            // a ship exactly on the enemy
        {{5, 5, 0}, {5, 5, 100}, {0, 0, 0}},          // on it, at another depth
        {{0, 0, 0}, {1e-30f, 0, 0}, {1, 0, 0}},       // tiny but not zero
        {{-3e38f, 0, 0}, {3e38f, 0, 0}, {1, 0, 0}},   // the difference overflows single precision
    };
    for (const Case& c : cases) {
        const Vector d = Enemy::unitDirection(c.from, c.to);
        // No case may produce NaN, including the zero, tiny and overflowing differences.
        EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y) || std::isnan(d.z)) << c.to.x << ", " << c.to.y;
        EXPECT_NEAR(d.x, c.direction.x, 1e-6) << c.to.x << ", " << c.to.y;
        EXPECT_NEAR(d.y, c.direction.y, 1e-6) << c.to.x << ", " << c.to.y;
        EXPECT_EQ(d.z, 0.0f);
    }
}

}  // namespace enemytest
