// The wingman: it joins a solo game with the option on in the second planet's chapter title and
// leaves when the next planet starts; each cycle it curves to a station behind its player's ship
// and fires a burst only if the player fired since; no wave waits for it; its kills score for its
// player; both peers hold the same objects; a recording plays it back as recorded.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "BezierPath.h"
#include "BulletZezVaza.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "WavesSupport.h"
#include "Wingman.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace wingmantest {

using namespace gametest;

namespace {

// π as a float, for the angle checks below.
constexpr float kPi = 3.1415927f;

// The game jumps to the start of the planet (its intro, tips and chapter title follow).
void enterPlanet(GameHarness& game, int32_t planet) {
    THEROLE = game.server();
    GameController* gc = game.controller(game.server());
    // Planet n starts at wave n * 10, so planet 1 starts at wave 10.
    gc->sendSetWave(planet * 10);
    // With THEROLE on the server, these calls go out as the server; it is cleared afterwards.
    QelBase::rpcSetState(gc, GameController::STATE_PLANETINTRO, 0.0);
    THEROLE = nullptr;
}

// Waits on the server's state only; the two extra frames let the client catch up before callers
// inspect it. Returns whether the server got there within maxSeconds.
bool reachState(GameHarness& game, int32_t state, double maxSeconds = 10.0) {
    const bool reached = game.runUntil([&] { return game.controller(game.server())->state == state; }, maxSeconds);
    game.run(2);   // the clients follow
    return reached;
}

// Counts by registered class name in the peer's census, so server and client are measured the same
// way.
int32_t wingmenOf(NetRole* peer) { return countOfClass(census(peer), Wingman::staticClass()->name); }

Wingman* wingmanOf(GameHarness& game, NetRole* peer) {
    // Null when the controller holds no wingman.
    return dynamic_cast<Wingman*>(game.controller(peer)->wingman.get());
}

// The angle wrapped into [-pi, pi).
float wrapped(float a) {
    while (a >= kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    // For example, 3.5 becomes 3.5 - 2π ≈ -2.78.
    return a;
}

}  // namespace

// Planet index 1 is the second planet. Only the first case joins; option off, a LAN game, planet 0
// and planet 2 each keep the wingman away.
TEST(Wingman, JoinsInTheSecondPlanetsTitleOnlyInSoloGamesWithTheOptionOn) {
    PlainWaves waves(PlainWaves::NEVER_END);
    struct Case {
        const char* name;
        int32_t gameType;
        bool setting;
        int32_t planet;
        bool joins;
    };
    const Case cases[] = {
        {"solo, option on, planet 1", NetRole::GAME_LOCAL, true, 1, true},
        {"solo, option off, planet 1", NetRole::GAME_LOCAL, false, 1, false},
        {"network game, option on", NetRole::GAME_LAN, true, 1, false},
        {"solo, option on, planet 0", NetRole::GAME_LOCAL, true, 0, false},
        {"solo, option on, planet 2", NetRole::GAME_LOCAL, true, 2, false},
    };
    for (const Case& k : cases) {
        ProfileAccess profile;
        profile.bWingman = k.setting;
        GameHarness game(1, GameHarness::EMULATED, k.gameType, &profile);
        enterPlanet(game, k.planet);
        ASSERT_TRUE(reachState(game, GameController::STATE_TIPS)) << k.name;
        // During the tips no wingman may exist yet.
        EXPECT_EQ(wingmenOf(game.server()), 0) << k.name << ": not before the title";
        ASSERT_TRUE(reachState(game, GameController::STATE_CHAPTERTITLE)) << k.name;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            EXPECT_EQ(wingmenOf(peer), k.joins ? 1 : 0) << k.name;
            Wingman* w = wingmanOf(game, peer);
            EXPECT_EQ(w != nullptr, k.joins) << k.name;
            if (!w) continue;
            // It lives in the wingman layer, belongs to player 0, and carries none of the
            // essential, non-essential or statistics flags, so no wave counts it.
            EXPECT_EQ(w->owner, game.controller(peer)->layer(GameController::LAYER_WINGMAN)) << k.name;
            EXPECT_EQ(w->playerOwner.get(), game.playerOf(0, peer)) << k.name;
            EXPECT_FALSE(w->bEssential || w->bNonEssential || w->bStatistics) << k.name;
            EXPECT_EQ(w->collisionCircles.firstChild, nullptr) << k.name << ": nothing can hit it";
        }
        // An empty string from firstDifference means both censuses hold the same objects.
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << k.name;
        if (!k.joins) continue;
        // A second call while it flies makes no other.
        THEROLE = game.server();
        // createWingman called again as the server must leave one wingman on each peer.
        game.controller(game.server())->createWingman();
        THEROLE = nullptr;
        game.run(2);
        EXPECT_EQ(wingmenOf(game.server()), 1) << k.name;
        EXPECT_EQ(wingmenOf(game.client()), 1) << k.name;
    }
}

