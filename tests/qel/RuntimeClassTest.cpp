// The class registry: entries and their parents, type tests, factories, the engine's class ids,
// lookup by id, and the class array sorted by name once per process. The registry is
// process-wide: this file adds only entries with names of its own, and scenarios that would
// spoil it (duplicate names, a rebuilt array) run in a forked child.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BasicLink.h"
#include "Context.h"
#include "Property.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyInt.h"
#include "QelBase.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"

namespace {

// Factory for testChild. It hands back a BasicLink as void*, which createObject returns.
void* makeLink() { return static_cast<BasicLink*>(new BasicLink()); }

// Registered before main, in this order, like every other entry.
RuntimeClass testRoot(classIdOf(L"zzTestRoot"), L"zzTestRoot", &testRoot, nullptr);
// Only this entry has a factory. Passing the entry itself as parent, as testRoot does, makes a
// root.
RuntimeClass testChild(classIdOf(L"zzTestChild"), L"zzTestChild", &testRoot, makeLink);
RuntimeClass testGrandchild(classIdOf(L"zzTestGrandchild"), L"zzTestGrandchild", &testChild, nullptr);
// These two names give a pair where one is a prefix of the other, used by the sorting test.
RuntimeClass testName(classIdOf(L"zzTestName"), L"zzTestName", nullptr, nullptr);
RuntimeClass testNameLonger(classIdOf(L"zzTestNameLonger"), L"zzTestNameLonger", nullptr, nullptr);

RuntimeClassManager* registry() { return RuntimeClassManager::getInstance(); }

// Walks the registry from its head through nextClass, giving every registered entry newest first.
std::vector<RuntimeClass*> listed() {
    std::vector<RuntimeClass*> out;
    for (RuntimeClass* c = registry()->getHead(); c; c = c->nextClass) out.push_back(c);
    return out;
}

}  // namespace

TEST(RuntimeClass, EntryWithItselfAsParentIsARoot) {
    EXPECT_EQ(testRoot.parent, nullptr);
    EXPECT_EQ(testName.parent, nullptr);
    EXPECT_EQ(testChild.parent, &testRoot);
    EXPECT_EQ(testGrandchild.parent, &testChild);
    EXPECT_EQ(testRoot.name, L"zzTestRoot");
    EXPECT_EQ(testRoot.classId, classIdOf(L"zzTestRoot"));
}

