// The object base: construction into the engine's list of all objects, destruction of children
// through destroy, the tick and render walks with marked and inactive children, hit picking with
// skip counts, the event stages, findContext, the network-aware deletion and the property tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Context.h"
#include "NetRole.h"
#include "PointerEvent.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"
#include "Qel.h"
#include "QelBase.h"
#include "QelNetwork.h"
#include "TestSupport.h"

namespace {

using Log = std::vector<std::string>;

// An object that reports what is done to it and can be told to mark itself, hit, or take events.
class QelBaseProbe : public QelBase {
public:
    // The log is shared by pointer and must outlive the probe, because the destructor writes to
    // it.
    QelBaseProbe(const std::string& name_, Log* log_) : name(name_), log(log_) {}
    // The probe's destructor body runs before QelBase's destructor, so "~name" is logged before
    // its own children are destroyed.
    ~QelBaseProbe() override { log->push_back("~" + name); }
    void destroy() override {
        log->push_back("destroy " + name);
        // For an unregistered object, or when no role exists, the base destroy deletes the object;
        // "~name" follows at once.
        QelBase::destroy();
    }
    void tick(double total, double dt) override {
        log->push_back("tick " + name);
        // The base tick runs first and ticks this object's children, so the mark, delete and move
        // below happen after them.
        QelBase::tick(total, dt);
        // A mark set during the object's own visit is acted on by the parent's walk after the
        // visit.
        if (markInWalk) bMarkedForDeletion = 1;
        if (victim) {
            // Deleting a sibling in the middle of the parent's walk tests that the walk does not
            // reach it afterwards.
            delete victim;
            victim = nullptr;
        }
        if (moveTo) {
            // The probe takes itself out of its current list and appends itself to another one
            // while that first list is being walked.
            if (owner) owner->remove(this);
            moveTo->addTail(this);
            moveTo = nullptr;
        }
    }
    void render() override {
        log->push_back("render " + name);
        QelBase::render();
        if (markInWalk) bMarkedForDeletion = 1;
    }
    // The hit answer is set by the test, so pick can be steered without any geometry.
    bool isHit() override { return hit; }
    bool onPreviewEvent(PointerEvent*) override {
        log->push_back("preview " + name);
        return takesPreview;
    }
    bool onBubbleEvent(PointerEvent*) override {
        log->push_back("bubble " + name);
        return takesBubble;
    }

    std::string name;
    Log* log;
    bool markInWalk = false;
    QelBaseProbe* victim = nullptr;      // deleted during this object's tick
    QelBase* moveTo = nullptr;    // this object moves itself there during its tick
    bool hit = false;
    bool takesPreview = false;
    bool takesBubble = false;
};

// A role that does what the real one does on the server: unregister, then delete.
class FakeRole : public NetRole {
public:
    // The uid is reset to -1 before delete, so the destructor does not meet the rule that deleting
    // a registered object while a role exists is fatal.
    void sendDeleteObject(QelBase* object) override {
        deleted.push_back(object->objectUID);
        object->objectUID = -1;
        delete object;
    }
    std::vector<int32_t> deleted;
};

class QelBaseTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    // network is a fixture member, and it is destroyed before the engine member. Clearing the
    // pointer keeps the engine from holding it while it shuts down.
    void TearDown() override {
        theEngine->network = nullptr;
    }
    // Installs the fake role through a local network service; TearDown takes it out again.
    void installRole() {
        // Both the role and the network service are fixture members, so they last for the whole
        // test.
        network.role = &role;
        theEngine->network = &network;
    }
    // The objects in the engine's list of all objects, after those that were there before the test.
    std::vector<QelBase*> listedSince(uint32_t baseline) const {
        std::vector<QelBase*> out;
        // Nothing was added since the baseline, so there is no link at that index and the list is
        // empty.
        if (theEngine->objectList.getCount() <= baseline) return out;
        // getAt(baseline) is the first link added after the baseline was taken; from there next
        // runs to the end.
        for (BasicLink* l = theEngine->objectList.getAt(static_cast<int32_t>(baseline)); l; l = l->next)
            out.push_back(static_cast<OwnerLink*>(l)->object);
        return out;
    }

