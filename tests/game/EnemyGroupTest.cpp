// Enemy groups on both peers: members as children in the order they were added, dormancy passed
// to the members, and the in-order bonus paid to every player only when at least four members
// died each while it was the group's first.
#include "EnemySupport.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace enemygrouptest {

using namespace gametest;

TEST(EnemyGroup, InOrderBonusOnlyWhenMembersDieInOrder) {
    struct Case {
        const char* what;
        int32_t members;
        // Frames of the kills: members killed in the same frame share a number.
        std::vector<std::pair<int32_t, int32_t>> kills;   // (member, frame)
        bool bRemoveWhenEmpty;
        int32_t inOrderDeaths;
        bool bInOrder;
        int32_t bonus;
    };
    const Case cases[] = {
        {"four in order", 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true, 4, true, 2000},
        {"five in order", 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, true, 5, true, 2500},
        {"second before first", 4, {{1, 0}, {0, 1}, {2, 2}, {3, 3}}, true, 3, false, 0},
        {"three in order is not enough", 3, {{0, 0}, {1, 1}, {2, 2}}, true, 3, true, 0},
        {"first two in one frame", 4, {{0, 0}, {1, 0}, {2, 1}, {3, 2}}, true, 3, false, 0},
        {"group kept when empty", 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, false, 4, true, 0},
    };
    for (const Case& c : cases) {
        GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN);
        game.runFor(0.2);
        EnemyGroup* group = spawnGroup(game);
        group->bRemoveWhenEmpty = c.bRemoveWhenEmpty;
        std::vector<RecordingEnemy*> members;
        for (int32_t i = 0; i < c.members; ++i) members.push_back(spawnEnemy(game, Vector(i * 40.0f, 0, 0), 5, group));
        game.runFor(0.2);
        ASSERT_EQ(group->countMembers(), c.members) << c.what;
        EnemyGroup* copy = clientCopy(game, group);
        ASSERT_NE(copy, nullptr) << c.what;
        EXPECT_EQ(copy->countMembers(), c.members) << c.what;
        EXPECT_EQ(copy->firstMember(), clientCopy(game, members[0])) << c.what;
        // Past the first seconds of the wave, whose first kill earns a bonus of its own.
        game.controller(game.server())->waveStats.time = 10.0;
        GameObject* ship = game.playerOf(0, game.server())->ship.get();
        const int32_t groupId = group->objectUID;
        const int32_t scoreBefore = game.playerOf(1, game.server())->score;
        int32_t frame = 0;
        for (auto [member, when] : c.kills) {
            while (frame < when) {
                game.run(1);
                ++frame;
            }
            hit(game, members[static_cast<size_t>(member)], ship, 100);
        }
        EXPECT_EQ(group->inOrderDeaths, c.inOrderDeaths) << c.what;
        EXPECT_EQ(group->bInOrder, c.bInOrder) << c.what;
        game.runFor(0.3);
        // The other player earned nothing but the bonus, the same on every peer.
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client(0)),
                              static_cast<NetRole*>(game.client(1))})
            EXPECT_EQ(game.playerOf(1, peer)->score - scoreBefore, c.bonus) << c.what;
        EXPECT_EQ(game.server()->findObject(groupId) != nullptr, !c.bRemoveWhenEmpty) << c.what;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client(1))), "") << c.what;
    }
}

TEST(EnemyGroup, MembersTakeTheGroupsDormancy) {
    GameHarness game(1);
    game.run(2);
    EnemyGroup* group = spawnGroup(game);
    RecordingEnemy* awake = spawnEnemy(game, Vector(0, 0, 0), 5, group);
    THEROLE = game.server();
    group->setDormant(true);
    THEROLE = nullptr;
    RecordingEnemy* later = spawnEnemy(game, Vector(40, 0, 0), 5, group);
    game.run(3);
    for (RecordingEnemy* e : {awake, later}) {
        EXPECT_TRUE(e->bDormant);
        EXPECT_TRUE(clientCopy(game, e)->bDormant);
    }
    THEROLE = game.server();
    group->setDormant(false);
    THEROLE = nullptr;
    game.run(3);
    for (RecordingEnemy* e : {awake, later}) {
        EXPECT_FALSE(e->bDormant);
        EXPECT_FALSE(clientCopy(game, e)->bDormant);
        EXPECT_EQ(e->group.get(), group);
        EXPECT_EQ(clientCopy(game, e)->group.get(), clientCopy(game, group));
    }
}

TEST(EnemyGroup, CountsInNoStatisticAndHoldsNoWaveOpen) {
    GameHarness game(1);
    game.run(2);
    GameController* gc = game.controller(game.server());
    const int32_t spawnedBefore = gc->waveStats.enemiesSpawned;
    EnemyGroup* group = spawnGroup(game);
    spawnEnemy(game, Vector(0, 0, 0), 5, group);
    game.run(2);
    EXPECT_EQ(gc->waveStats.enemiesSpawned - spawnedBefore, 1);   // the member only
    EXPECT_EQ(gc->essentialCount, 1);
    EXPECT_EQ(gc->optionalCount, 0);
}

TEST(EnemyGroup, FollowsItsNavigatorAndTurnsWithItUnlessItsModeSaysNo) {
    struct Case {
        int32_t orientationMode;
        float angleOffset;
        float rotation;
    };
    const Case cases[] = {{5, 0.0f, 0.5f}, {5, 0.25f, 0.75f}, {6, 0.25f, 0.0f}};
    for (const Case& c : cases) {
        GameHarness game(1);
        game.run(2);
        EnemyGroup* group = spawnGroup(game);
        group->bRemoveWhenEmpty = false;   // no members needed here
        game.run(2);
        for (EnemyGroup* g : {group, clientCopy(game, group)}) {
            ASSERT_NE(g, nullptr);
            ASSERT_NE(g->navigator.get(), nullptr) << (g == group ? "server" : "client");
            g->angleOffset = c.angleOffset;   // a kind's tuning, the same on every peer
        }
        THEROLE = game.server();
        group->navigator->setOrientationMode(c.orientationMode);
        group->navigator->jumpTo(nullptr, Vector(120, -40, 0), 0.0f, 0.5f);
        THEROLE = nullptr;
        game.run(3);
        for (EnemyGroup* g : {group, clientCopy(game, group)}) {
            EXPECT_FLOAT_EQ(g->position.x, 120.0f) << c.orientationMode;
            EXPECT_FLOAT_EQ(g->position.y, -40.0f) << c.orientationMode;
            EXPECT_NEAR(g->rotation.z, c.rotation, 1e-5) << c.orientationMode << " offset " << c.angleOffset;
        }
    }
}

}  // namespace enemygrouptest
