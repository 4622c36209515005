// A sent call runs on its sender with the values its receivers read from the wire: a half float
// that the wire rounds is rounded alike on both sides, bit for bit, while values the wire carries
// exactly reach both sides unchanged, and the bytes sent are those of the call as built.
#include <cstring>

#include "RoleHarness.h"

using namespace roletest;

namespace {

struct Applied {
    float half = 0.0f;
    float exact = 0.0f;
    double delay = 0.0;
    int32_t count = 0;
};

uint32_t bitsOf(float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
uint64_t bitsOf(double d) {
    uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Runs on the server and the clients and may come from a client; keeps what it ran with.
class WireValuesCall : public RPC {
    QEL_DECLARE_CLASS()
public:
    WireValuesCall() : RPC(ON_SERVER | ON_CLIENT | FROM_CLIENT) {}
    void netSerialize(Packet* packet) override {
        RPC::netSerialize(packet);
        packet->doFloat16(&values.half);
        packet->doFloat(&values.exact);
        packet->doDouble16(&values.delay);
        packet->doInt(&values.count);
    }
    bool isAcceptable() const override { return dynamic_cast<Thing*>(target) != nullptr; }
    void execute() override { ran[target].push_back(values); }
    Applied values;
    static std::map<QelBase*, std::vector<Applied>> ran;
};
std::map<QelBase*, std::vector<Applied>> WireValuesCall::ran;
QEL_IMPLEMENT_CLASS(WireValuesCall, L"_7e570030", 0x7e570030, RPC::staticClass(), (qelFactory<WireValuesCall, RPC>))

class RpcWireEchoTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        RuntimeClassManager::getInstance()->buildClassArray();
        WireValuesCall::ran.clear();
    }
    // A role with a thing of id 300 in it.
    static std::unique_ptr<NetRole> roleWithThing(bool isServer, Thing*& thing) {
        std::unique_ptr<NetRole> role(new NetRole(L"", L"", 0, isServer));
        thing = new Thing();
        role->registerObject(thing, 300);
        role->addTail(thing);
        role->outgoing.clear();
        return role;
    }
    // What the sender wrote, received and run by the other role.
    static void deliver(NetRole* from, NetRole* to) {
        Packet received(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
        std::memcpy(received.data(), from->outgoing.data(), static_cast<size_t>(from->outgoing.getLength()));
        received.setReadSize(from->outgoing.getLength());
        AsRole as(to);
        to->processMessage(&received);
        ASSERT_FALSE(received.isBroken());
    }
};

}  // namespace

TEST_F(RpcWireEchoTest, SenderAndReceiverRunTheSameBits) {
    struct Case { bool fromServer; Applied sent; bool halfExact; };
    const Case cases[] = {
        {true, {100.3f, 100.3f, 0.123456789, 7}, false},     // 100.3 lies between two halves
        {true, {-511.77f, 1e-7f, 2.71828, -3}, false},
        {true, {0.5f, 3.25f, 0.25, 0}, true},                 // halves as they are: nothing changes
        {false, {33.333f, -8.8f, 1.1, 12}, false},            // a client's call to the server
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromServer ? "server" : "client") + " sends " + std::to_string(c.sent.half));
        WireValuesCall::ran.clear();
        Thing *senderThing = nullptr, *receiverThing = nullptr;
        std::unique_ptr<NetRole> sender = roleWithThing(c.fromServer, senderThing);
        std::unique_ptr<NetRole> receiver = roleWithThing(!c.fromServer, receiverThing);
        {
            AsRole as(sender.get());
            WireValuesCall call;
            call.target = senderThing;
            call.values = c.sent;
            call.send();
        }
        ASSERT_GT(sender->outgoing.getLength(), 0);
        // What travels is the call as built, byte for byte: peers and recordings of earlier builds
        // read the same wire form.
        Packet asBuilt(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
        {
            AsRole as(sender.get());
            WireValuesCall plain;
            plain.target = senderThing;
            plain.values = c.sent;
            sender->sendRPC(&plain, &asBuilt);
        }
        ASSERT_EQ(asBuilt.getLength(), sender->outgoing.getLength());
        EXPECT_EQ(std::memcmp(asBuilt.data(), sender->outgoing.data(), static_cast<size_t>(asBuilt.getLength())), 0);
        deliver(sender.get(), receiver.get());
        ASSERT_EQ(WireValuesCall::ran[senderThing].size(), 1u);
        ASSERT_EQ(WireValuesCall::ran[receiverThing].size(), 1u);
        const Applied& mine = WireValuesCall::ran[senderThing][0];
        const Applied& theirs = WireValuesCall::ran[receiverThing][0];
        EXPECT_EQ(bitsOf(mine.half), bitsOf(theirs.half));
        EXPECT_EQ(bitsOf(mine.exact), bitsOf(theirs.exact));
        EXPECT_EQ(bitsOf(mine.delay), bitsOf(theirs.delay));
        EXPECT_EQ(mine.count, theirs.count);
        // The wire's own rounding, not some other: the received value is the half of the sent one.
        EXPECT_EQ(bitsOf(theirs.half), bitsOf(Packet::decodeHalf(Packet::encodeHalf(c.sent.half))));
        EXPECT_EQ(theirs.half == c.sent.half, c.halfExact);
        EXPECT_EQ(bitsOf(theirs.exact), bitsOf(c.sent.exact));   // 32-bit floats travel whole
        EXPECT_EQ(theirs.count, c.sent.count);
    }
}

TEST_F(RpcWireEchoTest, ACallThatStaysHereRunsWithItsOwnValues) {
    // Without a role, or on a server for a call the clients do not run, nothing is rounded.
    Thing* thing = nullptr;
    std::unique_ptr<NetRole> server = roleWithThing(true, thing);
    WireValuesCall call;
    call.target = thing;
    call.bExecutesOnClient = false;
    call.values = {100.3f, 1.0f, 0.1, 1};
    {
        AsRole as(server.get());
        call.send();
    }
    EXPECT_EQ(server->outgoing.getLength(), 0);
    call.bExecutesOnClient = true;
    call.send();   // no role at all
    ASSERT_EQ(WireValuesCall::ran[thing].size(), 2u);
    for (const Applied& a : WireValuesCall::ran[thing]) {
        EXPECT_EQ(a.half, 100.3f);
        EXPECT_EQ(a.delay, 0.1);
    }
}
