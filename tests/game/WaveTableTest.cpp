// The wave factory's table: the class and variant of every one of the 120 wave indices, the
// indices outside the game, and a created wave reaching the client with its class and variant.
#include <climits>
#include <set>
#include <sstream>
#include <utility>

#include "GameController.h"
#include "QelNetwork.h"
#include "GameHarness.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WaveTable.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace wavetabletest {

using namespace gametest;

namespace {

// The game sequence, one planet per row; "(n)" is the variant.
const char* const kPlanets[12] = {
    "WaveClassicFlag WaveCircus WaveSector WaveEggshellIntroduction WaveOnslaught360 WaveZoravarsNChicks WaveSpiral "
    "WaveZoravarRings WaveSafeboxIntroduction WaveBossSuperChickA",
    "WaveClassicWobble WaveBarrierIntroduction WaveSwimming WaveSurroundMorph WaveSweep1 WaveDescendingFencePairs "
    "WaveClassic2x2A WaveVendingMachine WaveSafebox WaveBossCrabA",
    "WaveClassicCircular WaveUFOIntroduction WaveGyroscopeMalfunction WaveRecursiveBall WaveDescendingBarriers "
    "WaveClassicComb WaveEggshells WaveEnemyCrossing WaveSafebox WaveBossMotherZez4",
    "WaveFeatherBelt WaveFeatherBelt(1) WaveFeatherAmbush(2) WaveFeatherBelt(3) WaveFeatherBelt(4) WaveFeatherAmbush(5) "
    "WaveFeatherBelt(6) WaveFeatherBelt(7) WaveSafebox WaveBossInfiniChick",
    "WaveClassicSwoop WaveBulletSpray WaveFenceBarrier WaveClassic2x2B WaveShootAndScoot WaveVendingRows "
    "WaveRecursiveSquare WaveSurroundFences WaveSafebox WaveBossCrabB",
    "WaveClassicInterleaved WaveRoulette WaveSweep2 WaveFenceGrid WaveFortification WaveSurroundFootball WaveBubbleBath "
    "WaveCyclone WaveSafebox WaveBossEggCity",
    "WaveInvaders WaveInvaderFlyby WaveInvaderCrossing WaveInvaders(1) WaveInvaderFlyby(1) WaveInvaderCrossing(1) "
    "WaveInvaders(2) WaveInvaderFlyby(2) WaveInvaderCrossing(2) WaveBossInvader",
    "WaveSupernova WaveSupernova(1) WaveSupernova(2) WaveSupernova(3) WaveSupernova(4) WaveSupernova(5) WaveSupernova(6) "
    "WaveSupernova(7) WaveSupernovaSafebox WaveBossAppleCore",
    "WaveClassicAttack WaveRecursiveBall(1) WaveClassic2x2C WaveShootAndScoot(1) WaveSweep1(1) WaveFenceGrid(1) "
    "WaveRollingBall WaveSurroundMorph(1) WaveSafebox WaveBossCrabC",
    "WaveDroidHorizontal WaveDroidSurround WaveDroidAttack(1) WaveDroidSPath WaveDroidRows WaveDroidHorizontal(1) "
    "WaveDroidSurround(1) WaveDroidSPath(1) WaveSafebox WaveBossChef",
    "WaveClassicWobble(1) WaveDescendingBarriers(1) WaveOverlappingSquares WaveCyclone(1) WaveDescendingFencePairs(1) "
    "WaveZoravarsNChicks2 WaveVendingRows(1) WaveRecursiveSquare(1) WaveSafebox(1) WaveBossMultiplicity",
    "WaveClassicInterleaved(1) WaveSurroundFootball(1) WaveRoulette(1) WaveZoravarRings(1) WaveFortification(1) "
    "WaveVendingMachine(1) WaveSweep2(1) WaveThreeRingCircus WaveSafebox(2) WaveBossEggCannon",
};

// One expected entry: the class name with any "(n)" suffix cut off, and n as the variant (0 when
// there is no suffix).
struct ExpectedWave {
    std::wstring name;
    int32_t variant;
};

// Flattens the twelve planet strings into one list in index order, splitting each on whitespace;
// ten words a row make the 120 entries. For "WaveFeatherBelt(6)" the '(' is at position 15,
// std::stoi reads "6)" only up to the ')' and yields 6, and the name becomes "WaveFeatherBelt".
std::vector<ExpectedWave> expectedTable() {
    std::vector<ExpectedWave> out;
    for (const char* planet : kPlanets) {
        std::istringstream words(planet);
        std::string w;
        while (words >> w) {
            int32_t variant = 0;
            const size_t open = w.find('(');
            if (open != std::string::npos) {
                variant = std::stoi(w.substr(open + 1));
                w = w.substr(0, open);
            }
            out.push_back({utf8ToWide(w), variant});
        }
    }
    return out;
}

// A wave's id is the hash of its class name, except for the classes given ids of their own.
uint32_t idOf(const std::wstring& name) {
    // The three listed names return their fixed ids without hashing; every other name goes through
    // the hash below.
    const std::pair<const wchar_t*, uint32_t> given[] = {
        {L"WaveZoravarsNChicks", 0xb8f6865eu},
        {L"WaveZoravarRings", 0x7ae6c88bu},
        {L"WaveZoravarsNChicks2", 0xd7c75250u},
    };
    for (const auto& g : given)
        if (name == g.first) return g.second;
    uint32_t h = 0;
    // Multiply-by-33 hash over the wide characters, starting from 0 and wrapping modulo 2^32: "ab"
    // gives 97, then 97 * 33 + 98 = 3299.
    for (wchar_t c : name) h = h * 33u + static_cast<uint32_t>(c);
    return h;
}

}  // namespace

