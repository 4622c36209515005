// What a peer may send: a server runs only the calls a client may send and drops a client that
// sends anything else; a client drops a server whose data does not hold. Neither ever stops the
// program; the dropped client ends with the disconnected reason.
#include <set>
#include <string>

#include "RoleHarness.h"

#include "RPCAddChild.h"
#include "RPCDeleteObject.h"
#include "RPCRemoveChild.h"

using namespace roletest;

namespace {

class RoleSecurityTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        startServer("127.0.0.1:0");
        thing = create(server->root, 5);
        ann = addClient("127.0.0.1:0");
        bob = addClient("127.0.0.1:0");
        ASSERT_TRUE(connectAll());
        ASSERT_TRUE(runUntil([&] { return find<Thing>(ann, thing->objectUID) && find<Thing>(bob, thing->objectUID); }));
    }
    Thing* thing = nullptr;
    Client* ann = nullptr;
    Client* bob = nullptr;
};

}  // namespace

TEST_F(RoleSecurityTest, ServerDropsAClientThatSendsWhatClientsMayNot) {
    struct Case {
        const char* name;
        std::function<void(Client*, Thing*)> write;   // appends to the client's outgoing commands
    };
    auto command = [](Client* c, uint8_t code) { c->outgoing.doBits(&code, 2); };
    const Case cases[] = {
        {"spawn", [&](Client* c, Thing*) {
             command(c, NetRole::SPAWNOBJ);
             RuntimeClass* k = Thing::staticClass();
             c->outgoing.doClassID(&k);
             c->outgoing.doVarint(&c->nextObjectUID);
         }},
        {"named spawn", [&](Client* c, Thing*) {
             command(c, NetRole::SPAWNNAMED);
             RuntimeClass* k = Thing::staticClass();
             c->outgoing.doClassID(&k);
             int32_t id = 5000;
             c->outgoing.doVarint(&id);
         }},
        {"copy", [&](Client* c, Thing* t) {
             command(c, NetRole::COPYOBJ);
             c->outgoing.doVarint(&t->objectUID);
             AsRole as(c);
             t->netSerializeChildren(&c->outgoing);
         }},
        {"call for everyone", [&](Client* c, Thing* t) { Call3 call; call.target = t; call.argument = 1; c->sendRPC(&call); }},
        {"server-only call", [&](Client* c, Thing* t) { Call1 call; call.target = t; call.argument = 1; c->sendRPC(&call); }},
        {"engine deletion", [&](Client* c, Thing* t) {
             RPCDeleteObject call;
             call.target = c->root;
             call.object = t;
             c->sendRPC(&call);
         }},
        {"allowed call, then a forbidden one", [&](Client* c, Thing* t) {
             Call5 ok; ok.target = t; ok.argument = 2; c->sendRPC(&ok);
             Call3 bad; bad.target = t; bad.argument = 3; c->sendRPC(&bad);
         }},
        {"class index out of range", [&](Client* c, Thing*) {
             command(c, NetRole::COMMAND_RPC);
             uint32_t index = 100000;
             c->outgoing.doVarint(&index);
         }},
        {"allowed call on an unknown id", [&](Client* c, Thing*) {
             command(c, NetRole::COMMAND_RPC);
             RuntimeClass* k = Call5::staticClass();
             c->outgoing.doClassID(&k);
             uint32_t id = 77777;
             c->outgoing.doVarint(&id);
         }},
    };
    int rejected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh offender each round; Bob stays connected throughout.
        Client* offender = addClient("127.0.0.1:0");
        ASSERT_TRUE(connectAll());
        Thing* copy = nullptr;
        ASSERT_TRUE(runUntil([&] { return (copy = find<Thing>(offender, thing->objectUID)) != nullptr; }));
        thing->ran.clear();
        const int32_t before = server->getObjectCount();
        c.write(offender, copy);
        ASSERT_TRUE(runUntil([&] { return offender->quitReason == NetRole::QUIT_DISCONNECTED; }, 100));
        ++rejected;
        EXPECT_EQ(server->droppedPeers, rejected);
        EXPECT_EQ(server->getObjectCount(), before);
        // Only the allowed call before the forbidden one ran.
        EXPECT_EQ(thing->ran, std::string(c.name).rfind("allowed call, then", 0) == 0 ? std::vector<int32_t>{2}
                                                                                      : std::vector<int32_t>{});
        EXPECT_EQ(server->findObject(thing->objectUID), thing);
        EXPECT_EQ(bob->quitReason, 0);
        runUntil([&] { return false; }, 5);
        EXPECT_EQ(server->countConnections(), 2) << "Ann and Bob stay";
        silent[offender] = 1;   // gone
    }
    EXPECT_NE(logText().find("Dropping the rest of a message from"), std::string::npos);
}

