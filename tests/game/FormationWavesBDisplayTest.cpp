// The crossing, bubble-bath, cyclone, chicks-and-chickens-2 and bubble-chain waves on a real
// display, one after another in one live game with the game's own art: each drawn as the
// client's view mid-flight with its formation in, and kept as wave-<index>.jpg in the test output (the bubble chain, which no index plays, as
// wave-bubble-chain.jpg)
// for a person to judge. Needs an X display with OpenGL: tests/program/formation_waves_b_display.sh
// runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "MyRootObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WaveBubbleChain.h"
#include "WaveTable.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesbdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kWavesBDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

struct WaveOnDisplay {
    int32_t index;
    RuntimeClass* (*waveClass)();   // null: the game's own class for the index
    double seconds;                 // of play before the picture
};
// The bubble chain has no index of its own; it is shown at an index of the first planet.
const WaveOnDisplay kWavesOnDisplay[] = {
    {27, nullptr, 9.0}, {56, nullptr, 8.0}, {57, nullptr, 3.5}, {103, nullptr, 6.0}, {105, nullptr, 12.0},
    {2, &WaveBubbleChain::staticClass, 6.0},
};

// Bright pixels (red and green both above 150): white chickens, yellow chicks, cream shells and
// bubble rims, against a dark sky whose stars are a few pixels each.
int32_t wavesBBright(const GrabbedFrame& f) {
    int32_t n = 0;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = qeltest::pixelAt(f, x, y);
            n += (p & 0xff) > 150 && ((p >> 8) & 0xff) > 150 ? 1 : 0;
        }
    return n;
}

}  // namespace

TEST(FormationWavesBDisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_b_display.sh");
    ASSERT_TRUE(fs::exists(kWavesBDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kWavesBDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    {
        GameHarness game(1);
        BlankArt blanks;   // only for pictures the archive lacks
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        // One seed for the shared draws: the formations, and how much of the window they fill,
        // repeat from run to run.
        THEROLE = game.server();
        game.root(game.server())->sendSeedRandom(42);
        THEROLE = nullptr;
        game.run(1);
        auto grab = [&] {
            return qeltest::drawAndGrab(display->g(), [&] {
                THEROLE = game.client();
                game.controller(game.client())->renderFrame();
                THEROLE = nullptr;
            });
        };
        for (const WaveOnDisplay& w : kWavesOnDisplay) {
            WaveTable::setWaveClassForTests(w.waveClass);
            const bool playing = playWave(game, w.index);
            WaveTable::setWaveClassForTests(nullptr);
            ASSERT_TRUE(playing) << w.index;
            auto before = grab();
            ASSERT_TRUE(before);
            game.runFor(w.seconds);
            auto frame = grab();
            ASSERT_TRUE(frame);
            char name[32];
            // A class that no index plays is named by its class; the others by their index.
            if (w.waveClass) std::snprintf(name, sizeof name, "wave-bubble-chain.jpg");
            else std::snprintf(name, sizeof name, "wave-%03d.jpg", w.index);
            UString error;
            EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / name).string()), frame->pixels.data(), frame->width,
                                               frame->height, 4, false, 90, error))
                << name << ": " << wideToUtf8(error);
            // The formation has come in: far more of the window is bright than as the wave began.
            const int32_t bright = wavesBBright(*frame), brightBefore = wavesBBright(*before);
            std::printf("%s: %d bright pixels, %d as the wave began\n", name, bright, brightBefore);
            EXPECT_GT(bright, 2 * brightBefore) << name;
            EXPECT_GT(bright, brightBefore + 2000) << name;
            ASSERT_TRUE(killUntilWaveEnds(game, 90.0)) << w.index;
            ASSERT_TRUE(game.runUntil(
                [&] { return game.controller(game.server())->state != GameController::STATE_WAVEOVER; }, 10.0));
        }
    }
}

}  // namespace formationwavesbdisplaytest
