// The satellites, the super weapon and the wingman on a real display, in one live game with the
// game's own art: the four satellite types drifting free, then docked around the ship and firing
// together, a super missile's blast, a charging super mine, and the wingman beside the ship. Each
// is kept as a JPEG in the test output. Needs an X display with OpenGL:
// tests/program/satellite_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BattleSupport.h"
#include "BulletRocket.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "Satellite.h"
#include "SatelliteDock.h"
#include "SatelliteGun.h"
#include "ShipSupport.h"
#include "SuperMine.h"
#include "SuperMissile.h"
#include "SuperWeaponDefault.h"
#include "WindowedEngine.h"
#include "Wingman.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace satellitedisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kSatDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

const Vector kSatShipAt(0.0f, -150.0f, 0.0f);
// Where it flies for the wingman, whose station may lie behind it.
const Vector kSatShipWithWingmanAt(0.0f, -20.0f, 0.0f);

struct SatelliteUnderTest {
    const char* name;
    int32_t type;
    int32_t dock;     // the dock it fills: inner left, outer left, inner right, outer right
    Vector freeAt;    // where it drifts free, out of the docks' reach
};
// Docked in this order: an outer dock takes a satellite only once its inner one holds one.
const SatelliteUnderTest kSatellitesUnderTest[] = {
    {"microgun", 0, 0, Vector(-180.0f, 150.0f, 0.0f)},
    {"flamethrower", 1, 1, Vector(-60.0f, 150.0f, 0.0f)},
    {"flugun", 2, 2, Vector(60.0f, 150.0f, 0.0f)},
    {"rocket", 3, 3, Vector(180.0f, 150.0f, 0.0f)},
};

// Lit pixels in a world rectangle (left, bottom, right, top inclusive), against the corner's colour.
int32_t satLitIn(const GrabbedFrame& f, float left, float bottom, float right, float top) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            if (x < -398 || x > 398 || y < -238 || y > 238) continue;
            n += qeltest::pixelAt(f, 400 + x, 240 - y) != background ? 1 : 0;
        }
    return n;
}
int32_t satLitAround(const GrabbedFrame& f, Vector at, float half) {
    return satLitIn(f, at.x - half, at.y - half, at.x + half, at.y + half);
}

// The mean colour (r, g, b) of the square band between the inner and outer half-sides around the
// point: a satellite's body, around the white eye at its middle.
std::vector<int32_t> satBodyColour(const GrabbedFrame& f, Vector at, int32_t inner, int32_t outer) {
    std::vector<int32_t> sum(3, 0);
    int32_t n = 0;
    for (int32_t dy = -outer; dy <= outer; ++dy)
        for (int32_t dx = -outer; dx <= outer; ++dx) {
            if (std::abs(dx) <= inner && std::abs(dy) <= inner) continue;
            const uint32_t p = qeltest::pixelAt(f, 400 + static_cast<int32_t>(at.x) + dx, 240 - static_cast<int32_t>(at.y) - dy);
            for (int32_t c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += static_cast<int32_t>((p >> (8 * c)) & 0xff);
            n += 1;
        }
    for (int32_t& v : sum) v /= n;
    return sum;
}

// Pixels near white (every channel above 170) in the square of the half-side around the point.
int32_t satWhiteAround(const GrabbedFrame& f, Vector at, int32_t half) {
    int32_t n = 0;
    for (int32_t dy = -half; dy <= half; ++dy)
        for (int32_t dx = -half; dx <= half; ++dx) {
            const uint32_t p = qeltest::pixelAt(f, 400 + static_cast<int32_t>(at.x) + dx, 240 - static_cast<int32_t>(at.y) - dy);
            n += ((p & 0xff) > 170 && ((p >> 8) & 0xff) > 170 && ((p >> 16) & 0xff) > 170) ? 1 : 0;
        }
    return n;
}

// The id of the newest object of the class on the peer (0 when none).
int32_t satNewestOf(NetRole* peer, RuntimeClass* cls) {
    int32_t id = 0;
    for (auto& e : peer->objectMap)
        if (e.second && e.second->getClass() == cls && e.first > id) id = e.first;
    return id;
}

class SatelliteDisplay : public ::testing::Test {
protected:
    template <class Work>
    void onServer(Work work) {
        THEROLE = game->server();
        work();
        THEROLE = nullptr;
    }
    PlayerObject* ship(NetRole* peer) { return game->playerOf(0, peer)->ship.get(); }
    template <class T>
    T* onClient(int32_t id) {
        return dynamic_cast<T*>(game->client()->findObject(id));
    }
    void hold(bool altFire, bool missile = false, Vector at = kSatShipAt) {
        HeldInput in;
        in.target = at;
        in.altFire = altFire;
        in.missile = missile;
        game->holdInput(0, in);
    }
    std::unique_ptr<GrabbedFrame> grab() { return grabPlayfield(display->g(), *game); }
    void keep(const GrabbedFrame& f, const std::string& file) { keepPicture(f, out / file); }

    // In this order: the game's art goes before the window's engine.
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<PlainWaves> quiet;
    std::unique_ptr<ProfileAccess> profile;
    std::unique_ptr<GameHarness> game;
    int32_t rigId = 0;
    fs::path out;
};

}  // namespace

