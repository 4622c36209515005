// A solo game saved after a wave and restored: controller, player and progress come back, and the
// first player to join takes over the placeholder. A saved game that breaks off mid-read, or has
// bytes left over, is discarded and the game starts afresh. The test missiles of the command line
// reach the player (and the HUD) of a continued game as of a new one.
#include <utility>
#include <vector>

#include "ContextHud.h"
#include "Folders.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace savedgametest {

using namespace gametest;

namespace {

struct Progress {
    int32_t wave;
    int32_t score;
};

// Plays a solo game until the save after wave 1 exists and gives what it saved.
Progress playAndSave(ProfileAccess& profile) {
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    PlayerInfo* pi = game.playerOf(0, game.server());
    pi->addScore(12345);
    pi->setMissiles(3);
    pi->setMissileProgress(7);
    pi->setLives(4);
    THEROLE = nullptr;
    EXPECT_TRUE(game.runUntil([&] { return gc->wave == 2 && gc->state == GameController::STATE_PREPAREWAVE; }, 60.0));
    EXPECT_TRUE(profile.hasSavegame(0));
    return {gc->wave, pi->score};
}

// The program's command line for the life of the object.
struct CommandLine {
    std::vector<UString> saved = commandLineArguments;
    explicit CommandLine(std::vector<UString> arguments) { commandLineArguments = std::move(arguments); }
    ~CommandLine() { commandLineArguments = saved; }
};

std::string savedGameLogOf() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

}  // namespace

TEST(SavedGame, SavedAtAWaveAndRestoredWithThePlaceholderTakenOver) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    struct Case {
        int32_t profileLives;
        int32_t lives;
    };
    const Case cases[] = {{7, 4}, {2, 2}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        profile.shipColour = 2;   // orange: the first player is number 2
        const Progress saved = playAndSave(profile);
        ASSERT_EQ(saved.wave, 2);
        profile.savedLives = c.profileLives;

        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_TRUE(game.everyoneIn());
        game.run(3);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            GameController* gc = game.controller(peer);
            EXPECT_EQ(gc->wave, 2);
            EXPECT_EQ(gc->planet, 0);
            EXPECT_EQ(gc->waveInPlanet, 2);
            EXPECT_TRUE(gc->bResumed);
            MyRootObject* root = game.root(peer);
            EXPECT_EQ(root->countPlayers(), 1);
            EXPECT_EQ(root->playerInfoList->getCount(), 1u);   // the placeholder became the player
            PlayerInfo* pi = game.playerOf(0, peer);
            ASSERT_NE(pi, nullptr);
            EXPECT_EQ(pi->name, L"Ann");
            EXPECT_EQ(pi->playerID, 2);
            EXPECT_EQ(pi->score, saved.score);
            EXPECT_EQ(pi->missiles, 3);
            EXPECT_EQ(pi->missileProgress, 7);
            EXPECT_EQ(pi->lives, c.lives) << "profile lives " << c.profileLives;
            ASSERT_NE(pi->ship.get(), nullptr);
            EXPECT_EQ(pi->ship->getWeaponType(), 7);
        }
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
        // A resumed game shows the chapter title three seconds on, then plays the saved wave.
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_PREPAREWAVE; }, 10.0));
        EXPECT_EQ(gc->wave, 2);
    }
}

TEST(SavedGame, ANetworkGameNeverRestores) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    ProfileAccess profile;
    playAndSave(profile);
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
    game.run(3);
    EXPECT_EQ(game.controller(game.server())->wave, 0);
    EXPECT_FALSE(game.controller(game.server())->bResumed);
    EXPECT_EQ(game.playerOf(0, game.server())->score, 0);
}

TEST(SavedGame, ADamagedSaveIsDiscardedAndTheGameStartsAfresh) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    struct Case {
        const char* what;
        void (*damage)(std::string&);
    };
    const Case cases[] = {
        {"cut in the middle", [](std::string& b) { b.resize(b.size() / 2); }},
        {"cut before its last byte", [](std::string& b) { b.resize(b.size() - 1); }},
        {"a byte left over", [](std::string& b) { b.push_back('\x01'); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"wave out of range", [](std::string& b) { b[2] = '\x7f'; }},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;
        playAndSave(profile);
        c.damage(profile.saves[0]);
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_TRUE(game.everyoneIn()) << c.what;
        game.run(3);
        EXPECT_FALSE(profile.hasSavegame(0)) << c.what;
        EXPECT_NE(savedGameLogOf().find("is damaged"), std::string::npos) << c.what;
        GameController* gc = game.controller(game.server());
        EXPECT_EQ(gc->wave, 0) << c.what;
        EXPECT_FALSE(gc->bResumed) << c.what;
        MyRootObject* root = game.root(game.server());
        EXPECT_EQ(root->playerInfoList->getCount(), 1u) << c.what;
        PlayerInfo* pi = game.playerOf(0, game.server());
        ASSERT_NE(pi, nullptr) << c.what;
        EXPECT_EQ(pi->score, 0) << c.what;
        EXPECT_EQ(pi->lives, 5) << c.what;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << c.what;
    }
}

TEST(SavedGame, TheCommandLinesTestMissilesReachAContinuedGame) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    struct Case {
        const char* what;
        bool continued;
    };
    const Case cases[] = {{"continued", true}, {"new", false}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        if (c.continued) playAndSave(profile);   // saved with 3 missiles
        CommandLine line({L"-testMissiles=42"});
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_TRUE(game.everyoneIn()) << c.what;
        game.run(3);
        EXPECT_EQ(game.controller(game.server())->bResumed, c.continued) << c.what;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            PlayerInfo* pi = game.playerOf(0, peer);
            ASSERT_NE(pi, nullptr) << c.what;
            EXPECT_EQ(pi->missiles, 42) << c.what << (peer == game.server() ? " on the server" : " on the client");
        }
        const ContextHud* hud = game.controller(game.client())->hud;
        ASSERT_NE(hud, nullptr) << c.what;
        EXPECT_EQ(hud->shownMissiles, 42) << c.what;
    }
}

}  // namespace savedgametest