// A client dropped for a forbidden call that asks to connect again at once, again and again, is
// ignored for a while at a bounded cost to the log, and for longer when the same address does it
// again. Its neighbours on the same machine are never refused for what it did, however many of
// them misbehaved before. Once its time is over it may connect again.
TEST_F(RoleSecurityTest, AnAddressDroppedForAForbiddenCallIsRefusedForAWhile) {
    // Has the connecting client send a call clients may not send; returns its address as the server
    // knows it once the server has dropped it.
    auto offend = [&](Client* offender) {
        const NetAddress address = offender->connection->address;
        Thing* copy = nullptr;
        EXPECT_TRUE(runUntil([&] { return (copy = find<Thing>(offender, thing->objectUID)) != nullptr; }));
        Call3 bad;
        bad.target = copy;
        bad.argument = 1;
        offender->sendRPC(&bad);
        EXPECT_TRUE(runUntil([&] { return offender->quitReason == NetRole::QUIT_DISCONNECTED; }, 100));
        return address;
    };
    // Seconds of frames with the offenders asking to connect at every one of them (20 a second);
    // the addresses the server had a peer at, at some frame, are kept.
    std::set<std::wstring> seen;
    auto hammer = [&](const std::vector<Client*>& offenders, double seconds) {
        seen.clear();
        for (int i = 0; i < static_cast<int>(seconds / 0.05); ++i) {
            for (Client* o : offenders) o->retryTime = 0.0;
            frame(0.05);
            for (Node* n : server->nodes) seen.insert(n->address.toString());
        }
    };
    auto connectedFrom = [&](const NetAddress& a) { return seen.count(a.toString()) > 0; };
    auto text = [](const NetAddress& a) { return wideToUtf8(a.toString()); };

    Client* first = addClient("127.0.0.1:0");
    const NetAddress firstAddress = offend(first);
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(logText().find("Refusing " + text(firstAddress) + " for 60 s: dropped for what it sent."), std::string::npos);
    const size_t logBefore = logText().size();
    const int32_t dropsBefore = server->droppedPeers;
    hammer({first}, NetHost::kBarTime - 2.0);
    EXPECT_FALSE(connectedFrom(firstAddress));
    EXPECT_EQ(server->droppedPeers, dropsBefore);
    const std::string hammered = logText().substr(logBefore);
    // About 1,100 requests: a line and a count every ten seconds, not a connection each.
    EXPECT_LT(hammered.size(), 3000u) << hammered;
    EXPECT_NE(hammered.find("Ignoring a connect request from " + text(firstAddress) + ": it is barred for what it sent"),
              std::string::npos);
    EXPECT_EQ(hammered.find("Accepting connection"), std::string::npos);
    EXPECT_EQ(ann->quitReason, 0);
    EXPECT_EQ(bob->quitReason, 0);

    // Two more offenders from the same machine; an honest newcomer from it still joins at once.
    offend(addClient("127.0.0.1:0"));
    offend(addClient("127.0.0.1:0"));
    const size_t beforeNeighbour = logText().size();
    Client* neighbour = addClient("127.0.0.1:0");
    EXPECT_TRUE(runUntil([&] { return neighbour->countConnections() == 1; }, 10));
    const std::string aboutNeighbour = logText().substr(beforeNeighbour);
    EXPECT_EQ(aboutNeighbour.find("Ignoring a connect request from " + text(neighbour->connection->address)),
              std::string::npos) << aboutNeighbour;
    EXPECT_EQ(aboutNeighbour.find("Refusing"), std::string::npos) << aboutNeighbour;
    EXPECT_EQ(server->countConnections(), 3) << "Ann, Bob and the newcomer";

    // The first offender's time is over; it comes back from the same address and offends again:
    // this time it is refused for twice as long.
    silent[first] = 1;
    hammer({}, 3.0);
    Client* again = addClient("127.0.0.1:0");
    again->connection->address = firstAddress;   // the same program at the same port
    offend(again);
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(logText().find("Refusing " + text(firstAddress) + " for 120 s: dropped for what it sent, 2 times now."),
              std::string::npos);
    hammer({again}, NetHost::kBarTime + 10.0);
    EXPECT_FALSE(connectedFrom(firstAddress)) << "a second offence is barred longer than a first";
    EXPECT_EQ(neighbour->quitReason, 0);
    hammer({again}, NetHost::kBarTime);
    EXPECT_TRUE(connectedFrom(firstAddress));
}

