// FormationPlay: the steps the formation wave tests take again and again: a wave started with the
// ship held at a place and run to the frame in which its formation is made, the playfield's
// half-sizes, a layer's objects of a kind, the members a group holds (released and parked), and
// kills as a player would make them.
#pragma once

#include <cstdint>
#include <vector>

#include "Barrier.h"
#include "Enemy.h"
#include "EnemyGroup.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "WavesSupport.h"

namespace formationplay {

// Starts the wave with the ship held at the place and runs until the frame in which the server
// creates its formation; that frame's game time, or a negative time when it never comes.
inline double createWaveNow(gametest::GameHarness& game, int32_t index, Vector shipAt = Vector(-380.0f, -228.0f, 0.0f)) {
    gametest::HeldInput hold;
    hold.target = shipAt;
    game.holdInput(0, hold);
    game.startWave(index);
    GameController* gc = game.controller(game.server());
    if (!game.runUntil([&] { return gc->wave == index && gc->state == GameController::STATE_STARTWAVE; }, 10.0))
        return -1.0;
    return game.gameTime;
}

inline void runUntilTime(gametest::GameHarness& game, double time) {
    if (time > game.gameTime) game.runFor(time - game.gameTime);
}

inline void halves(gametest::GameHarness& game, float& hw, float& hh) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    hw = (r.right - r.left) * 0.5f;
    hh = (r.top - r.bottom) * 0.5f;
}

template <class T>
std::vector<T*> serverLayer(gametest::GameHarness& game, GameController::Layer layer) {
    std::vector<T*> out;
    for (QelBase* o : gametest::layerContents(game, game.server(), layer))
        if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
}

// The enemies a group holds: released ones (its live children) first, then those parked in its
// waiting list, each in queue order.
inline std::vector<Enemy*> heldBy(QelBase* group, QelBase* waiting = nullptr) {
    std::vector<Enemy*> out;
    for (QelBase* list : {group, waiting}) {
        if (!list) continue;
        for (BasicLink* link = list->firstChild; link; link = link->next)
            if (Enemy* e = dynamic_cast<Enemy*>(static_cast<QelBase*>(link))) out.push_back(e);
    }
    return out;
}

inline bool alive(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    if (it == peer->objectMap.end()) return false;
    Enemy* e = dynamic_cast<Enemy*>(it->second);
    return e && !e->isDead() && !e->bMarkedForDeletion;
}

inline void noDrops(Enemy* e) {
    for (int32_t type = 0; type < Enemy::NUMCARRIED; ++type) e->setCarried(type, 0, 0.0f);
}

// The enemy dies on the server, killed by the first player's ship.
inline void killOne(gametest::GameHarness& game, Enemy* e) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    THEROLE = game.server();
    e->die(ship);
    THEROLE = nullptr;
}

// Every live awake essential enemy that counts in the statistics dies, killed by the first
// player's ship, barrier blocks too when asked; those for which spare holds are left alone. How many died.
template <class Spare>
int32_t killAwake(gametest::GameHarness& game, bool blocksToo, Spare spare) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    std::vector<Enemy*> victims;
    for (auto& e : game.server()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (!enemy || enemy->bDormant || enemy->isDead() || enemy->bMarkedForDeletion || spare(enemy)) continue;
        const bool block = dynamic_cast<Barrier*>(enemy) != nullptr;
        if (block ? !blocksToo : !(enemy->bEssential && enemy->bStatistics)) continue;
        victims.push_back(enemy);
    }
    THEROLE = game.server();
    for (Enemy* v : victims) v->die(ship);
    THEROLE = nullptr;
    return static_cast<int32_t>(victims.size());
}
inline int32_t killAwake(gametest::GameHarness& game, bool blocksToo = false) {
    return killAwake(game, blocksToo, [](Enemy*) { return false; });
}

}  // namespace formationplay
