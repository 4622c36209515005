// Weapon: the factory of the ten types, the server's firing decision, the calls and the usage
// statistics.
#include "Weapon.h"

#include <cmath>

#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "WeaponCrazy.h"
#include "WeaponFork.h"
#include "WeaponGatling.h"
#include "WeaponIon.h"
#include "WeaponLaser.h"
#include "WeaponLightning.h"
#include "WeaponMachineGun.h"
#include "WeaponNeutron.h"
#include "WeaponPlasma.h"
#include "WeaponSwarm.h"

// Builds weapons by type number, decides on the server when a held fire button becomes a shot, and
// carries shots and level changes to every peer through three calls. Each server tick runs
// updateServer, which takes energy from the ship and calls fire. The base fire sends the ship's
// position and direction, and every peer's handler runs the kind's local_fire. Usage time builds
// up each tick and goes to the profile once per statisticsInterval.
QEL_IMPLEMENT_CLASS(Weapon, L"_d24b958a", 0xd24b958a, GameObject::staticClass(), (qelFactory<Weapon, BasicLink>))

using RpcWeaponAttach = GameCall<0xe1c7fa72, 3, &Weapon::local_attachCall, gamecall::Pointer<PlayerInfo>>;
using RpcWeaponFire = GameCall<0x93cbbdf3, 3, &Weapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
using RpcWeaponPowerLevel = GameCall<0x680757fe, 3, &Weapon::local_setPowerLevelCall, gamecall::Int>;
GAME_REGISTER_CALL(RpcWeaponAttach)
GAME_REGISTER_CALL(RpcWeaponFire)
GAME_REGISTER_CALL(RpcWeaponPowerLevel)

Weapon::Weapon() = default;

Weapon* Weapon::createByType(int32_t type) {
    switch (type) {
    case 0: return new WeaponIon();
    case 1: return new WeaponNeutron();
    case 2: return new WeaponLaser();
    case 3: return new WeaponGatling();
    case 4: return new WeaponLightning();
    case 5: return new WeaponPlasma();
    case 6: return new WeaponFork();
    case 7: return new WeaponMachineGun();
    case 8: return new WeaponSwarm();
    case 9: return new WeaponCrazy();
    default: ErrorManager::fatal(L"Unknown weapon type.", "createByType", "Weapon", __LINE__);
    }
}

PlayerObject* Weapon::ship() const {
    PlayerInfo* owner = playerOwner.get();
    return owner ? owner->ship.get() : nullptr;
}

QelBase* Weapon::shotLayer() {
    GameController* gc = GameController::find();
    return gc ? gc->layer(GameController::LAYER_PLAYERSHOTS) : nullptr;
}

// Rotates the offset by the angle: at angle 0 the point is (x + along, y + across); at pi/2 it is
// (x - across, y + along).
Vector Weapon::aimPoint(Vector where, float along, float across, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector(where.x + along * c - across * s, where.y + along * s + across * c, where.z);
}

// C++ % keeps the sign of the counter, so a negative remainder is shifted up: counter -1 with
// period 4 gives r = -1, returned as 3. period must not be zero.
int32_t Weapon::shotPhase(int32_t counter, int32_t period) {
    const int32_t r = counter % period;
    return r < 0 ? r + period : r;
}

// Both construct hooks run before the shot is added to the layer; shotLayer returns null when no
// controller is found.
void Weapon::releaseShot(QelBase* shot) {
    QelBase::rpcNetConstruct(shot);
    QelBase::rpcNetPostConstruct(shot);
    QelBase::rpcAddChild(shotLayer(), shot);
}

void Weapon::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    // Every peer must read these fields in the order they are written here, and subclasses append
    // theirs after them.
    packet->doInt(&powerLevel);
    packet->doFloat16(&meterCost);
}

void Weapon::tick(double total, double dt) {
    // Firing is decided only on the server, and this runs before the base tick.
    serverOnly([&] { updateServer(total, dt); });
    GameObject::tick(total, dt);
}

void Weapon::updateServer(double total, double dt) {
    const bool previous = bFiring;
    bFiring = false;
    float cost = meterCost;
    PlayerObject* s = ship();
    PlayerInfo* owner = playerOwner.get();
    if (s && owner && s->canFire(true) && owner->bFireHeld) {
        if (previous) {
            bFiring = true;
            holdTime += dt;
            if (holdTime >= repeatInterval) shoot(s, cost, total);
        } else if (total >= lastShotTime + tapInterval) {
            bFiring = true;
            holdTime = 0.0;
            cost *= 0.5f;
            startFiring();
            shoot(s, cost, total);
        }
    } else if (previous) {
        stopFiring();
    }
    recordUsage(dt);
}

void Weapon::shoot(PlayerObject* s, float cost, double total) {
    s->setWeaponEnergy(s->getWeaponEnergy() - cost);
    fire();
    lastShotTime = total;
    holdTime = 0.0;
}

void Weapon::recordUsage(double dt) {
    NetRole* role = THEROLE;
    // Usage is counted only in a local game, and never during playback.
    if (!role || role->gameType != NetRole::GAME_LOCAL || role->netPlayback) return;
    statisticsTime += dt;
    if (statisticsTime < statisticsInterval) return;
    // Resetting to zero drops any time beyond the interval instead of carrying it over.
    statisticsTime = 0.0;
    GameController* gc = GameController::find();
    if (!gc) return;
    ProfileAccess::current()->addWeaponSecond(gc->difficulty, gc->wave, weaponType, theEngine->fps, powerLevel);
}

void Weapon::fire() {
    PlayerObject* s = ship();
    if (!s) return;
    // The handler drops z and passes depth 0, so only x, y and the direction matter.
    RpcWeaponFire::send(this, Vector(s->position.x, s->position.y, s->position.z), s->direction);
}

void Weapon::startFiring() {}
void Weapon::stopFiring() {}

void Weapon::attach(PlayerInfo* owner) {
    // The level call right after the owner is set makes every peer apply level 0.
    setPlayerOwner(owner);
    setPowerLevel(0);
}

void Weapon::local_fire(Vector, float, float) {}

void Weapon::local_setPowerLevel(int32_t level) {
    powerLevel = level;
    serverOnly([&] {
        NetRole* role = THEROLE;
        // Only positive levels are saved, and only on the server of a local game that is not a
        // playback.
        if (level > 0 && role && role->gameType == NetRole::GAME_LOCAL && !role->netPlayback)
            ProfileAccess::current()->setSavedPowerLevel(level);
    });
}

void Weapon::sendAttach(PlayerInfo* owner) { RpcWeaponAttach::send(this, owner); }
void Weapon::setPowerLevel(int32_t level) { RpcWeaponPowerLevel::send(this, level); }
