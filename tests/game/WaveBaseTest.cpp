// The wave base: the preparation (intro lines, starfield speed, boss music), the end of a wave
// (which layers it clears), the zone marker, delayed script states and the kill-bonus rule.
#include <cmath>

#include <map>
#include <set>

#include "Collectible.h"
#include "ContextHud.h"
#include "EffectDangerZone.h"
#include "EffectSafeZone.h"
#include "ErrorManager.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace wavebasetest {

using namespace gametest;

namespace {

// Hands back the peer controller's current wave as a plain pointer, without taking it over; it is
// null when that controller holds no wave, which the callers check before reading it.
Wave* waveOf(GameHarness& game, NetRole* peer) { return game.controller(peer)->currentWave.get(); }

// A boss wave as the boss Parts make one: the flag and, perhaps, music of its own.
class BossLikeWave : public Wave {
public:
    // The flag and music are set before local_preCreateWave runs, as a boss Part leaves them; the
    // first case passes 0 and expects the preparation to put MUSIC_BOSSFIGHT in its place, the
    // second keeps its own.
    explicit BossLikeWave(int32_t ownMusic) {
        bBoss = true;
        music = ownMusic;
    }
};

}  // namespace

// Each case starts the wave by index, so the shown number is one more (index 57 shows "Wave 58");
// after half a second both peers' waves must carry the case's starfield speed and the client HUD's
// message slots 1 to 3 the three lines, slot 0 unchecked.
TEST(WaveBase, PreparationShowsTheIntroLinesAndSetsTheStarfieldSpeedByWaveInPlanet) {
    struct Case {
        int32_t index;
        UString line1, line2, line3;
        float scrollSpeed;
    };
    const Case cases[] = {
        {0, L"Wave 1", GameText::get(TXT_WAVECLASSICFLAG), L"", 25.0f},
        {57, L"Wave 58", GameText::get(TXT_WAVECYCLONE), L"", 200.0f},   // the number and the wave's own title
        // the last wave before a boss: the safe boxes' own lines, no number
        {28, GameText::get(TXT_WAVESAFEBOX1), GameText::get(TXT_WAVESAFEBOX2), L"", 225.0f},
        {80, GameText::get(TXT_WAVECLASSICATTACK1), GameText::get(TXT_WAVECLASSICATTACK2),
         GameText::get(TXT_WAVECLASSICATTACK3), 25.0f},  // line 1 replaced by the wave's own text
        {40, L"Wave 41", GameText::get(TXT_WAVECLASSICSWOOP), L"", 25.0f},
    };
    // A fresh one-player harness per case, so no wave or HUD text from an earlier case carries
    // over.
    for (const Case& c : cases) {
        GameHarness game(1);
        game.startWave(c.index);
        game.runFor(0.5);
        const std::string row = "wave " + std::to_string(c.index);
        // Both peers are checked, so a speed set only on the server or only on the client fails.
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            Wave* w = waveOf(game, peer);
            ASSERT_NE(w, nullptr) << row;
            EXPECT_FLOAT_EQ(w->scrollSpeed, c.scrollSpeed) << row;
        }
        ContextHud* hud = game.controller(game.client())->hud;
        // Compared as UTF-8 so a mismatch prints as readable text in the test output.
        EXPECT_EQ(wideToUtf8(hud->messages[1]), wideToUtf8(c.line1)) << row;
        EXPECT_EQ(wideToUtf8(hud->messages[2]), wideToUtf8(c.line2)) << row;
        EXPECT_EQ(wideToUtf8(hud->messages[3]), wideToUtf8(c.line3)) << row;
    }
}

TEST(WaveBase, ABossWaveStopsTheStarfieldAndPlaysTheBossMusicUnlessItHasItsOwn) {
    struct Case {
        int32_t ownMusic;
        int32_t music;
    };
    const Case cases[] = {{0, Wave::MUSIC_BOSSFIGHT}, {Wave::MUSIC_EGGCANNON, Wave::MUSIC_EGGCANNON}};
    for (const Case& c : cases) {
        GameHarness game(1);
        // The role is set to the server only around the local_ calls and cleared right after, so
        // later code never sees a stale role.
        THEROLE = game.server();
        // Wave 18 would give a plain wave a nonzero speed, so an expected 0 shows the boss flag
        // overriding it.
        game.controller(game.server())->local_setWave(18);   // wave in planet 8: 225 for a plain wave
        BossLikeWave boss(c.ownMusic);
        // Only the preparation runs; the stack-held boss wave is never created into the game.
        boss.local_preCreateWave();
        THEROLE = nullptr;
        EXPECT_EQ(boss.scrollSpeed, 0.0f) << c.ownMusic;
        EXPECT_EQ(boss.music, c.music) << c.ownMusic;
    }
}

