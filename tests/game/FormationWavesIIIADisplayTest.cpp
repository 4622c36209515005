// The vending machine and vending rows, the recursive ball and square, the rolling ball and the
// overlapping squares on a real display, in one process with the game's own art: each wave
// mid-flight with its formation in, kept as wave-<index>.jpg in the test output for a person to
// judge. Needs an X display with OpenGL: tests/program/formation_waves_iii_a_display.sh runs it
// under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesiiiadisplaytest {

namespace fs = std::filesystem;
using namespace gametest;
using namespace formationtest;

TEST(FormationWavesIIIADisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_iii_a_display.sh");
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    ASSERT_TRUE(fs::exists(bin / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = bin / ".." / "test-output";
    fs::create_directories(out);
    struct Shot {
        int32_t index;
        double after;    // seconds after the formation is made
        int32_t shown;   // counted enemies in the playfield at least
    };
    // (the shafts reach above the top edge; the rolling ball's rings are still filling)
    const Shot shots[] = {{17, 9.0, 20}, {115, 9.0, 20}, {45, 6.0, 30}, {106, 6.0, 30}, {23, 6.0, 40},
                          {81, 6.0, 60}, {46, 8.0, 40},  {107, 8.0, 40}, {86, 9.0, 20}, {102, 6.0, 70}};
    for (const Shot& s : shots) {
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_GE(createWaveNow(game, s.index), 0.0) << s.index;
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

}  // namespace formationwavesiiiadisplaytest
