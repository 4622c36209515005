// FormationPlay: the steps the formation wave tests take again and again: a wave started with the
// ship held at a place and run to the frame in which its formation is made, the playfield's
// half-sizes, a layer's objects of a kind, the members a group holds (released and parked), and
// kills as a player would make them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Barrier.h"
#include "Enemy.h"
#include "EnemyGroup.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "WavesSupport.h"

namespace formationplay {

// The shared generator of every peer starts from one seed, so a failure can be played again.
inline void seedSharedDraws(gametest::GameHarness& game, uint32_t seed = 42) {
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(seed);
    THEROLE = nullptr;
    game.run(1);
}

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

// Both peers hold the same objects, allowing the clients a few frames to catch up: "" or the first
// client's first difference.
std::string peersDiffer(gametest::GameHarness& game);

// From the wave's creation to its end, the peers' census is compared every second; after each
// comparison `volley` (given the seconds played) may shoot. "" when they always agreed and the
// wave ended within `maxSeconds`, else what went wrong; `seconds` is how long it played.
std::string peersAgreeEverySecondUntilTheEnd(gametest::GameHarness& game, const std::function<void(int32_t)>& volley,
                                             int32_t& seconds, int32_t maxSeconds = 100);

// A fresh game of the players (a LAN game when more than one) over the transport, the ships in,
// the wave played from its creation to its end with the peers' census compared every second;
// every `volleyEvery` seconds (0: never) `volley` shoots. Test failures go to the caller's test.
void expectPeersAgreeThroughTheWave(int32_t index, gametest::GameHarness::Transport transport, int32_t players,
                                    int32_t volleyEvery, const std::function<void(gametest::GameHarness&)>& volley);

// A solo game set to the index (as a continued game sets it, before its first wave) walks the
// controller's own states to the wave of the class and variant on both peers; the log names the
// class and no stand-in wave speaks. Test failures are reported in the caller's test.
void expectSoloGameReaches(int32_t index, const wchar_t* waveClass, int32_t variant);

}  // namespace formationplay
