// The carried-item table: what a death drops (the rows' items, the exclusions among power-up, gift
// and first food, the power-up and gift caps by players and boss waves), the same items on server
// and client, nothing from an enemy off screen, and the random weapon and satellite types.
#include <map>
#include <set>

#include "CollectibleCoin.h"
#include "CollectibleFood.h"
#include "CollectibleGift.h"
#include "CollectibleKey.h"
#include "CollectiblePowerUp.h"
#include "ContextBlender.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Wave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace droptabletest {

using namespace gametest;

namespace {

// An item as a short name: "power-up", "gift", "key", "coin <kind>", "food <type>".
std::string itemName(QelBase* o) {
    if (dynamic_cast<CollectiblePowerUp*>(o)) return "power-up";
    if (dynamic_cast<CollectibleGift*>(o)) return "gift";
    if (dynamic_cast<CollectibleKey*>(o)) return "key";
    if (auto* c = dynamic_cast<CollectibleCoin*>(o)) return "coin " + std::to_string(c->coinKind);
    if (auto* f = dynamic_cast<CollectibleFood*>(o)) return "food " + std::to_string(f->foodType);
    return "";
}

// Kills enemies one by one and lists what each dropped, on the server and on the client.
class DropRun {
public:
    explicit DropRun(GameHarness& g) : game(g) {}

    // A new enemy with the table, killed at once (above the ship, which would take its drops);
    // returns its drops (sorted) on the server and checks that the client holds the same items.
    std::multiset<std::string> kill(const std::vector<std::tuple<int32_t, int32_t, float>>& table,
                                    Vector where = Vector(0, 300, 0)) {
        RecordingEnemy* e = spawnEnemy(game, where, 1);
        for (auto [type, count, chance] : table) e->setCarried(type, count, chance);
        // The drops are rolled within the death; the frames after it roll for cosmetic effects
        // (the ship's exhaust) at times that depend on where those effects started.
        const uint32_t seedBeforeDeath = randomSeed;
        hit(game, e, game.playerOf(0, game.server())->ship.get(), 10);
        rolledOnDeath = randomSeed != seedBeforeDeath;
        // Long enough for a network frame of any game type.
        game.runFor(game.server()->gameType == NetRole::GAME_LOCAL ? 2 * GameHarness::kStep : 0.12);
        std::multiset<std::string> onServer, onClient;
        collect(game.server(), onServer, true);
        collect(game.client(), onClient, false);
        EXPECT_EQ(onServer, onClient) << "the client's copies of the drops";
        return onServer;
    }

private:
    void collect(NetRole* peer, std::multiset<std::string>& out, bool bServer) {
        QelBase* layer = game.controller(peer)->layer(GameController::LAYER_DEBRIS);
        for (BasicLink* link = layer->firstChild; link; link = link->next) {
            QelBase* o = static_cast<QelBase*>(link);
            std::set<int32_t>& seen = bServer ? seenOnServer : seenOnClient;
            if (!seen.insert(o->objectUID).second) continue;
            out.insert(itemName(o));
        }
    }

public:
    bool rolledOnDeath = false;   // whether the last death drew a random number

private:
    GameHarness& game;
    std::set<int32_t> seenOnServer, seenOnClient;
};

using Drops = std::multiset<std::string>;

}  // namespace

TEST(DropTable, RowsExcludeOneAnotherAndMakeTheirItems) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    struct Case {
        const char* what;
        std::vector<std::tuple<int32_t, int32_t, float>> table;   // (type, count, chance)
        Drops drops;
    };
    const Case cases[] = {
        {"empty table", {}, {}},
        {"power-up, gift and food all certain: the power-up only",
         {{0, 1, 1.0f}, {1, 1, 1.0f}, {2, 1, 1.0f}},
         {"power-up"}},
        {"gift beats food", {{1, 1, 1.0f}, {2, 1, 1.0f}}, {"gift"}},
        {"power-up row with count 0 still excludes the next rows", {{0, 0, 1.0f}, {1, 1, 1.0f}, {2, 1, 1.0f}}, {}},
        {"rows after the exclusive ones still roll", {{2, 1, 1.0f}, {4, 1, 1.0f}, {6, 2, 1.0f}},
         {"food 1", "key", "coin 2", "coin 2"}},
        {"the empty row makes nothing", {{3, 5, 1.0f}}, {}},
        {"food rows by kind",
         {{5, 1, 1.0f}, {8, 1, 1.0f}, {9, 1, 1.0f}, {10, 1, 1.0f}, {11, 1, 1.0f}, {12, 1, 1.0f}, {13, 1, 1.0f},
          {14, 1, 1.0f}, {16, 1, 1.0f}},
         {"food 2", "food 9", "food 8", "food 7", "food 3", "food 4", "food 5", "food 6", "food 0"}},
        {"chance 0 and negative chances never roll", {{6, 3, 0.0f}, {4, 1, -1.0f}}, {}},
    };
    for (const Case& c : cases) {
        GameHarness game(1);
        game.run(2);
        DropRun run(game);
        EXPECT_EQ(run.kill(c.table), c.drops) << c.what;
    }
}