TEST(Wingman, StaysThroughItsPlanetAndLeavesWhenTheNextOneStarts) {
    // END_AT_ONCE waves end without waiting, so the planet runs through quickly.
    PlainWaves waves(PlainWaves::END_AT_ONCE);
    ProfileAccess profile;
    profile.bWingman = true;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    enterPlanet(game, 1);
    ASSERT_TRUE(reachState(game, GameController::STATE_CHAPTERTITLE));
    ASSERT_EQ(wingmenOf(game.server()), 1);
    // The waves end at once: none waits for the wingman.
    ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->wave == 11; }, 15.0));
    // Still there once wave 11 has begun.
    EXPECT_EQ(wingmenOf(game.server()), 1);
    // The planet's boss wave ends, the game travels on, and the next planet starts without it.
    game.startWave(19);
    ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->planet == 2; }, 15.0));
    EXPECT_EQ(wingmenOf(game.server()), 1) << "still there while travelling";
    // The next planet's intro is where it must be gone on both peers, with its layer empty.
    ASSERT_TRUE(reachState(game, GameController::STATE_PLANETINTRO, 20.0));
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        EXPECT_EQ(wingmenOf(peer), 0);
        EXPECT_EQ(game.controller(peer)->wingman.get(), nullptr);
        EXPECT_EQ(game.controller(peer)->layer(GameController::LAYER_WINGMAN)->firstChild, nullptr);
    }
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    ASSERT_TRUE(reachState(game, GameController::STATE_CHAPTERTITLE));
    // Planet 2 brings none, as in the planet 2 case of the first test.
    EXPECT_EQ(wingmenOf(game.server()), 0) << "planet 2 has none";
}

