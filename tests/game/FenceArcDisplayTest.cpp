// Fences, a football and electricity arcs on a real display, in one live game with the game's own
// art: a fence on beside one in its warning second, a football in flight between two chickens,
// and a straight and a sweeping arc. Each frame is kept as a JPEG in the test output. Needs an X
// display with OpenGL: tests/program/fence_arc_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "BulletElectricityArcA.h"
#include "BulletElectricityArcC.h"
#include "Devirov.h"
#include "Fence.h"
#include "FenceSupport.h"
#include "Football.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ShipSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace fencearcdisplaytest {
using namespace fencetest;

namespace fs = std::filesystem;

namespace {

const fs::path kFenceDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();
constexpr float kFenceDisplayPi = 3.14159265358979323846f;
const Vector kFenceDisplayShipAt(0.0f, -200.0f, 0.0f);

// Lit pixels (unlike the bottom-left corner's colour, which nothing here covers) in a world
// rectangle (left, bottom, right, top).
int32_t fenceLitIn(const GrabbedFrame& f, float left, float bottom, float right, float top) {
    const uint32_t background = qeltest::pixelAt(f, 2, f.height - 3);
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            if (x < -398 || x > 398 || y < -238 || y > 238) continue;
            n += qeltest::pixelAt(f, 400 + x, 240 - y) != background ? 1 : 0;
        }
    return n;
}

// Lit pixels along a segment: a square of the half-side at each of `samples` points on it.
int32_t fenceLitAlong(const GrabbedFrame& f, Vector from, Vector to, float half, int32_t samples) {
    int32_t n = 0;
    for (int32_t i = 0; i < samples; ++i) {
        const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
        const Vector p = from + (to - from) * k;
        n += fenceLitIn(f, p.x - half, p.y - half, p.x + half, p.y + half) > 0 ? 1 : 0;
    }
    return n;
}

class FenceArcDisplay : public ::testing::Test {
protected:
    std::unique_ptr<GrabbedFrame> grab() { return gametest::grabPlayfield(display->g(), *game); }
    void keep(const GrabbedFrame& f, const std::string& file) { gametest::keepPicture(f, out / file); }
    template <class T>
    T* onClient(const QelBase* o) {
        return twinOf<T>(o, game->client());
    }
    // Takes everything of this scene away on the server (and so on the client).
    void clearField() {
        THEROLE = game->server();
        for (int32_t layer : {GameController::LAYER_ENEMIES, GameController::LAYER_ENEMYSHOTS})
            for (BasicLink* l = game->controller(game->server())->layer(static_cast<GameController::Layer>(layer))->firstChild;
                 l; l = l->next)
                l->bMarkedForDeletion = 1;
        THEROLE = nullptr;
        game->run(4);
    }

    // In this order: the game's art goes before the window's engine.
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<gametest::PlainWaves> quiet;
    std::unique_ptr<ProfileAccess> profile;
    std::unique_ptr<gametest::GameHarness> game;
    fs::path out;
};

}  // namespace

