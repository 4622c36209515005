// The mother hen's egg on a real display, in one live game with the game's own art: the egg whole
// (structure, egg white, yolk and every shell piece in place), then with its left half of shell
// broken away. Both pictures are kept in the test output. Needs an X display with OpenGL:
// tests/program/mother_hen_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BossMotherZez4.h"
#include "BossMotherZez4A.h"
#include "BossMotherZez4Chip.h"
#include "BossMotherZez4Yolk.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "ObstacleSupport.h"
#include "PlayfieldPictures.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace motherhendisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kMotherHenDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Pixels of the shell's cream colours (warm, not the egg white's near white nor the stars' blue).
int32_t motherHenShellPixels(const GrabbedFrame& f) {
    int32_t n = 0;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = qeltest::pixelAt(f, x, y);
            const int32_t r = static_cast<int32_t>(p & 0xff), g = static_cast<int32_t>((p >> 8) & 0xff),
                          b = static_cast<int32_t>((p >> 16) & 0xff);
            n += (r > 200 && g > 180 && b > 130 && r - b > 20 && r - g < 40) ? 1 : 0;
        }
    return n;
}

}  // namespace

TEST(MotherHenDisplay, TheEggWholeAndChipped) {
    REQUIRE_DISPLAY_FROM("tests/program/mother_hen_display.sh");
    ASSERT_TRUE(fs::exists(kMotherHenDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kMotherHenDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    auto game = std::make_unique<GameHarness>(1);
    ASSERT_TRUE(playWave(*game, 29));
    // The egg comes at 9.5 s, flies in for 4 s and drifts to the place where it stays.
    ASSERT_TRUE(game->runUntil([&] { return !obstacletest::allOf<BossMotherZez4A>(game->client()).empty(); }, 12.0));
    game->runFor(14.0);
    ASSERT_EQ(obstacletest::allOf<BossMotherZez4Chip>(game->server()).size(), 102u);
    auto grab = [&](const char* file) {
        // The controller draws its scene through its camera, zoomed out as the wave has it.
        GameController* gc = game->controller(game->client());
        auto frame = qeltest::drawAndGrab(display->g(), [&] {
            THEROLE = game->client();
            gc->render();
            THEROLE = nullptr;
        });
        EXPECT_TRUE(frame) << file;
        if (frame) keepPicture(*frame, out / file);
        return frame ? motherHenShellPixels(*frame) : 0;
    };
    const int32_t whole = grab("mother-hen-egg-whole.jpg");
    EXPECT_GT(whole, 4000) << "the whole shell drawn";
    // Break the pieces on the egg's left (its offsets point left of its centre), then let the
    // shards fly off.
    for (BossMotherZez4Chip* chip : obstacletest::allOf<BossMotherZez4Chip>(game->server()))
        if (chip->position.x < chip->group->position.x)
            while (chip->hitPoints > 0) obstacletest::strike(*game, chip, nullptr, 1000, 0, chip->position);
    game->runFor(4.0);
    const size_t left = obstacletest::allOf<BossMotherZez4Chip>(game->client()).size();
    EXPECT_GT(left, 20u);
    EXPECT_LT(left, 80u);
    const int32_t chipped = grab("mother-hen-egg-chipped.jpg");
    EXPECT_GT(chipped, whole / 5) << "the pieces left still drawn";
    EXPECT_LT(chipped, whole * 3 / 4) << "the broken pieces gone from the shell";
    game.reset();
}

}  // namespace motherhendisplaytest
