// The controller's statistics: the medal rules with their ratio edge, records added by the stored
// record's rules, the credit after each wave, and the end of a solo game on the profile (a lost
// game, a won game), which a network game leaves alone.
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "GameStatistics.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "ProfileData.h"
#include "QelNetwork.h"
#include "SavePacket.h"
#include "TestSupport.h"

#include <cmath>

// Everything below stays private to this file: the tests compile in batches with other files.
namespace gamestatisticstest {

using namespace gametest;

namespace {

using M = GameStatistics::Medal;

// A profile that has both saved games.
void giveSaves(ProfileAccess& profile) {
    // Fills both save slots and sets both flags in the record, so a test can see which of them the
    // end of a game clears.
    for (int32_t kind : {ProfileData::WAVE, ProfileData::PLANET}) profile.saves[kind] = "x";
    profile.record().hasWaveSave = 1;
    profile.record().hasPlanetSave = 1;
}

// awardSlot maps the medal to its counter in the record.
int32_t medalCount(ProfileAccess& profile, int32_t medal) {
    return profile.record().awards[GameStatistics::awardSlot(medal)].get();
}

}  // namespace

// Each case gives coins, shots and food the same counts, so all three ratio medals must agree.
TEST(GameStatistics, RatioMedalsNeedTenAndNineInTenInSinglePrecision) {
    struct Case {
        int32_t collected, spawned;
        bool passes;
    };
    // Exactly nine in ten fails at every scale tried (9/10, 18/20, 900/1000), while one more
    // passes. Ten spawned are needed even for a full 9 of 9.
    const Case cases[] = {
        {9, 10, false},    // 0.9 in single precision lies just below 0.9
        {10, 10, true}, {10, 11, true}, {9, 9, false},   // fewer than ten spawned
        {0, 0, false},  {18, 20, false}, {19, 20, true}, {900, 1000, false}, {901, 1000, true},
    };
    for (const Case& c : cases) {
        PlayStats wave;
        wave.coinsSpawned = wave.shotsFired = wave.foodSpawned = c.spawned;
        wave.coinsCollected = wave.shotsImpacted = wave.foodCollected = c.collected;
        bool earned[GameStatistics::NUMCAREERMEDALS];
        // A null planet means mid-planet: only wave medals can be earned.
        GameStatistics::medalsEarned(wave, nullptr, earned);
        for (M m : {M::WAVE90COINS, M::WAVE90ACCURACY, M::WAVE90FOOD})
            EXPECT_EQ(earned[m], c.passes) << c.collected << " of " << c.spawned << ", medal " << m;
    }
}

// got is built in medal order, so each expected list must follow the enum's order.
TEST(GameStatistics, PlanetMedalsOnlyWhenThePlanetEnded) {
    struct Case {
        const char* what;
        void (*set)(PlayStats& wave, PlayStats& planet);
        bool planetEnded;
        std::vector<M> earned;
    };
    // With the planet ended and nothing against them, these three medals come free.
    const std::vector<M> clean = {M::PLANETNODEATHS, M::PLANETNOMISSILES, M::PLANETNOSATELLITES};
    const Case cases[] = {
        {"nothing happened, mid-planet", [](PlayStats&, PlayStats&) {}, false, {}},
        {"nothing happened, planet ended", [](PlayStats&, PlayStats&) {}, true, clean},
        {"30 in a row", [](PlayStats& w, PlayStats&) { w.largestMultikill = 30; }, false, {M::WAVE30MULTIKILL}},
        {"29 in a row", [](PlayStats& w, PlayStats&) { w.largestMultikill = 29; }, false, {}},
        {"power-ups spawned and none taken",
         [](PlayStats&, PlayStats& p) { p.powerupsSpawned = 1; }, true,
         {M::PLANETNODEATHS, M::PLANETNOMISSILES, M::PLANETNOSATELLITES, M::PLANETNOPOWERUPS}},
        {"a power-up taken",
         [](PlayStats&, PlayStats& p) {
             p.powerupsSpawned = 2;
             p.powerupsCollected = 1;
         },
         true, clean},
        {"a life lost, a missile, a satellite shot, nine kills of ten",
         [](PlayStats&, PlayStats& p) {
             p.livesLost = 1;
             p.missilesUsed = 1;
             p.satelliteShotsFired = 1;
             p.enemiesSpawned = 10;
             p.enemiesKilled = 9;
         },
         true, {}},
        {"every enemy of the planet killed",
         [](PlayStats&, PlayStats& p) {
             p.livesLost = 2;
             p.enemiesSpawned = 40;
             p.enemiesKilled = 40;
         },
         true, {M::PLANET90KILLRATIO, M::PLANETNOMISSILES, M::PLANETNOSATELLITES}},
    };
    for (const Case& c : cases) {
        PlayStats wave, planet;
        c.set(wave, planet);
        bool earned[GameStatistics::NUMCAREERMEDALS];
        // The count returned must match the number of flags set.
        const int32_t n = GameStatistics::medalsEarned(wave, c.planetEnded ? &planet : nullptr, earned);
        std::vector<M> got;
        for (int32_t m = 0; m < GameStatistics::NUMCAREERMEDALS; ++m)
            if (earned[m]) got.push_back(static_cast<M>(m));
        EXPECT_EQ(got, c.earned) << c.what;
        EXPECT_EQ(n, static_cast<int32_t>(c.earned.size())) << c.what;
    }
}

// 999999990 + 20 = 1000000010, which carries into 1 billion with 10 left over. The largest
// multikill takes the maximum (12, not 7), counts add (3 + 4 = 7), and times add (1.5 + 2.25 =
// 3.75).
TEST(GameStatistics, AccumulationCarriesTheScoreAndKeepsTheLargestMultikill) {
    PlayStats into, from;
    into.score = 999999990;
    from.score = 20;
    into.largestMultikill = 12;
    from.largestMultikill = 7;
    into.coinsSpawned = 3;
    from.coinsSpawned = 4;
    into.time = 1.5;
    from.time = 2.25;
    GameStatistics::accumulate(into, from);
    EXPECT_EQ(into.score, 10);
    EXPECT_EQ(into.scoreBillions, 1);
    EXPECT_EQ(into.largestMultikill, 12);
    EXPECT_EQ(into.coinsSpawned, 7);
    EXPECT_DOUBLE_EQ(into.time, 3.75);
}

// The wave that ended is nextWave - 1. Only the cases moving on to 10 and 20 reset the planet. The
// uncredited case still records the wave, but earns no medals.
TEST(GameStatistics, AfterEachWaveTheProfileGetsTheWaveAndItsMedals) {
    struct Case {
        int32_t nextWave;   // the index the state machine moved on to
        int32_t uncredited;
        bool planetReset;
        int32_t noDeathMedals;
    };
    const Case cases[] = {{4, 0, false, 0}, {10, 0, true, 1}, {20, 1, true, 0}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        profile.difficulty = 1;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        // Two frames give the server its controller.
        game.run(2);
        GameController* gc = game.controller(game.server());
        THEROLE = game.server();
        gc->local_setWave(c.nextWave);
        gc->bUncredited = c.uncredited;
        // Cleared so that only the fields set here count toward the wave record.
        gc->waveStats = PlayStats();
        gc->waveStats.enemiesKilled = 7;
        gc->waveStats.largestMultikill = 31;
        gc->planetStats.enemiesKilled = 5;
        gc->gameStats.enemiesKilled = 100;
        gc->creditWave();
        THEROLE = nullptr;
        const int32_t ended = c.nextWave - 1;
        // The record is indexed by difficulty and then by wave: difficulty 1 gets the 7 kills, and
        // slot 0 stays empty.
        EXPECT_EQ(profile.record().waveStats[1][ended].enemiesKilled.get(), 7) << ended;
        EXPECT_EQ(profile.record().waveStats[0][ended].enemiesKilled.get(), 0) << ended;
        EXPECT_EQ(gc->gameStats.enemiesKilled, 107) << ended;
        // Without a reset, the planet holds 5 + 7 = 12; with one, it starts again at 0.
        EXPECT_EQ(gc->planetStats.enemiesKilled, c.planetReset ? 0 : 12) << ended;
        EXPECT_EQ(gc->waveStats.enemiesKilled, 0) << ended;
        // A multikill of 31 clears the threshold of 30, so the medal hangs only on being credited.
        EXPECT_EQ(medalCount(profile, M::WAVE30MULTIKILL), c.uncredited ? 0 : 1) << ended;
        EXPECT_EQ(medalCount(profile, M::PLANETNODEATHS), c.noDeathMedals) << ended;
    }
}

// Profile difficulty 2 selects waveStats[2]. A loss comes through the state machine, a win through
// finalizeGame(true).
TEST(GameStatistics, TheEndOfASoloGameCreditsTheProfile) {
    struct Case {
        const char* what;
        bool bVictory;
        int32_t wave;
        bool planetSaveKept;
    };
    const Case cases[] = {
        {"lost in the first wave", false, 0, true},
        {"lost on the third planet", false, 23, true},
        {"won", true, 120, false},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;
        profile.difficulty = 2;
        profile.highScoreRank = 3;
        char name[] = "Ann";
        // sizeof name is 4, so the terminating null is copied too.
        std::copy(name, name + sizeof name, profile.record().name);
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        game.run(2);
        giveSaves(profile);   // saved on the way (a start would have tried to restore them)
        GameController* gc = game.controller(game.server());
        PlayerInfo* solo = game.playerOf(0, game.server());
        THEROLE = game.server();
        gc->local_setWave(c.wave);
        solo->addScore(12345);
        gc->waveStats.shotsFired = 4;
        gc->gameStats.shotsFired = 50;
        gc->gameStats.wavesFlown = c.wave;
        if (c.bVictory) gc->finalizeGame(true);
        else QelBase::rpcSetState(gc, GameController::STATE_GAMEOVER, 0.0);   // the state machine's way
        THEROLE = nullptr;
        const ProfileData& p = profile.record();
        EXPECT_EQ(p.careerStats.missionsFlown.get(), 1) << c.what;
        EXPECT_EQ(p.careerStats.missionsCompleted.get(), c.bVictory ? 1 : 0) << c.what;
        // The last wave's 4 shots join the game's 50 to make 54, so the open wave is counted at
        // the end.
        EXPECT_EQ(p.careerStats.shotsFired.get(), 54) << c.what;
        EXPECT_EQ(p.careerStats.wavesFlown.get(), c.wave) << c.what;
        EXPECT_EQ(p.waveStats[2][c.wave].missionsFlown.get(), 1) << c.what;
        EXPECT_EQ(p.waveStats[2][c.wave].shotsFired.get(), 4) << c.what;
        ASSERT_EQ(profile.highScores.size(), 1u) << c.what;
        EXPECT_EQ(profile.highScores[0].name, L"Ann") << c.what;
        EXPECT_EQ(profile.highScores[0].score, solo->score) << c.what;
        // The high score's level counts from one: wave 23 is level 24.
        EXPECT_EQ(profile.highScores[0].level, c.wave + 1) << c.what;
        EXPECT_EQ(profile.highScores[0].difficulty, 2) << c.what;
        EXPECT_EQ(profile.highScores[0].seed, static_cast<int32_t>(p.id)) << c.what;
        // The wave save is cleared on every ending; the planet save goes only with a win.
        EXPECT_EQ(p.hasWaveSave, 0) << c.what;
        EXPECT_FALSE(profile.hasSavegame(ProfileData::WAVE)) << c.what;
        EXPECT_EQ(p.hasPlanetSave != 0, c.planetSaveKept) << c.what;
        EXPECT_EQ(profile.hasSavegame(ProfileData::PLANET), c.planetSaveKept) << c.what;
    }
}

TEST(GameStatistics, ANetworkGameEndChangesNothingOnTheProfile) {
    ProfileAccess profile;
    // Two players on a LAN game. runFor(0.2) is 13 frames at 1/64.
    GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
    game.runFor(0.2);
    giveSaves(profile);
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    gc->waveStats.largestMultikill = 40;
    // Neither the end of the game nor the medal award may touch the profile, and the wave record
    // counts no game.
    gc->finalizeGame(false);
    gc->awardMedals(true);
    THEROLE = nullptr;
    const ProfileData& p = profile.record();
    EXPECT_EQ(p.careerStats.missionsFlown.get(), 0);
    EXPECT_TRUE(profile.highScores.empty());
    EXPECT_EQ(p.hasWaveSave, 1);
    EXPECT_EQ(p.hasPlanetSave, 1);
    EXPECT_EQ(medalCount(profile, M::WAVE30MULTIKILL), 0);
    EXPECT_EQ(gc->waveStats.games, 0);
}

// Tips appear only for one player in a local game with tips on. The speech bubble is asked in
// every case, then frames run, so a case fails by stopping the game.
TEST(GameStatistics, TipsAndSpeechOnlyInSoloGames) {
    ProfileAccess tipsOff;
    tipsOff.bTips = false;
    struct Case {
        int32_t gameType;
        int32_t players;
        ProfileAccess* profile;
        bool tips;
    };
    ProfileAccess plain;
    // Two players on one computer play a local game that is not a solo game: no tips, and the
    // ship's remark (as every boss wave opens with) is not asked of "the" player, which stopped
    // the game.
    const Case cases[] = {{NetRole::GAME_LOCAL, 1, &plain, true},
                          {NetRole::GAME_LOCAL, 1, &tipsOff, false},
                          {NetRole::GAME_LOCAL, 2, &plain, false},
                          {NetRole::GAME_LAN, 1, &plain, false}};
    for (const Case& c : cases) {
        GameHarness game(c.players, GameHarness::EMULATED, c.gameType, c.profile);
        game.runFor(0.2);
        THEROLE = game.server();
        GameController* gc = game.controller(game.server());
        EXPECT_EQ(gc->areTipsShown(), c.tips) << c.gameType << " " << c.players;
        gc->showSpeechBubble(TXT_BUBBLECOVERME, UString(), 1.0);
        THEROLE = nullptr;
        game.runFor(0.2);
    }
}

// Multi-byte UTF-8 becomes single wide characters, decoding stops at the first null byte, and both
// an empty string and null give an empty result.
TEST(GameStatistics, CStringToWide) {
    EXPECT_EQ(GameController::cstringToWide("Ann"), L"Ann");
    EXPECT_EQ(GameController::cstringToWide("\xc3\xa9t\xc3\xa9\0tail"), L"\u00e9t\u00e9");
    EXPECT_EQ(GameController::cstringToWide(""), L"");
    EXPECT_EQ(GameController::cstringToWide(nullptr), L"");
}

namespace {
// The bytes the controller writes as its part of a saved game of the kind.
std::string saveBytes(GameController* gc, int32_t kind) {
    // Writes the controller's part into a fresh packet and returns exactly the bytes written.
    SavePacket out(0, -1);
    gc->saveRestore(kind, &out);
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(out.getLength()));
}
// Reads the bytes back into the controller; false when the packet broke.
bool restoreBytes(GameController* gc, int32_t kind, const std::string& bytes) {
    const int32_t n = static_cast<int32_t>(bytes.size());
    // An empty string still gets a one-byte packet, with a read size of zero.
    SavePacket in(0, n > 0 ? n : 1);
    if (n > 0) in.doBytes(const_cast<char*>(bytes.data()), n);
    in.setReadSize(n);
    gc->saveRestore(kind, &in);
    return !in.isBroken();
}
}  // namespace

