// The object map and the state commands: ids, the full state's order, the network clock, the
// child list of netSerializeChildren, and trees written and read back.
#include "RoleHarness.h"

using namespace roletest;

namespace {

// RoleFixture's SetUp builds the class array that spawns and class ids rely on, and its TearDown
// clears the current role and drops any server or clients.
class ReplicationTest : public RoleFixture {};

// The commands of a packet as "code:id" (spawns and copies) in order.
std::vector<std::string> commandsOf(Packet& p) {
    std::vector<std::string> out;
    p.rewindToRead();
    // The cap of 20 commands bounds the loop even if the bytes never run out cleanly.
    while (p.bytesLeft() > 0 && out.size() < 20) {
        uint8_t code = 0;
        p.doBits(&code, 2);
        RuntimeClass* c = nullptr;
        int32_t id = 0;
        // Spawn codes 0 and 1 carry a class id before the varint id, while a copy (code 2) carries
        // only the id.
        if (code <= 1) p.doClassID(&c);
        p.doVarint(&id);
        out.push_back(std::to_string(code) + ":" + std::to_string(id));
        if (code == 2) break;   // a copy's state follows; the test reads only up to the first
    }
    return out;
}

}  // namespace

TEST_F(ReplicationTest, IdsMapAndFullStateOrder) {
    NetRole role;
    // Constructing a role makes it the current one.
    EXPECT_EQ(THEROLE, &role);
    Thing* a = new Thing();
    role.registerObject(a);
    // The test only bounds a counter-assigned id to 2..257.
    EXPECT_GE(a->objectUID, 2);
    EXPECT_LE(a->objectUID, 257);
    // The counter moves one past the id it just handed out.
    EXPECT_EQ(role.nextObjectUID, a->objectUID + 1);
    role.addTail(a);

    RootObject* r = new RootObject();
    // Registering with id 1 makes the object the role's root and parents it to the role.
    role.registerObject(r, 1);
    EXPECT_EQ(role.root, r);
    EXPECT_EQ(r->getParent(), &role);
    EXPECT_EQ(role.nextObjectUID, a->objectUID + 1);   // id 1 never uses the counter

    NetRole other;
    Thing* x = new Thing();
    Thing* y = new Thing();
    RootObject* r2 = new RootObject();
    other.registerObject(x, 7);
    other.registerObject(y, 3);
    other.registerObject(r2, 1);
    other.root->addTail(x);
    other.root->addTail(y);
    Packet full(1, 4096);
    other.writeFullState(&full);
    // Ids were registered as 7, 3, 1, yet the spawns come out as 1, 3, 7, followed by one copy for
    // the root's state.
    const std::vector<std::string> expected = {"1:1", "1:3", "1:7", "2:1"};
    EXPECT_EQ(commandsOf(full), expected);

    // Unregistering sets the id to -1 and removes the map entry; a null object is ignored.
    other.unregisterObject(y);
    EXPECT_EQ(y->objectUID, -1);
    EXPECT_EQ(other.findObject(3), nullptr);
    other.unregisterObject(nullptr);
    // A second unregister, or registering an object that already has an id, fails the engine's
    // fatal check with the quoted condition.
    EXPECT_QEL_FATAL(other.unregisterObject(y), "o->isValidUID()");
    EXPECT_QEL_FATAL(other.registerObject(x), "!o->isValidUID()");
    // The roles live on the stack, so the global is cleared before they go.
    THEROLE = nullptr;
}

TEST_F(ReplicationTest, RegisteringInsideACallForEveryoneSendsNothing) {
    NetRole role;
    // Clearing first means only bytes queued by the registrations below are counted.
    role.outgoing.clear();
    role.bExecutesOnClient = true;
    Thing* t = new Thing();
    role.registerObject(t);
    role.addTail(t);
    EXPECT_EQ(role.outgoing.getLength(), 0);
    role.bExecutesOnClient = false;
    Thing* u = new Thing();
    role.registerObject(u);
    role.addTail(u);
    EXPECT_GT(role.outgoing.getLength(), 0);
    THEROLE = nullptr;
}

// The counter stands at 40. Offset 0 sends id 40, the id the counter expects, so the object is
// made. Offset 1 sends 41, so no object is made and one peer is dropped.
TEST_F(ReplicationTest, ClientSpawnTakesTheIdOnlyWhenTheCountersAgree) {
    for (int32_t offset : {0, 1}) {
        Client client(L"KR7", L"c", 2, 4.22, 0.05);
        client.nextObjectUID = 40;
        Packet p(1, 64);
        // A spawn is built by hand in the layout commandsOf reads: a 2-bit code, a class id, then
        // a varint id.
        uint8_t code = NetRole::SPAWNOBJ;
        p.doBits(&code, 2);
        RuntimeClass* k = Thing::staticClass();
        p.doClassID(&k);
        int32_t id = 40 + offset;
        p.doVarint(&id);
        p.rewindToRead();
        client.processMessage(&p);
        EXPECT_EQ(client.findObject(40) != nullptr, offset == 0);
        EXPECT_EQ(client.droppedPeers, offset);
        THEROLE = nullptr;
    }
    // The log names the class by the name registered in RoleHarness.cpp.
    EXPECT_NE(logText().find("Object _7e570001 ID should be 41, but is 40."), std::string::npos);
}

