// The twelve boss waves' preparation on server and client: the title line, the music, the zoom,
// the travel direction, a still starfield, and the speech bubble the single-boss waves open with.
#include <string>

#include <gtest/gtest.h>

#include "GameController.h"
#include "GameText.h"
#include "PlayerObject.h"
#include "ShipSupport.h"
#include "Wave.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace bosswavestest {

using namespace gametest;

// Travel angles are checked with EXPECT_FLOAT_EQ, which allows a few units in the last place, so
// these rounded float literals of pi/2 and pi match the angles each wave sets.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
// The bubble of a wave whose script (not its opening) decides what the ship says.
constexpr int32_t kScripted = -1;

// Each case runs in its own game, so no boss, bubble or zoom from an earlier wave can leak into
// the next case.
TEST(BossWaves, EachPreparesThePlayfieldAndOpensWithItsBubble) {
    struct Case {
        int32_t index;
        const wchar_t* className;
        int32_t title, music;
        float scale, angle;
        // kScripted skips both the bubble check and the final zoom check on the client.
        int32_t bubble;   // 0: none
    };
    const Case cases[] = {
        {9, L"WaveBossSuperChickA", TXT_WAVEBOSSSUPERCHICKA, 6, 1.0f, kHalfPi, kScripted},
        {19, L"WaveBossCrabA", TXT_WAVEBOSSCRABA, 5, 1.0f, kHalfPi, TXT_BUBBLECRABA},
        {29, L"WaveBossMotherZez4", TXT_WAVEBOSSMOTHERHEN4, 6, 3.0f, 0.0f, kScripted},
        {39, L"WaveBossInfiniChick", TXT_WAVEBOSSINFINICHICK, 5, 2.0f, kHalfPi, 0},
        {49, L"WaveBossCrabB", TXT_WAVEBOSSCRABB, 5, 1.0f, kHalfPi, TXT_BUBBLECRABB},
        {59, L"WaveBossEggCity", TXT_WAVEBOSSEGGCITY, 5, 3.0f, kPi, 0},
        {69, L"WaveBossInvader", TXT_WAVEBOSSINVADER, 5, 1.0f, kHalfPi, 0},
        {79, L"WaveBossAppleCore", TXT_WAVEBOSSAPPLECORE, 5, 2.0f, 0.0f, 0},
        {89, L"WaveBossCrabC", TXT_WAVEBOSSCRABC, 5, 1.5f, kHalfPi, TXT_BUBBLECRABC},
        {99, L"WaveBossChef", TXT_WAVEBOSSCHEF, 5, 1.0f, kHalfPi, TXT_BUBBLECHEF},
        {109, L"WaveBossMultiplicity", TXT_WAVEBOSSMULTIPLICITY, 5, 2.0f, kHalfPi, 0},
        {119, L"WaveBossEggCannon", TXT_WAVEBOSSEGGCANNON, 6, 3.0f, 0.0f, TXT_BUBBLEEGGCANNONB},
    };
    WaveArt art;
    for (const Case& c : cases) {
        // A fresh harness per case: the loop's state lives only in this object and the shared art.
        GameHarness game(1);
        // The wave starts only once every peer has joined and the server has ship 0, so the bubble
        // checks below have a ship to read on each peer.
        ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn() && shipOf(game, 0, game.server()); }));
        // Cleared on every peer, so the bubble check reads only what this wave's opening said.
        for (NetRole* peer : peers(game)) shipOf(game, 0, peer)->lastSaid.clear();
        game.startWave(c.index);
        // Waits until the server is preparing with a wave set; the streamed index names the
        // failing wave.
        ASSERT_TRUE(game.runUntil([&] {
            GameController* gc = game.controller(game.server());
            return gc->state == GameController::STATE_PREPAREWAVE && gc->currentWave;
        })) << c.index;
        // Four more steps let the prepared wave and its HUD lines reach the client before both
        // peers are checked.
        game.run(4);
        for (NetRole* peer : peers(game)) {
            const std::string where = std::to_string(c.index) + (peer == game.server() ? " server" : " client");
            GameController* gc = game.controller(peer);
            Wave* wave = gc->currentWave.get();
            ASSERT_NE(wave, nullptr) << where;
            EXPECT_EQ(wave->typeName(), c.className) << where;
            EXPECT_TRUE(wave->isBossWave()) << where;
            EXPECT_EQ(wave->introText1, 0) << where;
            EXPECT_EQ(wave->introText2, c.title) << where;
            EXPECT_EQ(wave->introText3, 0) << where;
            EXPECT_EQ(wave->music, c.music) << where;
            EXPECT_FLOAT_EQ(wave->scrollSpeed, 0.0f) << where;
            EXPECT_FLOAT_EQ(wave->playfieldScale, c.scale) << where;
            EXPECT_FLOAT_EQ(wave->travelAngle, c.angle) << where;
            EXPECT_EQ(gc->music, c.music) << where;
            if (peer != game.server()) {
                EXPECT_EQ(hudMessage(game, peer, 1), Wave::waveNumberLine(c.index)) << where;
                EXPECT_EQ(hudMessage(game, peer, 2), UString(GameText::get(c.title))) << where;
            }
        }
        // The bubble comes with the creation, three seconds after the title.
        ASSERT_TRUE(game.runUntil([&] {
            // Leaving both the prepare and the start state means the wave has been created, which
            // is when the opening bubble is said.
            GameController* gc = game.controller(game.server());
            return gc->state != GameController::STATE_PREPAREWAVE && gc->state != GameController::STATE_STARTWAVE;
        })) << c.index;
        // Four steps for the bubble to reach the client's copy of the ship.
        game.run(4);
        if (c.bubble == kScripted) continue;
        for (NetRole* peer : peers(game)) {
            const UString said = shipOf(game, 0, peer)->lastSaid;
            if (c.bubble == 0) EXPECT_TRUE(said.empty()) << c.index;
            else EXPECT_EQ(said, UString(GameText::get(c.bubble))) << c.index;
        }
        // After creation the client's controller carries the wave's zoom, for example 3.0 for the
        // egg city.
        EXPECT_FLOAT_EQ(game.controller(game.client())->playfieldScale, c.scale) << c.index;
    }
}

}  // namespace bosswavestest