TEST_F(FenceArcDisplay, FencesOnAndWarningFootballInFlightStraightAndSweepingArcs) {
    REQUIRE_DISPLAY_FROM("tests/program/fence_arc_display.sh");
    ASSERT_TRUE(fs::exists(kFenceDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    quiet = std::make_unique<gametest::PlainWaves>(gametest::PlainWaves::NEVER_END);
    profile = std::make_unique<ProfileAccess>();
    game = std::make_unique<gametest::GameHarness>(1, gametest::GameHarness::EMULATED, NetRole::GAME_LOCAL, profile.get());
    gametest::HeldInput in;
    in.target = kFenceDisplayShipAt;
    game->holdInput(0, in);
    ASSERT_TRUE(gametest::flyExposed(*game, 0));
    game->runFor(2.0);   // the ship settles where it is held
    out = kFenceDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);

    // ---- a fence on beside one in its warning second ----
    {
        Devirov* a = spawnHen(*game, Vector(-320, 120, 0));
        Devirov* b = spawnHen(*game, Vector(-40, 120, 0));
        Devirov* c = spawnHen(*game, Vector(40, 120, 0));
        Devirov* d = spawnHen(*game, Vector(320, 120, 0));
        game->run(2);
        Fence* on = spawnFence(*game, a, b, 35.0f, 999.0, 1.0, 0.0, 1.0f);
        Fence* warning = spawnFence(*game, c, d, 35.0f, 1.0, 1.0, 1.5, 1.0f);
        game->runFor(0.9);   // the second fence warns from 0.5 s on and switches on at 1.5 s
        ASSERT_EQ(onClient<Fence>(on)->state, Fence::STATE_ON);
        ASSERT_EQ(onClient<Fence>(warning)->state, Fence::STATE_OFF);
        ASSERT_LE(onClient<Fence>(warning)->warningCountdown, 0.0);
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "fence-on-and-warning.jpg");
        // Both beams drawn between the knobs, not only the chickens at their ends.
        EXPECT_GE(fenceLitAlong(*frame, Vector(-250, 120, 0), Vector(-110, 120, 0), 3.0f, 20), 18) << "the fence that is on";
        EXPECT_GE(fenceLitAlong(*frame, Vector(110, 120, 0), Vector(250, 120, 0), 3.0f, 20), 18) << "the warning beam";
        clearField();
    }

    // ---- a football in flight ----
    {
        Devirov* a = spawnHen(*game, Vector(-250, 100, 0));
        Devirov* b = spawnHen(*game, Vector(250, 100, 0));
        game->run(2);
        Football* ball = spawnFootball(*game, {a, b}, 0.5, 0.1, 2.0);
        game->runFor(1.5);   // a second into its flight from a to b
        Football* seen = onClient<Football>(ball);
        ASSERT_NE(seen, nullptr);
        ASSERT_EQ(seen->state, Football::STATE_KICK);
        const Vector at = seen->position;
        EXPECT_GT(std::fabs(at.x + 250.0f), 100.0f) << "still at the kicker";
        EXPECT_GT(std::fabs(at.x - 250.0f), 100.0f) << "already at the receiver";
        EXPECT_NE(seen->spinSpeed, 0.0f) << "a flying ball spins";
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "football-in-flight.jpg");
        EXPECT_GE(fenceLitIn(*frame, at.x - 12, at.y - 12, at.x + 12, at.y + 12), 200) << "no ball where it flies";
        clearField();
    }

    // ---- a straight arc, then a sweeping one ----
    FencePost* boss = spawnPost(*game, Vector(0, 200, 0));
    game->run(2);
    {
        const Vector from(-380.0f, 100.0f, 0.0f);
        BulletElectricityArcA* arc = fireArc<BulletElectricityArcA>(*game, boss, from, 0.0f, 0.33, 0.1);
        game->runFor(1.0);
        BulletElectricityArc* seen = onClient<BulletElectricityArc>(arc);
        ASSERT_NE(seen, nullptr);
        ASSERT_TRUE(seen->bFullStrength);
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "arc-straight.jpg");
        // Across the whole window, and nothing far above or below it.
        EXPECT_GE(fenceLitAlong(*frame, from + Vector(40, 0, 0), Vector(390, 100, 0), 4.0f, 30), 29) << "the arc's length";
        EXPECT_LT(fenceLitIn(*frame, -390, -80, 390, -60) + fenceLitIn(*frame, -390, 200, 390, 220), 100);
        THEROLE = game->server();
        arc->bMarkedForDeletion = 1;
        THEROLE = nullptr;
        game->run(4);
    }
    {
        const Vector from(380.0f, -60.0f, 0.0f);
        BulletElectricityArcC* arc =
            fireSweep<BulletElectricityArcC>(*game, boss, from, kFenceDisplayPi, 0.75f * kFenceDisplayPi, 0.33, 0.125);
        game->runFor(1.5);   // half-way round
        BulletElectricityArc* seen = onClient<BulletElectricityArc>(arc);
        ASSERT_NE(seen, nullptr);
        ASSERT_TRUE(seen->bFullStrength);
        const float a = seen->direction;
        EXPECT_GT(a, 0.8f * kFenceDisplayPi);
        EXPECT_LT(a, 0.95f * kFenceDisplayPi);
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "arc-sweeping.jpg");
        const Vector to = from + Vector(std::cos(a), std::sin(a), 0.0f) * 300.0f;
        EXPECT_GE(fenceLitAlong(*frame, from + (to - from) * 0.2f, to, 4.0f, 20), 19) << "along its angle " << a;
        // Far along its start angle, straight to the left, it has gone.
        EXPECT_LT(fenceLitAlong(*frame, from + Vector(-580, 0, 0), from + Vector(-760, 0, 0), 1.0f, 20), 3);
    }
}

}  // namespace fencearcdisplaytest
