// Bombs, feathers, safeboxes and supernova rocks on a real display, in one live game with the
// game's own art: the safebox's four damage stages side by side, the three rock sizes, a bomb
// beside a feather, and a bomb's blast. Each is kept as a JPEG in the test output. Needs an X
// display with OpenGL: tests/program/obstacle_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bomb.h"
#include "CollisionCircle.h"
#include "Feather.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "Safebox.h"
#include "ShipSupport.h"
#include "SupernovaChunk.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace obstacledisplaytest {

namespace fs = std::filesystem;
using namespace gametest;
using namespace obstacletest;

namespace {

const fs::path kObstacleDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();
const Vector kObstacleShipAt(0.0f, -180.0f, 0.0f);

// Pixels in the square of the half-side around a world point that differ from the corner's colour
// (the window shows the playfield one pixel a unit, the origin at its middle).
int32_t obstacleLitAround(const GrabbedFrame& f, Vector at, int32_t half) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t dy = -half; dy <= half; ++dy)
        for (int32_t dx = -half; dx <= half; ++dx) {
            const int32_t x = 400 + static_cast<int32_t>(at.x) + dx, y = 240 - static_cast<int32_t>(at.y) - dy;
            if (x < 0 || x >= f.width || y < 0 || y >= f.height) continue;
            n += qeltest::pixelAt(f, x, y) != background ? 1 : 0;
        }
    return n;
}

// The summed colour (r, g, b) of the square around a world point.
std::vector<int64_t> obstacleColourAround(const GrabbedFrame& f, Vector at, int32_t half) {
    std::vector<int64_t> sum(3, 0);
    for (int32_t dy = -half; dy <= half; ++dy)
        for (int32_t dx = -half; dx <= half; ++dx) {
            const uint32_t p = qeltest::pixelAt(f, 400 + static_cast<int32_t>(at.x) + dx, 240 - static_cast<int32_t>(at.y) - dy);
            for (int32_t c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += static_cast<int64_t>((p >> (8 * c)) & 0xff);
        }
    return sum;
}

// How well the picture covers the object's hit circles: the share of pixels inside the circles that
// are lit, and the lit pixels more than `margin` outside every circle as a share of those inside.
struct CircleCover {
    double inside = 0.0, spill = 0.0;
};
CircleCover obstacleCover(const GrabbedFrame& f, GameObject* o, float margin) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    std::vector<CollisionCircle*> circles;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (BasicLink* l = o->collisionCircles.firstChild; l; l = l->next) {
        auto* c = static_cast<CollisionCircle*>(l);
        circles.push_back(c);
        left = std::min(left, c->centre.x - c->radius - margin - 4);
        right = std::max(right, c->centre.x + c->radius + margin + 4);
        bottom = std::min(bottom, c->centre.y - c->radius - margin - 4);
        top = std::max(top, c->centre.y + c->radius + margin + 4);
    }
    int32_t in = 0, litIn = 0, litOut = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            const int32_t px = 400 + x, py = 240 - y;
            if (px < 0 || px >= f.width || py < 0 || py >= f.height) continue;
            bool inside = false, near = false;
            for (CollisionCircle* c : circles) {
                const float d = std::hypot(static_cast<float>(x) - c->centre.x, static_cast<float>(y) - c->centre.y);
                inside = inside || d <= c->radius;
                near = near || d <= c->radius + margin;
            }
            const bool lit = qeltest::pixelAt(f, px, py) != background;
            if (inside) {
                in += 1;
                litIn += lit ? 1 : 0;
            } else if (!near && lit) {
                litOut += 1;
            }
        }
    CircleCover cover;
    if (in > 0) {
        cover.inside = static_cast<double>(litIn) / in;
        cover.spill = static_cast<double>(litOut) / in;
    }
    return cover;
}

class ObstacleDisplay : public ::testing::Test {
protected:
    void drawPlayfield() {
        THEROLE = game->client();
        GameController* gc = game->controller(game->client());
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i) gc->layer(static_cast<GameController::Layer>(i))->render();
        THEROLE = nullptr;
    }
    std::unique_ptr<GrabbedFrame> grab() { return qeltest::drawAndGrab(display->g(), [&] { drawPlayfield(); }); }
    void keep(const GrabbedFrame& f, const std::string& file) {
        UString error;
        EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / file).string()), f.pixels.data(), f.width, f.height, 4,
                                           false, 90, error))
            << file << ": " << wideToUtf8(error);
    }
    // The server removes them; the clients follow.
    void clear(const std::vector<GameObject*>& objects) {
        for (GameObject* o : objects) o->bMarkedForDeletion = 1;
        game->run(3);
    }
    GameObject* copyOf(GameObject* o) { return dynamic_cast<GameObject*>(game->client()->findObject(o->objectUID)); }
    Vector onClient(GameObject* o) {
        QelBase* copy = game->client()->findObject(o->objectUID);
        return copy ? static_cast<GameObject*>(copy)->position : Vector(9999, 9999, 0);
    }

    // In this order: the game's art goes before the window's engine.
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<ObstacleWaves> waves;
    std::unique_ptr<ProfileAccess> profile;
    std::unique_ptr<GameHarness> game;
    fs::path out;
};

}  // namespace

