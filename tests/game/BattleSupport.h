// BattleSupport: what the battle tests share: the art and sounds of shots and weapons registered
// from the data archive, a target with one hit circle in the enemy registry, and a rig whose
// calls run on every peer to make targets and fire single bullets, as a gun or a wave would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameObject.h"

class BulletFast;
class BulletIon;
class CollisionCircle;
class GameController;
class NetRole;
class PlayerInfo;

namespace battletest {

// Registers the textures, skins and sounds the shots, weapons and effects look up (once a run).
void registerBattleResources();

// A target of the tests: hit points, the damage it took and from what kind, one circle.
class TestTarget : public GameObject {
    QEL_DECLARE_CLASS()
public:
    int32_t takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                       Vector position, float depth) override;
    void netPostReplicate() override;
    CollisionCircle* circle() const;

    int32_t hitPoints = 1000000;
    int32_t hitsTaken = 0;
    int32_t damageTaken = 0;
    // Of those, what came from shots (bullets) rather than from blasts.
    int32_t shotHits = 0;
    int32_t shotDamage = 0;
    uint32_t lastDamageBits = 0;
    bool bCirclesRegistered = false;
};

// Every kind of shot a player's side fires: the guns', the wingman's and the satellites'.
enum PlayerShot : int32_t {
    SHOT_ION, SHOT_IONA, SHOT_GATLING, SHOT_GATLINGA, SHOT_GATLINGB, SHOT_MACHINEGUNA, SHOT_MACHINEGUNB,
    SHOT_MACHINEGUNC, SHOT_WINGMAN, SHOT_MICROGUN, SHOT_FORK, SHOT_FORKA, SHOT_NEUTRON, SHOT_NEUTRONA,
    SHOT_NEUTRONB, SHOT_SWARMA, SHOT_SWARMB, SHOT_ROCKET, SHOT_GLOP, SHOT_FLAME,
};

// A rig in the enemy layer whose calls run on server and clients alike.
class TestRig : public GameObject {
    QEL_DECLARE_CLASS()
public:
    // Made on the server and replicated into the controller's enemy layer.
    static TestRig* create(NetRole* server);

    void makeTarget(Vector where, float radius);
    void fireIon(PlayerInfo* owner, Vector where, float angle, bool strong);
    void fireFast(int32_t kind, PlayerInfo* owner, Vector where, float angle, float speed);
    // A shot of the kind (PlayerShot) at the speed its gun, wingman or satellite gives it. A swarm
    // missile flies straight ahead, or with a bend (a radius) a quarter turn of a circle that way
    // (positive: to its left) and on along its end.
    void fireShot(int32_t kind, PlayerInfo* owner, Vector where, float angle, float bend = 0.0f);
    // A weapon of the type and level for the player, made on every peer and ticked by the rig (as
    // the ship would tick its own).
    void installWeapon(PlayerInfo* owner, int32_t type, int32_t level);

    void local_makeTarget(Vector where, float radius);
    void local_fireIon(PlayerInfo* owner, Vector where, float angle, bool strong);
    void local_fireFast(int32_t kind, PlayerInfo* owner, Vector where, float angle, float speed);
    void local_fireShot(int32_t kind, PlayerInfo* owner, Vector where, float angle, float bend);
    void local_installWeapon(PlayerInfo* owner, int32_t type, int32_t level);

    std::vector<int32_t> targetIds;   // in creation order, the same on every peer
    std::vector<int32_t> bulletIds;
    int32_t weaponId = 0;
};

// The object of the id on the peer, as T (null when missing or of another class).
template <class T>
T* find(NetRole* peer, int32_t id);

}  // namespace battletest

#include "NetRole.h"

template <class T>
T* battletest::find(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    return it == peer->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
}
