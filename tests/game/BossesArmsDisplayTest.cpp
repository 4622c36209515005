// The crab, the egg city and the chef on a real display, in one live game with the game's own art:
// the crab at rest, cracked and firing its beams, its arms loaded and throwing; the egg city with
// its warning fan and its beams; the chef with food in hand and throwing its fan. Each picture is
// kept as a JPEG in the test output. Needs an X display with OpenGL:
// tests/program/bosses_arms_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BossChefA.h"
#include "BossCrabA.h"
#include "BossCrabB.h"
#include "BossEggCity.h"
#include "BulletLaunchFood.h"
#include "BulletTaperElectro.h"
#include "BulletTaperGold.h"
#include "BulletThrown.h"
#include "ChefTentacle.h"
#include "QuadStrip.h"
#include "CrabSegmentLaunch.h"
#include "CrabTentacleLaunch.h"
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
namespace bossesarmsdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

const fs::path kArmsBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Pixels unlike the corner's colour in a world rectangle (left, bottom, right, top).
int32_t armsLit(const GrabbedFrame& f, float left, float bottom, float right, float top) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            if (x < -398 || x > 398 || y < -238 || y > 238) continue;
            n += qeltest::pixelAt(f, 400 + x, 240 - y) != background ? 1 : 0;
        }
    return n;
}

// A boss made as its wave makes it, then held at a point (its flight dropped).
template <class Boss>
Boss* bossAt(GameHarness& game, float x, float y) {
    THEROLE = game.server();
    Boss* boss = registerNew(new Boss(), "bossAt", __FILE__, __LINE__);
    boss->construct();
    QelBase::rpcNetConstruct(boss);
    QelBase::rpcNetPostConstruct(boss);
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), boss);
    boss->navigator->clearMotions();
    boss->navigator->jumpTo(nullptr, Vector(x, y, 0.0f), 0.0f, 0.0f);
    THEROLE = nullptr;
    return boss;
}

void killNow(GameHarness& game, Enemy* boss) {
    THEROLE = game.server();
    boss->die(nullptr);
    THEROLE = nullptr;
    game.runFor(2.5);   // the explosion fades
}

TEST(BossesArmsDisplay, CrabEggCityAndChef) {
    REQUIRE_DISPLAY_FROM("tests/program/bosses_arms_display.sh");
    ASSERT_TRUE(fs::exists(kArmsBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    BossStage stage;
    openBossStage(stage, Vector(-300.0f, -190.0f, 0.0f));   // the ship out of the way, low on the left
    if (HasFatalFailure()) return;
    auto& display = stage.display;
    auto& game = stage.game;
    const fs::path out = kArmsBinFolder / ".." / "test-output";
    fs::create_directories(out);
    auto keep = [&](const char* name) {
        auto frame = grabPlayfield(display->g(), *game);
        EXPECT_TRUE(frame) << name;
        if (frame) keepPicture(*frame, out / (std::string(name) + ".jpg"));
        return frame;
    };

    // Crab B at rest in its first pose, then cracked to its last stage, then sweeping a beam.
    BossCrabB* crab = bossAt<BossCrabB>(*game, 0.0f, 90.0f);
    game->runFor(3.0);
    auto resting = keep("crab-resting");
    ASSERT_TRUE(resting);
    EXPECT_GE(armsLit(*resting, -100, 20, 100, 160), 8000) << "the crab's body is not drawn";
    EXPECT_GE(armsLit(*resting, 110, -60, 300, 140) + armsLit(*resting, -300, -60, -110, 140), 1500)
        << "the crab's arms are not drawn";
    gametest::hit(*game, crab, nullptr, 150000, 0x40);
    game->run(3);
    auto cracked = keep("crab-cracked");
    THEROLE = game->server();
    QelBase::rpcSetState(crab, 5, 0.0);
    THEROLE = nullptr;
    game->runFor(1.5);
    ASSERT_FALSE(obstacletest::allOf<BulletTaperGold>(game->client()).empty());
    keep("crab-firing");
    killNow(*game, crab);

    // Crab A with every tip loaded, then throwing.
    BossCrabA* thrower = bossAt<BossCrabA>(*game, 0.0f, 90.0f);
    game->runFor(1.0);
    THEROLE = game->server();
    for (auto& arm : thrower->tentacles) arm->getLaunchSegment()->setCargo(3);
    THEROLE = nullptr;
    game->runFor(0.5);
    keep("crab-loaded");
    THEROLE = game->server();
    for (auto& arm : thrower->tentacles) {
        arm->getLaunchSegment()->setTarget(game->playerOf(0, game->server()));
        arm->getLaunchSegment()->requestLaunch(true);
    }
    THEROLE = nullptr;
    game->runFor(0.4);
    EXPECT_EQ(obstacletest::allOf<BulletThrown>(game->client()).size(), 4u);
    keep("crab-throwing");
    killNow(*game, thrower);

    // The egg city with its warning fan, then its beams.
    BossEggCity* city = bossAt<BossEggCity>(*game, -250.0f, 0.0f);
    game->runFor(1.0);
    THEROLE = game->server();
    QelBase::rpcSetState(city, BossEggCity::STATE_WARNING, 0.0);
    THEROLE = nullptr;
    game->runFor(0.5);
    auto fan = keep("eggcity-warning");
    ASSERT_TRUE(fan);
    EXPECT_GE(armsLit(*fan, -350, -100, -150, 100), 8000) << "the city is not drawn";
    game->runFor(1.0);
    ASSERT_EQ(obstacletest::allOf<BulletTaperElectro>(game->client()).size(), 8u);
    keep("eggcity-beams");
    killNow(*game, city);

    // The chef with food in both hands, then its fan of food.
    BossChefA* chef = bossAt<BossChefA>(*game, 0.0f, 80.0f);
    game->runFor(1.5);
    THEROLE = game->server();
    chef->leftTentacle->setFoodKind(2);
    chef->rightTentacle->setFoodKind(7);
    THEROLE = nullptr;
    game->run(3);
    auto holding = keep("chef-food");
    ASSERT_TRUE(holding);
    EXPECT_GE(armsLit(*holding, -80, -60, 80, 160), 5000) << "the chef is not drawn";
    // The arms bend a strip cut from their sheet: a sheet split over several device textures
    // would leave them without a picture, and the hands at the shoulders.
    for (ChefTentacle* arm : obstacletest::allOf<ChefTentacle>(game->client())) {
        const QuadStrip* strip = dynamic_cast<const QuadStrip*>(arm->armSprite.pSkin);
        ASSERT_NE(strip, nullptr);
        EXPECT_GT(strip->width, 100.0f) << "an arm is drawn without its picture";
    }
    THEROLE = game->server();
    chef->sendAttack(0, chef->position);
    THEROLE = nullptr;
    game->runFor(0.5);
    EXPECT_EQ(obstacletest::allOf<BulletLaunchFood>(game->client()).size(), 10u);
    keep("chef-throwing");
}

}  // namespace bossesarmsdisplaytest
