// The intrusive list: insertion at every place, removal, counting and indexing, the random child
// and its use of the engine's generator, and destruction that unlinks first and then deletes the
// children last first. Also the list node that stands for another object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicLink.h"
#include "OwnerLink.h"
#include "Qel.h"

namespace {

// A node with a one-letter name; its destructor reports what it sees of its former parent.
class Named : public BasicLink {
public:
    Named(char name_, std::vector<std::string>* log_ = nullptr, BasicLink* parent_ = nullptr)
        : name(name_), log(log_), parent(parent_) {}
    ~Named() override {
        if (!log) return;
        std::string entry(1, name);
        entry += owner ? " linked" : " unlinked";
        if (parent) entry += " siblings=" + std::to_string(parent->getCount());
        log->push_back(entry);
    }
    char name;
    std::vector<std::string>* log;
    BasicLink* parent;
};

// The names of the children in order, after checking every link invariant on the way.
std::string order(const BasicLink& list) {
    std::string out;
    if (!list.firstChild || !list.lastChild) {
        EXPECT_EQ(list.firstChild, list.lastChild) << "first and last must be null together";
        return out;
    }
    EXPECT_EQ(list.firstChild->prev, nullptr);
    EXPECT_EQ(list.lastChild->next, nullptr);
    const BasicLink* before = nullptr;
    for (const BasicLink* c = list.firstChild; c; c = c->next) {
        EXPECT_EQ(c->owner, &list);
        EXPECT_EQ(c->prev, before);
        out += static_cast<const Named*>(c)->name;
        before = c;
    }
    EXPECT_EQ(before, list.lastChild);
    return out;
}

uint32_t advancedSeed(uint32_t seed) { return seed * 214013u + 2531011u; }

}  // namespace

TEST(BasicLink, StartsEmptyAndUnmarked) {
    BasicLink node;
    EXPECT_EQ(node.prev, nullptr);
    EXPECT_EQ(node.next, nullptr);
    EXPECT_EQ(node.firstChild, nullptr);
    EXPECT_EQ(node.lastChild, nullptr);
    EXPECT_EQ(node.owner, nullptr);
    EXPECT_EQ(node.bMarkedForDeletion, 0);
    EXPECT_EQ(node.bInactive, 0);
    EXPECT_TRUE(node.isActive());
    EXPECT_EQ(node.getCount(), 0u);
}

TEST(BasicLink, InsertsAtEveryPlace) {
    enum Op { TAIL, HEAD, AFTER, BEFORE };
    struct Case {
        const char* start;   // children already in the list
        Op op;
        int partner;         // position of after/before in the list, -1 for null
        const char* result;
    };
    const Case cases[] = {
        {"", TAIL, -1, "n"},
        {"", HEAD, -1, "n"},
        {"", AFTER, -1, "n"},    // empty list, null partner: the only child
        {"", BEFORE, -1, "n"},
        {"abc", TAIL, -1, "abcn"},
        {"abc", HEAD, -1, "nabc"},
        {"abc", AFTER, 0, "anbc"},
        {"abc", AFTER, 1, "abnc"},
        {"abc", AFTER, 2, "abcn"},   // behind the last child: appended
        {"abc", BEFORE, 0, "nabc"},  // in front of the first child: prepended
        {"abc", BEFORE, 1, "anbc"},
        {"abc", BEFORE, 2, "abnc"},
        {"a", AFTER, 0, "an"},
        {"a", BEFORE, 0, "na"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " op " + std::to_string(c.op) + " at " + std::to_string(c.partner));
        BasicLink list;
        std::vector<Named*> nodes;
        for (const char* p = c.start; *p; ++p) {
            nodes.push_back(new Named(*p));
            list.addTail(nodes.back());
        }
        Named* n = new Named('n');
        BasicLink* partner = c.partner < 0 ? nullptr : nodes[static_cast<size_t>(c.partner)];
        switch (c.op) {
            case TAIL: list.addTail(n); break;
            case HEAD: list.addHead(n); break;
            case AFTER: list.insertAfter(n, partner); break;
            case BEFORE: list.insertBefore(n, partner); break;
        }
        EXPECT_EQ(order(list), c.result);
        EXPECT_EQ(n->owner, &list);
        EXPECT_EQ(list.getCount(), std::string(c.result).size());
    }
}

TEST(BasicLink, RemoveUnlinksAndReturnsThePreviousSibling) {
    struct Case { const char* start; int which; const char* result; int returnedPrev; };
    const Case cases[] = {
        {"a", 0, "", -1},      // the only child: both ends cleared
        {"abc", 0, "bc", -1},  // the first child: the second becomes first, null returned
        {"abc", 1, "ac", 0},
        {"abc", 2, "ab", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " remove " + std::to_string(c.which));
        BasicLink list;
        std::vector<Named*> nodes;
        for (const char* p = c.start; *p; ++p) {
            nodes.push_back(new Named(*p));
            list.addTail(nodes.back());
        }
        Named* victim = nodes[static_cast<size_t>(c.which)];
        BasicLink* const oldPrev = victim->prev;
        BasicLink* const oldNext = victim->next;
        BasicLink* returned = list.remove(victim);
        EXPECT_EQ(returned, c.returnedPrev < 0 ? nullptr : nodes[static_cast<size_t>(c.returnedPrev)]);
        EXPECT_EQ(order(list), c.result);
        EXPECT_EQ(victim->owner, nullptr);
        // The removed node keeps its old neighbours; callers walking backwards rely on that.
        EXPECT_EQ(victim->prev, oldPrev);
        EXPECT_EQ(victim->next, oldNext);
        delete victim;   // unlinked: its destructor must not touch the list
        EXPECT_EQ(order(list), c.result);
    }
}

