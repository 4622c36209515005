// Thrown chicks, chickens and food, the warnings and a droid's debris on a real display, in one
// live game with the game's own art: a chick, a chicken and five kinds of food hanging in the air,
// a danger zone, a warning beam, a warning cone and the debris of a droid breaking. Each is kept as
// a JPEG in the test output. Needs an X display with OpenGL: tests/program/throw_display.sh runs
// it under Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BulletLaunchChick.h"
#include "BulletLaunchFood.h"
#include "BulletLaunchZoravar.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "DroidA.h"
#include "EffectDangerZone.h"
#include "EffectDebris.h"
#include "EffectWarningBeam.h"
#include "EffectWarningCone.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "Qel.h"
#include "QelMath.h"
#include "QelNetwork.h"
#include "ThrowSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace throwdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kThrowDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Pixels that differ from the corner's colour in the square of the half-side around a world point.
int32_t throwLitAround(const GrabbedFrame& f, Vector at, int32_t half) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t dy = -half; dy <= half; ++dy)
        for (int32_t dx = -half; dx <= half; ++dx) {
            const int32_t x = 400 + static_cast<int32_t>(at.x) + dx, y = 240 - static_cast<int32_t>(at.y) - dy;
            if (x < 0 || x >= 800 || y < 0 || y >= 480) continue;
            n += qeltest::pixelAt(f, x, y) != background ? 1 : 0;
        }
    return n;
}

// The mean of one colour channel (0 red, 1 green, 2 blue) over the lit pixels around a point.
double throwMeanChannel(const GrabbedFrame& f, Vector at, int32_t half, int32_t channel) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    double sum = 0.0;
    int32_t n = 0;
    for (int32_t dy = -half; dy <= half; ++dy)
        for (int32_t dx = -half; dx <= half; ++dx) {
            const uint32_t p = qeltest::pixelAt(f, 400 + static_cast<int32_t>(at.x) + dx, 240 - static_cast<int32_t>(at.y) - dy);
            if (p == background) continue;
            sum += static_cast<double>((p >> (8 * channel)) & 0xff);
            n += 1;
        }
    return n ? sum / n : 0.0;
}

class ThrowDisplay : public ::testing::Test {
protected:
    void drawPlayfield() {
        THEROLE = game->client();
        GameController* gc = game->game().controller(game->client());
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
            gc->layer(static_cast<GameController::Layer>(i))->render();
        THEROLE = nullptr;
    }
    std::unique_ptr<GrabbedFrame> grab() {
        return qeltest::drawAndGrab(display->g(), [&] { drawPlayfield(); });
    }
    void keep(const GrabbedFrame& f, const std::string& file) {
        UString error;
        EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / file).string()), f.pixels.data(), f.width, f.height, 4,
                                           false, 90, error))
            << file << ": " << wideToUtf8(error);
    }
    // A client-only effect in the client's bottom effect layer, as its makers put it there.
    void showOnClient(QelBase* effect) {
        THEROLE = game->client();
        ClientEffects::add(game->game().controller(game->client())->layer(GameController::LAYER_BACK), effect);
        THEROLE = nullptr;
    }
    void clearThrows() {
        THEROLE = game->server();
        QelBase::rpcDeleteChildren(game->game().controller(game->server())->layer(GameController::LAYER_ENEMYSHOTS));
        THEROLE = nullptr;
        game->game().run(4);
    }

    // In this order: the game's art goes before the window's engine.
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<throwtest::ThrowGame> game;
    fs::path out;
};

}  // namespace

