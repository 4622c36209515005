// The satellite guns docked on a flying ship: the rhythm of each gun with the trigger held, tapped
// and released early (spin-up, interval, refire delay), counted alike on every peer; the last
// round retires the satellite and frees its dock; the gauge follows the rounds; a saved game keeps
// a docked gun's rounds fired; a free satellite never fires.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EffectResources.h"
#include "EffectSparks.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "QelNetwork.h"
#include "SatelliteDock.h"
#include "SatelliteFlamethrower.h"
#include "SatelliteFluGun.h"
#include "SatelliteGun.h"
#include "SatelliteMicrogun.h"
#include "SatelliteRocket.h"
#include "SavePacket.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace satellitegunstest {

using namespace gametest;

namespace {

constexpr int32_t kGunDock = 0;

// A flying ship in the middle with a gun of the type (none below 0) docked at its inner left dock.
struct Gunship {
    PlainWaves quiet{PlainWaves::NEVER_END};
    ProfileAccess profile;
    GameHarness game;
    HeldInput input;
    SatelliteGun* gun = nullptr;
    explicit Gunship(int32_t type) : game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile) {
        input.target = Vector(0.0f, 0.0f, 0.0f);
        game.holdInput(0, input);
        flyExposed(game, 0);
        giveDocksSkins(game, 0, 40.0f);
        game.run(1);
        if (type < 0) return;   // no gun
        THEROLE = game.server();
        Satellite* made = Satellite::createByType(type);
        THEROLE = nullptr;
        gun = static_cast<SatelliteGun*>(dockMade(game, 0, kGunDock, made));
    }
    void trigger(bool held) {
        input.altFire = held;
        game.holdInput(0, input);
    }
    SatelliteGun* on(NetRole* peer) const { return dynamic_cast<SatelliteGun*>(peer->findObject(gun->objectUID)); }
};

// The trigger's timeline: seconds held or let go, in turn, starting held.
using TriggerTimeline = std::vector<double>;

// The server frames, counted from the one that first saw the trigger, in which a shot left.
std::vector<int32_t> shotFrames(Gunship& ship, const TriggerTimeline& timeline) {
    std::vector<int32_t> shots;
    int32_t pressFrame = -1, frame = 0, seen = ship.gun->shotsFired;
    bool held = true;
    for (double span : timeline) {
        ship.trigger(held);
        for (int32_t f = 0; f < static_cast<int32_t>(std::lround(span / GameHarness::kStep)); ++f, ++frame) {
            ship.game.frame();
            SatelliteGun* gun = ship.on(ship.game.server());
            if (!gun) return shots;
            if (pressFrame < 0 && gun->triggerTime > 0.0) pressFrame = frame;
            for (; seen < gun->shotsFired; ++seen) shots.push_back(frame - pressFrame);
        }
        held = !held;
    }
    return shots;
}

// Shot frames from the first shot's frame, then one every step frames, n in all.
std::vector<int32_t> shotsEvery(int32_t first, int32_t step, int32_t n) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(first + i * step);
    return out;
}

std::string showFrames(const std::vector<int32_t>& v) {
    std::string s;
    for (int32_t x : v) s += std::to_string(x) + " ";
    return s;
}

// Frames of kStep: 0.75 s is 48, 0.25 s is 16, 0.095 s is 7 (the first frame at or after it), 1 s
// is 64, 3 s is 192; a press is seen in frame 0, which already counts a step of trigger time.
struct GunCase {
    const char* what;
    int32_t type;
    TriggerTimeline timeline;
    std::vector<int32_t> shots;
};

void checkRhythm(const GunCase& c) {
    Gunship ship(c.type);
    ASSERT_NE(ship.gun, nullptr) << c.what;
    EXPECT_EQ(showFrames(shotFrames(ship, c.timeline)), showFrames(c.shots)) << c.what;
    ship.trigger(false);
    ship.game.run(4);
    for (NetRole* peer : peers(ship.game)) {
        SatelliteGun* g = ship.on(peer);
        ASSERT_NE(g, nullptr) << c.what;
        EXPECT_EQ(g->shotsFired, static_cast<int32_t>(c.shots.size())) << c.what;
    }
    EXPECT_EQ(firstDifference(census(ship.game.server()), census(ship.game.client())), "") << c.what;
}

}  // namespace