TEST_F(ObstacleDisplay, SafeboxStagesRockSizesBombFeatherAndABlast) {
    REQUIRE_DISPLAY_FROM("tests/program/obstacle_display.sh");
    ASSERT_TRUE(fs::exists(kObstacleDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    waves = std::make_unique<ObstacleWaves>(std::vector<Placing>{});
    profile = std::make_unique<ProfileAccess>();
    game = std::make_unique<GameHarness>(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, profile.get());
    HeldInput in;
    in.target = kObstacleShipAt;
    game->holdInput(0, in);
    ASSERT_TRUE(playObstacles(*game));
    ASSERT_TRUE(flyExposed(*game, 0));
    game->runFor(2.0);   // the ship settles low, out of the way
    out = kObstacleDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);

    // ---- the safebox's stages, whole on the left to nearly broken on the right ----
    std::vector<GameObject*> boxes;
    for (int32_t i = 0; i < 4; ++i) boxes.push_back(addObstacle(*game, {"safebox", Vector(-270.0f + 180.0f * i, 100.0f, 0)}));
    game->run(2);
    for (int32_t i = 1; i < 4; ++i) strike(*game, static_cast<Safebox*>(boxes[static_cast<size_t>(i)]), nullptr, 1250 * i, 0, boxes[static_cast<size_t>(i)]->position);
    game->runFor(1.5);   // the sparks and debris have gone
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "obstacle-safebox-stages.jpg");
        std::vector<std::vector<int64_t>> looks;
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto* copy = dynamic_cast<Safebox*>(game->client()->findObject(boxes[i]->objectUID));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->damageStage, static_cast<int32_t>(i));
            EXPECT_GE(obstacleLitAround(*frame, copy->position, 40), 1500) << "stage " << i << " is not drawn";
            looks.push_back(obstacleColourAround(*frame, copy->position, 40));
        }
        // Each stage looks different from the one before it.
        for (size_t i = 1; i < looks.size(); ++i) {
            int64_t apart = 0;
            for (size_t c = 0; c < 3; ++c) apart += std::llabs(looks[i][c] - looks[i - 1][c]);
            EXPECT_GE(apart, 20000) << "stages " << i - 1 << " and " << i << " look alike";
        }
    }
    clear(boxes);

    // ---- the three sizes of rock ----
    std::vector<GameObject*> rocks;
    for (int32_t size = 0; size < 3; ++size)
        rocks.push_back(addObstacle(*game, {"rock", Vector(-250.0f + 220.0f * size, 90.0f, 0), 0.0f, 0.0f, static_cast<float>(size)}));
    game->run(3);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "obstacle-rock-sizes.jpg");
        // Whatever its shape and size, a rock shows where it can be hit, and only there.
        for (size_t i = 0; i < rocks.size(); ++i) {
            GameObject* copy = copyOf(rocks[i]);
            ASSERT_NE(copy, nullptr);
            const CircleCover cover = obstacleCover(*frame, copy, 8.0f);
            EXPECT_GE(cover.inside, 0.75) << "size " << i << ": its hit circles are not drawn over";
            EXPECT_LE(cover.spill, 0.15) << "size " << i << ": drawn where it cannot be hit";
        }
    }
    clear(rocks);

    // ---- a bomb beside a feather ----
    Bomb* bomb = static_cast<Bomb*>(addObstacle(*game, {"bomb", Vector(-150.0f, 100.0f, 0), 0, 0, 250}));
    GameObject* feather = addObstacle(*game, {"feather", Vector(150.0f, 100.0f, 0), 0.0f, 0.0f, 1.0f});
    game->run(3);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "obstacle-bomb-feather.jpg");
        for (GameObject* o : {static_cast<GameObject*>(bomb), feather}) {
            GameObject* copy = copyOf(o);
            ASSERT_NE(copy, nullptr);
            const CircleCover cover = obstacleCover(*frame, copy, 12.0f);
            const std::string what = o == feather ? "the feather" : "the bomb";
            EXPECT_GE(cover.inside, 0.7) << what << ": its hit circles are not drawn over";
            EXPECT_LE(cover.spill, 0.2) << what << ": drawn where it cannot be hit";
        }
    }

    // ---- the bomb's blast, set off by the player's ship ----
    const Vector at = onClient(bomb);
    strike(*game, bomb, game->playerOf(0, game->server())->ship.get(), 100, 0, bomb->position);
    game->runFor(0.4);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "obstacle-bomb-blast.jpg");
        // The ring has grown far past the bomb's own picture.
        EXPECT_GE(obstacleLitAround(*frame, at, 110) - obstacleLitAround(*frame, at, 20), 4000) << "no ring around the blast";
    }
}

}  // namespace obstacledisplaytest