// isKindOf is true for the entry itself and for any entry up its parent chain, and false for null
// or an unrelated chain.
TEST(RuntimeClass, IsKindOfFollowsTheParents) {
    struct Case { const RuntimeClass* entry; const RuntimeClass* other; bool expected; };
    const Case cases[] = {
        {&testChild, &testChild, true},
        {&testChild, &testRoot, true},
        {&testChild, &testGrandchild, false},
        {&testGrandchild, &testRoot, true},
        {&testRoot, &testChild, false},
        {&testName, &testRoot, false},
        {&testChild, nullptr, false},
        {Context::staticClass(), QelBase::staticClass(), true},
        {Context::staticClass(), BasicLink::staticClass(), true},
        {QelBase::staticClass(), Context::staticClass(), false},
        {PropertyInt::staticClass(), QelBase::staticClass(), true},
        {PropertyInt::staticClass(), PropertyContainer::staticClass(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry->isKindOf(c.other), c.expected)
            << testing::PrintToString(c.entry->name) << " of "
            << (c.other ? testing::PrintToString(c.other->name) : std::string("null"));
}

// An entry without a factory gives null; testChild's factory builds a real BasicLink, which the
// test must delete.
TEST(RuntimeClass, CreateObjectUsesTheFactoryOrGivesNull) {
    EXPECT_EQ(testRoot.createObject(), nullptr);
    EXPECT_EQ(Property::staticClass()->createObject(), nullptr);
    BasicLink* made = static_cast<BasicLink*>(testChild.createObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClass(), BasicLink::staticClass());
    delete made;
}

TEST(RuntimeClass, EngineClassesCarryTheHashOfTheirNames) {
    struct Case { RuntimeClass* entry; const wchar_t* name; uint32_t id; RuntimeClass* parent; };
    const Case cases[] = {
        {BasicLink::staticClass(), L"BasicLink", 0x1d88b430u, nullptr},
        {Context::staticClass(), L"Context", 0x30726545u, QelBase::staticClass()},
        {QelBase::staticClass(), L"QelBase", classIdOf(L"QelBase"), BasicLink::staticClass()},
        {Property::staticClass(), L"Property", 0x27124125u, QelBase::staticClass()},
        {PropertyContainer::staticClass(), L"PropertyContainer", 0x96027d88u, Property::staticClass()},
        {PropertyDouble::staticClass(), L"PropertyDouble", 0xfce30b20u, Property::staticClass()},
        {PropertyInt::staticClass(), L"PropertyInt", 0xc98c3030u, Property::staticClass()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(c.entry->name, c.name);
        EXPECT_EQ(c.entry->classId, c.id);
        // Each engine id equals classIdOf of the name, and findClass resolves the id back to the
        // entry. The empty name hashes to 0.
        EXPECT_EQ(classIdOf(c.name), c.id);
        EXPECT_EQ(c.entry->parent, c.parent);
        EXPECT_EQ(registry()->findClass(c.id), c.entry);
    }
    EXPECT_EQ(classIdOf(L"RPC"), 0x00016765u);
    EXPECT_EQ(classIdOf(L""), 0u);
}

TEST(RuntimeClassManager, ListsEntriesMostRecentFirst) {
    EXPECT_EQ(registry(), RuntimeClassManager::getInstance());
    // Registered one after another at start-up, so each follows the next in the list.
    EXPECT_EQ(testNameLonger.nextClass, &testName);
    EXPECT_EQ(testName.nextClass, &testGrandchild);
    EXPECT_EQ(testGrandchild.nextClass, &testChild);
    EXPECT_EQ(testChild.nextClass, &testRoot);
    const std::vector<RuntimeClass*> all = listed();
    EXPECT_NE(std::find(all.begin(), all.end(), BasicLink::staticClass()), all.end());
    EXPECT_EQ(registry()->findClass(0x12345678u), nullptr);
}

TEST(RuntimeClassManagerDeath, FindClassReturnsTheMostRecentEntryOfAnId) {
    // Runs in a forked child so the extra entry never reaches the shared registry. _exit skips
    // destructors, and the exit code carries the result.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Reusing Context's id, the newest entry becomes the head, and findClass, searching from the
    // head, returns it rather than Context.
    EXPECT_EXIT(
        {
            // Left registered: the child ends without running destructors.
            RuntimeClass* later = new RuntimeClass(0x30726545u, L"zzTestSameId", nullptr, nullptr);
            const bool ok = registry()->findClass(0x30726545u) == later && registry()->getHead() == later &&
                            later->nextClass != nullptr;
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RuntimeClassManager, BuildsTheArraySortedByNameOnce) {
    RuntimeClassManager* m = registry();
    // After a build, the array holds every listed entry once. Each entry's index is its position,
    // and names rise strictly.
    m->buildClassArray();
    const std::vector<RuntimeClass*> all = listed();
    ASSERT_EQ(m->classArray.size(), all.size());
    EXPECT_FALSE(m->bBadClasses);
    for (size_t i = 0; i < m->classArray.size(); ++i) {
        EXPECT_EQ(m->classArray[i]->index, static_cast<int32_t>(i));
        if (i > 0) {
            EXPECT_LT(m->classArray[i - 1]->name, m->classArray[i]->name) << "at " << i;
        }
    }
    for (RuntimeClass* c : all) EXPECT_GE(c->index, 0) << testing::PrintToString(c->name);
    // A name that is a prefix of another sorts first.
    EXPECT_LT(testName.index, testNameLonger.index);
    EXPECT_LT(BasicLink::staticClass()->index, Context::staticClass()->index);

    const std::vector<RuntimeClass*> before = m->classArray;
    std::vector<int32_t> indices;
    for (RuntimeClass* c : before) indices.push_back(c->index);
    // A second build must leave both the array and each entry's index as they were.
    m->buildClassArray();
    EXPECT_EQ(m->classArray, before);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->index, indices[i]);
}

TEST(RuntimeClassManagerDeath, SortsByCodeValueAndFlagsDuplicateNames) {
    // Fast style forks without re-running the binary, so the entries made before main are already
    // registered.
    GTEST_FLAG_SET(death_test_style, "fast");
    // In a child: the array is thrown away and rebuilt with entries of the child's own.
    struct Case { const char* what; std::vector<const wchar_t*> names; bool bad; };
    const Case cases[] = {
        {"distinct", {L"zzB", L"zzCtx", L"zzCtxBlender", L"_zz000001", L"zzA"}, false},
        {"duplicate pair", {L"zzDup", L"zzOther", L"zzDup"}, true},
        {"duplicate of an engine class", {L"BasicLink"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The child clears the array and flag, adds its own entries and rebuilds. It exits 2 if
        // unsorted, 1 if duplicates were flagged, and 0 otherwise. By code value '_' comes before
        // 'z', and "zzCtx" before "zzCtxBlender".
        EXPECT_EXIT(
            {
                RuntimeClassManager* m = registry();
                m->classArray.clear();
                m->bBadClasses = false;
                for (const wchar_t* n : c.names) new RuntimeClass(classIdOf(n), n, nullptr, nullptr);
                m->buildClassArray();
                bool sorted = m->classArray.size() == listed().size();
                for (size_t i = 1; i < m->classArray.size(); ++i)
                    sorted = sorted && !(m->classArray[i]->name < m->classArray[i - 1]->name);
                _exit(!sorted ? 2 : m->bBadClasses ? 1 : 0);
            },
            ::testing::ExitedWithCode(c.bad ? 1 : 0), "");
    }
}
