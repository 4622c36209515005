// The first planet's boss on a real display, in one live game with the game's own art: at rest,
// flinching from a hit, and burning its beam down the playfield. Each is kept as a JPEG in the test
// output. Needs an X display with OpenGL: tests/program/superchick_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BossSuperChickA.h"
#include "BulletTaperRings.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Navigator.h"
#include "ObstacleSupport.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "ShipSupport.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace superchickdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

const fs::path kSuperChickBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Pixels unlike the corner's colour in a world rectangle (left, bottom, right, top).
int32_t superChickLit(const GrabbedFrame& f, float left, float bottom, float right, float top) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            if (x < -398 || x > 398 || y < -238 || y > 238) continue;
            n += qeltest::pixelAt(f, 400 + x, 240 - y) != background ? 1 : 0;
        }
    return n;
}

// Pixels that differ clearly (any channel by more than 40) between two frames in a world rectangle.
int32_t superChickChanged(const GrabbedFrame& a, const GrabbedFrame& b, float left, float bottom, float right, float top) {
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            const uint32_t p = qeltest::pixelAt(a, 400 + x, 240 - y), q = qeltest::pixelAt(b, 400 + x, 240 - y);
            for (int32_t c = 0; c < 3; ++c)
                if (std::abs(static_cast<int32_t>((p >> (8 * c)) & 0xff) - static_cast<int32_t>((q >> (8 * c)) & 0xff)) > 40) {
                    ++n;
                    break;
                }
        }
    return n;
}

TEST(SuperChickDisplay, RestingFlinchingAndBeaming) {
    REQUIRE_DISPLAY_FROM("tests/program/superchick_display.sh");
    ASSERT_TRUE(fs::exists(kSuperChickBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    BossStage stage;
    openBossStage(stage, Vector(-300.0f, -190.0f, 0.0f));   // the ship out of the way, low on the left
    if (HasFatalFailure()) return;
    auto& display = stage.display;
    auto& game = stage.game;
    const fs::path out = kSuperChickBinFolder / ".." / "test-output";
    fs::create_directories(out);

    // The boss held at a point in its transit state: no attack, only its bob and flap.
    const Vector at(0.0f, 60.0f, 0.0f);
    BossSuperChickA* boss = nullptr;
    THEROLE = game->server();
    boss = registerNew(new BossSuperChickA(), __func__, __FILE__, __LINE__);
    boss->construct();
    QelBase::rpcNetConstruct(boss);
    QelBase::rpcNetPostConstruct(boss);
    QelBase::rpcAddChild(game->controller(game->server())->layer(GameController::LAYER_ENEMIES), boss);
    boss->navigator->clearMotions();
    boss->navigator->jumpTo(nullptr, Vector(at.x, at.y, 0.0f), 0.0f, 0.0f);
    QelBase::rpcSetState(boss, BossSuperChickA::STATE_TRANSIT, 0.0);
    THEROLE = nullptr;
    game->runFor(1.0);
    auto* shown = dynamic_cast<BossSuperChickA*>(game->client()->findObject(boss->objectUID));
    ASSERT_NE(shown, nullptr);

    auto resting = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(resting);
    keepPicture(*resting, out / "superchick-resting.jpg");
    const Vector p = shown->position;
    EXPECT_GE(superChickLit(*resting, p.x - 90, p.y - 120, p.x + 90, p.y + 120), 15000) << "the boss is not drawn";
    EXPECT_LT(superChickLit(*resting, 150, -100, 250, 0), 200) << "drawn where it is not";

    // A hit: the head takes its last frames and the rig squashes.
    gametest::hit(*game, boss, nullptr, 100, 0x40);
    game->run(2);
    ASSERT_GT(shown->hitReaction, 0.8f);
    auto flinching = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(flinching);
    keepPicture(*flinching, out / "superchick-flinching.jpg");
    const Vector q = shown->position;
    EXPECT_GE(superChickChanged(*resting, *flinching, q.x - 40, q.y + 50, q.x + 40, q.y + 130), 400)
        << "the head does not flinch";

    // The beam, a second after its warning.
    game->runFor(1.0);
    THEROLE = game->server();
    QelBase::rpcSetState(boss, BossSuperChickA::STATE_WARNING, 0.0);
    THEROLE = nullptr;
    ASSERT_TRUE(game->runUntil([&] { return boss->state == BossSuperChickA::STATE_BEAM; }, 2.0));
    game->runFor(1.0);
    ASSERT_EQ(obstacletest::allOf<BulletTaperRings>(game->client()).size(), 1u);
    auto beaming = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(beaming);
    keepPicture(*beaming, out / "superchick-beaming.jpg");
    // The beam burns down from under the boss: lit below its feet, between the ship and the boss.
    const Vector r = shown->position;
    EXPECT_GE(superChickLit(*beaming, r.x - 30, -200, r.x + 30, r.y - 140), 2000) << "the beam is not drawn";
}

}  // namespace superchickdisplaytest
