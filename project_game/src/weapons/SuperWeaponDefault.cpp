// SuperWeaponDefault: the payload choice.
#include "SuperWeaponDefault.h"

#include "GameCall.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(SuperWeaponDefault, L"_7596b9be", 0x7596b9be, SuperWeapon::staticClass(),
                    (qelFactory<SuperWeaponDefault, BasicLink>))

// Registered so that every peer's registry holds the same entries; nothing sends it.
using RpcSuperWeaponDefaultFire = GameCall<0x7a7998a7, 3, &SuperWeapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcSuperWeaponDefaultFire)

void SuperWeaponDefault::local_fire(Vector where, float, float) {
    QEL_LOG(L"stand-in: super weapon would launch its payload at (%.0f, %.0f)", where.x, where.y);
}