TEST(Wingman, EachCycleTakesAStationBehindTheShipAndFiresOnlyIfThePlayerFired) {
    PlainWaves waves(PlainWaves::NEVER_END);
    struct Case {
        const char* name;
        bool fire;
    };
    const Case cases[] = {{"player firing", true}, {"player never firing", false}};
    for (const Case& k : cases) {
        ProfileAccess profile;
        profile.bWingman = true;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        HeldInput in;
        // The target and fire state are held on every frame; fire follows the case.
        in.target = Vector(40.0f, -120.0f, 0.0f);
        in.fire = k.fire;
        game.holdInput(0, in);
        enterPlanet(game, 1);
        ASSERT_TRUE(reachState(game, GameController::STATE_CHAPTERTITLE)) << k.name;
        Wingman* w = wingmanOf(game, game.server());
        ASSERT_NE(w, nullptr) << k.name;
        PlayerObject* ship = game.playerOf(0, game.server())->ship.get();
        ASSERT_NE(ship, nullptr);

        std::set<int32_t> moves, bullets;
        std::map<int32_t, float> serverX, clientX;   // bullets fly straight up: x never changes
        std::vector<std::vector<double>> bursts;   // the times of each burst's shots
        // Starting at -10 makes the first shot always open a new burst.
        double lastShot = -10.0;
        bool entered = false;
        // 20 × 64 frames, one game.run step each.
        for (int32_t frame = 0; frame < 20 * 64; ++frame) {
            // The move starts from where the ship was when the wingman's tick ran: before the
            // ship's own tick (and its kick) in the same frame.
            const Vector shipAt = ship->position;
            game.run(1);
            const float travel = game.controller(game.server())->travelAngle.value;
            // The entry position is checked once, on the first frame in STATE_ENTER: x centred, y
            // at 1.2 times the playfield's bottom.
            if (w->state == Wingman::STATE_ENTER && !entered) {
                // It comes in from just outside the playfield's edge behind the players.
                entered = true;
                const PlayRect r = game.controller(game.server())->getPlayfieldRect();
                EXPECT_NEAR(w->position.x, 0.0f, 0.5f) << k.name;
                EXPECT_NEAR(w->position.y, 1.2f * r.bottom, 0.5f) << k.name;
            }
            // Each new NavMotionCurve on the navigator is one move; keeping its UID in moves means
            // each is checked once.
            for (BasicLink* l = w->navigator->firstChild; l; l = l->next) {
                NavMotionCurve* curve = dynamic_cast<NavMotionCurve*>(l);
                if (!curve || !moves.insert(curve->objectUID).second) continue;
                const Vector end = curve->path.evaluateParam(nullptr, false, false, 1.0f);
                const float dx = end.x - shipAt.x, dy = end.y - shipAt.y;
                // The curve's end (parameter 1) lies 70 units from the ship's position before the
                // frame.
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 70.0f, 0.5f) << k.name << " move " << moves.size();
                // Its direction from the ship must lie within 7π/16 (plus 0.02) of travel + π:
                // with travel π/2, behind wraps to -π/2 and the allowed range is about -2.945 to
                // -0.196 rad.
                EXPECT_LE(std::fabs(wrapped(std::atan2(dy, dx) - (travel + kPi))), 7.0f * kPi / 16.0f + 0.02f)
                    << k.name << " move " << moves.size() << ": never ahead of the ship";
            }
            // Bullets new this frame on the server; each one's x is taken when it is first seen,
            // and likewise for the client's copy.
            int32_t fresh = 0;
            for (const auto& e : census(game.server()))
                if (e.second == BulletZezVaza::staticClass()->name && bullets.insert(e.first).second) {
                    ++fresh;
                    serverX[e.first] = dynamic_cast<Renderable*>(game.server()->findObject(e.first))->position.x;
                }
            for (const auto& e : census(game.client()))
                if (e.second == BulletZezVaza::staticClass()->name && !clientX.count(e.first))
                    clientX[e.first] = dynamic_cast<Renderable*>(game.client()->findObject(e.first))->position.x;
            if (frame % 64 == 0) {
                EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << k.name;
            }
            if (fresh == 0) continue;
            // Every shot brings four bullets at once.
            EXPECT_EQ(fresh, 4) << k.name << ": four bullets a shot";
            // A gap of over 0.5 s since the previous shot opens a new burst; otherwise the shot
            // joins the current one.
            if (game.gameTime - lastShot > 0.5) bursts.emplace_back();
            bursts.back().push_back(game.gameTime);
            lastShot = game.gameTime;
        }
        EXPECT_TRUE(entered) << k.name;
        EXPECT_GE(moves.size(), 6u) << k.name << ": it keeps moving every cycle";
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << k.name;
        if (!k.fire) {
            EXPECT_TRUE(bullets.empty()) << k.name;
            continue;
        }
        // At least five bursts over the run.
        ASSERT_GE(bursts.size(), 5u) << k.name;
        for (const auto& x : serverX)
            if (clientX.count(x.first)) {
                // Server and client x of each bullet must agree within 0.01.
                EXPECT_NEAR(clientX[x.first], x.second, 0.01f) << "bullet " << x.first;
            }
        for (size_t b = 0; b + 1 < bursts.size(); ++b) {   // the last may be cut short by the test's end
            EXPECT_GE(bursts[b].size(), 2u) << "burst " << b;
            EXPECT_LE(bursts[b].size(), 5u) << "burst " << b;
            for (size_t s = 1; s < bursts[b].size(); ++s)
                EXPECT_NEAR(bursts[b][s] - bursts[b][s - 1], 0.095, 1.5 / 64.0) << "burst " << b << " shot " << s;
        }
    }
}

