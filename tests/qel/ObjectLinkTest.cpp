// Object links: the target's reference list, clearing on the target's death with one notice per
// holder, no trace of a dead holder, and the plain pointer object that is never cleared.
#include "EventManager.h"
#include "ObjectLink.h"
#include "ObjectLinkOf.h"
#include "Packet.h"
#include "PointerEvent.h"
#include "Qel.h"
#include "QelBase.h"
#include "QelBasePointer.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"

namespace {

// An object holding one link; counts the link-cleared notices it receives.
class Holder : public QelBase {
public:
    // Counts only events of type 0, which these tests treat as the link-cleared notice.
    // linkEmptyOnNotice records whether the link's target was already null when the notice
    // arrived, so a test can check that clearing happens before the holder is told.
    bool onEvent(PointerEvent* event) override {
        if (event->type == 0) {
            ++cleared;
            lastLink = event->link;
            linkEmptyOnNotice = event->link && event->link->target == nullptr;
        }
        return false;
    }
    // The link is built with this holder as its owner; the destroy test expects that owner to be
    // null once the target dies.
    ObjectLinkOf<QelBase> link{this};
    int cleared = 0;
    ObjectLink* lastLink = nullptr;
    bool linkEmptyOnNotice = false;
};

// Hands over one object reference in either direction, as a replicated packet would.
class ReferencePacket : public Packet {
public:
    ReferencePacket() : Packet(1, 64) {}
    // In writing mode this copies the caller's pointer into value; in reading mode it overwrites
    // the caller's pointer with value. Either way it returns whether the resulting pointer is
    // non-null.
    bool doPointer2(QelBase** object) override {
        if (bWriting) value = *object;
        else *object = value;
        return *object != nullptr;
    }
    // The packet starts out writing, so the first netSerialize in the null-reference test copies
    // the link's target out into value before this switches the packet to reading.
    void setReading(bool reading) { bWriting = !reading; }
    QelBase* value = nullptr;
};

class ObjectLinkTest : public ::testing::Test {
protected:
    // A fresh event manager is installed before each test and removed after it, so no manager
    // outlives the test that created it.
    void SetUp() override { theEngine->eventManager = new EventManager(); }
    void TearDown() override {
        delete theEngine->eventManager;
        // Resetting to null after the delete keeps later code from seeing a dangling manager.
        theEngine->eventManager = nullptr;
    }
    qeltest::BareEngine engine;
};

// Three holders link to one heap target. destroy must empty all three links, null their owners and
// send each holder exactly one notice that names that holder's own link.
TEST_F(ObjectLinkTest, DestroyedTargetEmptiesEveryLinkAndTellsEachHolder) {
    Holder holders[3];
    QelBase* target = new QelBase();
    for (Holder& h : holders) h.link.set(target);
    EXPECT_EQ(target->referenceList.getCount(), 3u);
    target->destroy();
    for (Holder& h : holders) {
        EXPECT_EQ(h.link.target, nullptr);
        EXPECT_EQ(h.link.owner, nullptr);
        EXPECT_EQ(h.cleared, 1);
        EXPECT_EQ(h.lastLink, &h.link);
        EXPECT_TRUE(h.linkEmptyOnNotice);
    }
}

// Each case first links another holder to first, so the order of first's reference list can be
// checked. Only emptying a link that held something sends a notice; going straight from one object
// to another sends none.
TEST_F(ObjectLinkTest, SettingAndClearingNotifiesOnlyWhenALinkEmpties) {
    struct Case {
        const char* name;
        bool startLinked;
        int setTo;   // 0 null, 1 the same object, 2 another object
        int notices;
        bool linkedToFirst;
    };
    const Case cases[] = {
        {"clear a linked link", true, 0, 1, false},
        {"clear an empty link", false, 0, 0, false},
        {"same object again", true, 1, 0, true},
        {"straight to another", true, 2, 0, false},
    };
    for (const Case& c : cases) {
        // New objects are made for each case, so reference lists and notice counts never carry
        // over between cases.
        QelBase first, second;
        Holder ahead;   // someone else's link stays in front
        ahead.link.set(&first);
        Holder h;
        if (c.startLinked) h.link.set(&first);
        QelBase* to = c.setTo == 0 ? nullptr : c.setTo == 1 ? &first : &second;
        h.link.set(to);
        EXPECT_EQ(h.cleared, c.notices) << c.name;
        EXPECT_EQ(h.link.target, to) << c.name;
        if (c.linkedToFirst) EXPECT_EQ(first.referenceList.lastChild, &h.link) << c.name;   // moved to the end
        else EXPECT_EQ(first.referenceList.getCount(), 1u) << c.name;
        EXPECT_EQ(first.referenceList.firstChild, &ahead.link) << c.name;
        EXPECT_EQ(ahead.cleared, 0) << c.name;
    }
}

// When the holder goes out of scope its link must take itself off the target's list, leaving a
// count of 0 and no first child.
TEST_F(ObjectLinkTest, DeadHolderLeavesNoTraceInItsTarget) {
    QelBase target;
    {
        Holder h;
        h.link.set(&target);
        EXPECT_EQ(target.referenceList.getCount(), 1u);
    }
    EXPECT_EQ(target.referenceList.getCount(), 0u);
    EXPECT_EQ(target.referenceList.firstChild, nullptr);
}

// Round trip through the packet. The first pass copies the target out. Reading null empties the
// link and sends one notice. Reading another object links to it and puts the link on that object's
// reference list.
TEST_F(ObjectLinkTest, ReadingANullReferenceEmptiesTheLinkAndNotifies) {
    QelBase target;
    Holder h;
    ReferencePacket packet;
    h.link.set(&target);
    h.link.netSerialize(&packet);   // writing keeps the target
    EXPECT_EQ(packet.value, &target);
    packet.setReading(true);
    packet.value = nullptr;
    h.link.netSerialize(&packet);
    EXPECT_EQ(h.link.target, nullptr);
    EXPECT_EQ(h.cleared, 1);
    QelBase other;
    packet.value = &other;
    h.link.netSerialize(&packet);
    EXPECT_EQ(h.link.get(), &other);
    EXPECT_EQ(other.referenceList.firstChild, &h.link);
}

// QelBasePointer keeps a raw pointer and does not join the object's reference list, so deleting
// the object leaves pObject unchanged. The test also checks its runtime class entry (name, parent
// QelBase, a created object starts null) and that netSerializeChildren writes pObject through the
// packet.
TEST_F(ObjectLinkTest, PointerObjectKeepsItsPlainPointer) {
    QelBase* object = new QelBase();
    QelBasePointer pointer(object);
    EXPECT_EQ(pointer.pObject, object);
    EXPECT_EQ(object->referenceList.getCount(), 0u);
    delete object;
    // Only the stored address is compared; the deleted object is never dereferenced.
    EXPECT_NE(pointer.pObject, nullptr);   // not an object link: whoever deletes resets it

    RuntimeClass* entry = QelBasePointer::staticClass();
    EXPECT_EQ(entry->name, L"QelBasePointer");
    EXPECT_EQ(entry->parent, QelBase::staticClass());
    BasicLink* made = static_cast<BasicLink*>(entry->createObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<QelBasePointer*>(made)->pObject, nullptr);
    delete made;

    ReferencePacket packet;
    QelBase target;
    QelBasePointer writer(&target);
    writer.netSerializeChildren(&packet);
    EXPECT_EQ(packet.value, &target);
}

}  // namespace
