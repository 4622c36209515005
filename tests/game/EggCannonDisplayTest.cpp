// The fighting egg cannon on a real display, in a live game with the game's own art: worn to its
// last stage, so that it fires its electricity arcs from its muzzles; the picture is kept as
// egg-cannon-firing.jpg in the test output. Needs an X display with OpenGL:
// tests/program/egg_cannon_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "BossEggCannonB.h"
#include "BulletElectricityArc.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "ObstacleSupport.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kEggCannonDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Bright pixels (every channel above 150): arcs, flashes and the cannon's picture against a dark sky.
int32_t eggCannonBright(const GrabbedFrame& f) {
    int32_t n = 0;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = qeltest::pixelAt(f, x, y);
            n += (p & 0xff) > 150 && ((p >> 8) & 0xff) > 150 && ((p >> 16) & 0xff) > 150 ? 1 : 0;
        }
    return n;
}

}  // namespace

TEST(EggCannonDisplay, TheCannonFiringItsArcs) {
    REQUIRE_DISPLAY_FROM("tests/program/egg_cannon_display.sh");
    ASSERT_TRUE(fs::exists(kEggCannonDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kEggCannonDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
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
    ASSERT_TRUE(playWave(game, 119));
    auto before = grab();
    ASSERT_TRUE(before);
    ASSERT_TRUE(game.runUntil([&] { return !obstacletest::allOf<BossEggCannonB>(game.server()).empty(); }, 2.0));
    BossEggCannonB* cannon = obstacletest::allOf<BossEggCannonB>(game.server()).front();
    obstacletest::strike(game, cannon, nullptr, 4 * (BossEggCannonB::HITPOINTS / BossEggCannonB::NUMSTAGES), 0,
                         cannon->position);
    // Into the arcs, then a moment for them to brighten.
    ASSERT_TRUE(game.runUntil([&] { return cannon->state == BossEggCannonB::STATE_ARCS; }, 20.0));
    game.runFor(1.0);
    ASSERT_FALSE(obstacletest::allOf<BulletElectricityArc>(game.client()).empty()) << "arcs on the client";
    auto frame = grab();
    ASSERT_TRUE(frame);
    UString error;
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / "egg-cannon-firing.jpg").string()), frame->pixels.data(),
                                       frame->width, frame->height, 4, false, 90, error))
        << wideToUtf8(error);
    // The arcs light far more of the window than the sky did as the wave began.
    const int32_t bright = eggCannonBright(*frame), brightBefore = eggCannonBright(*before);
    std::printf("egg-cannon-firing.jpg: %d bright pixels, %d as the wave began\n", bright, brightBefore);
    EXPECT_GT(bright, brightBefore + 5000);
}
