// What each pick-up does when a ship takes it, on every peer: gifts switch the weapon or raise its
// level (with "Max power!" at 20), power-ups raise the level, food fills the missile progress, keys
// count on the collecting player's own profile; and values from a peer outside the tables are
// skipped.
#include "CollectibleFood.h"
#include "CollectibleGift.h"
#include "CollectibleKey.h"
#include "CollectiblePowerUp.h"
#include "FlowSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Weapon.h"
#include "ProfileData.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace pickuptest {

using namespace gametest;
using namespace flowtest;

namespace {

// Puts the server first and then each client in index order, so the loops below check the same
// outcome on every peer, the server's own copy included.
std::vector<NetRole*> peersOf(GameHarness& game) {
    std::vector<NetRole*> peers{game.server()};
    for (int32_t i = 0; i < game.clientCount(); ++i) peers.push_back(game.client(i));
    return peers;
}

// Writes the type and level on every peer's copy of player 0's ship, so that server and client
// start from the same weapon; a null weapon fails the assertion, which only ends this helper, not
// the test.
void setWeapon(GameHarness& game, int32_t type, int32_t level) {
    for (NetRole* peer : peersOf(game)) {
        // The installed weapon stands for the given one: the pick-ups read only its type and level.
        Weapon* weapon = game.playerOf(0, peer)->ship->weapon.get();
        ASSERT_NE(weapon, nullptr);
        weapon->weaponType = type;
        weapon->powerLevel = level;
    }
}

// Drops the item onto player 0's ship at the centre (motion stopped) and lets it be taken.
void dropOnShip(GameHarness& game, Collectible* item, const std::function<void()>& spawn) {
    // Zeroing the velocity and drop acceleration after the launch keeps the item where it spawned,
    // on top of the ship that placeShip put at the same centre.
    as(game.server(), [&] {
        launch(item, spawn);
        item->velocity = Vector();
        item->dropAcceleration = Vector();
    });
    game.run(4);
}

}  // namespace

// Each case builds a fresh one-player game, so score, wave statistics and weapon never carry over
// from one case to the next.
TEST(Pickup, GiftSwitchesTheWeaponOrRaisesItsLevel) {
    struct Case {
        int32_t type, level, gift;
        int32_t newType, newLevel, points;
    };
    // The columns are the weapon type and level, the gift, then the expected type, level and score
    // gain; for example, gift 7 on type 7 at level 19 gives level 20 and 8000 plus the 100000 of
    // "Max power!", while gift 9 on type 2 switches to type 9 and keeps level 19.
    const Case cases[] = {
        {7, 7, 3, 3, 7, 4000},             // another weapon at the same level
        {7, 7, 7, 7, 8, 8000},             // the same weapon: one level up
        {7, 19, 7, 7, 20, 100000 + 8000},  // to the top: "Max power!" as well
        {0, 20, 0, 0, 21, 1000},           // past the top: no second "Max power!"
        {2, 19, 9, 9, 19, 10000},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        giveCollector(game, 0);
        placeShip(game, 0, Vector());
        setWeapon(game, c.type, c.level);
        // Each peer's gain is measured against the server's starting score, so the peers must
        // agree on the score before the pick-up.
        const int32_t before = game.playerOf(0, game.server())->score;
        CollectibleGift* gift = new CollectibleGift();
        dropOnShip(game, gift, [&] { gift->spawnAt(c.gift, Vector(), 0.0f); });
        // Two more frames let the clients receive the pick-up's outcome before it is checked.
        game.run(2);
        for (NetRole* peer : peersOf(game)) {
            PlayerInfo* p = game.playerOf(0, peer);
            EXPECT_EQ(p->ship->getWeaponType(), c.newType) << "gift " << c.gift << " on " << c.type;
            EXPECT_EQ(p->ship->getWeaponLevel(), c.newLevel) << "gift " << c.gift << " on " << c.type;
            EXPECT_EQ(p->score - before, c.points) << "gift " << c.gift << " on " << c.type;
            // One gift spawned and one taken shows as exactly 1 in both counters on every peer.
            EXPECT_EQ(game.controller(peer)->waveStats.powerupsSpawned, 1);
            EXPECT_EQ(game.controller(peer)->waveStats.powerupsCollected, 1);
        }
    }
}