TEST(GameStatistics, TheProgressRecordCarriesThePlanetAndGameRecordsAfterAWave) {
    GameHarness game(1);
    game.run(2);
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    gc->local_setWave(37);
    gc->difficulty = 1;
    gc->waveProgress = 0.25f;
    gc->planetProgress = 0.5f;
    gc->bUncredited = 1;
    gc->planetStats.coinsCollected = 17;
    gc->planetStats.time = 12.5;
    gc->gameStats.score = 4242;
    gc->gameStats.livesLost = 3;
    // The same controller state is saved in both kinds.
    const std::string afterWave = saveBytes(gc, 0), atPlanetEnd = saveBytes(gc, 1);
    // The record made after a wave carries two more Stats blocks, the planet's and the game's,
    // than the one made at a planet's end.
    EXPECT_EQ(afterWave.size(), atPlanetEnd.size() + 2 * Stats::kSize);
    struct Case {
        int32_t kind;
        const std::string* bytes;
        int32_t wave;
        int32_t coins, score;
    };
    // The planet-end record comes back at wave 30 for a record made at wave 37, with both sets of
    // statistics zeroed.
    const Case cases[] = {{0, &afterWave, 37, 17, 4242}, {1, &atPlanetEnd, 30, 0, 0}};
    for (const Case& c : cases) {
        // The state is spoiled before each restore, so every value checked must come from the
        // bytes.
        gc->local_setWave(0);
        gc->difficulty = 0;
        gc->waveProgress = gc->planetProgress = 0.0f;
        gc->bUncredited = 0;
        gc->planetStats = gc->gameStats = PlayStats();
        // The 99 shows that a planet-end restore clears the planet's statistics rather than
        // leaving them.
        gc->planetStats.coinsCollected = 99;
        ASSERT_TRUE(restoreBytes(gc, c.kind, *c.bytes)) << c.kind;
        EXPECT_EQ(gc->wave, c.wave) << c.kind;
        EXPECT_EQ(gc->difficulty, 1);
        EXPECT_EQ(gc->waveProgress, 0.25f);
        EXPECT_EQ(gc->planetProgress, 0.5f);
        EXPECT_EQ(gc->bUncredited, 1);
        EXPECT_EQ(gc->planetStats.coinsCollected, c.coins) << c.kind;
        EXPECT_EQ(gc->gameStats.score, c.score) << c.kind;
        EXPECT_EQ(gc->gameStats.livesLost, c.kind == 0 ? 3 : 0) << c.kind;
        EXPECT_DOUBLE_EQ(gc->planetStats.time, c.kind == 0 ? 12.5 : 0.0) << c.kind;
    }
    THEROLE = nullptr;
}