TEST(DropTable, PowerUpsAndGiftsAreCappedByPlayersAndBossWaves) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    struct Case {
        const char* what;
        int32_t players;
        bool boss;
        int32_t type;
        int32_t deaths;
        int32_t made;
    };
    const Case cases[] = {
        {"one power-up for one player", 1, false, 0, 5, 1},
        {"two gifts for one player", 1, false, 1, 5, 2},
        {"two power-ups for two players", 2, false, 0, 5, 2},
        {"ten power-ups in a boss wave", 1, true, 0, 12, 10},
        {"twenty gifts in a boss wave", 1, true, 1, 25, 20},
    };
    for (const Case& c : cases) {
        GameHarness game(c.players, GameHarness::EMULATED, c.players > 1 ? NetRole::GAME_LAN : NetRole::GAME_LOCAL);
        game.runFor(0.2);
        if (c.boss) {
            // A boss wave is current on the server (the cap is the server's decision).
            THEROLE = game.server();
            GameController* gc = game.controller(game.server());
            Wave* w = gc->createWaveObject();
            w->bBoss = true;
            gc->currentWave.set(w);
            THEROLE = nullptr;
        }
        DropRun run(game);
        int32_t made = 0;
        for (int32_t i = 0; i < c.deaths; ++i) {
            const Drops d = run.kill({{c.type, 1, 1.0f}});
            made += static_cast<int32_t>(d.size());
        }
        EXPECT_EQ(made, c.made) << c.what;
        EXPECT_EQ(game.controller(game.server())->waveStats.powerupsSpawned, c.made) << c.what;
    }
}

TEST(DropTable, WithOnePowerUpOutAGiftStillComes) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    GameHarness game(1);
    game.run(2);
    DropRun run(game);
    EXPECT_EQ(run.kill({{0, 1, 1.0f}}), Drops{"power-up"});
    EXPECT_EQ(run.kill({{0, 1, 1.0f}}), Drops{});
    EXPECT_EQ(run.kill({{1, 1, 1.0f}}), Drops{"gift"});
    EXPECT_EQ(run.kill({{1, 1, 1.0f}}), Drops{});
}

TEST(DropTable, ASeededRunKeepsTheExclusionsCapsAndShares) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    randomSeed = 20261212u;
    // 300 deaths two frames apart stay within the game's first wave (the caps count per wave).
    GameHarness game(1);
    game.run(2);
    DropRun run(game);
    const std::vector<std::tuple<int32_t, int32_t, float>> table = {
        {0, 1, 0.3f}, {1, 1, 0.3f}, {2, 1, 0.3f}, {3, 1, 0.5f}, {7, 1, 0.8f}, {15, 1, 0.25f}};
    std::map<std::string, int32_t> total;
    for (int32_t i = 0; i < 300; ++i) {
        const Drops d = run.kill(table);
        int32_t kinds = 0;
        for (const char* x : {"power-up", "gift", "food 1"}) kinds += d.count(x) ? 1 : 0;
        EXPECT_LE(kinds, 1) << "death " << i;   // power-up, gift and first food exclude one another
        for (const std::string& item : d) total[item] += 1;
    }
    // One player: a power-up only while none was spawned, gifts while fewer than two were.
    EXPECT_LE(total["power-up"], 1);
    EXPECT_EQ(total["power-up"] + total["gift"], 2);
    // A capped row still hits and excludes: the first food comes in 0.7 x 0.7 x 0.3 of the deaths.
    EXPECT_GT(total["food 1"], 20);
    EXPECT_LT(total["food 1"], 75);
    // Coins of the random row: kind 2 in 1 of 16, kind 1 in about a quarter of the rest.
    const int32_t coins = total["coin 0"] + total["coin 1"] + total["coin 2"];
    EXPECT_GT(coins, 200);
    EXPECT_LT(total["coin 2"], coins / 8);
    EXPECT_GT(total["coin 1"], coins / 8);
    EXPECT_LT(total["coin 1"], coins * 3 / 8);
    EXPECT_GT(total["coin 0"], coins / 2);
    // The random food row makes kinds 3 to 6 only.
    int32_t randomFood = 0;
    for (const char* k : {"food 3", "food 4", "food 5", "food 6"}) randomFood += total[k];
    EXPECT_GT(randomFood, 30);
    for (auto& [item, n] : total)
        EXPECT_TRUE(item == "power-up" || item == "gift" || item.rfind("coin", 0) == 0 || item == "food 1" ||
                    item == "food 3" || item == "food 4" || item == "food 5" || item == "food 6")
            << item << " x" << n;
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(DropTable, AnEnemyOffScreenDropsNothing) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    GameHarness game(1);
    game.run(2);
    DropRun run(game);
    // Far below the playfield: not visible from the camera that draws the scene.
    THEROLE = game.server();
    theEngine->currentContext = game.controller(game.server())->playfield;
    THEROLE = nullptr;
    EXPECT_EQ(run.kill({{6, 3, 1.0f}}, Vector(0, -20000, 0)), Drops{});
    EXPECT_FALSE(run.rolledOnDeath);   // nothing was rolled
    EXPECT_EQ(run.kill({{6, 3, 1.0f}}), (Drops{"coin 2", "coin 2", "coin 2"}));
    EXPECT_TRUE(run.rolledOnDeath);
}