    qeltest::BareEngine engine;
    QelNetwork network;
    FakeRole role;
    Log log;
    PointerEvent event;
};

std::string hex(const void* p) {
    char buffer[32];
    // The pointer is printed as lowercase hex, zero-padded to at least eight digits, which is the
    // form used in property container names. A 64-bit address needs 16 digits, well within the
    // 32-byte buffer.
    std::snprintf(buffer, sizeof buffer, "%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    return buffer;
}

}  // namespace

TEST_F(QelBaseTest, ConstructsWithItsDefaultsAndJoinsTheListOfAllObjects) {
    const uint32_t baseline = theEngine->objectList.getCount();
    QelBase* o = new QelBase();
    EXPECT_EQ(o->bVisible, 1);
    EXPECT_EQ(o->bSkipVisibility, 0);
    EXPECT_EQ(o->bDisabled, 0);
    EXPECT_EQ(o->objectUID, -1);
    EXPECT_EQ(o->listener, nullptr);
    EXPECT_EQ(o->owner, nullptr);
    EXPECT_EQ(o->state, 0);
    // Each object carries its own link into the list of all objects, appended at the tail when it
    // is constructed.
    EXPECT_EQ(o->objectListLink.object, o);
    EXPECT_EQ(o->objectListLink.owner, &theEngine->objectList);
    EXPECT_EQ(theEngine->objectList.lastChild, &o->objectListLink);
    EXPECT_EQ(theEngine->objectList.getCount(), baseline + 1);
    delete o;
    // Deleting the object takes its link back out of the list.
    EXPECT_EQ(theEngine->objectList.getCount(), baseline);
}

TEST_F(QelBaseTest, ListOfAllObjectsKeepsConstructionOrderAndDropsTheDead) {
    const uint32_t baseline = theEngine->objectList.getCount();
    QelBase* a = new QelBase();
    QelBase* b = new QelBase();
    QelBase* c = new QelBase();
    // Tree position does not matter: the list is about construction.
    c->addChild(a);
    EXPECT_EQ(listedSince(baseline), (std::vector<QelBase*>{a, b, c}));
    // destroy on an unregistered object with no role deletes it, which drops it from the list.
    b->destroy();
    EXPECT_EQ(listedSince(baseline), (std::vector<QelBase*>{a, c}));
    c->destroy();   // takes its child a along
    EXPECT_EQ(listedSince(baseline), std::vector<QelBase*>{});
    EXPECT_EQ(theEngine->objectList.getCount(), baseline);
}

TEST_F(QelBaseTest, RegisteredAsQelBaseUnderBasicLinkWithAFactory) {
    RuntimeClass* entry = QelBase::staticClass();
    EXPECT_EQ(entry->name, L"QelBase");
    EXPECT_EQ(entry->parent, BasicLink::staticClass());
    QelBase plain;
    EXPECT_EQ(plain.getClass(), entry);
    // createObject goes through the registered factory and gives a new QelBase, which is released
    // with destroy.
    BasicLink* made = static_cast<BasicLink*>(entry->createObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClass(), entry);
    made->destroy();
}

TEST_F(QelBaseTest, DeletingAParentDestroysItsChildrenLastFirst) {
    QelBaseProbe* parent = new QelBaseProbe("p", &log);
    for (const char* n : {"a", "b", "c"}) parent->addChild(new QelBaseProbe(n, &log));
    // getAt(1) is b, so x is a grandchild under b.
    static_cast<QelBaseProbe*>(parent->getAt(1))->addChild(new QelBaseProbe("x", &log));
    delete parent;
    // p's own destructor body logs first. The base destructor then destroys the children from the
    // last to the first, and b's children go only after "~b": c, then b, then x, then a.
    EXPECT_EQ(log, (Log{"~p", "destroy c", "~c", "destroy b", "~b", "destroy x", "~x", "destroy a", "~a"}));
}

