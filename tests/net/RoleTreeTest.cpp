// Remote changes to the object tree: a child unlinked and children deleted by the server reach
// every peer with the same ids, and a removal of an object that is not the target's child is
// refused without touching any list and without costing the server its clients.
#include "RoleHarness.h"

using namespace roletest;

namespace {

// Fixture tree on the server: under the root sit parent (100) with children 1, 2 and 3, where
// child 3 holds grandchild 31, and other (200) with otherKid (201); Ann and Bob then connect.
class RoleTreeTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        startServer("127.0.0.1:0");
        parent = create(server->root, 100);
        for (int32_t value : {1, 2, 3}) kids.push_back(create(parent, value));
        grandchild = create(kids[2], 31);
        other = create(server->root, 200);
        otherKid = create(other, 201);
        ann = addClient("127.0.0.1:0");
        bob = addClient("127.0.0.1:0");
        ASSERT_TRUE(connectAll());
        // otherKid is the last object made, so SetUp waits until every peer knows its id before a
        // test starts.
        ASSERT_TRUE(runUntil([&] { return everyPeerHas(otherKid->objectUID); }));
    }

    // The server comes first, so a failure that names no peer is most often the server's own tree.
    std::vector<NetRole*> peers() { return {server.get(), ann, bob}; }
    bool everyPeerHas(int32_t id) {
        for (NetRole* role : peers())
            if (!role->findObject(id)) return false;
        return true;
    }
    // Child lists hold BasicLink pointers; the cast reads each child as the QelBase it was
    // registered as, to get its id.
    static int32_t idOf(BasicLink* link) { return static_cast<QelBase*>(link)->objectUID; }
    // The ids of the children of the object with the id, as the role holds them; {-1} for an
    // unknown object, {-2} for a list that reads differently backwards (a broken one).
    static std::vector<int32_t> childIds(NetRole* role, int32_t id) {
        QelBase* object = role->findObject(id);
        if (!object) return {-1};
        std::vector<int32_t> out, back;
        // The list is walked forward by next and backward by prev; the backward walk inserts at
        // the front, so for children a, b, c both walks give [a, b, c]. A stale next or prev after
        // an unlink makes them differ, and {-2} reports it.
        for (BasicLink* link = object->firstChild; link; link = link->next) out.push_back(idOf(link));
        for (BasicLink* link = object->lastChild; link; link = link->prev) back.insert(back.begin(), idOf(link));
        if (back != out) return {-2};
        return out;
    }
    static int32_t parentId(NetRole* role, int32_t id) {
        QelBase* object = role->findObject(id);
        if (!object) return -1;
        QelBase* p = object->getParent();
        // 0 means no parent, as for an unlinked object; the root's own id is 1 on every peer.
        return p ? p->objectUID : 0;
    }
    size_t ignoredRemovals() {
        const std::string text = logText();
        const std::string line = "Ignoring the removal of an object that is not a child of the target.";
        size_t n = 0;
        // Searching again from at + 1 counts each logged line once, even when lines follow each
        // other directly.
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    // The predicate is never true, so this just runs 20 frames to let any traffic reach the
    // clients.
    void settle() { runUntil([] { return false; }, 20); }
    void expectStillConnected() {
        EXPECT_EQ(ann->quitReason, 0);
        EXPECT_EQ(bob->quitReason, 0);
        EXPECT_EQ(server->countConnections(), 2);
        // A peer dropped for bad data would raise this count even if it reconnected later.
        EXPECT_EQ(server->droppedPeers, 0);
    }

    Thing* parent = nullptr;
    std::vector<Thing*> kids;
    Thing* grandchild = nullptr;
    Thing* other = nullptr;
    Thing* otherKid = nullptr;
    Client* ann = nullptr;
    Client* bob = nullptr;
};

}  // namespace

