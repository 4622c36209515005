// The game's flow on both peers: a whole game walks its states in order with their delays and ends
// with the end-of-game bonus; catch-up power-ups top each weapon up before a wave; the kill bonus
// is paid only for a clean sweep; progress is saved only by the server of a solo game; two waves
// leave the same objects of every class on server and client.
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "CollectiblePowerUp.h"
#include "FlowSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Weapon.h"
#include "Qel.h"
#include "TestSupport.h"
#include "Wave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace gameflowtest {

using namespace gametest;
using namespace flowtest;

namespace {

using S = GameController;

struct Entry {
    int32_t state;
    double time;
};

// The server's state entries logged after the given offset into the log (each harness that makes
// its own engine starts a log of its own).
std::vector<Entry> serverStates(size_t from) {
    std::vector<Entry> out;
    std::istringstream in(logOf().substr(from));
    std::string line;
    while (std::getline(in, line)) {
        static const std::string marker = "S       local_onStateChange |   State ";
        const size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        Entry e{};
        if (std::sscanf(line.c_str() + at + marker.size(), "%d at %lf", &e.state, &e.time) == 2) out.push_back(e);
    }
    return out;
}

// The states and delays a game of stand-in waves (each over at once) must walk, from the start.
std::vector<Entry> expectedGame() {
    PlanetData planets;
    std::vector<Entry> e;
    auto add = [&](int32_t state, double delay) { e.push_back({state, delay}); };
    add(S::STATE_START, 0.0);
    add(S::STATE_PLANETINTRO, 0.001);
    add(S::STATE_TIPS, 1.0);
    add(S::STATE_CHAPTERTITLE, 3.0);
    for (int32_t wave = 0; wave < 120; ++wave) {
        add(S::STATE_PREPAREWAVE, wave % 10 == 0 ? 4.0 : 1.0);
        add(S::STATE_STARTWAVE, 3.0);
        add(S::STATE_PLAYING, 0.1);
        add(S::STATE_WAVEOVER, 0.0);
        const int32_t next = wave + 1;
        if (next == 120) {
            add(S::STATE_SAVE, 3.0);
            add(S::STATE_VICTORY, 1.0);
            add(S::STATE_VICTORYCUTSCENE, 10.0);
            add(S::STATE_END, 0.001);
        } else if (next % 10 == 9) {
            add(S::STATE_SAVE, 3.0);
        } else if (next % 10 == 0) {
            add(S::STATE_MINORWIN, 3.0);
            add(S::STATE_SAVE, 3.0);
            add(S::STATE_TRAVEL, 1.0);
            add(S::STATE_TRAVELRING, planets.enterHyperspace(next / 10 - 1) ? 7.0 : 5.0);
            add(S::STATE_PLANETINTRO, 2.0);
            add(S::STATE_TIPS, 1.0);
            add(S::STATE_CHAPTERTITLE, 3.0);
        } else {
            add(S::STATE_SAVE, 1.5);
        }
    }
    return e;
}

int32_t countOf(const Census& c, const std::wstring& name) {
    int32_t n = 0;
    for (auto& e : c)
        if (e.second == name) ++n;
    return n;
}

// The server installs the player's weapon again at the level; the clients follow a frame later.
void setPowerLevel(GameHarness& game, int32_t client, int32_t level) {
    PlayerObject* ship = game.playerOf(client, game.server())->ship.get();
    as(game.server(), [&] { ship->installWeapon(ship->getWeaponType(), level); });
    game.run(2);
}

}  // namespace