TEST_F(QelBaseTest, DeleteChildrenAndDestroyAllChildrenEmptyTheListLastFirst) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant ? "destroyAllChildren" : "deleteChildren");
        Log local;
        QelBaseProbe parent("p", &local);
        for (const char* n : {"a", "b"}) parent.addChild(new QelBaseProbe(n, &local));
        // Both calls empty the list in the same last-first order, and the parent itself survives.
        if (variant) parent.destroyAllChildren();
        else parent.deleteChildren();
        EXPECT_EQ(parent.getCount(), 0u);
        EXPECT_EQ(local, (Log{"destroy b", "~b", "destroy a", "~a"}));
    }
}

TEST_F(QelBaseTest, AddAndRemoveChild) {
    QelBase parent;
    QelBase child;
    parent.addChild(&child);
    // addChild makes the parent the child's owner and puts the child last.
    EXPECT_EQ(child.getParent(), &parent);
    EXPECT_EQ(parent.lastChild, &child);
    parent.removeChild(&child);
    // removeChild clears the owner without deleting the child, which is a stack object here.
    EXPECT_EQ(child.owner, nullptr);
    EXPECT_EQ(parent.getCount(), 0u);
}

TEST_F(QelBaseTest, TickAndRenderSkipInactiveAndDestroyMarkedChildren) {
    for (const bool rendering : {false, true}) {
        SCOPED_TRACE(rendering ? "render" : "tick");
        Log local;
        const std::string verb = rendering ? "render " : "tick ";
        QelBaseProbe parent("p", &local);
        QelBaseProbe* a = new QelBaseProbe("a", &local);
        // "early" is marked before the walk starts. The walk destroys it when it reaches it,
        // without visiting it.
        QelBaseProbe* early = new QelBaseProbe("early", &local);   // marked before the walk
        QelBaseProbe* self = new QelBaseProbe("self", &local);     // marks itself during its visit
        QelBaseProbe* idle = new QelBaseProbe("idle", &local);     // inactive
        QelBaseProbe* z = new QelBaseProbe("z", &local);
        for (QelBaseProbe* c : {a, early, self, idle, z}) parent.addChild(c);
        early->bMarkedForDeletion = 1;
        self->markInWalk = true;
        idle->bInactive = 1;
        local.clear();
        if (rendering) parent.render();
        else parent.tick(10.0, 0.25);
        EXPECT_EQ(local, (Log{verb + "p", verb + "a", "destroy early", "~early", verb + "self", "destroy self", "~self",
                              verb + "z"}));
        EXPECT_EQ(parent.getCount(), 3u);
        EXPECT_EQ(parent.getAt(1), idle);   // passed over, still there
        if (!rendering) {
            // The dt of 0.25 reaches the parent and each active child's state clock; the inactive
            // child's clock stays at 0.
            EXPECT_DOUBLE_EQ(parent.timeInState, 0.25);
            EXPECT_DOUBLE_EQ(a->timeInState, 0.25);
            EXPECT_EQ(idle->timeInState, 0.0);
        }
    }
}

// Deletes another object when the engine changes mode: the engine-wide walk must go on safely.
class ModeListener : public QelBase {
public:
    explicit ModeListener(Log* log_) : log(log_) {}
    // Logs the new mode, then deletes its victim, if any, in the middle of the engine's walk over
    // all objects.
    void onQELmodeChange(int32_t, int32_t newMode) override {
        log->push_back("mode " + std::to_string(newMode));
        if (victim) {
            delete victim;
            victim = nullptr;
        }
    }
    Log* log;
    QelBase* victim = nullptr;
};