TEST(WaveBase, TheEndOfAWaveClearsBothEnemyLayersAndNothingElse) {
    GameHarness game(1);
    // The test stops here if the helper gives back no wave, before any layer is touched.
    ASSERT_NE(playWaveHeldOpen(game, 57), nullptr);
    const GameController::Layer layers[] = {GameController::LAYER_ENEMIES, GameController::LAYER_ENEMIESB,
                                            GameController::LAYER_DEBRIS, GameController::LAYER_BOSSFRONT};
    THEROLE = game.server();
    GameController* gc = game.controller(game.server());
    // One fresh object per layer, registered on the server and added through rpcAddChild so that
    // it reaches the client too.
    for (GameController::Layer l : layers) {
        QelBase* o = new QelBase();
        game.server()->registerObject(o);
        QelBase::rpcAddChild(gc->layer(l), o);
    }
    THEROLE = nullptr;
    game.run(2);
    // The other layers keep what they hold. The debris layer also holds the catch-up power-ups,
    // which fall on their own and may be caught or leave the field meanwhile: they are not counted.
    std::map<NetRole*, std::map<int32_t, std::set<int32_t>>> kept;
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
        for (GameController::Layer l : layers) {
            ASSERT_GE(layerContents(game, peer, l).size(), 1u) << "layer " << l;
            for (QelBase* o : layerContents(game, peer, l))
                if (!dynamic_cast<Collectible*>(o)) kept[peer][l].insert(o->objectUID);
        }
    THEROLE = game.server();
    // The wave ends on the server only; the second run lets the clearing replicate before both
    // peers are inspected.
    waveOf(game, game.server())->endWave();
    THEROLE = nullptr;
    game.run(2);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        const bool isServer = peer == game.server();
        EXPECT_TRUE(layerContents(game, peer, GameController::LAYER_ENEMIES).empty()) << isServer;
        EXPECT_TRUE(layerContents(game, peer, GameController::LAYER_ENEMIESB).empty()) << isServer;
        for (GameController::Layer l : {GameController::LAYER_DEBRIS, GameController::LAYER_BOSSFRONT}) {
            std::set<int32_t> still;
            for (QelBase* o : layerContents(game, peer, l))
                if (!dynamic_cast<Collectible*>(o)) still.insert(o->objectUID);
            // Without this check the equality below would pass with two empty sets.
            EXPECT_FALSE(kept[peer][l].empty()) << "layer " << l;
            EXPECT_EQ(still, kept[peer][l]) << "layer " << l << " " << isServer;
        }
    }
    // An empty string from firstDifference means the two peers' censuses agree after the clearing.
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

// The expected positions drop the fraction towards zero: 120.75 gives 120, -240.5 gives -240 and
// -0.5 gives 0, as the table fixes them.
TEST(WaveBase, AZoneIsShownOnClientsOnlyAtWholeUnitsInTheBackLayer) {
    struct Case {
        bool safe;
        Vector at;
        float x, y;
    };
    const Case cases[] = {{true, Vector(120.75f, -240.5f, 0.0f), 120.0f, -240.0f},
                          {false, Vector(-0.5f, 33.25f, 0.0f), 0.0f, 33.0f}};
    for (const Case& c : cases) {
        GameHarness game(1);
        ASSERT_NE(playWaveHeldOpen(game, 57), nullptr);
        // Counted before the call so the server's back layer can be shown not to grow at all.
        const size_t serverBefore = layerContents(game, game.server(), GameController::LAYER_BACK).size();
        THEROLE = game.server();
        waveOf(game, game.server())->showZone(c.safe, c.at, 0.0f, 100.0f);
        THEROLE = nullptr;
        game.run(2);
        EXPECT_EQ(layerContents(game, game.server(), GameController::LAYER_BACK).size(), serverBefore);
        EffectWarningStrip* zone = nullptr;
        for (QelBase* o : layerContents(game, game.client(), GameController::LAYER_BACK))
            if (auto* z = dynamic_cast<EffectWarningStrip*>(o)) zone = z;
        ASSERT_NE(zone, nullptr) << c.safe;
        EXPECT_EQ(dynamic_cast<EffectSafeZone*>(zone) != nullptr, c.safe);
        EXPECT_EQ(dynamic_cast<EffectDangerZone*>(zone) != nullptr, !c.safe);
        EXPECT_EQ(zone->position.x, c.x) << c.safe;
        EXPECT_EQ(zone->position.y, c.y) << c.safe;
        EXPECT_EQ(zone->position.z, 0.0f);
        // The strip lives three seconds and is gone after them.
        game.runFor(3.1);
        // The zone is matched by pointer only, never dereferenced, as the object may already be
        // gone.
        bool still = false;
        for (QelBase* o : layerContents(game, game.client(), GameController::LAYER_BACK))
            still = still || o == zone;
        EXPECT_FALSE(still) << c.safe;
    }
}