TEST(SatelliteGuns, MicrogunSpinsUpThenFiresEveryInterval) {
    const GunCase cases[] = {
        {"held 1 s", 0, {1.0}, shotsEvery(47, 7, 3)},
        {"released at 0.5 s", 0, {0.5, 1.0}, {}},
        {"tapped past the spin-up twice", 0, {0.76, 0.05, 0.76}, {47, 99}},
    };
    for (const GunCase& c : cases) checkRhythm(c);
}

TEST(SatelliteGuns, FlamethrowerFiresAfterAQuarterSecond) {
    const GunCase cases[] = {
        {"held 0.5 s", 1, {0.5}, shotsEvery(15, 7, 3)},
        {"released at 0.2 s", 1, {0.2, 1.0}, {}},
    };
    for (const GunCase& c : cases) checkRhythm(c);
}

TEST(SatelliteGuns, FluGunFiresAtOnceThenEverySecondAndTapsWaitTheRefireDelay) {
    const GunCase cases[] = {
        {"held 2.5 s", 2, {2.5}, shotsEvery(0, 64, 3)},
        // Taps every 0.125 s: the next glop only once 0.35 s have passed since the last.
        {"tapped", 2, {0.0625, 0.0625, 0.0625, 0.0625, 0.0625, 0.0625, 0.0625, 0.0625}, {0, 24}},
    };
    for (const GunCase& c : cases) checkRhythm(c);
}

TEST(SatelliteGuns, RocketFiresOncePerPressAtMostEveryThreeSeconds) {
    const GunCase cases[] = {
        {"held 4 s", 3, {4.0}, {0}},
        {"pressed again after 1 s", 3, {0.5, 0.5, 0.5}, {0}},
        {"pressed again and held past 3 s", 3, {0.5, 0.5, 2.5}, {0, 192}},
    };
    for (const GunCase& c : cases) checkRhythm(c);
}

TEST(SatelliteGuns, TheLastRoundRetiresTheSatelliteAndFreesItsDock) {
    struct Case {
        int32_t type, rounds;
    };
    const Case cases[] = {{0, 125}, {1, 100}, {2, 15}, {3, 3}};
    for (const Case& c : cases) {
        Gunship ship(c.type);
        ASSERT_NE(ship.gun, nullptr) << c.type;
        EXPECT_EQ(ship.gun->ammunition, c.rounds) << c.type;
        const int32_t id = ship.gun->objectUID;
        for (NetRole* peer : peers(ship.game)) ship.on(peer)->shotsFired = c.rounds - 1;
        const int32_t statBefore = ship.game.controller(ship.game.server())->waveStats.satelliteShotsFired;
        ship.trigger(true);
        ASSERT_TRUE(ship.game.runUntil([&] { return ship.game.server()->findObject(id) == nullptr; }, 3.0)) << c.type;
        ship.trigger(false);
        ship.game.run(3);
        for (NetRole* peer : peers(ship.game)) {
            EXPECT_EQ(peer->findObject(id), nullptr) << c.type;
            SatelliteDock* dock = docksOf(ship.game, 0, peer).at(kGunDock);
            EXPECT_EQ(dock->satellite.get(), nullptr) << c.type;
            EXPECT_EQ(ship.game.controller(peer)->waveStats.satelliteShotsFired, statBefore + 1) << c.type;
        }
        // The dock takes the next one at once.
        THEROLE = ship.game.server();
        Satellite* next = Satellite::createByType(c.type);
        THEROLE = nullptr;
        EXPECT_NE(dockMade(ship.game, 0, kGunDock, next), nullptr) << c.type;
    }
}

TEST(SatelliteGuns, AFreeSatelliteOrAShipOutOfFlightNeverFires) {
    Gunship ship(2);
    ASSERT_NE(ship.gun, nullptr);
    THEROLE = ship.game.server();
    Satellite* free = Satellite::createByType(2);
    THEROLE = nullptr;
    dropMade(ship.game, free, Vector(300.0f, 200.0f, 0.0f));
    ship.trigger(true);
    ship.game.run(2);
    EXPECT_EQ(ship.gun->shotsFired, 1);
    hitShip(ship.game, 0, 1);
    ship.game.runFor(2.5);
    EXPECT_EQ(static_cast<SatelliteGun*>(free)->shotsFired, 0);
    EXPECT_EQ(ship.gun->shotsFired, 1);   // released by the crash, never fired again
    EXPECT_EQ(ship.gun->dock.get(), nullptr);
}