TEST(GameFlow, AWholeGameWalksItsStatesWithTheirDelaysAndPaysTheEndBonus) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    struct Case {
        int32_t players;
        int32_t gameType;
    };
    const Case cases[] = {{1, NetRole::GAME_LOCAL}, {2, NetRole::GAME_LAN}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        GameHarness game(c.players, GameHarness::EMULATED, c.gameType, &profile);
        const size_t from = 0;   // the harness's own engine starts a log of its own
        ASSERT_TRUE(game.everyoneIn());
        GameController* gc = game.controller(game.server());
        as(game.server(), [&] { game.playerOf(c.players - 1, game.server())->setMissiles(2); });
        // At the last planet's level from the start, no catch-up power-up comes to change a score.
        for (int32_t i = 0; i < c.players; ++i) setPowerLevel(game, i, 9);
        // Up to the last wave's end, where the bonus is paid.
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == 119 && gc->state == S::STATE_STARTWAVE; }, 2000.0));
        std::vector<int32_t> lives, missiles, scores;
        for (int32_t i = 0; i < c.players; ++i) {
            PlayerInfo* p = game.playerOf(i, game.server());
            lives.push_back(p->lives);
            missiles.push_back(p->missiles);
            scores.push_back(p->score);
        }
        ASSERT_TRUE(game.runUntil([&] { return game.server()->quitReason != 0; }, 60.0));
        EXPECT_EQ(game.server()->quitReason, NetRole::QUIT_GAMEOVER);
        EXPECT_EQ(gc->wave, 120);
        EXPECT_EQ(gc->planet, 12);

        const std::vector<Entry> want = expectedGame();
        const std::vector<Entry> got = serverStates(from);
        ASSERT_EQ(got.size(), want.size()) << "players " << c.players;
        EXPECT_EQ(got.size(), 673u);   // 4 to start, 5 a wave, 6 between planets, 3 to end
        for (size_t i = 1; i < want.size(); ++i) {
            ASSERT_EQ(got[i].state, want[i].state) << "entry " << i;
            const double took = got[i].time - got[i - 1].time;
            // A scheduled change happens in the first frame at or after its delay.
            EXPECT_GE(took, want[i].time - 1e-3) << "entry " << i << ", state " << want[i].state;
            EXPECT_LE(took, want[i].time + GameHarness::kStep + 1e-3) << "entry " << i << ", state " << want[i].state;
        }
        game.run(4);
        for (int32_t i = 0; i < c.players; ++i)
            for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client(0))})
                EXPECT_EQ(game.playerOf(i, peer)->score, scores[i] + lives[i] * 25000 + missiles[i] * 10000)
                    << "player " << i;
        // The victory saves nothing: the last save is the one after wave 118.
        if (c.gameType == NetRole::GAME_LOCAL) {
            EXPECT_NE(logOf().find("Saving progress: WAVE (119)"), std::string::npos);
        }
        EXPECT_EQ(logOf().find("Saving progress: WAVE (120)"), std::string::npos);
    }
}

TEST(GameFlow, CatchUpPowerUpsTopEachWeaponUpToThePlanetsLevel) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    struct Case {
        int32_t wave;
        int32_t level;
        int32_t count;
    };
    const Case cases[] = {
        {0, 0, 0},     // planet 0: level 0
        {9, 0, 3},     // before the first boss: level 3
        {9, 2, 1},
        {25, 0, 1},    // planet 2: level 1
        {110, 0, 6},   // planet 11: level 6
        {119, 0, 9},   // its boss: level 9
        {119, 9, 0},   // at the target: nothing
        {119, 14, 0},  // above it: nothing
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        setPowerLevel(game, 0, c.level);
        setPowerLevel(game, 1, 9);
        game.startWave(c.wave);
        GameController* gc = game.controller(game.server());
        // Counted as soon as they reach the client, before a ship can fly into one and take it.
        ASSERT_TRUE(game.runUntil([&] { return gc->state == S::STATE_PREPAREWAVE; }, 10.0));
        game.run(2);
        const int32_t planetLevel = (c.wave / 10 + 1) / 2 + (c.wave % 10 == 9 ? 3 : 0);
        const int32_t forOther = planetLevel > 9 ? planetLevel - 9 : 0;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client(0))}) {
            int32_t mine = 0, other = 0;
            for (auto& o : peer->objectMap) {
                CollectiblePowerUp* p = dynamic_cast<CollectiblePowerUp*>(o.second);
                if (!p) continue;
                EXPECT_EQ(p->getParent(), game.controller(peer)->layer(S::LAYER_DEBRIS));
                if (p->assignedPlayer.get() == game.playerOf(0, peer)) ++mine;
                else if (p->assignedPlayer.get() == game.playerOf(1, peer)) ++other;
                else ADD_FAILURE() << "a catch-up power-up without its player";
            }
            EXPECT_EQ(mine, c.count) << "wave " << c.wave << " level " << c.level;
            EXPECT_EQ(other, forOther) << "wave " << c.wave;
            // Assigned power-ups do not use up the enemies' drops.
            EXPECT_EQ(game.controller(peer)->waveStats.powerupsSpawned, 0);
        }
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client(0))), "") << "wave " << c.wave;
    }
}

