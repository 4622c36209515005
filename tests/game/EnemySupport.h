// EnemySupport: a test enemy that records what reaches it, and helpers that build enemies and
// groups on a harness's server the way waves do (register, construct, replicate, add to a layer)
// and hit them through a call that runs on every peer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Enemy.h"
#include "EnemyGroup.h"
#include "GameHarness.h"

namespace gametest {

// One circle of radius 20 at its centre, worth 100 points; records its reactions on the peer
// that runs them.
class RecordingEnemy : public Enemy {
    QEL_DECLARE_CLASS()
public:
    RecordingEnemy() { points = 100; }
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onZeroDamageTaken(GameObject* source, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_onDismiss() override;
    void local_attack(int32_t kind, Vector position, float depth) override;

    // "damage", "killing damage", "zero", "death", "dismiss", "attack <kind>" in order.
    std::vector<std::string> events;

    // What every recording enemy of either side did, which outlives the enemies: the events of
    // the object id on the server (bServer) or on the clients. Ids start again with every game,
    // so a test clears the journal when it starts one.
    static std::vector<std::string> journalOf(int32_t objectUID, bool bServer);
    static void clearJournal();

private:
    void record(const std::string& event);
};

// A new enemy on the server at the place, with the hit points, in the enemy layer (or added to
// the group when one is given).
RecordingEnemy* spawnEnemy(GameHarness& game, Vector where, int32_t hitPoints, EnemyGroup* group = nullptr);
// A new group on the server in the enemy layer.
EnemyGroup* spawnGroup(GameHarness& game);
// The server hits the enemy's first circle (the hit runs on every peer); returns the server's damage.
void hit(GameHarness& game, Enemy* enemy, GameObject* source, int32_t amount, uint32_t bits = 0);
// The client's copy of a server object, or null.
template <class T>
T* clientCopy(GameHarness& game, T* serverObject, int32_t clientIndex = 0) {
    return serverObject ? dynamic_cast<T*>(game.client(clientIndex)->findObject(serverObject->objectUID)) : nullptr;
}

}  // namespace gametest