TEST(SatelliteGuns, TheGaugeFrameFollowsTheRounds) {
    struct Case {
        int32_t shots, rounds, frames, frame;
    };
    const Case cases[] = {
        {0, 125, 8, 0}, {15, 125, 8, 0}, {16, 125, 8, 1}, {62, 125, 8, 3}, {124, 125, 8, 7}, {125, 125, 8, 7},
        {200, 125, 8, 7}, {3, 0, 8, 0}, {7, 15, 1, 0}, {5, 15, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SatelliteGun::gaugeFrame(c.shots, c.rounds, c.frames), c.frame)
            << c.shots << " of " << c.rounds << " in " << c.frames;
    // On a client the live gauge shows that frame of the gun's ammunition art.
    Gunship ship(0);
    ASSERT_NE(ship.gun, nullptr);
    for (NetRole* peer : peers(ship.game)) ship.on(peer)->shotsFired = 60;
    ship.trigger(true);
    ship.game.runFor(1.2);
    auto* client = dynamic_cast<SatelliteMicrogun*>(ship.on(ship.game.client()));
    ASSERT_NE(client, nullptr);
    ASSERT_GT(client->shotsFired, 60);
    const int32_t n = EffectResources::frameCount(client->ammoTexture);
    ASSERT_GT(n, 1);
    const int32_t frame = SatelliteGun::gaugeFrame(client->shotsFired, 125, n);
    EXPECT_GT(frame, 0);
    EXPECT_EQ(client->gauge.pSkin, EffectResources::frame(client->ammoTexture, frame));
}

TEST(SatelliteGuns, ASavedGameRestoresADockedGunsRoundsFired) {
    const int32_t types[] = {0, 2};
    for (int32_t type : types) {
        ProfileAccess profile;
        {
            Gunship ship(type);
            ASSERT_NE(ship.gun, nullptr);
            for (NetRole* peer : peers(ship.game)) ship.on(peer)->shotsFired = 7;
            THEROLE = ship.game.server();
            SavePacket written(0, -1);
            shipOf(ship.game, 0, ship.game.server())->saveRestore(1, &written);
            profile.saveSavegame(1, &written);
            THEROLE = nullptr;
        }
        Gunship fresh(-1);
        THEROLE = fresh.game.server();
        std::unique_ptr<SavePacket> read(profile.loadSavegamePacket(1));
        ASSERT_NE(read, nullptr);
        shipOf(fresh.game, 0, fresh.game.server())->saveRestore(1, read.get());
        EXPECT_FALSE(read->isBroken()) << type;
        THEROLE = nullptr;
        SatelliteDock* dock = docksOf(fresh.game, 0, fresh.game.server()).at(kGunDock);
        auto* restored = dynamic_cast<SatelliteGun*>(dock->satellite.get());
        ASSERT_NE(restored, nullptr) << type;
        EXPECT_EQ(restored->type, type);
        EXPECT_EQ(restored->shotsFired, 7) << type;
        fresh.game.run(3);
        SatelliteDock* clientDock = docksOf(fresh.game, 0, fresh.game.client()).at(kGunDock);
        auto* copy = dynamic_cast<SatelliteGun*>(clientDock->satellite.get());
        ASSERT_NE(copy, nullptr) << type;
        EXPECT_EQ(copy->playerOwner.get(), fresh.game.playerOf(0, fresh.game.client())) << type;
        // The client's gauge reads the restored rounds, not a new gun's.
        EXPECT_EQ(copy->shotsFired, 7) << type;
        EXPECT_EQ(firstDifference(census(fresh.game.server()), census(fresh.game.client())), "") << type;
    }
}

TEST(SatelliteGuns, EachShotKicksTheSatelliteBackAlongTheShipsFacing) {
    struct Case {
        int32_t type;
        float kick, speed;   // the recoil call's offset and speed; no kick: 0
    };
    const Case cases[] = {{0, -8.0f, 4.0f}, {1, -2.0f, 4.0f}, {2, -8.0f, 2.0f}, {3, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Gunship ship(c.type);
        ASSERT_NE(ship.gun, nullptr) << c.type;
        ship.game.runFor(1.0);   // glided in
        ship.trigger(true);
        ASSERT_TRUE(ship.game.runUntil([&] { return ship.gun->shotsFired > 0; }, 2.0)) << c.type;
        ship.trigger(false);
        // The shot's own frame has eased the kick by one step already.
        const float p = c.speed / 64.0f;
        const float expected = c.kick * (1.0f - p) * (1.0f - p);
        SatelliteGun* gun = ship.gun;
        SatelliteDock* dock = docksOf(ship.game, 0, ship.game.server()).at(kGunDock);
        EXPECT_NEAR(gun->recoilOffset.value, expected, 0.01f) << c.type;
        const Vector facing = shipOf(ship.game, 0, ship.game.server())->directionVector;
        const float along = (gun->position.x - dock->position.x) * facing.x + (gun->position.y - dock->position.y) * facing.y;
        EXPECT_NEAR(along, expected, 0.05f) << c.type;
        ship.game.runFor(0.5);
        EXPECT_NEAR(gun->recoilOffset.value, 0.0f, 0.001f) << c.type;
    }
}

TEST(SatelliteGuns, BarrelsWobbleAndPulseByTheirCounters) {
    struct Barrel {
        int32_t counter;
        float offset;
    };
    for (const Barrel& b : {Barrel{0, -4.0f}, Barrel{1, 0.0f}, Barrel{2, 4.0f}, Barrel{3, 0.0f}, Barrel{4, -4.0f}, Barrel{6, 4.0f}})
        EXPECT_EQ(SatelliteMicrogun::barrelOffset(b.counter), b.offset) << b.counter;
    EXPECT_FLOAT_EQ(SatelliteFlamethrower::wobble(0), 0.05f);
    EXPECT_NEAR(SatelliteFlamethrower::wobble(1), 0.027f, 0.0005f);
    struct Pulse {
        float phase;
        int32_t frames, frame;
    };
    const Pulse pulses[] = {{0.0f, 8, 0}, {0.25f, 8, 4}, {0.5f, 8, 7}, {0.75f, 8, 4}, {1.0f, 8, 0}, {0.3f, 1, 0}};
    for (const Pulse& q : pulses)
        EXPECT_EQ(SatelliteFluGun::pulseFrame(q.phase, q.frames), q.frame) << q.phase << " of " << q.frames;
}

TEST(SatelliteGuns, AboutOneMicrogunShotInTenThrowsASpark) {
    Gunship ship(0);
    ASSERT_NE(ship.gun, nullptr);
    QelBase* bottom = ship.game.controller(ship.game.client())->layer(GameController::LAYER_BACK);
    std::set<QelBase*> sparks;
    ship.trigger(true);
    for (int32_t f = 0; f < 64 * 8; ++f) {
        ship.game.frame();
        for (BasicLink* l = bottom->firstChild; l; l = l->next)
            if (dynamic_cast<EffectSparks*>(l)) sparks.insert(static_cast<QelBase*>(l));
    }
    SatelliteGun* client = ship.on(ship.game.client());
    ASSERT_NE(client, nullptr);
    ASSERT_GE(client->shotsFired, 60);
    EXPECT_GE(sparks.size(), 1u);
    EXPECT_LE(sparks.size(), 15u) << client->shotsFired << " shots";
}

TEST(SatelliteGuns, TheRocketRackShowsTheRocketsLeftAndSlidesTheNextOneForward) {
    Gunship ship(3);
    ASSERT_NE(ship.gun, nullptr);
    auto* rack = dynamic_cast<SatelliteRocket*>(ship.on(ship.game.client()));
    ASSERT_NE(rack, nullptr);
    struct Step {
        double after;       // seconds after the previous step
        bool hidden[3];
        float frontX, frontY;   // rocket 3, in the satellite's frame
    };
    const Step steps[] = {
        {0.0, {false, false, false}, 0.0f, 0.0f},       // at rest
        {1.0, {true, false, false}, -5.0f, -10.0f},     // shot: one step back, still during the first half
        {2.2, {true, false, false}, 0.0f, 0.0f},        // slid forward by 3 s
    };
    for (size_t i = 0; i < 3; ++i) {
        if (i == 1) {
            ship.trigger(true);
            ASSERT_TRUE(ship.game.runUntil([&] { return rack->shotsFired > 0; }, 1.0));
            ship.trigger(false);
        }
        ship.game.runFor(steps[i].after);
        for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(rack->rockets[r].bHidden, steps[i].hidden[r]) << i << " rocket " << r;
        EXPECT_NEAR(rack->rockets[2].position.x, steps[i].frontX, 0.01f) << i;
        EXPECT_NEAR(rack->rockets[2].position.y, steps[i].frontY, 0.01f) << i;
    }
}

}  // namespace satellitegunstest