TEST_F(ThrowDisplay, ThrownThingsWarningsAndDroidDebris) {
    REQUIRE_DISPLAY_FROM("tests/program/throw_display.sh");
    ASSERT_TRUE(fs::exists(kThrowDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    game = std::make_unique<throwtest::ThrowGame>();
    game->game().runFor(2.0);
    out = kThrowDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);

    // ---- a chick, a chicken and food hanging in the air ----
    const Vector chickAt(-250.0f, 130.0f, 0.0f), chickenAt(-100.0f, 130.0f, 0.0f);
    game->throwAnimal<BulletLaunchChick>(chickAt, 0.0f, 0.0f);
    game->throwAnimal<BulletLaunchZoravar>(chickenAt, 0.0f, 0.0f);
    std::vector<Vector> foodAt;
    for (int32_t kind = 0; kind < 5 && kind < BulletLaunchFood::kindCount(); ++kind) {
        // A row below the ship, which waits at the middle.
        foodAt.push_back(Vector(-300.0f + 150.0f * static_cast<float>(kind), -120.0f, 0.0f));
        game->throwFood(kind, foodAt.back(), 0.3f * static_cast<float>(kind), 0.0f);
    }
    game->game().runFor(0.3);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "thrown-chick-chicken-food.jpg");
        EXPECT_GE(throwLitAround(*frame, chickAt, 14), 150) << "no chick";
        EXPECT_GE(throwLitAround(*frame, chickenAt, 30), 600) << "no chicken";
        for (const Vector& at : foodAt) EXPECT_GE(throwLitAround(*frame, at, 14), 100) << "no food at " << at.x;
    }
    clearThrows();

    // ---- a danger zone, faded in ----
    const Vector zoneAt(-190.0f, 60.0f, 0.0f);
    showOnClient(new EffectDangerZone(zoneAt, 0.0f, 110.0f));
    game->game().runFor(1.0);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "danger-zone.jpg");
        // The ring is drawn on its radius and red, the middle left empty.
        // The ring is drawn all round its radius, red, and the middle is left empty.
        for (float a = 0.0f; a < 6.28f; a += 0.3f) {
            const Vector on = zoneAt + Vector(110.0f * std::cos(a), 110.0f * std::sin(a), 0.0f);
            EXPECT_GE(throwLitAround(*frame, on, 5), 60) << "no ring at " << a;
            EXPECT_GT(throwMeanChannel(*frame, on, 5, 0), 2.0 * throwMeanChannel(*frame, on, 5, 1) + 5.0)
                << "the ring is not red at " << a;
        }
        EXPECT_LE(throwLitAround(*frame, zoneAt, 18), 10) << "the middle is drawn over";
    }
    game->game().runFor(2.5);   // the zone goes

    // ---- a warning beam down the screen ----
    const float screenH = 480.0f;
    {
        auto* beam = new EffectWarningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f);
        beam->setLength(screenH);
        const Vector from(-150.0f, 240.0f, 0.0f), down(0.0f, 0.0f, -QEL_PI_2);
        beam->setTransform(nullptr, &from, &down, nullptr, nullptr);
        beam->color = 0xff0000ffu;
        showOnClient(beam);
    }
    // ---- and a warning cone beside it ----
    {
        auto* cone = new EffectWarningCone(ClientEffects::quad(L"warningBeam:1"), screenH, QEL_PI / 8.0f);
        const Vector from(150.0f, 240.0f, 0.0f), down(0.0f, 0.0f, -QEL_PI_2);
        cone->setTransform(nullptr, &from, &down, nullptr, nullptr);
        cone->color = 0xff0000ffu;
        showOnClient(cone);
    }
    game->game().runFor(0.5);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "warning-beam-and-cone.jpg");
        // The beam runs the whole height of the screen, unbroken.
        for (float y = -220.0f; y <= 220.0f; y += 20.0f)
            EXPECT_GE(throwLitAround(*frame, Vector(-150.0f, y, 0.0f), 4), 40) << "no beam at " << y;
        // The cone is filled all the way down, narrow at its point and wide below it.
        const float far = EffectWarningCone::farWidth(screenH, QEL_PI / 8.0f);
        for (float y = -220.0f; y <= 200.0f; y += 20.0f)
            EXPECT_GE(throwLitAround(*frame, Vector(150.0f, y, 0.0f), 3), 25) << "no cone at " << y;
        EXPECT_GE(throwLitAround(*frame, Vector(150.0f + far / 4, -200.0f, 0.0f), 4), 40) << "no wide end";
        EXPECT_LE(throwLitAround(*frame, Vector(150.0f + far / 4, 200.0f, 0.0f), 4), 5) << "no point";
    }
    // Both go with a life.
    for (BasicLink* l = game->game().controller(game->client())->layer(GameController::LAYER_BACK)->firstChild; l;
         l = l->next) {
        if (auto* b = dynamic_cast<EffectWarningBeam*>(l)) b->life = 0.1;
        if (auto* c = dynamic_cast<EffectWarningCone*>(l)) c->life = 0.1;
    }
    game->game().runFor(0.5);

    // ---- a droid breaking: its debris ----
    DroidA* droid = game->spawnDroid(Vector(0.0f, 100.0f, 0.0f));
    game->game().runFor(1.0);
    THEROLE = game->server();
    static_cast<CollisionCircle*>(droid->collisionCircles.firstChild)->sendDamage(nullptr, 1200, 0, droid->position, 0.0f);
    THEROLE = nullptr;
    game->game().runFor(0.2);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "droid-debris.jpg");
        int32_t pieces = 0;
        for (BasicLink* l = game->game().controller(game->client())->layer(GameController::LAYER_EFFECTSTOP)->firstChild;
             l; l = l->next)
            if (auto* d = dynamic_cast<EffectDebris*>(l))
                for (BasicLink* p = d->firstChild; p; p = p->next) {
                    const Vector at = static_cast<Renderable*>(p)->position;
                    pieces += 1;
                    EXPECT_GE(throwLitAround(*frame, at, 6), 20) << "a piece at " << at.x << ", " << at.y << " is not drawn";
                }
        EXPECT_EQ(pieces, 6);
    }
}

}  // namespace throwdisplaytest