// Needs an engine so the runtime classes are registered, then walks every index from 0 to NUMWAVES
// - 1 against the expected list.
TEST(WaveTable, EveryIndexGivesItsClassAndVariant) {
    qeltest::BareEngine engine;
    const std::vector<ExpectedWave> table = expectedTable();
    // Guards the table[i] reads below: a word lost or gained in the strings would put every later
    // index out of step.
    ASSERT_EQ(table.size(), 120u);
    std::set<std::wstring> classes;
    for (int32_t i = 0; i < WaveTable::NUMWAVES; ++i) {
        const WaveTable::Entry* e = WaveTable::lookup(i);
        ASSERT_NE(e, nullptr) << i;
        RuntimeClass* c = e->waveClass();
        // The class is matched by id, not by readable name, because the registered name is only
        // the id in hex.
        EXPECT_EQ(c->classId, idOf(table[i].name)) << "index " << i << " should be " << wideToUtf8(table[i].name);
        EXPECT_EQ(e->variant, table[i].variant) << "index " << i;
        EXPECT_TRUE(c->isKindOf(Wave::staticClass())) << i;
        // Every wave class is registered under "_" plus its id as eight lowercase hex digits.
        EXPECT_EQ(c->name, formatString(L"_%08x", c->classId)) << i;
        classes.insert(table[i].name);
    }
    // Repeated names (the Safebox waves, the variants of one class) collapse in the set, leaving
    // 72 distinct classes over the 120 indices.
    EXPECT_EQ(classes.size(), 72u);
}

TEST(WaveTable, IndicesOutsideTheGameHaveNoEntry) {
    // Negative, one and two past the end, and both int32_t extremes must all miss.
    for (int32_t index : {-1, 120, 121, INT_MIN, INT_MAX}) EXPECT_EQ(WaveTable::lookup(index), nullptr) << index;
}

// Classes absent from kPlanets must still be found by their id and derive from Wave.
TEST(WaveTable, WaveClassesTheTableNeverNamesAreRegisteredToo) {
    qeltest::BareEngine engine;
    for (const wchar_t* name : {L"Wave01", L"WaveBubbleChain", L"WaveClassic2Squares", L"WaveToDo2"}) {
        RuntimeClass* c = RuntimeClassManager::getInstance()->findClass(idOf(name));
        ASSERT_NE(c, nullptr) << wideToUtf8(name);
        EXPECT_TRUE(c->isKindOf(Wave::staticClass())) << wideToUtf8(name);
    }
}

TEST(WaveTable, CreatedWaveReachesTheClientWithItsClassAndVariant) {
    struct Case {
        int32_t index;
        const wchar_t* name;
        int32_t variant;
    };
    // Each case matches its row and word in kPlanets: 36 is planet 3's seventh word
    // "WaveFeatherBelt(6)", 68 is planet 6's ninth "WaveInvaderCrossing(2)", 108 is planet 10's
    // ninth "WaveSafebox(1)".
    const Case cases[] = {{0, L"WaveClassicFlag", 0}, {36, L"WaveFeatherBelt", 6}, {68, L"WaveInvaderCrossing", 2},
                          {108, L"WaveSafebox", 1}, {119, L"WaveBossEggCannon", 0}};
    GameHarness game(1);
    // UID of the wave from the previous case; 0 before the first, so any created wave ends the
    // first wait.
    int32_t previousId = 0;
    for (const Case& c : cases) {
        game.startWave(c.index);
        ASSERT_TRUE(game.runUntil([&] {
            GameController* gc = game.controller(game.client());
            // A changed UID shows the client now holds the new wave, not the one left from the
            // previous case.
            return gc->currentWave && gc->currentWave->objectUID != previousId;
        })) << c.index;
        // Server and client must carry the same class and variant, so the variant travels with the
        // created object.
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            Wave* w = game.controller(peer)->currentWave.get();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->getClass()->classId, idOf(c.name)) << c.index;
            EXPECT_EQ(w->variant, c.variant) << c.index;
        }
        // The server's UID becomes the next baseline for a client-side wait, which relies on both
        // peers giving the wave the same objectUID.
        previousId = game.controller(game.server())->currentWave->objectUID;
    }
}

TEST(WaveTable, CreatingAWaveOutsideTheGameIsFatal) {
    // The threadsafe style re-runs the test binary for the death statement, so the harness and its
    // threads are built inside the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int32_t index : {-1, 120}) {
        // Writing wave straight into the controller skips startWave, and THEROLE makes
        // createWaveObject run as the server; both the low and the high index must end the process
        // with "Unknown wave.".
        EXPECT_QEL_FATAL(
            {
                GameHarness game(0);
                THEROLE = game.server();
                game.controller(game.server())->wave = index;
                game.controller(game.server())->createWaveObject();
            },
            "Unknown wave.");
    }
}

}  // namespace wavetabletest