TEST(WaveBase, WarningStripFadesInAndOut) {
    struct Case {
        double age;
        int32_t alpha;
    };
    // With a three-second life the alpha rises over the first half second (0.25 s gives 127),
    // holds at 255 until 2.5 s and falls to 0 at 3 s.
    const Case cases[] = {{0.0, 0}, {0.25, 127}, {0.5, 255}, {2.0, 255}, {2.5, 255}, {2.75, 127}, {3.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(EffectWarningStrip::ringAlpha(c.age, 3.0), c.alpha) << c.age;
    // Only two points are fixed: a radius of 100 gives 2.25 repeats and one of 10 gives none.
    EXPECT_FLOAT_EQ(EffectWarningStrip::stripeRepeats(100.0f), 2.25f);
    EXPECT_FLOAT_EQ(EffectWarningStrip::stripeRepeats(10.0f), 0.0f);
}

TEST(WaveBase, DelayedScriptStatesTakeEffectOnEveryPeerAfterTheirDelay) {
    GameHarness game(1);
    ASSERT_NE(playWaveHeldOpen(game, 57), nullptr);
    THEROLE = game.server();
    waveOf(game, game.server())->setStateDelayed(3, 1.0);
    THEROLE = nullptr;
    // At 0.5 s the one-second delay has not run out, so both peers still read 0; at 1.25 s both
    // must read 3.
    game.runFor(0.5);
    EXPECT_EQ(waveOf(game, game.server())->state, 0);
    EXPECT_EQ(waveOf(game, game.client())->state, 0);
    game.runFor(0.75);
    EXPECT_EQ(waveOf(game, game.server())->state, 3);
    EXPECT_EQ(waveOf(game, game.client())->state, 3);
}

TEST(WaveBase, KillBonusOnlyWhenOfferedNotForfeitedAndEveryCountedEnemyWasKilledByAPlayer) {
    struct Case {
        const char* what;
        bool offered, lost;
        int32_t created, killed;
        int32_t bonus;
    };
    const Case cases[] = {
        {"all killed", true, false, 32, 32, 32},
        {"not offered", false, false, 32, 32, -1},
        {"a barrier dismissed", true, true, 32, 32, -1},
        {"one left the screen or was ended by its group", true, false, 32, 31, -1},
        {"nothing counted", true, false, 0, 0, 0},
    };
    // One bare engine serves every case; each case builds its own Wave, so the flags never carry
    // over.
    qeltest::BareEngine engine;
    for (const Case& c : cases) {
        Wave w;
        w.bKillBonus = c.offered;
        w.bKillBonusLost = c.lost;
        // The expected value is the count when every counted enemy was killed, -1 otherwise, and 0
        // when nothing was counted.
        EXPECT_EQ(w.killBonusCount(c.created, c.killed), c.bonus) << c.what;
    }
}

namespace {
// The fatal report's text is carried in a thrown value, so the test can catch it and search it.
struct CaughtReport {
    UString text;
};
[[noreturn]] void throwReport(const UString& report) { throw CaughtReport{report}; }
}  // namespace

TEST(WaveBase, CreatingTheAbstractWaveIsFatal) {
    GameHarness game(1);
    // The throwing handler is set only for this test and reset to nullptr at the end so later
    // tests in the batch do not inherit it.
    ErrorManager::setFatalHandler(throwReport);
    Wave w;
    try {
        w.local_createWave();
        // Reached only if local_createWave returns without reporting.
        ADD_FAILURE() << "no report";
    } catch (const CaughtReport& r) {
        EXPECT_NE(r.text.find(L"Attempt to create abstract wave."), UString::npos) << wideToUtf8(r.text);
        EXPECT_NE(r.text.find(L"local_createWave"), UString::npos) << wideToUtf8(r.text);
    }
    ErrorManager::setFatalHandler(nullptr);
}

}  // namespace wavebasetest
