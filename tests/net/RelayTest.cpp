// Two hosts on loopback talking through a relay that drops, duplicates, delays (and so reorders),
// corrupts and truncates datagrams on a seeded schedule and injects garbage. Every message must
// still arrive exactly once and in order, and nothing may crash.
#include <random>

#include "HostHarness.h"
#include "UdpRelay.h"

using nettest::Faults;
using nettest::Relay;
using nettest::TestHost;

namespace {

class RelayTest : public nettest::NetFixture {
protected:
    // Runs frames until both sides have what they expect or the bound is reached.
    void run(TestHost& server, TestHost& client, Relay& relay, const std::vector<std::string>& down,
             const std::vector<std::string>& up, int maxFrames) {
        size_t nextDown = 0, nextUp = 0;
        for (int step = 0; step < maxFrames; ++step) {
            server.tick();
            if (nextDown < down.size() && step % 2 == 0) server.send(down[nextDown++]);
            server.keepAlive();
            relay.pump(step);
            client.tick();
            if (nextUp < up.size() && step % 3 == 0) client.send(up[nextUp++]);
            client.keepAlive();
            relay.pump(step);
            advance(0.05);
            if (nextDown == down.size() && nextUp == up.size() && client.messages.size() >= down.size() &&
                server.messages.size() >= up.size())
                break;
        }
    }
    // The handshake through the relay while it still forwards everything untouched.
    static void connectThrough(TestHost& server, TestHost& client, Relay& relay) {
        client.sendConnectRequest(relay.address());
        for (int i = 0; i < 3; ++i) {
            server.tick();
            relay.pump(0);
            client.tick();
            relay.pump(0);
        }
    }
    static int resendRequests(NetConnection* c) { return c->total.resendRequests + c->getStats()->resendRequests; }
};

std::vector<std::string> numberedMessages(int count, uint32_t seed, size_t bigAt, size_t bigSize) {
    std::vector<std::string> out;
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        const size_t size = static_cast<size_t>(i) == bigAt ? bigSize : 1 + rng() % 3000;
        std::string m = std::to_string(i) + ":" + nettest::payload(size, static_cast<uint32_t>(i));
        out.push_back(m);
    }
    return out;
}

}  // namespace

TEST_F(RelayTest, EveryMessageOnceAndInOrderThroughAHostileLink) {
    TestHost server(true, L"Server", L"127.0.0.2:0");
    TestHost client(false, L"Ann", L"127.0.0.3:0");
    Relay relay(20240611u, server.connection->address);
    connectThrough(server, client, relay);
    ASSERT_EQ(server.countConnections(), 1);
    ASSERT_EQ(client.countConnections(), 1);

    relay.enabled = true;
    relay.faults.drop = 0.05;
    relay.faults.duplicate = 0.05;
    relay.faults.delay = 0.10;
    relay.faults.corrupt = 0.04;
    relay.faults.truncate = 0.02;
    relay.faults.garbage = 0.03;
    const std::vector<std::string> down = numberedMessages(40, 1, 20, 200 * 1024);
    const std::vector<std::string> up = numberedMessages(15, 2, 99, 0);
    run(server, client, relay, down, up, 3000);

    ASSERT_EQ(client.messages.size(), down.size());
    for (size_t i = 0; i < down.size(); ++i) EXPECT_TRUE(client.messages[i] == down[i]) << "message " << i;
    EXPECT_EQ(server.messages, up);
    EXPECT_EQ(server.countConnections(), 1);
    EXPECT_EQ(client.countConnections(), 1);
    // The schedule really did all of it, damaged fragments were caught and asked for again.
    EXPECT_GT(relay.dropped, 0);
    EXPECT_GT(relay.duplicated, 0);
    EXPECT_GT(relay.delayed, 0);
    EXPECT_GT(relay.corrupted, 0);
    EXPECT_GT(relay.truncated, 0);
    EXPECT_GT(relay.injected, 0);
    EXPECT_NE(logText().find("WARNING: received corrupt packet contents"), std::string::npos);
    EXPECT_GT(resendRequests(server.connection), 0);
    EXPECT_GT(resendRequests(client.connection), 0);
}

TEST_F(RelayTest, TwoHundredKilobytesUnderFivePercentLoss) {
    TestHost server(true, L"Server", L"127.0.0.2:0");
    TestHost client(false, L"Ann", L"127.0.0.3:0");
    Relay relay(7u, server.connection->address);
    connectThrough(server, client, relay);
    ASSERT_EQ(client.countConnections(), 1);
    relay.enabled = true;
    relay.faults.drop = 0.05;
    const std::string big = nettest::payload(200 * 1024, 3);
    run(server, client, relay, {big}, {}, 1000);
    ASSERT_EQ(client.messages.size(), 1u);
    EXPECT_TRUE(client.messages[0] == big);
    EXPECT_GT(relay.dropped, 10);
    EXPECT_EQ(client.countConnections(), 1);
}