// Each case saves one inconsistent field at wave 23. The restore must report a broken packet and
// leave the whole state as it was before.
TEST(GameStatistics, AProgressRecordThatDoesNotHoldChangesNothing) {
    struct Case {
        const char* what;
        void (*spoil)(GameController*);
    };
    const Case cases[] = {
        {"planet not the wave's", [](GameController* gc) { gc->planet = 5; }},
        {"wave in planet not the wave's", [](GameController* gc) { gc->waveInPlanet = 0; }},
        {"progress above one", [](GameController* gc) { gc->waveProgress = 1.5f; }},
        {"progress not a number", [](GameController* gc) { gc->planetProgress = std::nanf(""); }},
        {"uncredited neither 0 nor 1", [](GameController* gc) { gc->bUncredited = 7; }},
        {"play time not a number", [](GameController* gc) { gc->gameStats.time = std::nan(""); }},
    };
    for (const Case& c : cases) {
        GameHarness game(1);
        game.run(2);
        GameController* gc = game.controller(game.server());
        THEROLE = game.server();
        gc->local_setWave(23);
        // Spoiled after local_setWave, so the wave's own consistent values do not overwrite the
        // bad one.
        c.spoil(gc);
        const std::string bytes = saveBytes(gc, 0);
        gc->local_setWave(4);
        gc->waveProgress = gc->planetProgress = 0.0f;
        gc->bUncredited = 0;
        gc->gameStats = PlayStats();
        gc->gameStats.score = 5;
        // Wave 4, zero progress and the score of 5 all remain, so nothing was applied before the
        // check failed.
        EXPECT_FALSE(restoreBytes(gc, 0, bytes)) << c.what;
        EXPECT_EQ(gc->wave, 4) << c.what;
        EXPECT_EQ(gc->waveProgress, 0.0f) << c.what;
        EXPECT_EQ(gc->bUncredited, 0) << c.what;
        EXPECT_EQ(gc->gameStats.score, 5) << c.what;
        THEROLE = nullptr;
    }
}

}  // namespace gamestatisticstest
