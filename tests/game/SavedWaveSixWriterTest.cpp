// Writes a solo game saved at wave index 6 into the user folder of the HOME named by
// QEL_SAVED_WAVE_HOME, through the game's own saving: the current profile there plays a game whose
// waves end at once from index 5 until the controller has saved its progress at 6.
// tests/program/saved_wave_six.sh runs it and then continues that game in the real program.
#include <cstdlib>
#include <string>

#include "GameController.h"
#include "GameHarness.h"
#include "Global.h"
#include "ProfileData.h"
#include "QelNetwork.h"
#include "TestSupport.h"

using namespace gametest;

namespace {
// An application object that never builds menus: the current profile and its files only.
class SavedWaveApplication : public Global {
public:
    void createMenus() override {}
};
}  // namespace

TEST(SavedWaveSix, WrittenByTheGamesOwnSaving) {
    const char* target = std::getenv("QEL_SAVED_WAVE_HOME");
    if (!target) GTEST_SKIP() << "writes into a program test's HOME (tests/program/saved_wave_six.sh)";
    qeltest::BareEngine engine;
    // The profile and the saved game go where the program test's game looks for them.
    setenv("HOME", target, 1);
    {
        SavedWaveApplication app;
        theApplication = &app;
        ASSERT_TRUE(app.profileManager.load()) << "no profile file in " << target;
        ASSERT_GT(app.profileManager.countProfiles(), 0);
        {
            PlainWaves plain;
            GameHarness game(1);
            GameController* gc = game.controller(game.server());
            THEROLE = game.server();
            gc->sendSetWave(5);
            THEROLE = nullptr;
            ASSERT_TRUE(game.runUntil([&] { return gc->wave == 6 && gc->state == GameController::STATE_PREPAREWAVE; }, 60.0));
        }
        EXPECT_TRUE(app.profileManager.getCurrentProfile().hasWaveSave);
        EXPECT_TRUE(app.profileManager.save());
        theApplication = nullptr;
    }
}
