// The first wave of the game: 24 chicks and 9 invisible anchors on both peers, the anchors never
// hold the wave open, the wave ends on the frame after its last chick dies and pays no kill bonus;
// the log names the wave when it is created and when it ends.
#include "Chick.h"
#include "DummyEnemy.h"
#include "FlowSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WaveClassicFlag.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace firstwavetest {

using namespace gametest;

namespace {

std::vector<Chick*> chicksOf(GameHarness& game) {
    std::vector<Chick*> out;
    for (QelBase* o : layerContents(game, game.server(), GameController::LAYER_ENEMIES))
        if (auto* c = dynamic_cast<Chick*>(o))
            if (!c->isDead()) out.push_back(c);
    return out;
}

}  // namespace

TEST(FirstWave, CreatesTwentyFourChicksAndNineAnchorsOnBothPeers) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, 0));
    game.run(2);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        const Census c = census(peer);
        EXPECT_EQ(countOfClass(c, Chick::staticClass()->name), 24);
        EXPECT_EQ(countOfClass(c, DummyEnemy::staticClass()->name), 9);
    }
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    EXPECT_EQ(game.controller(game.server())->currentWave->getClass(), WaveClassicFlag::staticClass());
    EXPECT_FALSE(game.controller(game.server())->currentWave->bKillBonus);
}

TEST(FirstWave, PeersHoldTheSameObjectsEverySecond) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, 0));
    for (int32_t second = 0; second < 15; ++second) {
        game.runFor(1.0);
        ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "") << "after " << second + 1 << " s";
    }
}

TEST(FirstWave, EndsOnTheFrameAfterTheLastChickDiesWithNoKillBonus) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, 0));
    game.runFor(5.0);   // the flag is in place
    GameController* gc = game.controller(game.server());
    PlayerInfo* player = game.playerOf(0, game.server());
    GameObject* ship = player->ship.get();
    std::vector<Chick*> chicks = chicksOf(game);
    ASSERT_GE(chicks.size(), 2u);
    // They drop nothing: a coin or a gift falling onto the ship would score after the last kill.
    for (Chick* chick : chicks)
        for (int32_t type = 0; type < Enemy::NUMCARRIED; ++type) chick->setCarried(type, 0, 0.0f);
    THEROLE = game.server();
    for (size_t i = 0; i + 1 < chicks.size(); ++i) chicks[i]->die(ship);
    THEROLE = nullptr;
    game.runFor(3.0);   // one chick left: the anchors alone never end the wave
    ASSERT_EQ(gc->state, GameController::STATE_PLAYING);
    ASSERT_EQ(chicksOf(game).size(), 1u);
    THEROLE = game.server();
    chicks.back()->die(ship);
    THEROLE = nullptr;
    const int32_t scoreAfterLastKill = player->score;
    game.run(1);
    EXPECT_NE(gc->state, GameController::STATE_PLAYING) << "the wave did not end on the next frame";
    game.runFor(2.0);
    EXPECT_EQ(player->score, scoreAfterLastKill) << "a kill bonus was paid";
    EXPECT_EQ(game.playerOf(0, game.client())->score, scoreAfterLastKill);
    EXPECT_EQ(gc->wave, 1);
}

// The program tests read from the log how far a game went: each peer names the wave, by index and
// class, when it is created and when it ends, in that order.
TEST(FirstWave, TheLogNamesTheWaveWhenItIsCreatedAndWhenItEnds) {
    WaveArt art;
    GameHarness game(1);
    const size_t from = flowtest::logOf().size();
    ASSERT_TRUE(playWave(game, 0));
    game.runFor(5.0);
    GameController* gc = game.controller(game.server());
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    THEROLE = game.server();
    for (Chick* chick : chicksOf(game)) chick->die(ship);
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return gc->wave == 1; }, 5.0));
    game.run(2);
    const std::string log = flowtest::logOf().substr(from);
    for (const std::string peer : {"S      ", "     C "}) {
        const std::string at = peer + " local_onStateChange |   Wave 0 (WaveClassicFlag) ";
        const size_t created = log.find(at + "created");
        const size_t ended = log.find(at + "ended");
        ASSERT_NE(created, std::string::npos) << "[" << peer << "]";
        ASSERT_NE(ended, std::string::npos) << "[" << peer << "]";
        EXPECT_LT(created, ended) << "[" << peer << "]";
        EXPECT_EQ(log.find(at + "created", created + 1), std::string::npos) << "[" << peer << "] created twice";
    }
}

TEST(FirstWave, ColumnsAndRowsOfTheFlag) {
    struct Case {
        int32_t i;
        float x;
    };
    const Case columns[] = {{0, -250.0f}, {1, -178.5714f}, {7, 250.0f}};
    for (const Case& c : columns) EXPECT_NEAR(WaveClassicFlag::columnX(c.i), c.x, 1e-3) << c.i;
    EXPECT_EQ(WaveClassicFlag::rowY(0), 160.0f);
    EXPECT_EQ(WaveClassicFlag::rowY(2), 60.0f);
}

}  // namespace firstwavetest
