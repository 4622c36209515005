// The eight later guns on a real display, in a live game with the game's own art: for each gun the
// ship fires at power levels 0, 10 and 20 at three targets above it, the beams locked on one, and
// the three frames are laid side by side in one JPEG per gun in the test output. Needs an X display
// with OpenGL: tests/program/guns_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BattleSupport.h"
#include "BulletOutlet.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "OutletContinuous.h"
#include "OutletLaser.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Weapon.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace gunsdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;
using namespace battletest;

namespace {

const fs::path kGunsDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Where the ship holds still and where its targets stand (world units; the window's centre is 0, 0).
const Vector kGunsShipAt(0.0f, -170.0f, 0.0f);
struct GunsTargetSpot {
    float x, y, radius;
};
// The nearest straight ahead, for the beams to lock on; two farther ones inside the widest cone.
const GunsTargetSpot kGunsTargets[] = {{0.0f, 50.0f, 24.0f}, {-45.0f, 110.0f, 20.0f}, {45.0f, 110.0f, 20.0f}};
const int32_t kGunsLevels[] = {0, 10, 20};
constexpr int32_t kGunsColumn = 800 / 3;   // each level's share of the composed picture

struct GunUnderTest {
    enum Kind { SHOTS, LASER, CONTINUOUS };
    const char* name;
    int32_t type;
    Kind kind;
};
const GunUnderTest kGunsUnderTest[] = {
    {"gatling", 3, GunUnderTest::SHOTS},     {"fork", 6, GunUnderTest::SHOTS},
    {"neutron", 1, GunUnderTest::SHOTS},     {"swarm", 8, GunUnderTest::SHOTS},
    {"laser", 2, GunUnderTest::LASER},       {"crazy", 9, GunUnderTest::CONTINUOUS},
    {"lightning", 4, GunUnderTest::CONTINUOUS}, {"plasma", 5, GunUnderTest::CONTINUOUS},
};

bool gunsLit(const GrabbedFrame& f, uint32_t background, int32_t x, int32_t y) {
    return qeltest::pixelAt(f, 400 + x, 240 - y) != background;
}

// Lit pixels in a world rectangle (left, bottom, right, top inclusive).
int32_t gunsLitIn(const GrabbedFrame& f, int32_t left, int32_t bottom, int32_t right, int32_t top) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = bottom; y <= top; ++y)
        for (int32_t x = left; x <= right; ++x) n += gunsLit(f, background, x, y) ? 1 : 0;
    return n;
}

// The most rows in a row of the world rectangle without a lit pixel: a beam across it leaves none,
// a beam drawn in pieces leaves long gaps.
int32_t longestDarkRun(const GrabbedFrame& f, int32_t left, int32_t bottom, int32_t right, int32_t top) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t run = 0, longest = 0;
    for (int32_t y = bottom; y <= top; ++y) {
        bool any = false;
        for (int32_t x = left; x <= right && !any; ++x) any = gunsLit(f, background, x, y);
        run = any ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The middle strip of each frame, side by side, with a grey line between them.
GrabbedFrame gunsSideBySide(const std::vector<std::unique_ptr<GrabbedFrame>>& frames) {
    GrabbedFrame out;
    out.width = frames[0]->width;
    out.height = frames[0]->height;
    out.pixels.assign(frames[0]->pixels.size(), 0);
    const int32_t from = out.width / 2 - kGunsColumn / 2;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int32_t to = static_cast<int32_t>(i) * kGunsColumn;
        for (int32_t y = 0; y < out.height; ++y)
            std::copy_n(frames[i]->pixels.begin() + (static_cast<size_t>(y) * out.width + from) * 4, kGunsColumn * 4,
                        out.pixels.begin() + (static_cast<size_t>(y) * out.width + to) * 4);
    }
    for (int32_t i = 1; i < static_cast<int32_t>(frames.size()); ++i)
        for (int32_t y = 0; y < out.height; ++y)
            std::fill_n(out.pixels.begin() + (static_cast<size_t>(y) * out.width + i * kGunsColumn) * 4, 4, 0x60);
    return out;
}

class GunsDisplay : public ::testing::Test {
protected:
    template <class Work>
    void onServer(Work work) {
        THEROLE = game->server();
        work();
        THEROLE = nullptr;
    }
    TestRig* rig() { return find<TestRig>(game->server(), rigId); }
    PlayerObject* ship(NetRole* peer) { return game->playerOf(0, peer)->ship.get(); }
    Weapon* weapon(NetRole* peer) { return find<Weapon>(peer, rig()->weaponId); }
    void hold(bool fire) {
        HeldInput in;
        in.target = kGunsShipAt;
        in.fire = fire;
        game->holdInput(0, in);
    }
    std::vector<BulletOutlet*> outlets(NetRole* peer) {
        Weapon* w = weapon(peer);
        return w ? BulletOutlet::outletsOf<BulletOutlet>(w) : std::vector<BulletOutlet*>{};
    }
    // Every continuous beam of the client's gun firing and locked on a circle.
    bool beamsLocked() {
        std::vector<BulletOutlet*> all = outlets(game->client());
        int32_t continuous = 0;
        for (BulletOutlet* o : all)
            if (auto* beam = dynamic_cast<OutletContinuous*>(o)) {
                continuous += 1;
                if (!beam->bFiring || !beam->target.get()) return false;
            }
        return continuous > 0;
    }
    int32_t laserFlashes() {
        int32_t n = 0;
        for (BulletOutlet* o : outlets(game->client()))
            if (auto* laser = dynamic_cast<OutletLaser*>(o)) n += laser->flashes;
        return n;
    }
    int32_t hitsOnTargets() {
        int32_t n = 0;
        for (int32_t id : rig()->targetIds)
            if (TestTarget* t = find<TestTarget>(game->server(), id)) n += t->hitsTaken;
        return n;
    }

