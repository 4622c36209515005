// Satellites on their own: a dropped one drifts alike on every peer, bounces off the playfield
// edges with one motion call, and expires after 15 s with its effects on clients only; docked, it
// glides in over a second and its time stands still; a crash or its player leaving lets it go,
// away from the ship, on every peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EffectRing.h"
#include "ErrorManager.h"
#include "Flare.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "QelNetwork.h"
#include "Satellite.h"
#include "TextUtils.h"
#include "SatelliteDock.h"
#include "SatelliteMicrogun.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace satellitetest {

using namespace gametest;

namespace {

// A microgun that counts the motion calls it receives.
class CountingSatellite : public SatelliteMicrogun {
    QEL_DECLARE_CLASS()
public:
    // Counts every motion call before handing it on unchanged, so the satellite moves exactly as a
    // plain microgun would; the edge tests read the count on the client's copy to see how many
    // motion calls reached it.
    void local_setMotion(Vector where, Vector speed) override {
        motions += 1;
        SatelliteMicrogun::local_setMotion(where, speed);
    }
    // Starts at zero on each copy and only grows; each peer's copy keeps its own count.
    int32_t motions = 0;
};
// Registers the class under its own name and id with SatelliteMicrogun as its base, so
// copyOn<CountingSatellite> can cast a peer's copy of a dropped one to this class.
QEL_IMPLEMENT_CLASS(CountingSatellite, L"_5a7e1c01", 0x5a7e1c01, SatelliteMicrogun::staticClass(),
                    (qelFactory<CountingSatellite, BasicLink>))

constexpr int32_t kSatLeftDock = 0, kSatRightDock = 2;

// Looks the object up by its objectUID among the given peer's objects; gives nullptr when that
// peer does not hold it or holds it as another type.
template <class T>
T* copyOn(NetRole* peer, QelBase* object) {
    return dynamic_cast<T*>(peer->findObject(object->objectUID));
}

// The cast takes dropMade to hand back the satellite it was given, which is a CountingSatellite
// made here.
CountingSatellite* dropCounting(GameHarness& game, Vector where) {
    return static_cast<CountingSatellite*>(dropMade(game, new CountingSatellite(), where));
}
void holdSatellite(GameHarness& game, Satellite* s, Vector where, Vector speed) { holdAt(game, s, where, speed); }

// Counts only the layer's direct children that match, walking firstChild then next; a null layer
// counts as 0.
int32_t countEffects(QelBase* layer, bool (*match)(QelBase*)) {
    int32_t n = 0;
    for (BasicLink* l = layer ? layer->firstChild : nullptr; l; l = l->next)
        if (match(static_cast<QelBase*>(l))) ++n;
    return n;
}

// A solo game with one counting satellite dropped in the middle, known to every peer; place() puts
// it at once, on every peer alike, where an edge test wants it.
struct EdgeGame {
    ProfileAccess profile;
    GameHarness game{1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile};
    bool playing = false;
    PlayRect rect;
    CountingSatellite* satellite = nullptr;
    // When keepPlaying fails the constructor stops early with satellite left null, so each test
    // asserts playing before touching the satellite.
    EdgeGame() {
        playing = keepPlaying(game);
        if (!playing) return;
        rect = game.controller(game.server())->playfieldRect;
        satellite = dropCounting(game, Vector(0, 0, 0));
        // Two frames let the dropped satellite reach the client, so place() finds a copy on every
        // peer.
        game.run(2);
    }
    // Writes position and velocity straight into each peer's copy without a network message, so
    // server and client start the next frame from identical values.
    void place(Vector at, Vector speed) {
        for (NetRole* peer : peers(game)) {
            Satellite* copy = copyOn<Satellite>(peer, satellite);
            copy->position = at;
            copy->velocity = speed;
        }
    }
};

// A flying ship in the middle whose docks have bounds of 40 x 40.
// Several ships stand 300 units apart, so that no two reach the same satellite.
struct SatelliteShip {
    // Keeps the wave from ending while a test runs, so wave changes don't disturb the ship or its
    // docks.
    PlainWaves quiet{PlainWaves::NEVER_END};
    ProfileAccess profile;
    GameHarness game;
    explicit SatelliteShip(int32_t players = 1, int32_t type = NetRole::GAME_LOCAL)
        : game(players, GameHarness::EMULATED, type, &profile) {
        for (int32_t i = 0; i < players; ++i) {
            HeldInput place;
            // Centres the ships on x = 0, 300 apart: with two players, player 0 stands at x = -150
            // and player 1 at x = 150; a single ship stands at x = 0.
            place.target = Vector(300.0f * static_cast<float>(i) - 150.0f * static_cast<float>(players - 1), 0.0f, 0.0f);
            game.holdInput(i, place);
        }
        for (int32_t i = 0; i < players; ++i) flyExposed(game, i);
        for (int32_t i = 0; i < players; ++i) giveDocksSkins(game, i, 40.0f);
        game.run(1);
    }
    // at() throws for a dock index the ship does not have, rather than reading past the list.
    SatelliteDock* dock(int32_t which, NetRole* peer, int32_t player = 0) {
        return docksOf(game, player, peer).at(static_cast<size_t>(which));
    }
    // Makes a CountingSatellite and puts it in the given dock through dockMade; the tests assert
    // the result is not null before use.
    Satellite* docked(int32_t which, int32_t player = 0) {
        return dockMade(game, player, which, new CountingSatellite());
    }
};

}  // namespace

