// The resource directory: exact lookups, the reverse map, double registration, the skin naming
// rule and the closing count.
#include <memory>

#include "Logger.h"
#include "Qel.h"
#include "QelBase.h"
#include "ResourceManager.h"
#include "TestSupport.h"

using qeltest::BareEngine;

namespace {

class ResourceManagerTest : public testing::Test {
protected:
    // The fixture owns each object so that it lives until the fixture ends, or until objects is
    // cleared.
    QelBase* make() {
        objects.push_back(std::make_unique<QelBase>());
        return objects.back().get();
    }

    // Members are destroyed in reverse order, so the objects go before the engine.
    BareEngine engine;
    std::vector<std::unique_ptr<QelBase>> objects;
};

TEST_F(ResourceManagerTest, IsARootClassWithoutFactory) {
    RuntimeClass* entry = ResourceManager::staticClass();
    EXPECT_EQ(entry->name, L"ResourceManager");
    // The id is fixed; the class has no parent and no factory, so createObject gives null. The
    // engine's own manager reports this entry.
    EXPECT_EQ(entry->classId, 0xA220F4C3u);
    EXPECT_EQ(entry->parent, nullptr);
    EXPECT_EQ(entry->createObject(), nullptr);
    EXPECT_EQ(theEngine->resourceManager->getClass(), entry);
}

TEST_F(ResourceManagerTest, FindsExactNamesOnly) {
    ResourceManager resources;
    QelBase* music = make();
    resources.addResource(L"musicMenu", music);
    // The same exact name is looked up twice and gives the same object. Case, a trailing space and
    // the empty name all miss. With the second argument true, a miss is fatal and the message
    // names the key.
    EXPECT_EQ(resources.find(L"musicMenu", true), music);
    EXPECT_EQ(resources.find(L"musicMenu", true), music);
    EXPECT_EQ(resources.find(L"MusicMenu", false), nullptr);
    EXPECT_EQ(resources.find(L"musicMenu ", false), nullptr);
    EXPECT_EQ(resources.find(L"", false), nullptr);
    EXPECT_QEL_FATAL(resources.find(L"musicmenu", true), "Could not find resource 'musicmenu'.");
}

TEST_F(ResourceManagerTest, TextureAndSkinsAreFoundByTheirNames) {
    ResourceManager resources;
    QelBase* texture = make();
    resources.addResource(L"sparkB", texture);
    std::vector<QelBase*> skins;
    for (int i = 0; i < 3; ++i) {
        skins.push_back(make());
        // Each skin is registered as texture name, colon, index, so with the texture there are 4
        // entries.
        resources.addResource(formatString(L"%s:%d", L"sparkB", i), skins.back());
    }
    EXPECT_EQ(resources.resourceCount, 4);
    EXPECT_EQ(resources.find(L"sparkB", true), texture);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(resources.find(formatString(L"sparkB:%d", i), true), skins[i]);
        EXPECT_EQ(resources.getName(skins[i]), formatString(L"sparkB:%d", i));
    }
}

TEST_F(ResourceManagerTest, ReverseMapKeepsTheFirstName) {
    ResourceManager resources;
    QelBase* sound = make();
    resources.addResource(L"explosion", sound);
    // A second name for the same object finds it, but getName keeps the first. Null or
    // unregistered objects give an empty name, and the count counts names, not objects.
    resources.addResource(L"boom", sound);
    EXPECT_EQ(resources.find(L"explosion", true), sound);
    EXPECT_EQ(resources.find(L"boom", true), sound);
    EXPECT_EQ(resources.getName(sound), L"explosion");
    EXPECT_EQ(resources.getName(nullptr), L"");
    EXPECT_EQ(resources.getName(make()), L"");
    EXPECT_EQ(resources.resourceCount, 2);
}

TEST_F(ResourceManagerTest, NameRegisteredTwiceIsFatal) {
    ResourceManager resources;
    resources.addResource(L"font", make());
    // Registering a name twice fails the manager's check that the key is new.
    EXPECT_QEL_FATAL(resources.addResource(L"font", make()), "map.find(key)==map.end()");
}

TEST_F(ResourceManagerTest, LogsStartAndTheNumberOfAdditionsAtTheEnd) {
    {
        ResourceManager resources;
        resources.addResource(L"t", make());
        for (int i = 0; i < 3; ++i) resources.addResource(formatString(L"t:%d", i), make());
        // Clearing here destroys the resources before the manager's destructor runs at the end of
        // the block.
        objects.clear();   // the resources are gone before the manager, as at shut-down
    }
    // The destructor's line must reach the file before the log is read; the count of 4 is the
    // number of additions.
    theEngine->logger->stream->flush();
    const std::string log = qeltest::readFileBytes(wideToUtf8(theEngine->logger->path));
    EXPECT_THAT(log, testing::HasSubstr("ResourceManager(): Starting..."));
    EXPECT_THAT(log, testing::HasSubstr("~ResourceManager(): Destroying 4 resources."));
}

}  // namespace
