// The super weapon: each new press while flying with missiles left launches one payload and the
// count falls on every peer, nothing while arriving or at 0; the missile flies to the centre and
// the mine goes off after a second: enemy shots gone on every peer, each awake enemy on screen hit
// once (with several circles too), missiles-used up by one on both peers.
#include <cmath>
#include <string>

#include "BlastSupport.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "SuperMine.h"
#include "SuperMissile.h"
#include "SuperWeaponDefault.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace superweapontest {

using namespace blasttest;
using namespace gametest;
using battletest::find;
using battletest::TestTarget;

namespace {

int32_t countOf(NetRole* peer, RuntimeClass* cls) {
    int32_t n = 0;
    for (auto& e : peer->objectMap)
        if (e.second && e.second->getClass() == cls) n += 1;
    return n;
}

// The id of the newest object of the class on the peer (0 when none).
int32_t newestOf(NetRole* peer, RuntimeClass* cls) {
    int32_t id = 0;
    for (auto& e : peer->objectMap)
        if (e.second && e.second->getClass() == cls && e.first > id) id = e.first;
    return id;
}

class SuperWeapons : public BlastGame {
protected:
    void giveMissiles(int32_t n) {
        onServer([&] { owner()->setMissiles(n); });
        game.run(2);
    }
    // Presses and releases the missile button, `frames` frames down.
    void press(int32_t frames = 2) {
        HeldInput down;
        down.missile = true;
        game.holdInput(0, down);
        game.run(frames);
        game.holdInput(0, HeldInput());
        game.run(4);
    }
    int32_t missilesOn(NetRole* peer) { return game.playerOf(0, peer)->missiles; }
    int32_t usedOn(NetRole* peer) { return game.controller(peer)->waveStats.missilesUsed; }
    void setMineBombs(bool on) {
        for (NetRole* peer : peers()) game.controller(peer)->unlockSwitches[SuperWeaponDefault::MINEBOMBSWITCH] = on;
    }
};

TEST_F(SuperWeapons, EachNewPressWithMissilesLeftLaunchesOnePayloadOnEveryPeer) {
    struct Case {
        const char* what;
        int32_t missiles;
        int32_t presses;
        int32_t held;      // frames each press is held
        int32_t launched;
    };
    const Case cases[] = {
        {"three presses of three missiles", 3, 3, 2, 3},
        {"a fourth press at 0", 3, 4, 2, 3},
        {"a button held for a second", 2, 1, 64, 1},
        {"no missiles", 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        giveMissiles(c.missiles);
        const int32_t usedBefore[2] = {usedOn(server()), usedOn(client())};
        for (int32_t i = 0; i < c.presses; ++i) press(c.held);
        for (NetRole* peer : peers()) {
            const int32_t i = peer == server() ? 0 : 1;
            EXPECT_EQ(missilesOn(peer), c.missiles - c.launched) << c.what;
            EXPECT_EQ(usedOn(peer) - usedBefore[i], c.launched) << c.what;
        }
        game.runFor(3.0);   // the payloads go off before the next row
    }
}

TEST(SuperWeaponArrival, APressWhileTheShipArrivesDoesNothing) {
    PlainWaves quiet(PlainWaves::NEVER_END);
    GameHarness game(1);
    PlayerInfo* p = game.playerOf(0, game.server());
    ASSERT_NE(p, nullptr);
    THEROLE = game.server();
    p->setMissiles(3);
    THEROLE = nullptr;
    HeldInput down;
    down.missile = true;
    // Taps, down one frame and up the next, all while the ship flies in.
    for (int32_t frame = 0; frame < 16; ++frame) {
        game.holdInput(0, frame % 2 == 0 ? down : HeldInput());
        game.frame();
    }
    game.holdInput(0, HeldInput());
    game.run(8);
    ASSERT_NE(p->ship.get(), nullptr);
    ASSERT_NE(p->ship->state, PlayerObject::STATE_FLYING);
    EXPECT_EQ(p->missiles, 3);
    EXPECT_EQ(game.playerOf(0, game.client())->missiles, 3);
    EXPECT_EQ(countOf(game.server(), SuperMissile::staticClass()), 0);
}

TEST_F(SuperWeapons, TheMissileFliesToTheCentreAndHitsEachAwakeEnemyOnScreenOnce) {
    struct Target {
        const char* what;
        Vector at;
        int32_t circles;
        bool bAsleep;
        int32_t hits;
    };
    const Target targets[] = {
        {"one circle", Vector(-200, 150, 0), 1, false, 1},
        {"three circles", Vector(100, 200, 0), 3, false, 1},
        {"asleep", Vector(200, -100, 0), 1, true, 0},
        {"off screen", Vector(7000, 0, 0), 1, false, 0},
    };
    std::vector<int32_t> ids;
    for (const Target& t : targets) {
        ids.push_back(makeTarget(t.at, 10.0f, 0, t.circles));
        if (t.bAsleep) onServer([&] { find<TestTarget>(server(), ids.back())->setDormant(true); });
    }
    const int32_t shots[] = {makeEnemyShot(Vector(50, 50, 0)), makeEnemyShot(Vector(9000, 9000, 0))};
    // The ship steers to the low middle of the playfield first.
    HeldInput down;
    down.target = Vector(0, -250, 0);
    game.holdInput(0, down);
    game.runFor(2.0);
    giveMissiles(1);
    const int32_t used[2] = {usedOn(server()), usedOn(client())};
    down.missile = true;
    game.holdInput(0, down);
    ASSERT_TRUE(game.runUntil([&] { return newestOf(server(), SuperMissile::staticClass()) != 0; }, 1.0));
    down.missile = false;
    game.holdInput(0, down);
    const int32_t id = newestOf(server(), SuperMissile::staticClass());
    game.run(1);
    for (NetRole* peer : peers()) {
        SuperMissile* m = find<SuperMissile>(peer, id);
        ASSERT_NE(m, nullptr);
        // Its course points at the world origin, the playfield's centre.
        const float toCentre = std::atan2(-m->position.y, -m->position.x);
        EXPECT_NEAR(m->direction, toCentre, 0.02f);
        EXPECT_EQ(usedOn(peer) - used[peer == server() ? 0 : 1], 1);
    }
    // Shots and enemies stand until it reaches the centre.
    EXPECT_TRUE(presentEverywhere(shots[0]));
    SuperMissile* m = find<SuperMissile>(server(), id);
    float lastDistance = 1e9f;
    uint32_t effects[2] = {};
    while (find<SuperMissile>(server(), id)) {
        const float d = std::sqrt(m->position.x * m->position.x + m->position.y * m->position.y);
        EXPECT_LT(d, lastDistance + 1e-3f);
        lastDistance = d;
        for (NetRole* peer : peers())
            effects[peer == server() ? 0 : 1] = game.controller(peer)->layer(GameController::LAYER_EFFECTSTOP)->getCount();
        game.frame();
    }
    EXPECT_LT(lastDistance, 64.0f + 12.0f);
    game.run(4);
    // Its ring and burst show on the client; the server makes none.
    EXPECT_EQ(game.controller(server())->layer(GameController::LAYER_EFFECTSTOP)->getCount(), effects[0]);
    EXPECT_GT(game.controller(client())->layer(GameController::LAYER_EFFECTSTOP)->getCount(), effects[1]);
    EXPECT_EQ(firstDifference(census(server()), census(client())), "");
    EXPECT_TRUE(goneEverywhere(id));
    for (int32_t shot : shots) EXPECT_TRUE(goneEverywhere(shot)) << shot;
    for (size_t i = 0; i < ids.size(); ++i)
        expectTaken(ids[i], targets[i].hits, targets[i].hits * 10000, targets[i].what);
}

TEST_F(SuperWeapons, WithMineBombsTheMineStaysAndGoesOffAfterOneSecond) {
    setMineBombs(true);
    const int32_t target = makeTarget(Vector(0, 200, 0), 10.0f, 0, 2);
    const int32_t shot = makeEnemyShot(Vector(-50, 100, 0));
    giveMissiles(2);
    const int32_t used[2] = {usedOn(server()), usedOn(client())};
    HeldInput down;
    down.missile = true;
    game.holdInput(0, down);
    ASSERT_TRUE(game.runUntil([&] { return newestOf(server(), SuperMine::staticClass()) != 0; }, 1.0));
    game.holdInput(0, HeldInput());
    const int32_t id = newestOf(server(), SuperMine::staticClass());
    EXPECT_EQ(countOf(server(), SuperMissile::staticClass()), 0);
    game.run(1);
    ASSERT_TRUE(presentEverywhere(id));
    const Vector laid = find<SuperMine>(server(), id)->position;
    // Charging on the client only: its energy pull is the client copy's child.
    EXPECT_GE(find<SuperMine>(client(), id)->getCount(), find<SuperMine>(server(), id)->getCount() + 1);
    int32_t frames = 1;
    while (find<SuperMine>(server(), id) && frames < 200) {
        EXPECT_EQ(find<SuperMine>(server(), id)->position.x, laid.x);
        EXPECT_EQ(find<TestTarget>(server(), target)->hitsTaken, 0);
        game.frame();
        frames += 1;
    }
    EXPECT_NEAR(frames, 64, 2);
    game.run(4);
    EXPECT_TRUE(goneEverywhere(id));
    EXPECT_TRUE(goneEverywhere(shot));
    expectTaken(target, 1, 10000, "two circles side by side");
    for (NetRole* peer : peers()) {
        EXPECT_EQ(usedOn(peer) - used[peer == server() ? 0 : 1], 1);
        EXPECT_EQ(missilesOn(peer), 1);
    }
}

}  // namespace

}  // namespace superweapontest