TEST(Pickup, PowerUpRaisesTheLevelAndOnlyFreeOnesCount) {
    struct Case {
        int32_t level;
        bool bAssigned;
        int32_t points;
        int32_t counted;
    };
    // With weapon type 4, level 7 becomes 8 for 1800 points, level 19 becomes 20 for 3000 plus
    // 100000, and an assigned power-up at 20 still raises the level to 21 for 3100 but counts 0 in
    // the statistics.
    const Case cases[] = {
        {7, false, 1800, 1},
        {19, false, 3000 + 100000, 1},   // "Firepower" 20, then "Max power!"
        {20, true, 3100, 0},             // assigned: left out of the statistics
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        giveCollector(game, 0);
        placeShip(game, 0, Vector());
        setWeapon(game, 4, c.level);
        const int32_t before = game.playerOf(0, game.server())->score;
        CollectiblePowerUp* item = new CollectiblePowerUp();
        // A null owner makes the power-up a free one; otherwise it belongs to player 0 as the
        // server holds it.
        PlayerInfo* owner = c.bAssigned ? game.playerOf(0, game.server()) : nullptr;
        dropOnShip(game, item, [&] { item->spawnAt(owner, Vector(), 0.0f); });
        game.run(2);
        for (NetRole* peer : peersOf(game)) {
            PlayerInfo* p = game.playerOf(0, peer);
            // The power-up changes only the level: the type stays the 4 that setWeapon wrote.
            EXPECT_EQ(p->ship->getWeaponType(), 4);
            EXPECT_EQ(p->ship->getWeaponLevel(), c.level + 1) << "level " << c.level;
            EXPECT_EQ(p->score - before, c.points) << "level " << c.level;
            EXPECT_EQ(game.controller(peer)->waveStats.powerupsSpawned, c.counted);
            EXPECT_EQ(game.controller(peer)->waveStats.powerupsCollected, c.counted);
        }
    }
}

TEST(Pickup, FoodFillsTheMissileProgress) {
    struct Case {
        int32_t type;
        int32_t progressBefore;
        int32_t progressAfter;
        int32_t missilesGained;
        int32_t points;
    };
    // The columns are the food type, the missile progress before and after, the missiles gained
    // and the score gain; type 1 from 45 fills the progress and gives one missile, and the
    // progress then reads 0, not the 55 minus the remaining 55 that would be left over.
    const Case cases[] = {
        {0, 0, 1, 0, 100},
        {1, 45, 0, 1, 1000},    // 55 parts: a missile, and the excess is not kept
        {9, 10, 15, 0, 12800},  // "Super size me!" adds no points
        {6, 48, 0, 1, 1600},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        giveCollector(game, 0);
        placeShip(game, 0, Vector());
        // The progress is set as the server, and two frames run so the clients hold it before the
        // baselines are read.
        as(game.server(), [&] { game.playerOf(0, game.server())->setMissileProgress(c.progressBefore); });
        game.run(2);
        const int32_t before = game.playerOf(0, game.server())->score;
        const int32_t missiles = game.playerOf(0, game.server())->missiles;
        CollectibleFood* food = new CollectibleFood();
        dropOnShip(game, food, [&] { food->spawnAt(c.type, Vector(), 0.0f); });
        game.run(2);
        // The food statistics grow by the type's amount from the table, not by one item.
        const int32_t amount = CollectibleFood::kTypes[c.type].amount;
        for (NetRole* peer : peersOf(game)) {
            PlayerInfo* p = game.playerOf(0, peer);
            EXPECT_EQ(p->missileProgress, c.progressAfter) << "type " << c.type;
            EXPECT_EQ(p->missiles - missiles, c.missilesGained) << "type " << c.type;
            EXPECT_EQ(p->score - before, c.points) << "type " << c.type;
            EXPECT_EQ(game.controller(peer)->waveStats.foodSpawned, amount);
            EXPECT_EQ(game.controller(peer)->waveStats.foodCollected, amount);
        }
    }
}