TEST(BasicLink, CountsAndIndexesEveryChildMarkedOrNot) {
    BasicLink list;
    Named* a = new Named('a');
    Named* b = new Named('b');
    Named* c = new Named('c');
    EXPECT_EQ(list.getAt(0), nullptr);
    EXPECT_EQ(list.getAt(-1), nullptr);
    list.addTail(a);
    list.addTail(b);
    list.addTail(c);
    b->bMarkedForDeletion = 1;
    c->bInactive = 1;
    EXPECT_EQ(list.getCount(), 3u);
    struct Case { int32_t n; BasicLink* expected; };
    const Case cases[] = {{-100, a}, {-1, a}, {0, a}, {1, b}, {2, c}, {3, nullptr}, {100, nullptr}};
    for (const Case& k : cases) EXPECT_EQ(list.getAt(k.n), k.expected) << "n=" << k.n;
}

TEST(BasicLink, RandomChildAdvancesTheSeedOnlyWhenThereIsAChoice) {
    const uint32_t savedSeed = randomSeed;
    BasicLink list;
    randomSeed = 12345;
    EXPECT_EQ(list.getRandom(), nullptr);
    EXPECT_EQ(randomSeed, 12345u);

    Named* only = new Named('a');
    list.addTail(only);
    EXPECT_EQ(list.getRandom(), only);
    EXPECT_EQ(randomSeed, 12345u);

    std::vector<BasicLink*> nodes = {only};
    for (char name : {'b', 'c'}) {
        nodes.push_back(new Named(name));
        list.addTail(nodes.back());
    }
    // Two and three children, several seeds: one step of the generator, index (seed >> 16) % count.
    for (uint32_t count : {2u, 3u}) {
        BasicLink sub;
        std::vector<BasicLink*> children;
        for (uint32_t i = 0; i < count; ++i) {
            children.push_back(new Named(static_cast<char>('p' + i)));
            sub.addTail(children.back());
        }
        for (uint32_t seed : {0u, 1u, 12345u, 0x7fffffffu, 0xdeadbeefu, 0xffffffffu}) {
            randomSeed = seed;
            const uint32_t next = advancedSeed(seed);
            EXPECT_EQ(sub.getRandom(), children[(next >> 16) % count]) << "seed " << seed << " count " << count;
            EXPECT_EQ(randomSeed, next) << "seed " << seed;
        }
    }
    randomSeed = savedSeed;
}

TEST(BasicLink, DestructionDeletesChildrenLastFirstEachAlreadyUnlinked) {
    std::vector<std::string> log;
    BasicLink* parent = new BasicLink();
    for (char name : {'a', 'b', 'c'}) parent->addTail(new Named(name, &log, parent));
    // A grandchild goes with its own parent (after the parent's own destructor body), before the
    // parent's earlier siblings.
    Named* b = static_cast<Named*>(parent->getAt(1));
    b->addTail(new Named('x', &log, b));
    delete parent;
    const std::vector<std::string> expected = {
        "c unlinked siblings=2",
        "b unlinked siblings=1",
        "x unlinked siblings=0",
        "a unlinked siblings=0",
    };
    EXPECT_EQ(log, expected);
}

TEST(BasicLink, DeletingALinkedNodeUnlinksItFirst) {
    std::vector<std::string> log;
    BasicLink list;
    for (char name : {'a', 'b', 'c'}) list.addTail(new Named(name, &log, &list));
    delete list.getAt(1);
    EXPECT_EQ(order(list), "ac");
    delete list.firstChild;
    EXPECT_EQ(order(list), "c");
    delete list.lastChild;
    EXPECT_EQ(order(list), "");
    // Deleted directly, a node is still linked while its class's destructor runs; the base part
    // unlinks it afterwards.
    const std::vector<std::string> expected = {"b linked siblings=3", "a linked siblings=2", "c linked siblings=1"};
    EXPECT_EQ(log, expected);
}

TEST(BasicLink, DestroyDeletesTheNode) {
    std::vector<std::string> log;
    BasicLink list;
    list.addTail(new Named('a', &log, &list));
    list.firstChild->destroy();
    EXPECT_EQ(order(list), "");
    EXPECT_EQ(log, std::vector<std::string>{"a linked siblings=1"});
}

TEST(BasicLink, IsARootClassWhoseFactoryMakesAnUnlinkedNode) {
    RuntimeClass* entry = BasicLink::staticClass();
    EXPECT_EQ(entry->name, L"BasicLink");
    EXPECT_EQ(entry->classId, 0x1d88b430u);
    EXPECT_EQ(entry->parent, nullptr);
    BasicLink node;
    EXPECT_EQ(node.getClass(), entry);
    BasicLink* made = static_cast<BasicLink*>(entry->createObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClass(), entry);
    EXPECT_EQ(made->owner, nullptr);
    EXPECT_EQ(made->firstChild, nullptr);
    delete made;
}

TEST(OwnerLink, StandsForAnObjectAndItsDestructorLeavesListsAlone) {
    BasicLink list;
    OwnerLink* link = new OwnerLink();
    EXPECT_EQ(link->object, nullptr);
    EXPECT_EQ(link->getClass(), BasicLink::staticClass());
    list.addTail(link);
    Named child('k');
    link->addTail(&child);
    const BasicLink* const linkAddress = link;

    delete link;
    // Neither the list it sat in nor its child were touched.
    EXPECT_EQ(list.firstChild, linkAddress);
    EXPECT_EQ(list.lastChild, linkAddress);
    EXPECT_EQ(child.owner, linkAddress);
    // Tidy by hand: the containing object normally unlinks the node before it goes.
    list.firstChild = list.lastChild = nullptr;
    child.owner = nullptr;
}
