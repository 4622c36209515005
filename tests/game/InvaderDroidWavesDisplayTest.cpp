// The invader block and the droid waves on a real display, in one process with the game's own art:
// the block marching in, a ring of droids and food bubbles round the safe middle, and the droid
// rows, each kept as wave-<index>.jpg in the test output for a person to judge. Needs an X display
// with OpenGL: tests/program/invader_droid_waves_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Enemy.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace invaderdroidwavesdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kInvaderDroidDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

}  // namespace

TEST(InvaderDroidWavesDisplay, TheInvaderBlockAndTheDroidRingAndRows) {
    REQUIRE_DISPLAY_FROM("tests/program/invader_droid_waves_display.sh");
    ASSERT_TRUE(fs::exists(kInvaderDroidDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kInvaderDroidDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    struct Shot {
        int32_t index;
        double after;    // seconds after the wave is made
        int32_t shown;   // enemies in the playfield at least
    };
    const Shot shots[] = {{60, 5.0, 24}, {91, 12.0, 15}, {94, 10.0, 16}};
    for (const Shot& s : shots) {
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        game.startWave(s.index);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == s.index && gc->state == GameController::STATE_STARTWAVE; }, 10.0))
            << s.index;
        game.runFor(s.after);
        EXPECT_GE(enemiesShownOnClient(game), s.shown) << s.index;
        auto frame = grabPlayfield(display->g(), game);
        ASSERT_TRUE(frame) << s.index;
        EXPECT_GE(litPixels(*frame), 3000) << s.index << ": next to nothing drawn";
        char name[32];
        std::snprintf(name, sizeof name, "wave-%03d.jpg", s.index);
        keepPicture(*frame, out / name);
    }
}

}  // namespace invaderdroidwavesdisplaytest