TEST(Pickup, KeyCountsOnlyOnTheCollectingPlayersOwnProfile) {
    ProfileAccess profile, mine, theirs;
    GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    // Both clients must have joined, or the profile checks below would look at peers that are not
    // in the game.
    ASSERT_TRUE(game.everyoneIn());
    // Mine starts at 4, so one key taken must show as 5.
    mine.record().awards[0].set(4);
    // Client 0 carries player 0, the collector; client 1's profile must stay at 0 keys.
    game.client(0)->profile = &mine;
    game.client(1)->profile = &theirs;
    giveCollector(game, 0);
    placeShip(game, 0, Vector());
    const int32_t before = game.playerOf(0, game.server())->score;
    CollectibleKey* key = new CollectibleKey();
    dropOnShip(game, key, [&] { key->spawnAt(Vector(), 0.0f); });
    game.run(2);
    EXPECT_EQ(mine.getCollectedKeys(), 5);
    EXPECT_EQ(theirs.getCollectedKeys(), 0);
    for (NetRole* peer : peersOf(game)) {
        // The key's points reach player 0 on every peer, while only client 0's profile counts the
        // key.
        EXPECT_EQ(game.playerOf(0, peer)->score - before, CollectibleKey::kPoints);
        EXPECT_EQ(game.controller(peer)->waveStats.keysSpawned, 1);
        EXPECT_EQ(game.controller(peer)->waveStats.keysCollected, 1);
    }
}

TEST(Pickup, TypesFromAPeerOutsideTheTablesAreSkippedAndLogged) {
    struct Case {
        const char* what;
        std::function<Collectible*()> make;
        std::function<void(Collectible*)> receive;
        const char* logged;
    };
    // Each case makes the item, then writes a value outside the tables on the client's copy, as if
    // a peer had sent it: a gift weapon type of 10 or -3, or a food type of 10.
    const Case cases[] = {
        {"gift type 10", [] { return static_cast<Collectible*>(new CollectibleGift()); },
         [](Collectible* c) {
             auto* g = static_cast<CollectibleGift*>(c);
             g->local_spawnAt(10, Vector());
             g->weaponType = 10;
         },
         "gift weapon type 10"},
        {"gift type -3", [] { return static_cast<Collectible*>(new CollectibleGift()); },
         [](Collectible* c) {
             auto* g = static_cast<CollectibleGift*>(c);
             g->local_spawnAt(-3, Vector());
             g->weaponType = -3;
         },
         "gift weapon type -3"},
        {"food type 10", [] { return static_cast<Collectible*>(new CollectibleFood()); },
         [](Collectible* c) {
             auto* f = static_cast<CollectibleFood*>(c);
             f->local_spawnAt(10, Vector());
             f->foodType = 10;
         },
         "food type 10"},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        Collectible* item = c.make();
        as(game.server(), [&] {
            launch(item, [&] {
                // The server spawns a valid type 2, so the copy reaches the client; dynamic_cast
                // chooses the matching spawnAt for each case's item.
                if (auto* g = dynamic_cast<CollectibleGift*>(item)) g->spawnAt(2, Vector(0, 100, 0), 0.0f);
                if (auto* f = dynamic_cast<CollectibleFood*>(item)) f->spawnAt(2, Vector(0, 100, 0), 0.0f);
            });
        });
        game.run(2);
        // If the client never received the item there is nothing to check, so the case stops here.
        Collectible* copy = twin<Collectible>(game.client(), item);
        ASSERT_NE(copy, nullptr) << c.what;
        const int32_t foodBefore = game.controller(game.client())->waveStats.foodSpawned;
        as(game.client(), [&] {
            c.receive(copy);
            // netPostReplicate runs as the client, in the step that acts on the value that was
            // just received.
            copy->netPostReplicate();
        });
        // A skipped pick-up is hidden, worth 0 points, leaves the client's food statistics
        // unchanged and logs its value after the fixed prefix.
        EXPECT_TRUE(copy->bHidden) << c.what;
        EXPECT_EQ(copy->points, 0) << c.what;
        EXPECT_EQ(game.controller(game.client())->waveStats.foodSpawned, foodBefore) << c.what;
        EXPECT_NE(logOf().find(std::string("Skipping a pick-up with ") + c.logged), std::string::npos) << c.what;
    }
}

// Made on the server, an unknown type ends in a fatal error with "Unknown type.", where the same
// kind of value from a peer is only skipped.
TEST(Pickup, AnUnknownTypeMadeOnTheServerIsFatal) {
    ProfileAccess profile;   // saves stay in this test
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    CollectibleFood* food = new CollectibleFood();
    EXPECT_QEL_FATAL(as(game.server(), [&] { launch(food, [&] { food->spawnAt(11, Vector(), 0.0f); }); }),
                     "Unknown type.");
}

}  // namespace pickuptest