// In the first case each step is half of 0.0625, so after the first two ticks a network frame
// comes on every other tick. In the second case a 10 s stall yields one frame, not a run of
// catch-up frames.
TEST_F(ReplicationTest, NetworkFramesFollowTheInterval) {
    struct Case { double interval; std::vector<double> steps; std::vector<int> frames; };
    const Case cases[] = {
        {0.0625, std::vector<double>(8, 0.03125), {1, 1, 0, 1, 0, 1, 0, 1}},
        {0.05, {0.01, 10.0, 0.01, 0.05}, {1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        NetRole role(L"", L"", 0, true, 0.0, c.interval);
        std::vector<int> frames;
        for (double step : c.steps) {
            // The engine's frame timer is advanced the same way RoleFixture::frame does it.
            theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
            theEngine->frameTimer.tickTime += step;
            role.tick(0.0, step);
            frames.push_back(role.bNetworkFrame ? 1 : 0);
        }
        EXPECT_EQ(frames, c.frames) << c.interval;
        // After the stall the next frame is one interval after the clock, not 200 frames behind.
        if (c.interval == 0.05) {
            EXPECT_GT(role.nextNetworkFrameTime, role.clock);
            EXPECT_LE(role.nextNetworkFrameTime, role.clock + 0.05 + 1e-9);
        }
        // The role's own tick leaves no current role behind.
        EXPECT_EQ(THEROLE, nullptr);
    }
}

TEST_F(ReplicationTest, ChildListWritesOnlyRegisteredChildren) {
    NetRole role;
    Thing* parent = new Thing();
    role.registerObject(parent, 10);
    role.addTail(parent);
    Packet none(1, 64);
    parent->netSerializeChildren(&none);
    EXPECT_EQ(nettest::hex(none), "00 00 00");   // bit 0, value 0, partner null

    QelBase* loose = new QelBase();
    parent->addTail(loose);
    Packet unregistered(1, 64);
    parent->netSerializeChildren(&unregistered);
    // The unregistered child is written as a null reference.
    EXPECT_EQ(nettest::hex(unregistered), "01 00 00 00");   // bit 1, the null reference, value, partner

    Thing* a = new Thing();
    Thing* b = new Thing();
    role.registerObject(a, 11);
    role.registerObject(b, 12);
    parent->addTail(a);
    parent->addTail(b);
    parent->value = -3;
    parent->partner = b;
    Packet out(1, 64);
    parent->netSerializeChildren(&out);
    out.rewindToRead();

    // Read into a fresh object that already has a child: the list is appended to.
    Thing* copy = new Thing();
    role.registerObject(copy, 20);
    role.addTail(copy);
    Thing* earlier = new Thing();
    role.registerObject(earlier, 21);
    copy->addTail(earlier);
    // Reading appends a and b after earlier. The null entry left by the loose child adds nothing,
    // so the count is 3. The loose child itself stays with parent.
    copy->netSerializeChildren(&out);
    EXPECT_FALSE(out.isBroken());
    ASSERT_EQ(copy->getCount(), 3u);
    EXPECT_EQ(copy->firstChild, earlier);
    EXPECT_EQ(copy->lastChild, b);
    EXPECT_EQ(copy->value, -3);
    EXPECT_EQ(copy->partner, b);
    EXPECT_EQ(parent->getCount(), 1u);   // a and b moved: one list at a time
    THEROLE = nullptr;
}

// A list naming inner's own parent (10) or inner itself (11) as a child would close a loop, so the
// read breaks the packet and inner stays under top.
TEST_F(ReplicationTest, ChildListThatWouldMakeALoopIsBroken) {
    NetRole role;
    Thing* top = new Thing();
    Thing* inner = new Thing();
    role.registerObject(top, 10);
    role.registerObject(inner, 11);
    role.addTail(top);
    top->addTail(inner);
    for (int32_t id : {10, 11}) {
        Packet p(1, 16);
        // A one-entry list: the has-entry flag, then the child's id.
        bool has = true;
        p.doBool(&has);
        p.doVarint(&id);
        p.rewindToRead();
        inner->netSerializeChildren(&p);
        EXPECT_TRUE(p.isBroken()) << id;
        EXPECT_EQ(inner->getParent(), top);
    }
    THEROLE = nullptr;
}

TEST_F(ReplicationTest, PropertyDrivenSerialisationCarriesChildrenAndTheMarker) {
    NetRole role;
    Thing* parent = new Thing();
    role.registerObject(parent, 10);
    role.addTail(parent);
    Thing* child = new Thing();
    role.registerObject(child, 11);
    parent->addTail(child);
    QelBase* loose = new QelBase();
    parent->addTail(loose);
    parent->state = 2;
    // Flags 1 and 5 both count as replication packets here.
    for (int32_t flags : {1, 5}) {
        Packet out(flags, 64);
        parent->netSerialize(&out);
        out.rewindToRead();
        Thing* copy = new Thing();
        copy->netSerialize(&out);
        EXPECT_FALSE(out.isBroken()) << flags;
        EXPECT_EQ(copy->state, 2);
        // Replication packets leave the unregistered child out.
        EXPECT_EQ(copy->firstChild, child) << flags;
        // The read moved child into copy's list, so child goes back to parent's head and the next
        // pass writes it again.
        child->owner->remove(child);
        parent->addHead(child);
        delete copy;
    }
    loose->destroy();
    // A reader whose marker differs gets a broken packet, not a stop.
    Packet wrong(4, 16);
    int32_t s = 0;
    wrong.doInt(&s);
    wrong.doInt(&s);
    double t = 0;
    wrong.doDouble16(&t);
    uint32_t marker = 0x12345678;
    wrong.doDWORD(&marker);
    wrong.rewindToRead();
    QelBase victim;
    victim.netSerialize(&wrong);
    EXPECT_TRUE(wrong.isBroken());
    THEROLE = nullptr;
}
