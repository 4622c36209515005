// The formation waves of the sector fan, the spiral, the safebox and saucer lessons, shoot and scoot, the
// swimming schools, the shape-shifting rings and the sweeps on a real display, in one process with
// the game's own art: each wave mid-flight with its formation in, kept as wave-<index>.jpg
// in the test output for a person to judge. Needs an X display with OpenGL:
// tests/program/formation_waves_ii_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Enemy.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "QelNetwork.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesiidisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kFormationDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

}  // namespace

TEST(FormationWavesIIDisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_ii_display.sh");
    ASSERT_TRUE(fs::exists(kFormationDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kFormationDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    struct Shot {
        int32_t index;
        double after;    // seconds after the formation is made
        int32_t shown;   // enemies in the playfield at least
    };
    // (the fan swings partly above the top edge; the rings' blocks are not counted)
    const Shot shots[] = {{2, 3.2, 12},  {6, 11.0, 25}, {21, 9.0, 2},   {44, 7.5, 2},   {83, 7.0, 3},   {12, 9.0, 4},
                          {13, 4.0, 50}, {87, 8.0, 24}, {14, 1.9, 20},  {84, 1.4, 20},  {52, 2.5, 20},  {116, 5.0, 20},
                          {8, 5.0, 1}};
    for (const Shot& s : shots) {
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        // One seed for the shared draws: the picture and the count repeat from run to run.
        THEROLE = game.server();
        game.root(game.server())->sendSeedRandom(static_cast<uint32_t>(s.index));
        THEROLE = nullptr;
        game.run(1);
        game.startWave(s.index);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == s.index && gc->state == GameController::STATE_STARTWAVE; }, 10.0))
            << s.index;
        game.runFor(s.after);
        EXPECT_GE(enemiesShownOnClient(game), s.shown) << s.index;
        auto frame = grabScaledPlayfield(display->g(), game);
        ASSERT_TRUE(frame) << s.index;
        EXPECT_GE(litPixels(*frame), 3000) << s.index << ": next to nothing drawn";
        char name[32];
        std::snprintf(name, sizeof name, "wave-%03d.jpg", s.index);
        keepPicture(*frame, out / name);
    }
}

}  // namespace formationwavesiidisplaytest