TEST(DropTable, RandomWeaponTypesFollowPlanetAndUnlockables) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    struct Case {
        int32_t planet;
        std::vector<int32_t> switchesOn;
        std::vector<int32_t> candidates;
    };
    const Case cases[] = {
        {0, {}, {0, 1, 2, 7}},
        {1, {}, {0, 1, 2, 4, 7}},
        {2, {}, {0, 1, 2, 4, 7, 9}},
        {3, {}, {0, 1, 2, 4, 7, 8, 9}},
        {4, {}, {0, 1, 2, 4, 7, 8, 9}},
        {4, {4}, {0, 1, 2, 3, 4, 7, 8, 9}},
        {3, {4, 6, 7}, {0, 1, 2, 4, 7, 8, 9}},
        {11, {4, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {13}, {0, 1, 2, 4, 7, 8, 9}},
        {0, {13, 4, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {11, {6}, {0, 1, 2, 4, 6, 7, 8, 9}},   // switch 6 opens type 6, switch 7 type 5
    };
    for (const Case& c : cases) {
        bool switches[GameController::NUMSWITCHES] = {};
        for (int32_t s : c.switchesOn) switches[s] = true;
        int32_t out[10];
        const int32_t n = Enemy::weaponCandidates(c.planet, switches, out);
        EXPECT_EQ(std::vector<int32_t>(out, out + n), c.candidates) << "planet " << c.planet;
    }
}

TEST(DropTable, RandomSatelliteTypesDrawOnlyFromPlanetTwo) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    struct Case {
        int32_t wave;
        bool switch14;
        int32_t maxType;
        bool draws;
    };
    const Case cases[] = {{0, false, 0, false}, {10, false, 1, false}, {20, false, 2, true},
                          {30, false, 3, true}, {110, false, 3, true}, {0, true, 3, true}};
    for (const Case& c : cases) {
        GameHarness game(1);
        game.run(2);
        THEROLE = game.server();
        GameController* gc = game.controller(game.server());
        gc->local_setWave(c.wave);
        gc->unlockSwitches[14] = c.switch14;
        std::set<int32_t> seen;
        const uint32_t before = randomSeed;
        for (int32_t i = 0; i < 200; ++i) seen.insert(Enemy::pickRandomSatelliteType(false));
        THEROLE = nullptr;
        EXPECT_EQ(randomSeed != before, c.draws) << c.wave;
        EXPECT_EQ(*seen.begin(), c.draws ? 0 : c.maxType) << c.wave;
        EXPECT_EQ(*seen.rbegin(), c.maxType) << c.wave;
    }
}

TEST(DropTable, AGlowingKeyCarrierAlwaysDropsOneKey) {
    PlainWaves quiet{PlainWaves::NEVER_END};   // no wave\'s enemies roll the random numbers
    struct Case {
        const char* what;
        bool bGlow;
        std::vector<std::tuple<int32_t, int32_t, float>> table;
        Drops drops;
    };
    const Case cases[] = {
        {"glowing, empty table", true, {}, {"key"}},
        {"glowing, table with a coin and two keys", true, {{4, 2, 1.0f}, {6, 1, 1.0f}}, {"key", "coin 2"}},
        {"glowing, power-up row still rolls", true, {{0, 1, 1.0f}}, {"power-up", "key"}},
        {"no glow yet", false, {}, {}},
    };
    for (const Case& c : cases) {
        GameHarness game(1);
        game.run(2);
        RecordingEnemy* e = spawnEnemy(game, Vector(30, 20, 0), 1);
        e->bCarriesKey = true;
        e->keyGlowSize = 40.0f;
        for (auto [type, count, chance] : c.table) e->setCarried(type, count, chance);
        if (c.bGlow) {
            THEROLE = game.server();
            e->sendCreateKeyGlow();
            THEROLE = nullptr;
        }
        game.run(3);
        // The glow sits on the enemy on both peers.
        for (RecordingEnemy* peer : {e, clientCopy(game, e)}) {
            ASSERT_EQ(peer->keyGlow.get() != nullptr, c.bGlow) << c.what;
            if (c.bGlow) {
                EXPECT_FLOAT_EQ(peer->keyGlow->position.x, 30.0f) << c.what;
            }
        }
        // Killed: the carried table plus the forced key (once, whatever the table says of keys).
        std::multiset<std::string> made;
        hit(game, e, game.playerOf(0, game.server())->ship.get(), 10);
        game.run(2);
        QelBase* layer = game.controller(game.server())->layer(GameController::LAYER_DEBRIS);
        for (BasicLink* link = layer->firstChild; link; link = link->next) made.insert(itemName(static_cast<QelBase*>(link)));
        EXPECT_EQ(made, c.drops) << c.what;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << c.what;
    }
}

}  // namespace droptabletest