TEST(Satellites, ADroppedSatelliteDriftsAlikeOnEveryPeer) {
    const Vector spots[] = {Vector(-250.0f, 150.0f, 0.0f), Vector(250.0f, 160.0f, 0.0f), Vector(0.0f, 190.0f, 0.0f)};
    PlainWaves quiet(PlainWaves::NEVER_END);
    ProfileAccess profile;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(keepPlaying(game));
    std::vector<Satellite*> dropped;
    for (const Vector& at : spots) {
        Satellite* s = dropCounting(game, at);
        dropped.push_back(s);
        // One frame gives the client its copy; the velocity check that follows is exact, so the
        // client must hold the server's velocity to the bit.
        game.run(1);
        Satellite* copy = copyOn<Satellite>(game.client(), s);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->velocity.x, s->velocity.x) << at.x;
        EXPECT_EQ(copy->velocity.y, s->velocity.y) << at.x;
        // A drop gives a speed from 100 up to, but not including, 200 units a second, whatever the
        // spot.
        const float speed = std::sqrt(s->velocity.x * s->velocity.x + s->velocity.y * s->velocity.y);
        EXPECT_GE(speed, 100.0f) << at.x;
        EXPECT_LT(speed, 200.0f) << at.x;
    }
    // Four one-second steps; after each, every client copy must lie within 0.01 of the server's
    // place.
    for (int32_t second = 0; second < 4; ++second) {
        game.runFor(1.0);
        for (Satellite* s : dropped) {
            Satellite* copy = copyOn<Satellite>(game.client(), s);
            ASSERT_NE(copy, nullptr) << second;
            EXPECT_NEAR(copy->position.x, s->position.x, 0.01f) << second;
            EXPECT_NEAR(copy->position.y, s->position.y, 0.01f) << second;
        }
    }
    // An empty string from firstDifference means the server's and the client's census match.
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(Satellites, AnEdgeTurnsOnlyASatelliteMovingOutwardsWithOneMotionCall) {
    struct Case {
        const char* what;
        Vector at, speed;        // at relative to the playfield's left, bottom corner
        Vector after;            // the speed every peer holds afterwards
        int32_t motions;         // calls the client received
    };
    // E.g. "left, moving left": 5 units left of the edge, moving at -120, the x speed turns to
    // +120 with one motion call; "left, moving in" at the same place keeps +120 and gets none.
    const Case cases[] = {
        {"left, moving left", Vector(-5, 200, 0), Vector(-120, 0, 0), Vector(120, 0, 0), 1},
        {"left, moving in", Vector(-5, 200, 0), Vector(120, 0, 0), Vector(120, 0, 0), 0},
        {"below, moving down", Vector(300, -5, 0), Vector(0, -150, 0), Vector(0, 150, 0), 1},
        {"corner, moving out", Vector(-5, -5, 0), Vector(-100, -100, 0), Vector(100, 100, 0), 1},
        {"inside", Vector(300, 200, 0), Vector(-100, -100, 0), Vector(-100, -100, 0), 0},
    };
    for (const Case& c : cases) {
        // A fresh game for each case, so motion counts and places from one case never carry into
        // the next.
        EdgeGame e;
        ASSERT_TRUE(e.playing);
        GameHarness& game = e.game;
        CountingSatellite* s = e.satellite;
        // E.g. (-5, 200) puts the satellite 5 units left of the left edge and 200 above the
        // bottom.
        e.place(Vector(e.rect.left + c.at.x, e.rect.bottom + c.at.y, 0.0f), c.speed);
        game.run(2);
        for (NetRole* peer : peers(game)) {
            CountingSatellite* copy = copyOn<CountingSatellite>(peer, s);
            EXPECT_EQ(copy->velocity.x, c.after.x) << c.what;
            EXPECT_EQ(copy->velocity.y, c.after.y) << c.what;
        }
        // Only the client's count is checked: it shows how many motion calls the edge turn sent.
        EXPECT_EQ(copyOn<CountingSatellite>(game.client(), s)->motions, c.motions) << c.what;
        EXPECT_EQ(farthestApart(placements(game.server()), placements(game.client()), 0.01f), "") << c.what;
    }
}

