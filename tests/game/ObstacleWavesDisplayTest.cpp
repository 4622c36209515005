// The fence grid with its fences on, the feather cloud and a safe box on a real display, one after
// another in one live game with the game's own art, each drawn as the client's view mid-flight and
// kept as wave-<index>.jpg in the test output for a person to judge. Needs an X display with
// OpenGL: tests/program/obstacle_waves_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Fence.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "Safebox.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace obstaclewavesdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kObstacleWavesBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

struct ObstacleWaveShown {
    int32_t index;
    double seconds;   // of play before the picture
    int32_t brighter; // bright pixels it adds at least (the grey box adds few: it is for the eye)
};
// The grid with two rows in and their fences on, the cloud drifting in, the box mid-crossing.
const ObstacleWaveShown kObstacleWavesShown[] = {{53, 5.0, 5000}, {30, 4.0, 5000}, {18, 4.0, 0}};

// Bright pixels (red and green both above 150): white chickens, pale feathers, the grey box and the
// fences' beams, against a dark sky whose stars are a few pixels each.
int32_t obstacleWavesBright(const GrabbedFrame& f) {
    int32_t n = 0;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = qeltest::pixelAt(f, x, y);
            n += (p & 0xff) > 150 && ((p >> 8) & 0xff) > 150 ? 1 : 0;
        }
    return n;
}

int32_t fencesOn(NetRole* peer) {
    int32_t n = 0;
    for (auto& e : peer->objectMap)
        if (Fence* f = dynamic_cast<Fence*>(e.second); f && !f->bDormant && f->state == Fence::STATE_ON) ++n;
    return n;
}

}  // namespace

TEST(ObstacleWavesDisplay, FenceGridFeatherCloudAndSafeboxMidFlight) {
    REQUIRE_DISPLAY_FROM("tests/program/obstacle_waves_display.sh");
    ASSERT_TRUE(fs::exists(kObstacleWavesBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kObstacleWavesBinFolder / ".." / "test-output";
    fs::create_directories(out);
    {
        GameHarness game(1);
        BlankArt blanks;   // only for pictures the archive lacks
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        auto grab = [&] {
            return qeltest::drawAndGrab(display->g(), [&] {
                THEROLE = game.client();
                game.controller(game.client())->renderFrame();
                THEROLE = nullptr;
            });
        };
        for (const ObstacleWaveShown& w : kObstacleWavesShown) {
            ASSERT_TRUE(playWave(game, w.index)) << w.index;
            auto before = grab();
            ASSERT_TRUE(before);
            game.runFor(w.seconds);
            if (w.index == 53) {
                EXPECT_GT(fencesOn(game.client()), 3) << "the grid's fences are on";
            }
            auto frame = grab();
            ASSERT_TRUE(frame);
            char name[32];
            std::snprintf(name, sizeof name, "wave-%03d.jpg", w.index);
            UString error;
            EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / name).string()), frame->pixels.data(), frame->width,
                                               frame->height, 4, false, 90, error))
                << name << ": " << wideToUtf8(error);
            const int32_t bright = obstacleWavesBright(*frame), brightBefore = obstacleWavesBright(*before);
            std::printf("%s: %d bright pixels, %d as the wave began\n", name, bright, brightBefore);
            if (w.brighter > 0) {
                EXPECT_GE(bright, brightBefore + w.brighter) << name;
            } else {
                // The grey box adds too few bright pixels to tell from what the last wave left
                // drifting: the client shows a box inside the playfield instead.
                const PlayRect r = game.controller(game.client())->getPlayfieldRect();
                int32_t boxesIn = 0;
                for (auto& e : game.client()->objectMap)
                    if (auto* box = dynamic_cast<Safebox*>(e.second))
                        boxesIn += box->position.x > r.left && box->position.x < r.right && box->position.y < r.top &&
                                           box->position.y > r.bottom
                                       ? 1
                                       : 0;
                EXPECT_GE(boxesIn, 1) << name << ": no safe box in the playfield";
            }
            ASSERT_TRUE(killUntilWaveEnds(game, 90.0)) << w.index;
            ASSERT_TRUE(game.runUntil(
                [&] { return game.controller(game.server())->state != GameController::STATE_WAVEOVER; }, 10.0));
        }
    }
}

}  // namespace obstaclewavesdisplaytest
