// Helpers of the boss-fight tests.
#include "BossFightSupport.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Enemy.h"
#include "NetRole.h"
#include "Packet.h"
#include "RuntimeClassManager.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"

namespace gametest {

void killByShip(GameHarness& game, Enemy* enemy) {
    PlayerInfo* player = game.playerOf(0, game.server());
    NetRole* saved = THEROLE;
    THEROLE = game.server();
    enemy->die(player ? player->ship.get() : nullptr);
    THEROLE = saved;
}

void seedTheFight(GameHarness& game, uint32_t seed) {
    NetRole* saved = THEROLE;
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(seed);
    THEROLE = saved;
    game.run(1);
}

Census withoutPlayerShots(GameHarness& game, NetRole* peer) {
    QelBase* shots = game.controller(peer)->layer(GameController::LAYER_PLAYERSHOTS);
    Census all = census(peer), kept;
    for (const auto& entry : all) {
        QelBase* o = peer->findObject(entry.first);
        if (!o || o->getParent() != shots) kept.push_back(entry);
    }
    return kept;
}

std::string settledDifference(GameHarness& game, int32_t client) {
    // Peers hold the same only between the server's send and its next change: the server sends
    // every network frame (three or four frames), and a client runs what came only on its own
    // network frames, which for a client that joined later fall between the server's. Two frames
    // were too few for that; four network frames cover it, and a real parting never settles.
    const int32_t patience = static_cast<int32_t>(std::ceil(4.0 * game.server()->networkFrameInterval / GameHarness::kStep));
    std::string d;
    for (int32_t frame = 0; frame <= patience; ++frame) {
        if (frame > 0) game.frame();
        d = firstDifference(withoutPlayerShots(game, game.server()), withoutPlayerShots(game, game.client(client)));
        if (d.empty()) return d;
    }
    return d;
}

void sendCallBytes(NetRole* server, uint32_t classId, QelBase* target, const std::function<void(Packet&)>& writeArgs) {
    NetRole* saved = THEROLE;
    THEROLE = server;
    Packet& out = server->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* call = RuntimeClassManager::getInstance()->findClass(classId);
    out.doClassID(&call);
    out.doPointer2(&target);
    writeArgs(out);
    THEROLE = saved;
}

void fightWithCensus(GameHarness& game, int32_t seconds, int32_t lateSecond, const std::function<void(int32_t)>& eachSecond,
                     const std::function<void(int32_t)>& afterSecond, const std::string& what) {
    HeldInput firing;
    firing.target = Vector(0.0f, -180.0f, 0.0f);  // low in the middle, firing up the screen
    for (int32_t second = 0; second < seconds; ++second) {
        eachSecond(second);
        if (second == lateSecond) {
            THEROLE = game.server();
            game.addClient(L"Late");
            THEROLE = nullptr;
            ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0)) << what;
        }
        // The gun fires for most of the second; its last shots reach the clients before the count.
        firing.fire = true;
        game.holdInput(0, firing);
        game.runFor(0.75);
        firing.fire = false;
        game.holdInput(0, firing);
        game.runFor(0.25);
        afterSecond(second);
        for (int32_t k = 0; k < game.clientCount(); ++k)
            EXPECT_EQ(settledDifference(game, k), "") << what << ", client " << k << " after " << second + 1 << " s";
    }
}

}  // namespace gametest