TEST(Wingman, ATappedFireCountsUntilTheNextMoveOnly) {
    PlainWaves waves(PlainWaves::NEVER_END);
    ProfileAccess profile;
    profile.bWingman = true;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    HeldInput in;
    in.target = Vector(0.0f, -60.0f, 0.0f);
    game.holdInput(0, in);
    enterPlanet(game, 1);
    ASSERT_TRUE(reachState(game, GameController::STATE_CHAPTERTITLE));
    Wingman* w = wingmanOf(game, game.server());
    ASSERT_NE(w, nullptr);
    // Wait for a move, tap fire once, then watch two cycles.
    ASSERT_TRUE(game.runUntil([&] { return w->state == Wingman::STATE_REPOSITION; }, 10.0));
    // Fire is held for four frames just after a move begins, then released.
    in.fire = true;
    game.holdInput(0, in);
    game.run(4);
    in.fire = false;
    game.holdInput(0, in);
    auto shotsNow = [&] { return countOfClass(census(game.server()), BulletZezVaza::staticClass()->name); };
    std::set<int32_t> seen;
    auto collect = [&] {
        for (const auto& e : census(game.server()))
            if (e.second == BulletZezVaza::staticClass()->name) seen.insert(e.first);
    };
    // Collects bullets through the next shooting phase and on until the following move, once no
    // bullet is left alive.
    ASSERT_TRUE(game.runUntil([&] { collect(); return w->state == Wingman::STATE_SHOOT; }, 5.0));
    ASSERT_TRUE(game.runUntil([&] { collect(); return w->state == Wingman::STATE_REPOSITION && shotsNow() == 0; }, 5.0));
    // At least eight bullets means two or more shots of four in the burst after the tap.
    EXPECT_GE(seen.size(), 8u) << "the burst after the tap fires";
    const size_t afterFirst = seen.size();
    // Then 4 × 64 more frames: the tap must not count again, so seen stays the same.
    for (int32_t frame = 0; frame < 4 * 64; ++frame) {
        game.run(1);
        collect();
    }
    EXPECT_EQ(seen.size(), afterFirst) << "later bursts stay silent";
}

TEST(Wingman, KillsScoreForItsPlayerOnEveryPeer) {
    PlainWaves waves(PlainWaves::NEVER_END);
    ProfileAccess profile;
    profile.bWingman = true;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    HeldInput in;
    in.target = Vector(0.0f, -60.0f, 0.0f);
    game.holdInput(0, in);
    enterPlanet(game, 1);
    ASSERT_TRUE(reachState(game, GameController::STATE_CHAPTERTITLE));
    Wingman* w = wingmanOf(game, game.server());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return w->state == Wingman::STATE_SHOOT; }, 10.0));
    RecordingEnemy::clearJournal();
    // The enemy is placed 120 units above the wingman while it is in its shooting state.
    RecordingEnemy* target = spawnEnemy(game, Vector(w->position.x, w->position.y + 120.0f, 0.0f), 40);
    const int32_t targetId = target->objectUID;   // it is gone once killed
    game.run(2);
    // Score before the shot; after 16 frames both peers must show 100 more, credited to player 0.
    const int32_t before = game.playerOf(0, game.server())->score;
    THEROLE = game.server();
    // fire called directly as the server, with kPi / 2 as its angle.
    w->fire(w->position, 0.0f, kPi / 2.0f);
    THEROLE = nullptr;
    game.run(16);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        EXPECT_EQ(game.playerOf(0, peer)->score, before + 100) << (peer == game.server() ? "server" : "client");
    }
    const std::vector<std::string> journal = RecordingEnemy::journalOf(targetId, true);
    // The enemy's journal must record its death.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "death"), journal.end());
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(Wingman, StationAnglesBurstWidthsAndBankStayInTheirBounds) {
    // Within 7/16 of a half turn either side of straight behind, whatever the travel direction.
    for (float travel : {kPi / 2.0f, 0.0f, -kPi / 3.0f})
        for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 0.99998f}) {
            // stationAngle is sampled over u from 0 to just below 1 and three travel directions.
            const float off = wrapped(Wingman::stationAngle(u, travel) - (travel + kPi));
            EXPECT_LE(std::fabs(off), 7.0f * kPi / 16.0f + 1e-4f) << "u " << u << " travel " << travel;
        }
    struct Width {
        int32_t shotsLeft;
        float inner, outer;
    };
    // Odd shotsLeft gives the 12/20 spacing and even gives 8/16, so the burst width alternates
    // shot by shot.
    const Width widths[] = {{5, 12, 20}, {4, 8, 16}, {3, 12, 20}, {2, 8, 16}, {1, 12, 20}, {0, 8, 16}};
    for (const Width& k : widths) {
        Vector o[4];
        Wingman::shotOffsets(k.shotsLeft, o);
        // Front pair at x 10, rear pair at x -15, each mirrored in y.
        EXPECT_EQ(o[0], Vector(10.0f, k.inner, 0.0f)) << k.shotsLeft;
        EXPECT_EQ(o[1], Vector(10.0f, -k.inner, 0.0f)) << k.shotsLeft;
        EXPECT_EQ(o[2], Vector(-15.0f, k.outer, 0.0f)) << k.shotsLeft;
        EXPECT_EQ(o[3], Vector(-15.0f, -k.outer, 0.0f)) << k.shotsLeft;
    }
    struct Bank {
        float bank, heading;
        double dt;
        float next;
    };
    // The cases fix the step at 4 per second: 0 to 1 in 0.25 s, 0 to -0.5 in 0.125 s. The bank
    // stops at 1, and stops at level rather than crossing it: 0.3 would otherwise reach -0.2.
    const Bank banks[] = {
        {0.0f, 0.0f, 0.25, 1.0f},          // full tilt a quarter second after turning sideways
        {0.9f, 0.0f, 0.125, 1.0f},         // held at the end
        {0.0f, kPi, 0.125, -0.5f},
        {0.3f, kPi / 2.0f, 0.125, 0.0f},   // back to level, not past it
        {-0.75f, -kPi / 2.0f, 0.125, -0.25f},
    };
    for (const Bank& k : banks)
        EXPECT_NEAR(Wingman::nextBank(k.bank, k.heading, k.dt), k.next, 1e-5f) << k.bank << " " << k.heading;
}

