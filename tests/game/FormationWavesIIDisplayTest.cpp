// The formation waves of the sector fan, the spiral, the safebox and saucer lessons, shoot and scoot, the
// swimming schools, the shape-shifting rings and the sweeps on a real display, in one process with
// the game's own art: each wave mid-flight with its formation in, kept as wave-<index>.jpg
// in the test output for a person to judge. Needs an X display with OpenGL:
// tests/program/formation_waves_ii_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FormationPictures.h"
#include "Qel.h"
#include "WindowedEngine.h"

namespace fs = std::filesystem;
using formationpictures::MidFlight;

TEST(FormationWavesIIDisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_ii_display.sh");
    ASSERT_TRUE(fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat"))
        << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = formationpictures::outputFolder();
    // (the fan swings partly above the top edge; the rings' blocks are not counted)
    const MidFlight shots[] = {
        {2, 3.2, 12, nullptr, "wave-002.jpg"},
        {6, 11.0, 25, nullptr, "wave-006.jpg"},
        {21, 9.0, 2, nullptr, "wave-021.jpg"},
        {44, 7.5, 2, nullptr, "wave-044.jpg"},
        {83, 7.0, 3, nullptr, "wave-083.jpg"},
        {12, 9.0, 4, nullptr, "wave-012.jpg"},
        {13, 4.0, 50, nullptr, "wave-013.jpg"},
        {87, 8.0, 24, nullptr, "wave-087.jpg"},
        {14, 1.9, 20, nullptr, "wave-014.jpg"},
        {84, 1.4, 20, nullptr, "wave-084.jpg"},
        {52, 2.5, 20, nullptr, "wave-052.jpg"},
        {116, 5.0, 20, nullptr, "wave-116.jpg"},
        {8, 5.0, 1, nullptr, "wave-008.jpg"},
    };
    for (const MidFlight& s : shots) formationpictures::keepMidFlight(*display, s, out);
}