// The edges are tested on the place the frame's move gives: a satellite half a unit inside an edge,
// moving out at 120 units a second, turns in that same frame, and every peer goes on from the
// server's place.
TEST(Satellites, ASatelliteTurnsInTheFrameItsMoveTakesItPastAnEdge) {
    struct Case {
        const char* what;
        Vector at, speed;   // at relative to the playfield's left, bottom corner; right and top from the size
        bool fromRight, fromTop;
    };
    const Case cases[] = {
        {"left", Vector(0.5f, 200, 0), Vector(-120, 0, 0), false, false},
        {"right", Vector(-0.5f, 200, 0), Vector(120, 0, 0), true, false},
        {"top", Vector(300, -0.5f, 0), Vector(0, 120, 0), false, true},
        {"bottom", Vector(300, 0.5f, 0), Vector(0, -120, 0), false, false},
    };
    for (const Case& c : cases) {
        EdgeGame e;
        ASSERT_TRUE(e.playing);
        GameHarness& game = e.game;
        CountingSatellite* s = e.satellite;
        const PlayRect& r = e.rect;
        // Right and top cases add their offset to rect.right or rect.top, so -0.5 puts the
        // satellite half a unit inside that edge; left and bottom add to rect.left and
        // rect.bottom.
        e.place(Vector((c.fromRight ? r.right : r.left) + c.at.x, (c.fromTop ? r.top : r.bottom) + c.at.y, 0.0f), c.speed);
        // After one frame the server's own satellite must already be turned; the clients are
        // checked after three more frames.
        game.run(1);
        EXPECT_EQ(s->velocity.x, -c.speed.x) << c.what;
        EXPECT_EQ(s->velocity.y, -c.speed.y) << c.what;
        game.run(3);
        for (NetRole* peer : peers(game)) {
            CountingSatellite* copy = copyOn<CountingSatellite>(peer, s);
            EXPECT_EQ(copy->velocity.x, -c.speed.x) << c.what;
            EXPECT_EQ(copy->velocity.y, -c.speed.y) << c.what;
        }
        // Exactly one motion call reaches the client for each turn.
        EXPECT_EQ(copyOn<CountingSatellite>(game.client(), s)->motions, 1) << c.what;
        EXPECT_EQ(farthestApart(placements(game.server()), placements(game.client()), 0.01f), "") << c.what;
    }
}

