// A firing ship on a real display, with the game's own art from the data archive: the ship and
// its exhaust, machine-gun streaks and ion bullets in flight ahead of it, hit flashes on a target
// and the muzzle flare. The frame is kept as a JPEG in the test output. Needs an X display with
// OpenGL: tests/program/battle_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BattleSupport.h"
#include "BulletIonA.h"
#include "BulletMachineGunC.h"
#include "ClientEffects.h"
#include "EffectFlash.h"
#include "ExhaustSpaceship.h"
#include "FileManager.h"
#include "GameObject.h"
#include "JpegEncoder.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "SpaceshipModel.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace battledisplaytest {

namespace fs = std::filesystem;

namespace {

const fs::path kBattleDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();
constexpr float kBattleDisplayUp = 1.5707964f;

// Pixels in the window rectangle (world coordinates, centre and half sizes) that differ from the
// background, and how many of them are bright.
struct Count {
    int32_t lit = 0;
    int32_t bright = 0;
};

Count countAt(const GrabbedFrame& frame, int32_t x, int32_t y, int32_t halfW, int32_t halfH) {
    const uint32_t background = qeltest::pixelAt(frame, 2, 2);
    Count c;
    for (int32_t py = 240 - y - halfH; py <= 240 - y + halfH; ++py)
        for (int32_t px = 400 + x - halfW; px <= 400 + x + halfW; ++px) {
            const uint32_t p = qeltest::pixelAt(frame, px, py);
            if (p == background) continue;
            ++c.lit;
            const uint32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
            if (r + g + b > 3 * 0xa0) ++c.bright;
        }
    return c;
}

}  // namespace

TEST(BattleDisplay, AFiringShipWithItsShotsFlashesAndExhaust) {
    REQUIRE_DISPLAY_FROM("tests/program/battle_display.sh");
    ASSERT_TRUE(fs::exists(kBattleDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    qeltest::WindowedEngine d;
    QelGraphics* g = d.g();
    ASSERT_TRUE(g->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    battletest::registerBattleResources();
    for (const wchar_t* name : {L"spaceshipClassic", L"spaceshipHensolo"})
        ASSERT_NE(theEngine->resourceManager->find(name, false), nullptr) << wideToUtf8(name);

    // The ship at the bottom, travelling up.
    const Vector shipAt(0.0f, -160.0f, 0.0f), up(0.0f, 0.0f, kBattleDisplayUp);
    GameObject owner;
    owner.setTransform(nullptr, &shipAt, &up, nullptr, nullptr);
    SpaceshipModel model;
    model.setOwner(&owner);
    model.setBank(0.0f);
    model.setTransform(nullptr, &shipAt, &up, nullptr, nullptr);
    model.tick(0.0, 0.0);
    ExhaustSpaceship exhaust;
    exhaust.colorizeExhaust(0, 0xff00ffffu);
    exhaust.setThrust(24.0f, 1.5f);
    const Vector tail(0.0f, -185.0f, 0.0f);
    exhaust.setTransform(nullptr, &tail, &up, nullptr, nullptr);
    for (int i = 0; i < 40; ++i) exhaust.tick(i / 64.0, 1.0 / 64.0);

    // Streaks of the machine gun and ion bullets in flight ahead of the ship.
    std::vector<std::unique_ptr<Renderable>> shots;
    for (int32_t i = 0; i < 4; ++i) {
        BulletMachineGunC* b = new BulletMachineGunC();
        b->local_launch(nullptr, Vector(-12.0f + 8.0f * i, -60.0f + 40.0f * i, 0.0f), 0.0f, kBattleDisplayUp, 3000.0f);
        shots.emplace_back(b);
    }
    for (int32_t i = 0; i < 3; ++i) {
        BulletIon* b = i == 1 ? new BulletIonA() : new BulletIon();
        b->local_launch(nullptr, Vector(-60.0f + 60.0f * i, 40.0f, 0.0f), 0.0f, kBattleDisplayUp + (i - 1) * 0.1f);
        shots.emplace_back(b);
    }
    // Hit flashes on a target above, and the muzzle flare.
    std::vector<std::unique_ptr<Renderable>> flashes;
    for (int32_t i = 0; i < 3; ++i)
        flashes.emplace_back(new EffectFlash(ClientEffects::skin(L"flareMy:0"), 0xff80ffffu, -20.0f + 20.0f * i,
                                             150.0f, 0.0f, 1.25f, 8.0));
    flashes.emplace_back(new EffectFlash(ClientEffects::skin(L"flareMy:0"), 0xff80ffffu, 0.0f, -145.0f, 0.0f, 1.0f, 12.0));

    auto frame = qeltest::drawAndGrab(g, [&] {
        exhaust.render();
        model.render();
        for (auto& s : shots) s->render();
        for (auto& f : flashes) f->render();
    });
    ASSERT_TRUE(frame);
    const fs::path out = kBattleDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    UString error;
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / "battle-firing-ship.jpg").string()), frame->pixels.data(),
                                       frame->width, frame->height, 4, false, 90, error))
        << wideToUtf8(error);

    struct Spot {
        const char* what;
        int32_t x, y, halfW, halfH;
        int32_t leastLit, leastBright;
    };
    const Spot spots[] = {
        {"ship", 0, -160, 30, 25, 300, 0},
        {"exhaust", 0, -200, 12, 14, 20, 0},
        {"streaks", 0, 0, 40, 60, 40, 0},
        {"ion bullets", 0, 45, 70, 15, 20, 0},
        {"hit flashes", 0, 150, 40, 20, 40, 10},
        {"empty corner", 350, 200, 20, 20, 0, 0},
    };
    for (const Spot& s : spots) {
        const Count c = countAt(*frame, s.x, s.y, s.halfW, s.halfH);
        EXPECT_GE(c.lit, s.leastLit) << s.what;
        EXPECT_GE(c.bright, s.leastBright) << s.what;
        if (s.leastLit == 0) {
            EXPECT_EQ(c.lit, 0) << s.what;
        }
    }
}

}  // namespace battledisplaytest
