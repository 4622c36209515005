// A steering wave and two barrier waves on a real display, one after another in one live game with
// the game's own art: each drawn as the client's view once its enemies or blocks are in, kept as
// wave-<index>.jpg in the test output for a person to judge. Needs an X display with OpenGL:
// tests/program/steering_barrier_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameController.h"
#include "GameHarness.h"
#include "PlayfieldPictures.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace steeringbarrierwavesdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kSteerBarrierBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

struct SteerBarrierShot {
    int32_t index;
    double seconds;   // of play before the picture
};
// The onslaught with its chicks streaming in from the turning direction; the barrier fans with
// their chicken; the fortress with its patrols and safe box.
const SteerBarrierShot kSteerBarrierShots[] = {{4, 9.0}, {11, 5.0}, {54, 10.0}};

// Bright pixels (red and green both above 150): chicks, chickens, blocks and the safe box against
// a dark sky whose stars are a few pixels each.
int32_t steerBarrierBright(const GrabbedFrame& f) {
    int32_t n = 0;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = qeltest::pixelAt(f, x, y);
            n += (p & 0xff) > 150 && ((p >> 8) & 0xff) > 150 ? 1 : 0;
        }
    return n;
}

}  // namespace

TEST(SteeringBarrierWavesDisplay, EachWaveWithItsEnemiesIn) {
    REQUIRE_DISPLAY_FROM("tests/program/steering_barrier_display.sh");
    ASSERT_TRUE(fs::exists(kSteerBarrierBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kSteerBarrierBinFolder / ".." / "test-output";
    fs::create_directories(out);
    {
        GameHarness game(1);
        BlankArt blanks;   // only for pictures the archive lacks
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        auto grab = [&] { return grabPlayfield(display->g(), game); };
        for (const SteerBarrierShot& w : kSteerBarrierShots) {
            ASSERT_TRUE(playWave(game, w.index)) << w.index;
            auto before = grab();
            ASSERT_TRUE(before);
            game.runFor(w.seconds);
            auto frame = grab();
            ASSERT_TRUE(frame);
            char name[32];
            std::snprintf(name, sizeof name, "wave-%03d.jpg", w.index);
            keepPicture(*frame, out / name);
            const int32_t bright = steerBarrierBright(*frame), brightBefore = steerBarrierBright(*before);
            std::printf("%s: %d bright pixels, %d as the wave began\n", name, bright, brightBefore);
            EXPECT_GT(bright, brightBefore + 1000) << name;
            ASSERT_TRUE(killUntilWaveEnds(game, 90.0)) << w.index;
            ASSERT_TRUE(game.runUntil(
                [&] { return game.controller(game.server())->state != GameController::STATE_WAVEOVER; }, 10.0));
        }
    }
}

}  // namespace steeringbarrierwavesdisplaytest
