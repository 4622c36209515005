// The game's view of the application's current profile: difficulty, switches, ship colour, saved
// lives, the key bindings of the settings, and a saved game written, read back and discarded
// through the profile's files; and a solo game restored from the profile's own saved game.
#include "CurrentProfileAccess.h"
#include "GameController.h"
#include "GameHarness.h"
#include "KeyCodes.h"
#include "Global.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "SavePacket.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace currentprofileaccesstest {

using namespace gametest;

namespace {
// An application object that never builds menus.
class BareApplication : public Global {
public:
    void createMenus() override {}
};

// The application object with one current profile, for the test's duration.
class WithApplication {
public:
    WithApplication() {
        theApplication = &app;
        app.profileManager.addProfile(L"Ann");
    }
    ~WithApplication() { theApplication = nullptr; }
    ProfileData& profile() { return app.profileManager.getCurrentProfile(); }
    BareApplication app;
};
}  // namespace

TEST(CurrentProfileAccess, ReadsTheCurrentProfile) {
    qeltest::BareEngine engine;
    WithApplication with;
    with.profile().difficulty = 2;
    with.profile().unlockEnabled[3] = 7;
    with.profile().savedLives = 3;
    ProfileAccess* p = ProfileAccess::current();
    ASSERT_NE(dynamic_cast<CurrentProfileAccess*>(p), nullptr);
    EXPECT_EQ(p->getDifficulty(), 2);
    EXPECT_TRUE(p->getUnlockSwitch(3));
    EXPECT_FALSE(p->getUnlockSwitch(4));
    EXPECT_FALSE(p->getUnlockSwitch(20));
    EXPECT_EQ(p->getSavedLives(), 3);
    p->setSavedLives(1);
    EXPECT_EQ(with.profile().savedLives, 1);
    struct Case {
        int32_t green, orange, blue, colour;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}};
    for (const Case& c : cases) {
        with.profile().unlockEnabled[17] = c.green;
        with.profile().unlockEnabled[18] = c.orange;
        with.profile().unlockEnabled[19] = c.blue;
        EXPECT_EQ(p->getShipColour(), c.colour);
    }
}

// A player who binds other keys flies with them: each column of the settings is read as it is now.
TEST(CurrentProfileAccess, ReadsTheKeyBindingsOfTheSettings) {
    qeltest::BareEngine engine;
    WithApplication with;
    GameConfiguration& c = with.app.configuration;
    ProfileAccess* p = ProfileAccess::current();
    EXPECT_EQ(p->getKeyBindings(0).fire, DIK_SPACE);
    EXPECT_EQ(p->getKeyBindings(1).fire, DIK_LSHIFT);
    c.keyUp[0] = DIK_I, c.keyDown[0] = DIK_K, c.keyLeft[0] = DIK_J, c.keyRight[0] = DIK_L;
    c.keyFire[0] = DIK_F, c.keyAltFire[0] = DIK_G, c.keyMissile[0] = DIK_H;
    c.keyFire[1] = DIK_Z;
    const ProfileAccess::KeyBindings k = p->getKeyBindings(0);
    EXPECT_EQ(k.up, DIK_I);
    EXPECT_EQ(k.down, DIK_K);
    EXPECT_EQ(k.left, DIK_J);
    EXPECT_EQ(k.right, DIK_L);
    EXPECT_EQ(k.fire, DIK_F);
    EXPECT_EQ(k.altFire, DIK_G);
    EXPECT_EQ(k.missile, DIK_H);
    EXPECT_EQ(p->getKeyBindings(1).fire, DIK_Z);
    EXPECT_EQ(p->getKeyBindings(1).left, DIK_A);
}

TEST(CurrentProfileAccess, SoloGameSavedAndRestoredThroughTheProfilesFiles) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    qeltest::BareEngine engine;
    WithApplication with;
    {
        GameHarness game(1);
        GameController* gc = game.controller(game.server());
        THEROLE = game.server();
        game.playerOf(0, game.server())->addScore(777);
        THEROLE = nullptr;
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == 1 && gc->state == GameController::STATE_PREPAREWAVE; }, 60.0));
    }
    EXPECT_TRUE(with.profile().hasWaveSave);
    GameHarness game(1);
    game.run(3);
    EXPECT_EQ(game.controller(game.client())->wave, 1);
    EXPECT_TRUE(game.controller(game.client())->bResumed);
    EXPECT_EQ(game.playerOf(0, game.client())->score, 777);
}

}  // namespace currentprofileaccesstest