TEST(Wingman, ARecordingPlaysItBackAsRecordedWhateverThePlayingMachinesSetting) {
    PlainWaves waves(PlainWaves::NEVER_END);
    struct Case {
        bool recorded, playing;
    };
    // The setting differs between recording and playback; the replay must follow what was
    // recorded.
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& k : cases) {
        qeltest::TempDir dir;
        const std::string path = dir.file("game.net");
        Census recorded;
        {
            ProfileAccess profile;
            profile.bWingman = k.recorded;
            // No harness players; one client joins and records the game to path.
            GameHarness game(0, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
            GameClient* ann = game.addClient(L"Ann");
            ann->recordingPath = utf8ToWide(path);
            ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
            HeldInput in;
            in.fire = true;
            in.target = Vector(-30.0f, -100.0f, 0.0f);
            game.holdInput(0, in);
            enterPlanet(game, 1);
            // Twelve seconds from the planet's start, past its chapter title, where the wingman
            // joins when the option is on.
            game.runFor(12.0);
            ann->stopRecording();
            // The client deletes its log as it goes; keep what a crash would have left.
            qeltest::writeFileBytes(path + ".kept", qeltest::readFileBytes(path));
            // The recording client's census is the reference for playback.
            recorded = census(ann);
            EXPECT_EQ(countOfClass(recorded, Wingman::staticClass()->name), k.recorded ? 1 : 0);
        }
        ProfileAccess playing;
        playing.bWingman = k.playing;
        GameHarness replay(0, GameHarness::EMULATED, NetRole::GAME_LOCAL, &playing);
        GameClient* viewer = replay.addPlayback(path + ".kept");
        // Playback runs until the viewer reports that the recording has finished, within 40 s.
        ASSERT_TRUE(replay.runUntil([&] { return viewer->quitReason == NetRole::QUIT_PLAYBACKFINISHED; }, 40.0));
        EXPECT_EQ(viewer->droppedPeers, 0);
        // The viewer must hold exactly the recorded objects, with the wingman present or absent as
        // recorded, whatever playing.bWingman says.
        EXPECT_EQ(firstDifference(recorded, census(viewer)), "") << "recorded " << k.recorded << " playing " << k.playing;
    }
}

}  // namespace wingmantest