// Bars double with each drop of the same address up to the longest, never touch another port of
// its machine, and stay bounded in number whatever the count of offending addresses.
TEST_F(RoleSecurityTest, BarsGrowOnRepeatsAndStayBounded) {
    const NetAddress offender(0x0A000001u, 5000), neighbour(0x0A000001u, 5001);
    const double expected[] = {60, 120, 240, 480, 960, 960, 960};
    for (double seconds : expected) {
        server->barPeer(offender);
        EXPECT_DOUBLE_EQ(server->barTimeLeft(offender), seconds);
        EXPECT_FALSE(server->isBarred(neighbour));
        advance(seconds + 1.0);
        EXPECT_FALSE(server->isBarred(offender));
    }
    // Clean for the longest time after its last bar, the address starts again at a minute.
    advance(NetHost::kBarLongest);
    server->barPeer(offender);
    EXPECT_DOUBLE_EQ(server->barTimeLeft(offender), NetHost::kBarTime);

    for (uint32_t i = 0; i < 5000; ++i) server->barPeer(NetAddress(0x0B000000u + i / 100, static_cast<uint16_t>(1000 + i % 100)));
    EXPECT_LE(server->countBars(), NetHost::kBarLimit);
    EXPECT_TRUE(server->isBarred(NetAddress(0x0B000000u + 49, 1099))) << "the newest bar is kept";
}

TEST_F(RoleSecurityTest, ClientDropsAServerWhoseDataDoesNotHold) {
    struct Case {
        const char* name;
        std::function<void(Packet&)> write;
    };
    auto command = [](Packet& p, uint8_t code) { p.doBits(&code, 2); };
    const Case cases[] = {
        {"copy of an unknown id", [&](Packet& p) { command(p, NetRole::COPYOBJ); int32_t id = 9999; p.doVarint(&id); }},
        {"spawn with the wrong id", [&](Packet& p) {
             command(p, NetRole::SPAWNOBJ);
             RuntimeClass* k = Thing::staticClass();
             p.doClassID(&k);
             int32_t id = server->nextObjectUID + 3;
             p.doVarint(&id);
         }},
        {"second root", [&](Packet& p) {
             command(p, NetRole::SPAWNNAMED);
             RuntimeClass* k = TestRoot::staticClass();
             p.doClassID(&k);
             int32_t id = 1;
             p.doVarint(&id);
         }},
        {"spawn of a class without factory", [&](Packet& p) {
             command(p, NetRole::SPAWNNAMED);
             RuntimeClass* k = RootObject::staticClass()->parent->parent;   // BasicLink: no QelBase
             p.doClassID(&k);
             int32_t id = 4242;
             p.doVarint(&id);
         }},
        {"a loop in the tree", [&](Packet& p) {
             RPCAddChild call;
             call.target = thing;
             call.child = server->root;
             command(p, NetRole::COMMAND_RPC);
             RuntimeClass* k = RPCAddChild::staticClass();
             p.doClassID(&k);
             call.netSerialize(&p);
         }},
        {"removing a child the target does not own", [&](Packet& p) {
             RPCRemoveChild call;
             call.target = thing;
             call.child = server->root;
             command(p, NetRole::COMMAND_RPC);
             RuntimeClass* k = RPCRemoveChild::staticClass();
             p.doClassID(&k);
             call.netSerialize(&p);
         }},
        {"deleting the root", [&](Packet& p) {
             RPCDeleteObject call;
             call.target = server->root;
             call.object = server->root;
             command(p, NetRole::COMMAND_RPC);
             RuntimeClass* k = RPCDeleteObject::staticClass();
             p.doClassID(&k);
             call.netSerialize(&p);
         }},
        {"a call cut short", [&](Packet& p) {
             command(p, NetRole::COMMAND_RPC);
             RuntimeClass* k = Call3::staticClass();
             p.doClassID(&k);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client* victim = addClient("127.0.0.1:0");
        ASSERT_TRUE(connectAll());
        Node* node = server->nodes.back();
        Packet bad(Packet::FLAG_REPLICATION, 256);
        {
            AsRole as(server.get());
            c.write(bad);
        }
        server->sendToNode(&bad, node);
        ASSERT_TRUE(runUntil([&] { return victim->quitReason == NetRole::QUIT_DISCONNECTED; }, 100));
        EXPECT_GE(victim->droppedPeers, 1);
        // The client's copy is intact: the root and the thing are still there.
        EXPECT_NE(victim->root, nullptr);
        Thing* copy = find<Thing>(victim, thing->objectUID);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getParent(), victim->root);
        ASSERT_NE(victim->root, nullptr);
        EXPECT_EQ(victim->root->getParent(), victim);
        // The server hears the client's goodbye; the others play on.
        ASSERT_TRUE(runUntil([&] { return server->countConnections() == 2; }, 100));
        EXPECT_EQ(ann->quitReason, 0);
        silent[victim] = 1;
    }
}