TEST_F(SatelliteDisplay, SatellitesFreeAndFiringSuperWeaponBlastAndMineAndTheWingman) {
    REQUIRE_DISPLAY_FROM("tests/program/satellite_display.sh");
    ASSERT_TRUE(fs::exists(kSatDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    quiet = std::make_unique<PlainWaves>(PlainWaves::NEVER_END);
    profile = std::make_unique<ProfileAccess>();
    profile->bWingman = true;
    game = std::make_unique<GameHarness>(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, profile.get());
    hold(false);
    ASSERT_TRUE(flyExposed(*game, 0));
    game->runFor(3.0);   // the ship settles where it is held
    ASSERT_NEAR(ship(game->client())->position.x, kSatShipAt.x, 1.0f);
    ASSERT_NEAR(ship(game->client())->position.y, kSatShipAt.y, 1.0f);
    out = kSatDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);

    // ---- free satellites ----
    std::vector<Satellite*> satellites;
    for (const SatelliteUnderTest& s : kSatellitesUnderTest) {
        onServer([&] { satellites.push_back(Satellite::createByType(s.type)); });
        dropMade(*game, satellites.back(), s.freeAt);
        holdAt(*game, satellites.back(), s.freeAt, Vector());
    }
    game->runFor(0.5);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "satellites-free.jpg");
        for (size_t i = 0; i < satellites.size(); ++i) {
            const SatelliteUnderTest& s = kSatellitesUnderTest[i];
            Satellite* copy = onClient<Satellite>(satellites[i]->objectUID);
            ASSERT_NE(copy, nullptr) << s.name;
            EXPECT_NEAR(copy->position.x, s.freeAt.x, 1.0f) << s.name;
            EXPECT_GE(satLitAround(*frame, copy->position, 20.0f), 1000) << s.name << ": not drawn where it drifts";
        }
        // A player tells the types apart at a glance: the three turrets share a shape and differ in
        // the colour of their bodies; the rocket pods are white where the turrets are coloured.
        std::vector<std::vector<int32_t>> bodies;
        std::vector<int32_t> white;
        for (Satellite* s : satellites) {
            const Vector at = onClient<Satellite>(s->objectUID)->position;
            bodies.push_back(satBodyColour(*frame, at, 2, 6));
            white.push_back(satWhiteAround(*frame, at, 14));
        }
        for (size_t a = 0; a < 3; ++a)
            for (size_t b = a + 1; b < 3; ++b) {
                int32_t apart = 0;
                for (size_t c = 0; c < 3; ++c) apart += std::abs(bodies[a][c] - bodies[b][c]);
                EXPECT_GE(apart, 90) << kSatellitesUnderTest[a].name << " and " << kSatellitesUnderTest[b].name
                                     << " look alike";
            }
        for (size_t a = 0; a < 3; ++a)
            EXPECT_GE(white[3], 2 * white[a]) << kSatellitesUnderTest[a].name << " is as white as the rocket: "
                                              << white[a] << " against " << white[3];
        // Between them only the stars and the glows' fringes.
        EXPECT_LT(satLitIn(*frame, -130.0f, 130.0f, -110.0f, 170.0f), 50);
    }

    // ---- docked and firing ----
    std::vector<SatelliteDock*> docks = docksOf(*game, 0, game->server());
    ASSERT_GE(docks.size(), 4u);
    onServer([&] {
        docks[1]->setLocked(false);
        docks[3]->setLocked(false);
    });
    game->run(2);
    for (size_t i = 0; i < satellites.size(); ++i) {
        SatelliteDock* dock = docks[static_cast<size_t>(kSatellitesUnderTest[i].dock)];
        holdAt(*game, satellites[i], dock->position, Vector());
        ASSERT_TRUE(game->runUntil([&] { return satellites[i]->dock.get() == dock; }, 2.0))
            << kSatellitesUnderTest[i].name << " never docked";
    }
    game->runFor(1.5);   // each has glided in
    std::vector<Vector> docked;
    for (Satellite* s : satellites) {
        Satellite* copy = onClient<Satellite>(s->objectUID);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->dock.get());
        docked.push_back(copy->position);
    }
    // A target far up the rocket's lane, for its blast and rings; none other comes near it.
    const Vector rocketTarget(docked[3].x, 170.0f, 0.0f);
    onServer([&] {
        battletest::TestRig* rig = battletest::TestRig::create(game->server());
        rigId = rig->objectUID;
        rig->makeTarget(rocketTarget, 20.0f);
    });
    game->run(2);
    auto rocketHits = [&] {
        auto* rig = battletest::find<battletest::TestRig>(game->server(), rigId);
        auto* t = rig && !rig->targetIds.empty() ? battletest::find<battletest::TestTarget>(game->server(), rig->targetIds[0])
                                                 : nullptr;
        return t ? t->hitsTaken : -1;
    };
    ASSERT_EQ(rocketHits(), 0);
    auto idle = grab();
    ASSERT_TRUE(idle);
    // The lane ahead of each gun, up to the top of the window.
    auto lane = [&](const GrabbedFrame& f, size_t i) {
        return satLitIn(f, docked[i].x - 14.0f, docked[i].y + 24.0f, docked[i].x + 14.0f, 230.0f);
    };
    for (size_t i = 0; i < satellites.size(); ++i)
        EXPECT_GE(satLitAround(*idle, docked[i], 14.0f), 250) << kSatellitesUnderTest[i].name << ": docked, not drawn";

    // All four fire on one held trigger: the rocket and the glop at once, the flames after a
    // quarter of a second, the microgun once spun up. Each is photographed just after one of its
    // own shots, while the others keep firing.
    auto shotsOf = [&](size_t i) {
        SatelliteGun* g = onClient<SatelliteGun>(satellites[i]->objectUID);
        return g ? g->shotsFired : -1;
    };
    std::vector<int32_t> before;
    for (size_t i = 0; i < satellites.size(); ++i) before.push_back(shotsOf(i));
    hold(true);
    // In time order: the glop just out, the flames once they reach out, the microgun at its first
    // flash, and the rocket (off at the press) once it has climbed with its trail.
    struct Moment {
        size_t gun;
        int32_t shots;     // of its own since the press
        double after;      // seconds after that shot
    };
    const Moment moments[] = {{2, 1, 0.15}, {1, 1, 0.25}, {0, 1, 0.03}, {3, 1, 0.25}};
    for (const Moment& m : moments) {
        const size_t i = m.gun;
        const SatelliteUnderTest& s = kSatellitesUnderTest[i];
        ASSERT_TRUE(game->runUntil([&] { return shotsOf(i) >= before[i] + m.shots; }, 2.0)) << s.name << " never fired";
        game->runFor(m.after);
        auto frame = grab();
        ASSERT_TRUE(frame) << s.name;
        keep(*frame, "satellite-" + std::string(s.name) + "-firing.jpg");
        EXPECT_GE(satLitAround(*frame, docked[i], 14.0f), 150) << s.name << ": the gun";
        EXPECT_GE(lane(*frame, i), lane(*idle, i) + 120) << s.name << ": nothing leaves the gun";
    }
    // It goes off on the target (which a glop may have hit first).
    const int32_t rocket = satNewestOf(game->server(), BulletRocket::staticClass());
    ASSERT_NE(rocket, 0);
    ASSERT_TRUE(game->runUntil([&] { return !game->server()->findObject(rocket); }, 3.0)) << "the rocket never went off";
    EXPECT_GT(rocketHits(), 0);
    game->run(10);   // the rings spread
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "satellite-rocket-rings.jpg");
        EXPECT_GE(satLitAround(*frame, rocketTarget, 60.0f), 2500) << "no rings where the rocket went off";
    }
    hold(false);
    game->runFor(3.0);

    // ---- the super missile's blast ----
    onServer([&] { game->playerOf(0, game->server())->setMissiles(2); });
    game->run(2);
    hold(false, true);
    ASSERT_TRUE(game->runUntil([&] { return satNewestOf(game->server(), SuperMissile::staticClass()) != 0; }, 1.0));
    hold(false);
    const int32_t missile = satNewestOf(game->server(), SuperMissile::staticClass());
    ASSERT_TRUE(game->runUntil([&] { return !game->server()->findObject(missile); }, 5.0)) << "the missile never went off";
    game->run(3);
    {
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "super-missile-blast.jpg");
        // It goes off as it nears the playfield's centre.
        EXPECT_GE(satLitAround(*frame, Vector(0.0f, 0.0f, 0.0f), 60.0f), 10000) << "no blast at the centre";
    }
    game->runFor(3.0);

    // ---- a charging super mine ----
    for (NetRole* peer : peers(*game))
        game->controller(peer)->unlockSwitches[SuperWeaponDefault::MINEBOMBSWITCH] = true;
    hold(false, true);
    ASSERT_TRUE(game->runUntil([&] { return satNewestOf(game->server(), SuperMine::staticClass()) != 0; }, 1.0));
    hold(false);
    const int32_t mine = satNewestOf(game->server(), SuperMine::staticClass());
    // The ship draws over where it laid the mine: it steps aside while the mine charges.
    hold(false, false, Vector(200.0f, -150.0f, 0.0f));
    game->runFor(0.5);   // half way to going off
    {
        SuperMine* copy = onClient<SuperMine>(mine);
        ASSERT_NE(copy, nullptr) << "the mine went off before its second";
        const Vector at = copy->position;
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "super-mine-charging.jpg");
        EXPECT_GE(satLitAround(*frame, at, 30.0f), 2000) << "no mine where it was laid";
    }
    game->runFor(3.0);

    // ---- the wingman ----
    hold(false, false, kSatShipWithWingmanAt);
    game->runFor(2.0);
    onServer([&] { game->controller(game->server())->createWingman(); });
    game->run(2);
    ASSERT_TRUE(game->controller(game->client())->wingman.get()) << "no wingman joined";
    // It enters from behind, takes a station beside the ship and starts its burst there.
    ASSERT_TRUE(game->runUntil(
        [&] {
            auto* w = dynamic_cast<Wingman*>(game->controller(game->server())->wingman.get());
            return w && w->state == Wingman::STATE_SHOOT;
        },
        10.0))
        << "the wingman never took its station";
    game->run(2);
    {
        Wingman* w = dynamic_cast<Wingman*>(game->controller(game->client())->wingman.get());
        ASSERT_NE(w, nullptr);
        const Vector at = w->position;
        const Vector by = ship(game->client())->position;
        auto frame = grab();
        ASSERT_TRUE(frame);
        keep(*frame, "wingman.jpg");
        EXPECT_LT(std::abs(at.x - by.x) + std::abs(at.y - by.y), 250.0f) << "the wingman is far from the ship";
        EXPECT_GE(satLitAround(*frame, at, 20.0f), 600) << "no wingman where it flies";
        EXPECT_GE(satLitAround(*frame, by, 20.0f), 600) << "no ship";
    }
}

}  // namespace satellitedisplaytest