TEST_F(RoleTreeTest, RemovedChildIsUnlinkedOnEveryPeerAndStaysMapped) {
    const int32_t a = kids[0]->objectUID, b = kids[1]->objectUID, c = kids[2]->objectUID;
    struct Case {
        Thing* child;
        std::vector<int32_t> left;   // the parent's children afterwards, in order
    };
    // The cases run in turn on the same parent: removing b leaves [a, c], removing a then leaves
    // [c], and removing c leaves an empty list, which covers the middle, the head and the last
    // link.
    const Case cases[] = {
        {kids[1], {a, c}},   // from the middle
        {kids[0], {c}},      // the first
        {kids[2], {}},       // the last and only one
    };
    for (const Case& k : cases) {
        const int32_t id = k.child->objectUID;
        {
            AsRole as(server.get());
            QelBase::rpcRemoveChild(parent, k.child);
        }
        EXPECT_EQ(childIds(server.get(), parent->objectUID), k.left) << "server, removing " << id;
        // The server unlinks at once, but the clients only see it after the call arrives, so this
        // waits for both to report no parent.
        ASSERT_TRUE(runUntil([&] { return parentId(ann, id) == 0 && parentId(bob, id) == 0; })) << id;
        for (NetRole* role : peers()) {
            EXPECT_EQ(childIds(role, parent->objectUID), k.left) << "removing " << id;
            EXPECT_EQ(parentId(role, id), 0) << "removing " << id;
            ASSERT_NE(role->findObject(id), nullptr) << "unlinked, not deleted: " << id;
        }
    }
    // The unlinked object keeps its own child; deleting it later reaches everyone.
    for (NetRole* role : peers()) EXPECT_EQ(childIds(role, c), std::vector<int32_t>{grandchild->objectUID});
    // b has been unlinked and has no children; destroying it must still reach the clients, while
    // the grandchild under c stays.
    const int32_t g = grandchild->objectUID;
    {
        AsRole as(server.get());
        kids[1]->destroy();
    }
    ASSERT_TRUE(runUntil([&] { return !ann->findObject(b) && !bob->findObject(b); }));
    EXPECT_EQ(server->findObject(b), nullptr);
    for (NetRole* role : peers()) EXPECT_NE(role->findObject(g), nullptr);
    EXPECT_EQ(mapOf(ann), mapOf(server.get()));
    EXPECT_EQ(mapOf(bob), mapOf(server.get()));
    expectStillConnected();
}

TEST_F(RoleTreeTest, RemovingWhatTheTargetDoesNotOwnChangesNothingAnywhere) {
    struct Case {
        const char* what;
        QelBase* target;
        QelBase* child;
    };
    // Each case is refused, so every case starts from the same untouched tree.
    const Case cases[] = {
        {"another object's only child", other, kids[0]},          // would empty `other`'s list
        {"a child of the target's child", parent, grandchild},
        {"the target's sibling", parent, other},
        {"the target itself", parent, parent},
        {"no child", parent, nullptr},
        {"no target", nullptr, kids[1]},
    };
    const int32_t a = kids[0]->objectUID, b = kids[1]->objectUID, c = kids[2]->objectUID;
    const std::vector<int32_t> parentKids = {a, b, c}, otherKids = {otherKid->objectUID};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The snapshot makes each case add exactly one refusal line, so a case that is silently
        // accepted or refused twice is caught.
        const size_t ignored = ignoredRemovals();
        {
            AsRole as(server.get());
            QelBase::rpcRemoveChild(k.target, k.child);
        }
        // The server refuses the call and logs it while the call is made, before any frame runs.
        EXPECT_EQ(ignoredRemovals(), ignored + 1);
        settle();
        for (NetRole* role : peers()) {
            EXPECT_EQ(childIds(role, parent->objectUID), parentKids);
            EXPECT_EQ(childIds(role, other->objectUID), otherKids);
            EXPECT_EQ(childIds(role, c), std::vector<int32_t>{grandchild->objectUID});
            // Both top objects stay under the root, so no refused removal unlinked them.
            EXPECT_EQ(parentId(role, parent->objectUID), 1);
            EXPECT_EQ(parentId(role, other->objectUID), 1);
        }
        expectStillConnected();
    }
}

TEST_F(RoleTreeTest, DeletedChildrenGoOnEveryPeerWithTheirOwnChildren) {
    const std::vector<int32_t> gone = {kids[0]->objectUID, kids[1]->objectUID, kids[2]->objectUID,
                                       grandchild->objectUID};
    {
        AsRole as(server.get());
        // This deletes children 1, 2 and 3, and the grandchild with child 3, while the parent
        // itself stays.
        QelBase::rpcDeleteChildren(parent);
    }
    // The server deletes right away; the clients only follow once the traffic arrives, which the
    // wait below covers.
    for (int32_t id : gone) EXPECT_EQ(server->findObject(id), nullptr) << id;
    ASSERT_TRUE(runUntil([&] {
        for (int32_t id : gone)
            if (ann->findObject(id) || bob->findObject(id)) return false;
        return true;
    }));
    for (NetRole* role : peers()) {
        EXPECT_EQ(childIds(role, parent->objectUID), std::vector<int32_t>{});
        EXPECT_EQ(childIds(role, other->objectUID), std::vector<int32_t>{otherKid->objectUID});
    }
    EXPECT_EQ(mapOf(ann), mapOf(server.get()));
    EXPECT_EQ(mapOf(bob), mapOf(server.get()));

    // Again on the now empty object: nothing to do, nobody dropped.
    const auto before = mapOf(server.get());
    {
        AsRole as(server.get());
        // Deleting the children of an empty object must change no map and drop no peer.
        QelBase::rpcDeleteChildren(parent);
    }
    settle();
    for (NetRole* role : peers()) EXPECT_EQ(mapOf(role), before);
    expectStillConnected();
}
