// Helpers of the formation wave tests.
#include "FormationSupport.h"

#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "WavesSupport.h"

namespace formationtest {

std::vector<Enemy*> membersOf(NetRole* peer, const EnemyGroup* group) {
    std::vector<Enemy*> out;
    for (auto& e : peer->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (enemy && !enemy->bMarkedForDeletion && enemy->group.get() == group) out.push_back(enemy);
    }
    std::sort(out.begin(), out.end(), [](const Enemy* a, const Enemy* b) { return a->objectUID < b->objectUID; });
    return out;
}

int32_t awakeOf(NetRole* peer, RuntimeClass* kind) {
    int32_t n = 0;
    for (auto& e : peer->objectMap)
        if (e.second->getClass() == kind && !static_cast<Enemy*>(e.second)->bDormant && !e.second->bMarkedForDeletion &&
            !static_cast<Enemy*>(e.second)->isDead())
            ++n;
    return n;
}

void holdShipInCorner(gametest::GameHarness& game) {
    gametest::HeldInput aside;
    aside.target = Vector(-380.0f, -228.0f, 0.0f);
    game.holdInput(0, aside);
}

bool playFormation(gametest::GameHarness& game, const FormationWave& wave) {
    holdShipInCorner(game);
    return gametest::playWave(game, wave.index);
}

void shootDown(gametest::GameHarness& game, Enemy* enemy) {
    PlayerInfo* player = game.playerOf(0, game.server());
    THEROLE = game.server();
    enemy->die(player ? player->ship.get() : nullptr);
    THEROLE = nullptr;
}

}  // namespace formationtest
