// The fighting egg cannon on a real display, in a live game with the game's own art: worn to its
// last stage, it warns with orange beams and fires its electricity arcs from its muzzles, then dies
// in red, orange and yellow; the pictures are kept as egg-cannon-warning.jpg, egg-cannon-firing.jpg
// and egg-cannon-death.jpg in the test output. Needs an X display with OpenGL:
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

// Everything below stays private to this file: the tests compile in batches with other files.
namespace eggcannondisplaytest {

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

// Pixels of a warm colour (red, orange, yellow: much more red than blue) and of a cold one (blue,
// azure, cyan: much more blue than red).
struct EggCannonHues {
    int32_t warm = 0, cold = 0;
};
EggCannonHues eggCannonHues(const GrabbedFrame& f) {
    EggCannonHues h;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = qeltest::pixelAt(f, x, y);
            const int r = static_cast<int>(p & 0xff), b = static_cast<int>((p >> 16) & 0xff);
            h.warm += r > 150 && r > b + 100 ? 1 : 0;
            h.cold += b > 150 && b > r + 100 ? 1 : 0;
        }
    return h;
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
    auto keep = [&](const GrabbedFrame& f, const char* name) {
        UString error;
        EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / name).string()), f.pixels.data(), f.width, f.height, 4,
                                           false, 90, error))
            << wideToUtf8(error);
    };
    const EggCannonHues sky = eggCannonHues(*before);
    // The warning: three orange beams across the playfield from its muzzles.
    ASSERT_TRUE(game.runUntil([&] { return cannon->state == BossEggCannonB::STATE_WARNING; }, 20.0));
    game.runFor(0.25);
    auto warning = grab();
    ASSERT_TRUE(warning);
    keep(*warning, "egg-cannon-warning.jpg");
    const EggCannonHues warned = eggCannonHues(*warning);
    std::printf("egg-cannon-warning.jpg: %d warm and %d cold pixels, %d and %d as the wave began\n", warned.warm,
                warned.cold, sky.warm, sky.cold);
    EXPECT_GT(warned.warm, sky.warm + 5000) << "the warning beams are orange";
    EXPECT_LT(warned.cold, sky.cold + 1000) << "no blue beams";
    // Into the arcs, then a moment for them to brighten.
    ASSERT_TRUE(game.runUntil([&] { return cannon->state == BossEggCannonB::STATE_ARCS; }, 20.0));
    game.runFor(1.0);
    ASSERT_FALSE(obstacletest::allOf<BulletElectricityArc>(game.client()).empty()) << "arcs on the client";
    auto frame = grab();
    ASSERT_TRUE(frame);
    keep(*frame, "egg-cannon-firing.jpg");
    // The arcs light far more of the window than the sky did as the wave began.
    const int32_t bright = eggCannonBright(*frame), brightBefore = eggCannonBright(*before);
    std::printf("egg-cannon-firing.jpg: %d bright pixels, %d as the wave began\n", bright, brightBefore);
    EXPECT_GT(bright, brightBefore + 5000);
    // The death: red, orange and yellow rings from the right edge and flashes on the cannon.
    obstacletest::strike(game, cannon, nullptr, cannon->hitPoints, 0, cannon->position);
    game.runFor(0.3);
    auto death = grab();
    ASSERT_TRUE(death);
    keep(*death, "egg-cannon-death.jpg");
    const EggCannonHues died = eggCannonHues(*death);
    std::printf("egg-cannon-death.jpg: %d warm and %d cold pixels\n", died.warm, died.cold);
    EXPECT_GT(died.warm, sky.warm + 20000) << "the explosion is red, orange and yellow";
    EXPECT_LT(died.cold, sky.cold + 2000) << "no blue in the explosion";
}

}  // namespace eggcannondisplaytest