TEST_F(QelBaseTest, EngineNotificationsSurviveObjectsDeletingTheirSuccessors) {
    Log local;
    ModeListener first(&local);
    // Constructed one after another, the three listeners sit next to each other in the list of all
    // objects, so second is the entry right after first.
    ModeListener* second = new ModeListener(&local);   // constructed right after: the next entry
    ModeListener third(&local);
    first.victim = second;
    local.clear();
    theEngine->changeQELmode(MODE_INACTIVE);
    // second is deleted during first's notification, so only first and third log the new mode.
    EXPECT_EQ(local, (Log{"mode 2", "mode 2"}));   // the first and the third; the second is gone
    // The engine is put back in MODE_OK before the listeners and the engine are torn down.
    theEngine->changeQELmode(MODE_OK);
}

TEST_F(QelBaseTest, TickSurvivesChildrenThatDeleteOrMoveTheirNeighbours) {
    Log local;
    QelBaseProbe parent("p", &local);
    QelBaseProbe other("other", &local);
    QelBaseProbe* a = new QelBaseProbe("a", &local);
    QelBaseProbe* b = new QelBaseProbe("b", &local);
    QelBaseProbe* c = new QelBaseProbe("c", &local);
    QelBaseProbe* d = new QelBaseProbe("d", &local);
    for (QelBaseProbe* x : {a, b, c, d}) parent.addChild(x);
    a->victim = b;        // the next sibling goes while the walk is on a
    c->moveTo = &other;   // c leaves for another list during its own tick
    local.clear();
    parent.tick(1.0, 0.1);
    // a deletes b, so the walk goes on to c and b logs only its destructor. c leaves for other,
    // yet the walk still goes on to d in parent's list.
    EXPECT_EQ(local, (Log{"tick p", "tick a", "~b", "tick c", "tick d"}));
    // parent keeps a and d, and other holds c.
    EXPECT_EQ(parent.getCount(), 2u);
    EXPECT_EQ(other.getCount(), 1u);
    // walkCursor is cleared once the walk ends.
    EXPECT_EQ(parent.walkCursor, nullptr);
}

