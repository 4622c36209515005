// A server and two clients over loopback, through real UDP sockets (127.0.0.2 and 127.0.0.3) and
// through the in-memory local host (127.0.0.1): handshake, full state, creations with equal ids,
// calls by their flags, deletions, the shared generator, and a vanished peer.
#include "RoleHarness.h"

using namespace roletest;

namespace {

struct Path {
    const char* name;
    const char* serverAddress;
    const char* clientAddress;
};

class RoleGameTest : public RoleFixture, public ::testing::WithParamInterface<Path> {};

}  // namespace

TEST_P(RoleGameTest, ServerAndTwoClientsAgreeOnEverything) {
    startServer(GetParam().serverAddress);
    EXPECT_EQ(server->connection->isEmulated(), std::string(GetParam().serverAddress) == "127.0.0.1:0");
    Thing* early = create(server->root, 7);
    Client* ann = addClient(GetParam().clientAddress);
    Client* bob = addClient(GetParam().clientAddress);
    ASSERT_TRUE(connectAll());
    EXPECT_EQ(server->testRoot()->joined, 2);

    // The full state: the root and the early object, same ids, same tree, hooks run once.
    for (Client* c : {ann, bob}) {
        ASSERT_TRUE(runUntil([&] { return find<Thing>(c, early->objectUID) != nullptr; }));
        Thing* copy = find<Thing>(c, early->objectUID);
        EXPECT_EQ(copy->value, 7);
        EXPECT_EQ(copy->getParent(), c->root);
        EXPECT_EQ(copy->postConstructs, 1);
        EXPECT_EQ(c->nextObjectUID, server->nextObjectUID);
        EXPECT_EQ(mapOf(c), mapOf(server.get()));
    }

    // A creation after the joins reaches both with the server's id.
    Thing* later = create(early);
    ASSERT_TRUE(runUntil([&] { return find<Thing>(ann, later->objectUID) && find<Thing>(bob, later->objectUID); }));
    for (Client* c : {ann, bob}) {
        Thing* copy = find<Thing>(c, later->objectUID);
        EXPECT_EQ(copy->getParent(), find<Thing>(c, early->objectUID));
        EXPECT_EQ(copy->postReplicates, 1);
        EXPECT_EQ(copy->postConstructs, 1);
    }

    // A call for everyone runs once on every machine; a client's request runs on the server alone.
    {
        AsRole as(server.get());
        later->call(3, 42);
    }
    {
        AsRole as(ann);
        find<Thing>(ann, later->objectUID)->call(5, 99);
    }
    ASSERT_TRUE(runUntil([&] {
        return later->ran.size() == 2 && find<Thing>(ann, later->objectUID)->ran.size() == 1 &&
               find<Thing>(bob, later->objectUID)->ran.size() == 1;
    }));
    runUntil([] { return false; }, 20);
    EXPECT_EQ(later->ran, (std::vector<int32_t>{42, 99}));
    EXPECT_EQ(find<Thing>(ann, later->objectUID)->ran, std::vector<int32_t>{42});
    EXPECT_EQ(find<Thing>(bob, later->objectUID)->ran, std::vector<int32_t>{42});

    // A deletion reaches everyone.
    const int32_t laterId = later->objectUID;
    {
        AsRole as(server.get());
        later->destroy();
    }
    EXPECT_EQ(server->findObject(laterId), nullptr);
    ASSERT_TRUE(runUntil([&] { return !ann->findObject(laterId) && !bob->findObject(laterId); }));
    EXPECT_EQ(find<Thing>(ann, early->objectUID)->firstChild, nullptr);

    // After one seed every machine draws the same numbers.
    {
        AsRole as(server.get());
        server->testRoot()->sendSeedRandom(20240611);
    }
    ASSERT_TRUE(runUntil([&] { return ann->netRandom.index == NetRandom::N && bob->netRandom.index == NetRandom::N; }));
    for (int i = 0; i < 5; ++i) {
        const uint32_t expected = server->netRandom.next();
        EXPECT_EQ(ann->netRandom.next(), expected);
        EXPECT_EQ(bob->netRandom.next(), expected);
    }
    EXPECT_EQ(mapOf(ann), mapOf(server.get()));
    EXPECT_EQ(mapOf(bob), mapOf(server.get()));
    EXPECT_EQ(ann->droppedPeers + bob->droppedPeers + server->droppedPeers, 0);

    // Bob falls silent: the server drops him after the time-out and tells the root; Bob, ticking
    // again later, takes what was still on its way, then finds the server silent and ends with the
    // disconnected reason once the time-out has passed on his side too.
    silent[bob] = 1;
    EXPECT_FALSE(runUntil([&] { return server->countConnections() == 1; }, 40, 0.1));   // 4 s: still there
    ASSERT_TRUE(runUntil([&] { return server->countConnections() == 1; }, 40, 0.1));
    EXPECT_EQ(server->testRoot()->left, 1);
    EXPECT_EQ(ann->quitReason, 0);
    silent.clear();
    ASSERT_TRUE(runUntil([&] { return bob->quitReason == NetRole::QUIT_DISCONNECTED; }, 70, 0.1));
    EXPECT_EQ(bob->getQuitReasonText(), L"QUITDISCONNECTED");
    EXPECT_EQ(ann->quitReason, 0);
}

INSTANTIATE_TEST_SUITE_P(Loopback, RoleGameTest,
                         ::testing::Values(Path{"udp", "127.0.0.2:0", "127.0.0.3:0"},
                                           Path{"emulated", "127.0.0.1:0", "127.0.0.1:0"}),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });
