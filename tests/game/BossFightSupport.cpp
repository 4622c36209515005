// Helpers of the boss-fight tests.
#include "BossFightSupport.h"

#include "Enemy.h"
#include "GameController.h"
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
    std::string d;
    for (int32_t frame = 0; frame < 3; ++frame) {
        d = firstDifference(withoutPlayerShots(game, game.server()), withoutPlayerShots(game, game.client(client)));
        if (d.empty()) return d;
        game.frame();
    }
    return d;
}

}  // namespace gametest