// A walk inside a walk over the same list (a notification whose handler sends another one): the
// inner walk deletes the child the outer walk visits next, and the outer one must not visit it.
TEST_F(QelBaseTest, NestedWalksOverOneListSurviveRemovalOfTheOuterNext) {
    Log local;
    QelBaseProbe parent("p", &local);
    QelBaseProbe* a = new QelBaseProbe("a", &local);
    QelBaseProbe* b = new QelBaseProbe("b", &local);
    QelBaseProbe* c = new QelBaseProbe("c", &local);
    for (QelBaseProbe* x : {a, b, c}) parent.addChild(x);
    std::vector<std::string> outer;
    // The outer walk logs each child. While it is on a, an inner walk over the same list deletes
    // b.
    parent.walk([&](BasicLink* link) {
        outer.push_back(static_cast<QelBaseProbe*>(link)->name);
        if (link != a) return;
        parent.walk([&](BasicLink* inner) {
            if (inner == b) delete b;
        });
    });
    // The outer walk goes from a straight to c, skipping the deleted b.
    EXPECT_EQ(outer, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(parent.getCount(), 2u);
    EXPECT_EQ(parent.walkCursor, nullptr);
}

TEST_F(QelBaseTest, TickRunsTheStateClockFirst) {
    QelBase o;
    // setState(2, false, 0.1) is followed by a tick of 0.1, and state reads 2 once the tick has
    // run.
    o.setState(2, false, 0.1);
    o.tick(0.0, 0.1);
    EXPECT_EQ(o.state, 2);
}

TEST_F(QelBaseTest, PickCyclesThroughTheObjectsUnderThePointer) {
    QelBaseProbe parent("p", &log);
    QelBaseProbe* first = new QelBaseProbe("first", &log);
    QelBaseProbe* last = new QelBaseProbe("last", &log);
    parent.addChild(first);
    parent.addChild(last);
    first->hit = last->hit = parent.hit = true;
    struct Case { int32_t skip; QelBase* expected; };
    // Hits are counted from the topmost: last, then first, then parent itself. Skip 3 passes all
    // three and gives null, and a negative skip picks the same object as 0.
    const Case cases[] = {{0, last}, {1, first}, {2, &parent}, {3, nullptr}, {-5, last}};
    for (const Case& c : cases) {
        // skip is passed by reference, so each case starts from its own copy.
        int32_t skip = c.skip;
        EXPECT_EQ(parent.pick(skip), c.expected) << "skip " << c.skip;
    }
}

TEST_F(QelBaseTest, PickFindsTheDeepestTopmostAndIgnoresInactiveAndDisabled) {
    QelBaseProbe parent("p", &log);
    QelBaseProbe* first = new QelBaseProbe("first", &log);
    QelBaseProbe* last = new QelBaseProbe("last", &log);
    QelBaseProbe* grandchild = new QelBaseProbe("g", &log);
    parent.addChild(first);
    parent.addChild(last);
    first->addChild(grandchild);
    first->hit = grandchild->hit = parent.hit = true;
    int32_t skip = 0;
    // The deepest hit object wins: grandchild sits under first, and last is not hit.
    EXPECT_EQ(parent.pick(skip), grandchild);

    // A pointer to member lets each case set one flag on first and clear it again afterwards.
    struct Case { const char* what; uint8_t QelBaseProbe::*flag; int32_t skip; QelBase* expected; };
    const Case cases[] = {
        {"inactive", &QelBaseProbe::bInactive, 0, &parent},
        {"marked", &QelBaseProbe::bMarkedForDeletion, 0, &parent},
        {"disabled", &QelBaseProbe::bDisabled, 0, &parent},
    };
    for (const Case& c : cases) {
        first->*c.flag = 1;
        int32_t s = c.skip;
        EXPECT_EQ(parent.pick(s), c.expected) << c.what;
        first->*c.flag = 0;
    }
    parent.bDisabled = 1;
    skip = 0;
    EXPECT_EQ(parent.pick(skip), nullptr);
    // A disabled parent yields nothing and leaves skip untouched at 0.
    EXPECT_EQ(skip, 0);
}

TEST_F(QelBaseTest, IsHitIsFalseForAPlainObject) {
    QelBase o;
    int32_t skip = 0;
    EXPECT_FALSE(o.isHit());
    EXPECT_EQ(o.pick(skip), nullptr);
}

TEST_F(QelBaseTest, PreviewRunsTopDownAndBubbleBottomUpAndADisabledObjectStopsBoth) {
    struct Case {
        const char* what;
        const char* disabled;   // name of the disabled object, or ""
        const char* taker;      // the object whose hook returns true, or ""
        bool result;
        Log calls;
    };
    const Case cases[] = {
        {"preview, nobody takes it", "", "", false, {"preview root", "preview mid", "preview leaf"}},
        {"preview, root takes it", "", "root", true, {"preview root"}},
        {"preview, mid takes it", "", "mid", true, {"preview root", "preview mid"}},
        {"preview, mid disabled", "mid", "", true, {}},
        {"preview, leaf disabled", "leaf", "", true, {}},
        {"preview, root disabled", "root", "", true, {}},
        {"bubble, nobody takes it", "", "", false, {"bubble leaf", "bubble mid", "bubble root"}},
        {"bubble, mid takes it", "", "mid", true, {"bubble leaf", "bubble mid"}},
        {"bubble, mid disabled", "mid", "", false, {"bubble leaf"}},
        {"bubble, leaf disabled", "leaf", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log calls;
        QelBaseProbe root("root", &calls);
        QelBaseProbe* mid = new QelBaseProbe("mid", &calls);
        QelBaseProbe* leaf = new QelBaseProbe("leaf", &calls);
        root.addChild(mid);
        mid->addChild(leaf);
        for (QelBaseProbe* p : {&root, mid, leaf}) {
            if (p->name == c.disabled) p->bDisabled = 1;
            if (p->name == c.taker) p->takesPreview = p->takesBubble = true;
        }
        // rfind at position 0 tests whether the case name begins with "preview".
        const bool isPreview = std::string(c.what).rfind("preview", 0) == 0;
        const bool result = isPreview ? leaf->previewEvent(&event) : leaf->bubbleEvent(&event);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(calls, c.calls);
        calls.clear();
        // root is a stack object, so its heap children are released explicitly before the next
        // case.
        root.destroyAllChildren();
    }
}

TEST_F(QelBaseTest, EventHooksForwardToTheListener) {
    QelBaseProbe listener("l", &log);
    QelBase o;
    // With no listener, each hook returns false.
    EXPECT_FALSE(o.onPreviewEvent(&event));
    EXPECT_FALSE(o.onEvent(&event));
    EXPECT_FALSE(o.onBubbleEvent(&event));
    o.listener = &listener;
    listener.takesPreview = true;
    // With a listener set, the preview and bubble hooks pass the event to the listener's hooks and
    // return their answers; the log shows those two calls.
    EXPECT_TRUE(o.onPreviewEvent(&event));
    EXPECT_FALSE(o.onBubbleEvent(&event));
    EXPECT_FALSE(o.onEvent(&event));
    EXPECT_EQ(log, (Log{"preview l", "bubble l"}));
}

TEST_F(QelBaseTest, DisabledInHierarchy) {
    QelBase root;
    QelBase* mid = new QelBase();
    QelBase* leaf = new QelBase();
    root.addChild(mid);
    mid->addChild(leaf);
    EXPECT_FALSE(leaf->isDisabledInHierarchy());
    mid->bDisabled = 1;
    // An object counts as disabled in the hierarchy if it or any ancestor is disabled. A disabled
    // child does not affect its parent.
    EXPECT_TRUE(leaf->isDisabledInHierarchy());
    EXPECT_TRUE(mid->isDisabledInHierarchy());
    EXPECT_FALSE(root.isDisabledInHierarchy());
}

TEST_F(QelBaseTest, NothingIsUnderThePointerWithoutAnEventManager) {
    QelBase o;
    // The bare engine has no event manager, so both queries give false.
    EXPECT_FALSE(o.isUnderMouse());
    EXPECT_FALSE(o.isCaptured());
}

TEST_F(QelBaseTest, FindContextReturnsTheNearestContext) {
    Context outer;
    Context* inner = new Context();
    QelBase* child = new QelBase();
    QelBase* grandchild = new QelBase();
    outer.addChild(inner);
    inner->addChild(child);
    child->addChild(grandchild);
    // A Context finds itself; any other object gets its nearest Context ancestor.
    EXPECT_EQ(outer.findContext(), &outer);
    EXPECT_EQ(inner->findContext(), inner);
    EXPECT_EQ(grandchild->findContext(), inner);
}

TEST_F(QelBaseTest, FindContextWithoutAnyIsFatal) {
    QelBase root;
    QelBase* child = new QelBase();
    root.addChild(child);
    // An object with no Context above it ends in a fatal error with this message.
    EXPECT_QEL_FATAL(child->findContext(), "Could not find any Context object.");
}

TEST_F(QelBaseTest, DeletingARegisteredObjectWhileARoleExistsIsFatal) {
    EXPECT_QEL_FATAL(
        {
            installRole();
            QelBase* o = new QelBase();
            o->objectUID = 42;
            delete o;
        },
        "Deletion of registered object 42 is not allowed (use NETDELETE instead).");
}

TEST_F(QelBaseTest, DestroyHandsARegisteredObjectToTheRole) {
    installRole();
    // The baseline is taken before parent is constructed, so parent is the one extra entry left
    // once the child is gone.
    const uint32_t baseline = theEngine->objectList.getCount();
    QelBase parent;
    QelBase* child = new QelBase();
    parent.addChild(child);
    child->objectUID = 17;
    // A registered object with a role present is handed to sendDeleteObject, and the fake role
    // deletes it, which takes it out of parent.
    child->destroy();
    EXPECT_EQ(role.deleted, std::vector<int32_t>{17});
    EXPECT_EQ(parent.getCount(), 0u);
    EXPECT_EQ(theEngine->objectList.getCount(), baseline + 1);

    // A parent that goes takes its registered children through the role as well.
    QelBase* registered = new QelBase();
    registered->objectUID = 23;
    QelBase* holder = new QelBase();
    holder->addChild(registered);
    // holder is unregistered and deleted at once, but its registered child still goes through the
    // role, after 17.
    holder->destroy();
    EXPECT_EQ(role.deleted, (std::vector<int32_t>{17, 23}));
}

TEST_F(QelBaseTest, DestroyDeletesAtOnceWhenUnregisteredOrWithoutARole) {
    struct Case { bool withRole; int32_t uid; };
    // uid -1 and uid 0 with a role, and any uid without one, all lead to an immediate delete and
    // leave the role untouched.
    const Case cases[] = {{true, -1}, {true, 0}, {false, -1}, {false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.withRole) + " " + std::to_string(c.uid));
        if (c.withRole) installRole();
        else theEngine->network = nullptr;
        Log local;
        QelBaseProbe* o = new QelBaseProbe("o", &local);
        o->objectUID = c.uid;
        o->destroy();
        EXPECT_EQ(local, (Log{"destroy o", "~o"}));
        EXPECT_TRUE(role.deleted.empty());
    }
}

TEST_F(QelBaseTest, PropertiesAreNamedAfterTheClassAndAddress) {
    QelBase o;
    Context context;
    struct Case { QelBase* object; std::string className; };
    const Case cases[] = {{&o, "QelBase"}, {&context, "Context"}};
    for (const Case& c : cases) {
        PropertyContainer* p = c.object->getProperties();
        // The container's name is the class name, then the address in hex inside parentheses.
        const std::string expected = c.className + " (" + hex(c.object) + ")";
        EXPECT_EQ(p->name, std::wstring(expected.begin(), expected.end()));
        EXPECT_EQ(p->flags, 0);
        EXPECT_EQ(p->owner, nullptr);
        // getProperties returns a new top-level container that the caller must delete.
        delete p;
    }
}

TEST_F(QelBaseTest, PropertyTreeHoldsTheIdAndTheState) {
    QelBase o;
    PropertyContainer* p = o.getProperties();
    ASSERT_EQ(p->getCount(), 2u);
    PropertyInt* uid = static_cast<PropertyInt*>(p->getAt(0));
    EXPECT_EQ(uid->getClass(), PropertyInt::staticClass());
    EXPECT_EQ(uid->name, L"objectUID");
    // Flags 3 keep the id out of packets, as the property tests show.
    EXPECT_EQ(uid->flags, 3);
    // The property points at the object's own field, so reading and writing go straight to it.
    EXPECT_EQ(uid->value, &o.objectUID);
    PropertyContainer* state = static_cast<PropertyContainer*>(p->getAt(1));
    EXPECT_EQ(state->getClass(), PropertyContainer::staticClass());
    EXPECT_EQ(state->name, L"StateBase");
    EXPECT_EQ(state->flags, 0);
    ASSERT_EQ(state->getCount(), 4u);
    const wchar_t* names[] = {L"state", L"timeInState", L"stateLeft", L"stateGoto"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<Property*>(state->getAt(i))->name, names[i]);
    EXPECT_EQ(static_cast<PropertyInt*>(state->getAt(0))->value, &o.state);
    delete p;
}

TEST_F(QelBaseTest, StatePartsOwnPropertyEntryIsTheObjectsOverride) {
    QelBase o;
    StateBase* asState = &o;
    PropertyContainer c(L"c", 0);
    // Called through the StateBase pointer, addPropertiesTo still reaches QelBase's version, which
    // adds the id and the StateBase container: two entries.
    asState->addPropertiesTo(&c);
    ASSERT_EQ(c.getCount(), 2u);
    EXPECT_EQ(static_cast<Property*>(c.firstChild)->name, L"objectUID");
    // The state part's own getProperties stays with the four state fields.
    PropertyContainer* own = asState->getProperties();
    EXPECT_EQ(own->getCount(), 4u);
    delete own;
}
