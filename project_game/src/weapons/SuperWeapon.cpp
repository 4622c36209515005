// SuperWeapon: the trigger rule and its calls.
#include "SuperWeapon.h"

#include "GameCall.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RoleBlocks.h"

// The server checks the owner's trigger every tick and spends one missile per shot. Attaching and
// firing reach every peer as remote calls. local_fire is empty here; a subclass such as
// SuperWeaponDefault does the launch.
QEL_IMPLEMENT_CLASS(SuperWeapon, L"_5c0828d9", 0x5c0828d9, GameObject::staticClass(), (qelFactory<SuperWeapon, BasicLink>))

using RpcSuperWeaponAttach = GameCall<0x6f799b01, 3, &GameObject::local_setPlayerOwner, gamecall::Pointer<PlayerInfo>>;
using RpcSuperWeaponFire = GameCall<0xe7f40922, 3, &SuperWeapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcSuperWeaponAttach)
GAME_REGISTER_CALL(RpcSuperWeaponFire)

void SuperWeapon::tick(double total, double dt) {
    QelBase::tick(total, dt);
    serverOnly([&] {
        PlayerInfo* p = playerOwner.get();
        PlayerObject* ship = p ? p->ship.get() : nullptr;
        // A missing ship, a ship that cannot fire, an unpressed button or no missiles left each
        // end the check with nothing spent.
        if (!ship || !ship->canFire(false) || !p->bMissilePressed || p->missiles <= 0) return;
        // The missile is spent before the fire call goes out.
        p->setMissiles(p->missiles - 1);
        fire(ship->position, ship->direction);
    });
}

// Sends the owner to every peer, where local_setPlayerOwner takes it.
void SuperWeapon::attach(PlayerInfo* owner) { RpcSuperWeaponAttach::send(this, owner); }
void SuperWeapon::local_fire(Vector, float, float) {}
void SuperWeapon::fire(Vector where, float angle) { RpcSuperWeaponFire::send(this, where, angle); }
