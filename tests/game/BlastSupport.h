// BlastSupport: what the tests of blasts and heavy shots share: a target that may take less than
// it is dealt (its cap) and may carry several circles, an enemy shot that only sits in the enemy
// shot layer, and a rig whose calls run on every peer to make them and to fire the satellites'
// shots as a satellite would. The fixture starts a quiet solo game with the ship flying.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "BattleSupport.h"
#include "GameHarness.h"
#include "QelNetwork.h"

namespace blasttest {

// A target that takes at most `cap` of each hit (0: all of it).
class CappedTarget : public battletest::TestTarget {
    QEL_DECLARE_CLASS()
public:
    int32_t takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                       Vector position, float depth) override;
    int32_t cap = 0;
};

class BlastRig : public GameObject {
    QEL_DECLARE_CLASS()
public:
    enum Shot { ROCKET, GLOP, FLAME };

    void makeTarget(Vector where, float radius, int32_t cap, int32_t circles);
    void makeEnemyShot(Vector where);
    void fire(int32_t shot, PlayerInfo* owner, Vector where, float angle, float speed);

    void local_makeTarget(Vector where, float radius, int32_t cap, int32_t circles);
    void local_makeEnemyShot(Vector where);
    void local_fire(int32_t shot, PlayerInfo* owner, Vector where, float angle, float speed);

    std::vector<int32_t> targetIds;
    std::vector<int32_t> enemyShotIds;
    std::vector<int32_t> shotIds;
};

class BlastGame : public ::testing::Test {
protected:
    BlastGame();
    NetRole* server() { return game.server(); }
    NetRole* client() { return game.client(); }
    std::vector<NetRole*> peers() { return {server(), client()}; }
    PlayerInfo* owner() { return game.playerOf(0, server()); }
    BlastRig* rig() { return battletest::find<BlastRig>(server(), rigId); }

    // Each runs the rig's call from the server and a few frames; returns the new object's id.
    int32_t makeTarget(Vector where, float radius, int32_t cap = 0, int32_t circles = 1);
    int32_t makeEnemyShot(Vector where);
    int32_t fire(int32_t shot, PlayerInfo* who, Vector where, float angle, float speed = 0.0f);
    // Runs the work with the server as the current role.
    template <class Work>
    void onServer(Work work) {
        NetRole* saved = THEROLE;
        THEROLE = server();
        work();
        THEROLE = saved;
    }
    bool goneEverywhere(int32_t id);
    bool presentEverywhere(int32_t id);
    // The target's hits and damage, the same on every peer.
    void expectTaken(int32_t target, int32_t hits, int32_t damage, const std::string& what);

    gametest::PlainWaves quiet{gametest::PlainWaves::NEVER_END};
    gametest::GameHarness game;
    int32_t rigId = 0;
};

}  // namespace blasttest