TEST(Satellites, AFreeSatelliteExpiresAfter15SecondsWithEffectsOnClientsOnly) {
    ProfileAccess profile;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(keepPlaying(game));
    Satellite* s = dropCounting(game, Vector(0, 150, 0));
    const int32_t id = s->objectUID;
    // Held at zero speed, so it stays away from the edges until it expires.
    holdSatellite(game, s, Vector(0, 150, 0), Vector());
    // At 14.9 s the satellite still exists on every peer.
    game.runFor(14.9);
    for (NetRole* peer : peers(game)) EXPECT_NE(peer->findObject(id), nullptr);
    auto rings = [](QelBase* o) { return dynamic_cast<EffectRing*>(o) != nullptr; };
    auto flares = [](QelBase* o) { return dynamic_cast<Flare*>(o) != nullptr; };
    // Effects counted just before expiry, so the checks below count only what the expiry adds.
    const int32_t ringsBefore = countEffects(game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP), rings);
    const int32_t flaresBefore = countEffects(game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP), flares);
    // 0.15 s more brings the total to 15.05 s, past the 15 s life.
    game.runFor(0.15);
    for (NetRole* peer : peers(game)) EXPECT_EQ(peer->findObject(id), nullptr);
    QelBase* clientTop = game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP);
    // The client gains exactly one ring and one flare; the server's layer holds neither kind at
    // all.
    EXPECT_EQ(countEffects(clientTop, rings), ringsBefore + 1);
    EXPECT_EQ(countEffects(clientTop, flares), flaresBefore + 1);
    QelBase* serverTop = game.controller(game.server())->layer(GameController::LAYER_EFFECTSTOP);
    EXPECT_EQ(countEffects(serverTop, rings) + countEffects(serverTop, flares), 0);
}

TEST(Satellites, ADockedSatelliteGlidesInOverASecondAndItsTimeStandsStill) {
    struct Case {
        double seconds;   // after the pick-up
        float left;       // share of the way still to go: (1 - p)^2
    };
    // left = (1 - p)^2: at 0.25 s p = 0.25 and (0.75)^2 = 0.5625; at 0.5 s it is 0.25; from 1 s on
    // p is clamped to 1, so nothing is left.
    const Case cases[] = {{0.25, 0.5625f}, {0.5, 0.25f}, {1.0, 0.0f}, {3.0, 0.0f}};
    for (const Case& c : cases) {
        SatelliteShip ship;
        SatelliteDock* dock = ship.dock(kSatLeftDock, ship.game.server());
        // The start point lies 15 units left of and 12 units above the server's dock position.
        const Vector start(dock->position.x - 15.0f, dock->position.y + 12.0f, 0.0f);
        // Held still out of the dock's reach, then put where the ship takes it on every peer at once.
        Satellite* s = dropCounting(ship.game, Vector(start.x, start.y + 100.0f, 0.0f));
        holdSatellite(ship.game, s, Vector(start.x, start.y + 100.0f, 0.0f), Vector());
        // setPlacement runs as the server; THEROLE is cleared afterwards so later calls don't act
        // as the server.
        THEROLE = ship.game.server();
        s->setPlacement(start);
        THEROLE = nullptr;
        // Waits at most one second for the server's satellite to sit in this exact dock.
        ASSERT_TRUE(ship.game.runUntil([&] { return s->dock.get() == dock; }, 1.0));
        // Lifetime is read at the pick-up; the check at the end of the loop wants it unchanged
        // after the glide.
        const double lifetime = s->lifetime;
        ship.game.runFor(c.seconds);
        for (NetRole* peer : peers(ship.game)) {
            Satellite* copy = copyOn<Satellite>(peer, s);
            SatelliteDock* d = ship.dock(kSatLeftDock, peer);
            // Each peer's copy must sit in that same peer's own left dock, not in another peer's.
            ASSERT_EQ(copy->dock.get(), d);
            // Each peer starts from where it held the satellite; a client hears of the pick-up a
            // frame or two after the server.
            const Vector from = copy->glide.from;
            EXPECT_NEAR(from.x, start.x, 0.5f) << c.seconds;
            EXPECT_NEAR(from.y, start.y, 0.5f) << c.seconds;
            // Progress is clamped to 1, so the 3-second case gives 0 left, like the 1-second one.
            const float p = std::min(1.0f, copy->glide.progress);
            const float left = (1.0f - p) * (1.0f - p);
            EXPECT_NEAR(left, c.left, 0.04f) << c.seconds;
            // Expected place: the dock plus the share still to go of the way back to the start;
            // with left = 0.25 the satellite stands a quarter of the way from the dock to where it
            // began.
            EXPECT_NEAR(copy->position.x, d->position.x + (from.x - d->position.x) * left, 0.05f) << c.seconds;
            EXPECT_NEAR(copy->position.y, d->position.y + (from.y - d->position.y) * left, 0.05f) << c.seconds;
        }
        EXPECT_EQ(s->lifetime, lifetime) << c.seconds;
    }
    // Docked for longer than a free satellite lives.
    SatelliteShip ship;
    // The right dock is used here; 16 s is longer than the 15 s a free satellite lives, yet every
    // peer still holds it docked.
    Satellite* s = ship.docked(kSatRightDock);
    ASSERT_NE(s, nullptr);
    ship.game.runFor(16.0);
    for (NetRole* peer : peers(ship.game)) {
        Satellite* copy = copyOn<Satellite>(peer, s);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->dock.get(), ship.dock(kSatRightDock, peer));
    }
}