TEST(GameFlow, KillBonusOnlyForAWaveSweptCleanThatKeptIt) {
    struct Case {
        bool bOffered;
        bool bForfeited;
        int32_t spawned;
        int32_t killed;
        int32_t bonus;
    };
    const Case cases[] = {
        {true, false, 12, 12, 12 * 150},
        {true, false, 12, 11, 0},   // one escaped
        {true, true, 12, 12, 0},    // forfeited during the wave
        {false, false, 12, 12, 0},  // not offered
    };
    gametest::PlainWaves plainWaves;  // a wave that ends by itself: the flow, not the enemies, is under test
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        game.startWave(3);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->state == S::STATE_STARTWAVE; }, 10.0));
        game.run(2);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            GameController* g = game.controller(peer);
            g->currentWave->bKillBonus = c.bOffered;
            g->currentWave->bKillBonusLost = c.bForfeited;
            g->waveStats.enemiesSpawned = c.spawned;
            g->waveStats.enemiesKilled = c.killed;
        }
        const int32_t before = game.playerOf(0, game.server())->score;
        ASSERT_TRUE(game.runUntil([&] { return gc->state == S::STATE_SAVE; }, 10.0));
        game.run(3);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            EXPECT_EQ(game.playerOf(0, peer)->score, before + c.bonus)
                << "offered " << c.bOffered << " forfeited " << c.bForfeited << " killed " << c.killed;
    }
}

TEST(GameFlow, ProgressIsSavedOnlyByTheServerOfASoloGame) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    struct Case {
        int32_t gameType;
        int32_t startWave;
        int32_t untilWave;
        bool bWaveSave;
        bool bPlanetSave;
    };
    const Case cases[] = {
        {NetRole::GAME_LOCAL, 0, 1, true, false},
        {NetRole::GAME_LOCAL, 8, 10, true, true},
        {NetRole::GAME_LAN, 8, 10, false, false},
        {NetRole::GAME_INTERNET, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, c.gameType, &profile);
        ASSERT_TRUE(game.everyoneIn());
        game.startWave(c.startWave);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == c.untilWave && gc->state == S::STATE_PREPAREWAVE; }, 60.0));
        EXPECT_EQ(profile.hasSavegame(0), c.bWaveSave) << "type " << c.gameType << " to wave " << c.untilWave;
        EXPECT_EQ(profile.hasSavegame(1), c.bPlanetSave) << "type " << c.gameType << " to wave " << c.untilWave;
    }
}

TEST(GameFlow, APlanetSaveRestoresAtThePlanetsFirstWave) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    ProfileAccess profile;
    {
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        game.startWave(18);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == 21 && gc->state == S::STATE_PREPAREWAVE; }, 60.0));
        profile.saves.erase(0);   // only the planet's save is left
    }
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    game.run(3);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        EXPECT_EQ(game.controller(peer)->wave, 20);
        EXPECT_EQ(game.controller(peer)->planet, 2);
    }
}

TEST(GameFlow, TwoWavesLeaveTheSameObjectsOfEveryClassOnServerAndClient) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    ProfileAccess profile;   // saves stay in this test
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    game.startWave(8);   // wave 8, then the boss with its catch-up power-ups
    GameController* gc = game.controller(game.server());
    int32_t checks = 0, mostPowerUps = 0;
    while (!(gc->wave == 10 && gc->state == S::STATE_SAVE)) {
        const int32_t state = gc->state, wave = gc->wave;
        ASSERT_TRUE(game.runUntil([&] { return gc->state != state || gc->wave != wave; }, 20.0));
        game.run(3);   // what the server sent has arrived
        const Census s = census(game.server());
        const Census c = census(game.client());
        std::map<std::wstring, int32_t> classes;
        for (auto& e : s) classes[e.second] = 0;
        for (auto& e : c) classes[e.second] = 0;
        for (auto& kv : classes)
            EXPECT_EQ(countOf(s, kv.first), countOf(c, kv.first))
                << wideToUtf8(kv.first) << " at wave " << gc->wave << " state " << gc->state;
        mostPowerUps = std::max(mostPowerUps, countOf(s, L"_f87cd314"));
        ++checks;
    }
    EXPECT_GE(checks, 8);
    EXPECT_EQ(mostPowerUps, 3);   // the boss wave's power-ups (they fall out of sight later)
}

}  // namespace gameflowtest
