// A server and a client talking through a relay that drops, duplicates, delays, corrupts and
// truncates datagrams on a seeded schedule: every call still runs exactly once and in order on
// every machine, and the object maps agree after the traffic stops.
#include <random>

#include "RoleHarness.h"
#include "UdpRelay.h"

using namespace roletest;

namespace {

class RoleRelayTest : public RoleFixture {};

}  // namespace

TEST_F(RoleRelayTest, CallsRunOnceAndInOrderAndMapsAgreeThroughAHostileLink) {
    startServer("127.0.0.2:0");
    nettest::Relay link(20240611u, server->connection->address);
    link.faults.drop = 0.06;
    link.faults.corrupt = 0.04;
    link.faults.truncate = 0.02;
    link.faults.duplicate = 0.05;
    link.faults.delay = 0.10;
    int linkStep = 0;
    pump = [&] { link.pump(++linkStep); };
    Client* c = addClient("127.0.0.3:0", &link.address());
    ASSERT_TRUE(connectAll());
    link.enabled = true;

    std::mt19937 rng(7);
    std::vector<Thing*> things;
    int32_t sequence = 0;
    std::map<int32_t, std::vector<int32_t>> requests;   // per object id, in the order sent
    for (int step = 0; step < 300; ++step) {
        const int action = static_cast<int>(rng() % 10);
        if (action < 2 || things.empty()) {
            things.push_back(create(things.empty() || rng() % 2 ? server->root : things[rng() % things.size()]));
        } else if (action < 8) {
            AsRole as(server.get());
            things[rng() % things.size()]->call(3, ++sequence);
        } else if (action == 8 && things.size() > 3) {
            // A deletion takes the object's registered children with it.
            const size_t i = rng() % things.size();
            Thing* gone = things[i];
            std::vector<Thing*> keep;
            for (Thing* t : things)
                if (t != gone && !gone->isAncestorOf(t)) keep.push_back(t);
            things = keep;
            AsRole as(server.get());
            gone->destroy();
        } else if (Thing* copy = find<Thing>(c, things[rng() % things.size()]->objectUID)) {
            AsRole as(c);
            copy->call(5, 100000 + ++sequence);   // a request the server alone runs
            requests[copy->objectUID].push_back(100000 + sequence);
        }
        frame(0.05);
    }
    // Traffic stops; the link heals and everything settles.
    link.enabled = false;
    ASSERT_TRUE(runUntil([&] { return mapOf(c) == mapOf(server.get()); }, 400, 0.05));
    runUntil([] { return false; }, 40, 0.05);
    EXPECT_EQ(mapOf(c), mapOf(server.get()));
    EXPECT_GT(link.dropped + link.corrupted + link.truncated, 20);
    EXPECT_EQ(c->quitReason, 0);
    EXPECT_EQ(server->countConnections(), 1);
    int compared = 0;
    for (Thing* t : things) {
        Thing* copy = find<Thing>(c, t->objectUID);
        ASSERT_NE(copy, nullptr);
        // The client ran every call for everyone exactly once, in the server's order; the server
        // ran those and the client's requests.
        std::vector<int32_t> forEveryone, fromClient;
        for (int32_t v : t->ran) (v < 100000 ? forEveryone : fromClient).push_back(v);
        EXPECT_EQ(copy->ran, forEveryone) << t->objectUID;
        EXPECT_EQ(fromClient, requests[t->objectUID]) << t->objectUID;
        compared += static_cast<int>(forEveryone.size());
        ASSERT_EQ(copy->getParent() ? copy->getParent()->objectUID : 0, t->getParent() ? t->getParent()->objectUID : 0);
    }
    EXPECT_GT(compared, 50);
}