TEST(Satellites, ACrashOrItsPlayerLeavingReleasesEverySatelliteAwayFromTheShip) {
    struct Case {
        const char* what;
        bool leaves;   // the player quits a network game instead of crashing
    };
    const Case cases[] = {{"crash", false}, {"player leaves", true}};
    for (const Case& c : cases) {
        // Two players in a LAN game; player 1's ship is the one at x = 150.
        SatelliteShip ship(2, NetRole::GAME_LAN);
        const int32_t player = 1;
        Satellite* left = ship.docked(kSatLeftDock, player);
        Satellite* right = ship.docked(kSatRightDock, player);
        ASSERT_NE(left, nullptr) << c.what;
        ASSERT_NE(right, nullptr) << c.what;
        ASSERT_EQ(left->dock.get(), ship.dock(kSatLeftDock, ship.game.server(), player)) << c.what;
        ASSERT_EQ(right->dock.get(), ship.dock(kSatRightDock, ship.game.server(), player)) << c.what;
        // The ship's centre on the server is taken before the crash or the leave, for the
        // direction check below.
        const Vector centre = shipOf(ship.game, player, ship.game.server())->position;
        if (c.leaves) {
            ship.game.removeClient(player);
            MyRootObject* root = ship.game.root(ship.game.server());
            // The player has left once the server counts a single player.
            ASSERT_TRUE(ship.game.runUntil([&] { return root->countPlayers() == 1; })) << c.what;
        } else {
            hitShip(ship.game, player, 1);
        }
        // Three frames let the release reach the remaining client.
        ship.game.run(3);
        for (Satellite* s : {left, right}) {
            // Only the server and client 0 are checked; in the leaving case player 1's client is
            // gone.
            for (NetRole* peer : {static_cast<NetRole*>(ship.game.server()), static_cast<NetRole*>(ship.game.client(0))}) {
                Satellite* copy = copyOn<Satellite>(peer, s);
                ASSERT_NE(copy, nullptr) << c.what;
                EXPECT_EQ(copy->dock.get(), nullptr) << c.what;
                EXPECT_EQ(copy->getParent(), ship.game.controller(peer)->layer(GameController::LAYER_BOSSFRONT)) << c.what;
                EXPECT_EQ(copy->playerOwner.get(), nullptr) << c.what;
                const Vector away(copy->position.x - centre.x, copy->position.y - centre.y, 0.0f);
                // A positive dot product of offset and velocity means the satellite moves away
                // from the ship's old centre.
                EXPECT_GT(away.x * copy->velocity.x + away.y * copy->velocity.y, 0.0f) << c.what;
                const float speed = std::sqrt(copy->velocity.x * copy->velocity.x + copy->velocity.y * copy->velocity.y);
                // The bounds are a unit wider than the drop test's 100 to 200 units a second.
                EXPECT_GE(speed, 99.0f) << c.what;
                EXPECT_LT(speed, 201.0f) << c.what;
            }
            // On the server the lifetime must be no more than half a second below
            // Satellite::LIFETIME.
            EXPECT_EQ(s->lifetime > Satellite::LIFETIME - 0.5, true) << c.what;
        }
        EXPECT_EQ(firstDifference(census(ship.game.server()), census(ship.game.client(0))), "") << c.what;
    }
}

