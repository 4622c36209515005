// Saved progress: a tree of objects written through local indices and read back as the same tree,
// shared and self references, directly written objects, and damaged saves that break, never stop.
#include "RoleHarness.h"

using namespace roletest;

namespace {

class SavePacketTest : public RoleFixture {};

// The shape and values of a tree: "value(child,child...)" with partners as values.
std::string shape(Thing* t) {
    std::string s = std::to_string(t->value);
    if (t->partner) s += "->" + std::to_string(static_cast<Thing*>(t->partner)->value);
    if (t->firstChild) {
        s += "(";
        for (BasicLink* l = t->firstChild; l; l = l->next) s += shape(static_cast<Thing*>(l)) + (l->next ? "," : "");
        s += ")";
    }
    return s;
}

}  // namespace

TEST_F(SavePacketTest, TreeWrittenAndReadBackIsTheSameTree) {
    std::unique_ptr<NetRole> writer(new NetRole());
    Thing* top = new Thing();
    writer->registerObject(top);
    writer->addTail(top);
    top->value = 1;
    Thing* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = new Thing();
        writer->registerObject(kids[i]);
        kids[i]->value = 10 + i;
        top->addTail(kids[i]);
    }
    Thing* grandchild = new Thing();
    writer->registerObject(grandchild);
    grandchild->value = 100;
    kids[1]->addTail(grandchild);
    kids[0]->partner = kids[2];      // a reference to an object written later as a child
    grandchild->partner = grandchild;   // to itself
    top->partner = top;
    const std::string expected = shape(top);

    SavePacket out(0, -1);
    EXPECT_EQ(out.flags, 2);
    QelBase* written = top;
    out.doPointer2(&written);
    QelBase* again = top;
    const int32_t before = out.getLength();
    out.doPointer2(&again);
    EXPECT_EQ(out.getLength() - before, 1);   // a second reference is one varint
    QelBase* none = nullptr;
    out.doPointer2(&none);
    EXPECT_EQ(out.data()[out.getLength() - 1], 0);

    std::unique_ptr<NetRole> reader(new NetRole());
    reader->outgoing.clear();
    out.rewindToRead();
    QelBase* first = nullptr;
    QelBase* second = nullptr;
    QelBase* third = reinterpret_cast<QelBase*>(1);
    out.doPointer2(&first);
    out.doPointer2(&second);
    out.doPointer2(&third);
    ASSERT_FALSE(out.isBroken()) << nettest::hex(out.data(), out.getLength());
    Thing* copy = dynamic_cast<Thing*>(first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, nullptr);
    EXPECT_EQ(shape(copy), expected);
    EXPECT_EQ(copy->partner, copy);
    // Registered objects come back registered under new ids, with both hooks run once.
    EXPECT_EQ(reader->getObjectCount(), 5);
    EXPECT_TRUE(copy->isValidUID());
    EXPECT_EQ(copy->postReplicates, 1);
    EXPECT_EQ(copy->postConstructs, 1);
    reader->addTail(copy);
    THEROLE = nullptr;
}

TEST_F(SavePacketTest, DirectlyWrittenObjectIsOneObjectWithLaterReferences) {
    NetRole role;
    Thing a;
    Thing b;
    a.value = 4;
    b.value = 5;
    a.partner = &b;
    b.partner = &a;   // back to the object written directly
    SavePacket out(0, 256);
    a.netSerializeChildren(&out);   // a's own state, identified with doObjectIndex
    out.rewindToRead();
    Thing readA;
    readA.netSerializeChildren(&out);
    ASSERT_FALSE(out.isBroken());
    Thing* readB = dynamic_cast<Thing*>(readA.partner);
    ASSERT_NE(readB, nullptr);
    EXPECT_EQ(readB->value, 5);
    EXPECT_EQ(readB->partner, &readA);
    // Unregistered objects come back unregistered, without the hooks.
    EXPECT_EQ(readB->objectUID, -1);
    EXPECT_EQ(readB->postReplicates, 0);
    EXPECT_EQ(role.getObjectCount(), 0);
    delete readB;
    THEROLE = nullptr;
}

TEST_F(SavePacketTest, DamagedSavesBreakAndLeaveNothingBehind) {
    NetRole role;
    Thing* t = new Thing();
    role.registerObject(t);
    role.addTail(t);
    Thing* c = new Thing();
    role.registerObject(c);
    t->addTail(c);
    SavePacket good(0, 256);
    QelBase* p = t;
    good.doPointer2(&p);
    const std::string bytes(reinterpret_cast<const char*>(good.data()), static_cast<size_t>(good.getLength()));
    const int32_t mapped = role.getObjectCount();
    // Every cut of a good save, and some damaged ones, read without harm.
    std::vector<std::string> damaged;
    for (size_t n = 0; n < bytes.size(); ++n) damaged.push_back(bytes.substr(0, n));
    damaged.push_back("\x02");                 // an index that was never given out
    damaged.push_back(std::string("\x01\xFF\xFF\x03", 4));   // a class index out of range
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string flipped = bytes;
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
        damaged.push_back(flipped);
    }
    for (const std::string& d : damaged) {
        SavePacket in(0, static_cast<int32_t>(d.size()) + 1);
        if (!d.empty()) in.doBytes(const_cast<char*>(d.data()), static_cast<int32_t>(d.size()));
        in.rewindToRead();
        QelBase* o = nullptr;
        in.doPointer2(&o);
        if (in.isBroken() || in.bytesLeft() != 0) {
            in.discardCreatedObjects();
            EXPECT_EQ(role.getObjectCount(), mapped) << nettest::hex(in);
        } else if (o && !o->owner) {
            in.discardCreatedObjects();
        }
        role.outgoing.clear();
    }
    THEROLE = nullptr;
}
