// The circus, eggshell-introduction, chicks-and-chickens, rings (both variants), eggshell-field
// and sample-grid waves on a real display, each mid-flight with its formation in, one game after
// the other in one process with the game's own art. Each picture is kept in the test output as
// wave-<index>.jpg (the sample grid, which no index plays, as wave-sample-grid.jpg). Needs an X
// display with OpenGL: tests/program/formation_waves_a_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "Wave01.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesadisplaytest {

namespace fs = std::filesystem;
using namespace gametest;
using namespace formationtest;

namespace {

const fs::path kFormationDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

struct FormationShot {
    FormationWave wave;
    double seconds;   // of play before the picture: the formation is in and moving
    const char* file;
};

const FormationShot kFormationShots[] = {
    {{"circus", 1}, 9.0, "wave-001.jpg"},
    {{"eggshell introduction", 3}, 6.0, "wave-003.jpg"},
    {{"chicks and chickens", 5}, 5.0, "wave-005.jpg"},
    {{"rings", 7}, 6.0, "wave-007.jpg"},
    {{"eggshell fields", 26}, 12.0, "wave-026.jpg"},
    {{"rings, shielded", 113}, 7.0, "wave-113.jpg"},
    {{"sample grid", 2, &Wave01::staticClass}, 5.0, "wave-sample-grid.jpg"},
};

// Pixels that differ from the top left corner's colour, away from the window's edges.
int32_t formationLitPixels(const GrabbedFrame& f) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = 4; y < f.height - 4; ++y)
        for (int32_t x = 4; x < f.width - 4; ++x) n += qeltest::pixelAt(f, x, y) != background ? 1 : 0;
    return n;
}

}  // namespace

TEST(FormationWavesADisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_a_display.sh");
    ASSERT_TRUE(fs::exists(kFormationDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kFormationDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    for (const FormationShot& shot : kFormationShots) {
        FormationClassAt waveClass(shot.wave.waveClass);
        auto game = std::make_unique<GameHarness>(1);
        ASSERT_TRUE(playFormation(*game, shot.wave)) << shot.wave.name;
        game->runFor(shot.seconds);
        ASSERT_GT(liveEssentialEnemies(*game), 0) << shot.wave.name;
        GameController* gc = game->controller(game->client());
        auto frame = qeltest::drawAndGrab(display->g(), [&] {
            THEROLE = game->client();
            gc->render();
            THEROLE = nullptr;
        });
        ASSERT_TRUE(frame) << shot.wave.name;
        UString error;
        EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / shot.file).string()), frame->pixels.data(), frame->width,
                                           frame->height, 4, false, 90, error))
            << shot.file << ": " << wideToUtf8(error);
        // Enemies, paths and the playfield drawn, not an empty screen.
        EXPECT_GT(formationLitPixels(*frame), 5000) << shot.wave.name;
        game.reset();
    }
}

}  // namespace formationwavesadisplaytest