TEST(Satellites, AReleaseWithoutItsShipDriftsAwayFromWhereTheShipWas) {
    SatelliteShip ship;
    Satellite* s = ship.docked(kSatLeftDock);
    ASSERT_NE(s, nullptr);
    SatelliteDock* dock = ship.dock(kSatLeftDock, ship.game.server());
    PlayerInfo* p = ship.game.playerOf(0, ship.game.server());
    const Vector centre = p->ship.get()->position;
    THEROLE = ship.game.server();
    // The ship is taken away only while the dock lets go, then put back, so the release runs with
    // no ship and the player keeps it afterwards.
    PlayerObject* lost = p->ship.get();
    p->ship.set(nullptr);   // the ship is gone before its docks let go
    dock->setSatellite(nullptr);
    p->ship.set(lost);
    THEROLE = nullptr;
    EXPECT_EQ(s->dock.get(), nullptr);
    // Even with no ship, the satellite moves away from the centre the ship had.
    EXPECT_GT((s->position.x - centre.x) * s->velocity.x + (s->position.y - centre.y) * s->velocity.y, 0.0f);
}

namespace {
// Carries the text of a fatal report out of createByType as an exception.
struct SatelliteReport {
    UString text;
};
// The handler throws, so a fatal report ends in the test's catch block.
[[noreturn]] void throwSatelliteReport(const UString& report) { throw SatelliteReport{report}; }
}  // namespace

TEST(Satellites, EachTypeMakesItsGunAndAnUnknownTypeIsFatal) {
    GameHarness game(1);
    struct Case {
        int32_t type;
        bool known;
    };
    // Types 0 to 3 make a satellite; -1 and 4, one past each end, must raise a fatal report.
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {-1, false}, {4, false}};
    for (const Case& c : cases) {
        if (c.known) {
            Satellite* s = Satellite::createByType(c.type);
            EXPECT_EQ(s->type, c.type);
            // Every known type gives kind 1.
            EXPECT_EQ(s->kind, 1) << c.type;
            // Made outside any game, so the test deletes it itself.
            delete s;
            continue;
        }
        // The throwing handler is set only for unknown types and cleared after each case.
        ErrorManager::setFatalHandler(throwSatelliteReport);
        try {
            Satellite::createByType(c.type);
            // Reached only when createByType returns without a fatal report.
            ADD_FAILURE() << "no report for " << c.type;
        } catch (const SatelliteReport& r) {
            EXPECT_NE(r.text.find(L"Unknown Satellite type."), UString::npos) << wideToUtf8(r.text);
            EXPECT_NE(r.text.find(L"createByType"), UString::npos) << wideToUtf8(r.text);
        }
        ErrorManager::setFatalHandler(nullptr);
    }
}

TEST(Satellites, CallsThatAreNotNumbersLeaveTheSatelliteWhereItWas) {
    PlainWaves quiet(PlainWaves::NEVER_END);
    ProfileAccess profile;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(keepPlaying(game));
    Satellite* s = dropCounting(game, Vector(0, 150, 0));
    // Held moving at 10 units a second along x, so a bad call would have a motion to spoil.
    holdSatellite(game, s, Vector(0, 150, 0), Vector(10, 0, 0));
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(Satellite*)> call;
    };
    const Case cases[] = {
        {"motion to nowhere", [&](Satellite* c) { c->local_setMotion(Vector(nan, 0, 0), Vector(1, 1, 0)); }},
        {"endless speed", [&](Satellite* c) { c->local_setMotion(Vector(0, 0, 0), Vector(inf, 0, 0)); }},
        {"recoil of no size", [&](Satellite* c) { c->local_recoil(nan, 4.0f); }},
        {"recoil of no speed", [&](Satellite* c) { c->local_recoil(-8.0f, inf); }},
    };
    for (const Case& c : cases) {
        // Each bad call is made as the client, on the client's copy; two frames later its place,
        // speed and recoil offset must all still be finite numbers.
        THEROLE = game.client();
        Satellite* copy = copyOn<Satellite>(game.client(), s);
        c.call(copy);
        THEROLE = nullptr;
        game.run(2);
        EXPECT_TRUE(std::isfinite(copy->position.x) && std::isfinite(copy->position.y)) << c.what;
        EXPECT_TRUE(std::isfinite(copy->velocity.x) && std::isfinite(copy->velocity.y)) << c.what;
        EXPECT_TRUE(std::isfinite(copy->recoilOffset.value)) << c.what;
    }
}

}  // namespace satellitetest
