// A solo game (server and client in one process): what the start builds, and that both peers
// hold the same objects from then on.
#include "ContextBackground.h"
#include "ContextBlender.h"
#include "ContextHud.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "TestSupport.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace sologametest {

using namespace gametest;

namespace {

int32_t countOf(const Census& c, const std::wstring& name) {
    int32_t n = 0;
    for (auto& e : c)
        if (e.second == name) ++n;
    return n;
}

}  // namespace

TEST(SoloGame, StartBuildsRootControllerPlayerAndShipOnBothPeers) {
    GameHarness game(1);
    ASSERT_TRUE(game.everyoneIn());
    const Census s = census(game.server());
    const Census c = census(game.client());
    EXPECT_EQ(firstDifference(s, c), "");
    struct Row {
        const wchar_t* className;
        int32_t count;
    };
    const Row rows[] = {
        {L"_a0bbd901", 1},   // MyRootObject
        {L"GameController", 0},
        {L"_ff6c9f1e", 1},   // GameController
        {L"_42d74159", 1},   // PlayerInfo
        {L"_62d4dd84", 1},   // PlayerObject
        {L"_1cef93a5", 1},   // ContextBackground
        {L"ContextBlender", 1},
        {L"_eabb58a6", 1},   // ContextHud
        // player list, spawn queue, layers, the ship's attachment and dock holders
        {L"QelBase", 1 + 1 + GameController::NUMLAYERS + 2},
        {L"_00272f21", 6},   // SatelliteDock
        {L"_7596b9be", 1},   // SuperWeaponDefault
    };
    for (const Row& r : rows) EXPECT_EQ(countOf(s, r.className), r.count) << wideToUtf8(r.className);
    EXPECT_EQ(s.front().first, 1);
    EXPECT_EQ(game.server()->root->getClass(), MyRootObject::staticClass());
}

TEST(SoloGame, ControllerSceneHasElevenLayersInDrawingOrderAndAHoldingLayerOutside) {
    GameHarness game(1);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client(0))}) {
        GameController* gc = game.controller(peer);
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(gc->playfield, nullptr);
        EXPECT_EQ(gc->getParent(), peer->root);
        // Children of the controller: background, playfield, HUD, in that order.
        ASSERT_EQ(gc->getCount(), 3u);
        EXPECT_EQ(gc->getAt(0), gc->background);
        EXPECT_EQ(gc->getAt(1), gc->playfield);
        EXPECT_EQ(gc->getAt(2), gc->hud);
        ASSERT_EQ(gc->playfield->getCount(), static_cast<uint32_t>(GameController::NUMLAYERS));
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
            EXPECT_EQ(gc->playfield->getAt(i), gc->layer(static_cast<GameController::Layer>(i))) << "layer " << i;
        ASSERT_NE(gc->spawnQueue.get(), nullptr);
        EXPECT_EQ(gc->spawnQueue->owner, nullptr);
        // The ship lives in the players' layer.
        PlayerInfo* pi = game.playerOf(0, peer);
        ASSERT_NE(pi, nullptr);
        ASSERT_NE(pi->ship.get(), nullptr);
        EXPECT_EQ(pi->ship->getParent(), gc->layer(GameController::LAYER_PLAYERS));
        EXPECT_EQ(pi->ship->getWeaponType(), 7);
    }
}

TEST(SoloGame, PeersAgreeWhileTheGameRunsThroughWaves) {
    WaveArt art;   // the first wave's chicks look their art up
    GameHarness game(1);
    for (int32_t second = 0; second < 40; ++second) {
        killUntilWaveEnds(game, 1.0);   // what the waves hold is shot down as it comes
        game.runFor(1.0);
        const std::string diff = firstDifference(census(game.server()), census(game.client()));
        ASSERT_EQ(diff, "") << "after " << second + 1 << " s";
    }
    // The waves end once their enemies are down, so the game has moved on by several waves.
    GameController* s = game.controller(game.server());
    GameController* c = game.controller(game.client());
    EXPECT_GE(s->wave, 2);
    EXPECT_EQ(s->wave, c->wave);
    EXPECT_EQ(s->state, c->state);
}

TEST(SoloGame, OnlyTheGamesOwnScreensAreReceivedFromAPeer) {
    qeltest::BareEngine engine;
    struct Case {
        RuntimeClass* c;
        bool received;
    };
    const Case cases[] = {{Context::staticClass(), false},
                          {GameController::staticClass(), true},
                          {ContextHud::staticClass(), true},
                          {ContextBackground::staticClass(), true},
                          {PlayerInfo::staticClass(), true}};
    for (const Case& c : cases) {
        QelBase* o = NetRole::createReceivedObject(c.c);
        EXPECT_EQ(o != nullptr, c.received) << wideToUtf8(c.c->name);
        delete o;
    }
}

}  // namespace sologametest