    // The client's playfield as the game layers it, and a ring where each (bodiless) target stands.
    void drawPlayfield() {
        THEROLE = game->client();
        GameController* gc = game->controller(game->client());
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
            gc->layer(static_cast<GameController::Layer>(i))->render();
        for (auto& m : markers) m->render();
        THEROLE = nullptr;
    }

    // In this order: the markers go before the game's art, the game before the window's engine.
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<PlainWaves> quiet;
    std::unique_ptr<GameHarness> game;
    int32_t rigId = 0;
    std::vector<std::unique_ptr<Renderable>> markers;
};

}  // namespace

TEST_F(GunsDisplay, EachGunAtLevelsZeroTenAndTwentyFiringAtItsTargets) {
    REQUIRE_DISPLAY_FROM("tests/program/guns_display.sh");
    ASSERT_TRUE(fs::exists(kGunsDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    display = std::make_unique<qeltest::WindowedEngine>();
    QelGraphics* g = display->g();
    ASSERT_TRUE(g->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    quiet = std::make_unique<PlainWaves>(PlainWaves::NEVER_END);
    game = std::make_unique<GameHarness>(1);
    rigId = TestRig::create(game->server())->objectUID;
    ASSERT_TRUE(game->runUntil([&] { return ship(game->server())->state == PlayerObject::STATE_FLYING; }, 10.0));
    // The ship settles where it is held and its arrival rings fade.
    hold(false);
    game->runFor(3.0);
    const Vector settled = ship(game->client())->position;
    ASSERT_NEAR(settled.x, kGunsShipAt.x, 1.0f);
    ASSERT_NEAR(settled.y, kGunsShipAt.y, 1.0f);
    Skin* ringSkin = dynamic_cast<Skin*>(theEngine->resourceManager->find(L"ringA:0", true));
    ASSERT_NE(ringSkin, nullptr);
    for (const GunsTargetSpot& t : kGunsTargets) {
        onServer([&] { rig()->makeTarget(Vector(t.x, t.y, 0.0f), t.radius); });
        Renderable* ring = new Renderable();
        const Vector at(t.x, t.y, 0.0f), turn(0, 0, 0), size(t.radius / 32.0f, t.radius / 32.0f, 1.0f);
        ring->bSkipVisibility = 1;
        ring->setTransform(ringSkin, &at, &turn, &size, nullptr);
        markers.emplace_back(ring);
    }
    game->run(2);

    const fs::path out = kGunsDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    for (const GunUnderTest& gun : kGunsUnderTest) {
        std::vector<std::unique_ptr<GrabbedFrame>> frames;
        for (int32_t level : kGunsLevels) {
            const std::string where = std::string(gun.name) + " level " + std::to_string(level);
            onServer([&] {
                rig()->installWeapon(game->playerOf(0, game->server()), gun.type, level);
                ship(game->server())->setWeaponEnergy(1.0f);
            });
            game->run(4);
            const int32_t hitsBefore = hitsOnTargets();
            hold(true);
            // Shots stream up for a while; the beams are photographed locked on, the laser just
            // after a flash (it fades within a few frames).
            game->runFor(0.75);
            if (gun.kind == GunUnderTest::CONTINUOUS) {
                EXPECT_TRUE(game->runUntil([&] { return beamsLocked(); }, 1.0)) << where << ": no beam locked on";
            } else if (gun.kind == GunUnderTest::LASER) {
                const int32_t flashes = laserFlashes();
                EXPECT_TRUE(game->runUntil([&] { return laserFlashes() > flashes; }, 1.0)) << where << ": no flash";
                game->run(2);
            }
            frames.push_back(qeltest::drawAndGrab(g, [&] { drawPlayfield(); }));
            ASSERT_TRUE(frames.back()) << where;
            EXPECT_GT(hitsOnTargets(), hitsBefore) << where << ": nothing reached the targets";
            hold(false);
            game->runFor(2.5);   // the shots in flight leave before the next level
        }
        const GrabbedFrame picture = gunsSideBySide(frames);
        const std::string file = "guns-" + std::string(gun.name) + ".jpg";
        UString error;
        EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / file).string()), picture.pixels.data(), picture.width,
                                           picture.height, 4, false, 90, error))
            << wideToUtf8(error);

        std::vector<int32_t> drawn;
        for (size_t i = 0; i < frames.size(); ++i) {
            const GrabbedFrame& f = *frames[i];
            const std::string where = std::string(gun.name) + " level " + std::to_string(kGunsLevels[i]);
            EXPECT_GE(gunsLitIn(f, -30, -195, 30, -145), 300) << where << ": the ship";
            // What it fires, in the lane from the ship's nose up to the nearest target.
            EXPECT_GE(gunsLitIn(f, -60, -135, 60, 20), 150) << where;
            if (gun.kind != GunUnderTest::SHOTS) {
                EXPECT_LE(longestDarkRun(f, -60, -135, 60, 20), 3) << where << ": the beam breaks off before its target";
            }
            drawn.push_back(gunsLitIn(f, -kGunsColumn / 2 + 2, -135, kGunsColumn / 2 - 2, 235));
        }
        // More power draws more: more shots or outlets, thicker beams.
        EXPECT_GT(drawn[1], drawn[0]) << gun.name;
        EXPECT_GT(drawn[2], drawn[0]) << gun.name;
    }
}

}  // namespace gunsdisplaytest
