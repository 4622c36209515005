// The fenced rings, the football ring, the roulette wheel, the supernova rocks (with and without the
// safebox), the three-ring circus and the two-stage fence wave on a real display, in one process
// with the game's own art: each wave mid-flight with its formation in, kept as wave-<index>.jpg
// (the two-stage wave, which no index plays, as wave-todo2.jpg) in the test output for a person to
// judge. Needs an X display with OpenGL: tests/program/formation_waves_iii_b_display.sh runs it
// under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FormationPictures.h"
#include "Qel.h"
#include "WaveToDo2.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesiiibdisplaytest {

namespace fs = std::filesystem;
using formationpictures::MidFlight;

TEST(FormationWavesIIIBDisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_iii_b_display.sh");
    ASSERT_TRUE(fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat"))
        << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = formationpictures::outputFolder();
    // (blocks, fences and balls are not counted; the wheel reaches beyond the playfield's sides, the
    // rocks cross the tripled playfield in a few seconds)
    const MidFlight shots[] = {{47, 4.0, 2, nullptr, "wave-047.jpg"},          {55, 5.5, 28, nullptr, "wave-055.jpg"},
                               {111, 5.5, 28, nullptr, "wave-111.jpg"},        {51, 5.0, 28, nullptr, "wave-051.jpg"},
                               {112, 5.0, 7, nullptr, "wave-112.jpg"},         {70, 4.0, 6, nullptr, "wave-070.jpg"},
                               {77, 4.0, 8, nullptr, "wave-077.jpg"},          {78, 3.0, 4, nullptr, "wave-078.jpg"},
                               {117, 9.0, 30, nullptr, "wave-117.jpg"},
                               {32, 2.5, 3, &WaveToDo2::staticClass, "wave-todo2.jpg"}};
    for (const MidFlight& s : shots) formationpictures::keepMidFlight(*display, s, out);
}

}  // namespace formationwavesiiibdisplaytest
