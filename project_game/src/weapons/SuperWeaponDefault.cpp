// SuperWeaponDefault: the payload choice and its launch.
#include "SuperWeaponDefault.h"

#include "ClientEffects.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "PlayerInfo.h"
#include "RequireRegistrations.h"
#include "SuperMine.h"
#include "SuperMissile.h"

QEL_IMPLEMENT_CLASS(SuperWeaponDefault, L"_7596b9be", 0x7596b9be, SuperWeapon::staticClass(),
                    (qelFactory<SuperWeaponDefault, BasicLink>))

// Registered so that every peer's registry holds the same entries; nothing sends it.
using RpcSuperWeaponDefaultFire = GameCall<0x7a7998a7, 3, &SuperWeapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcSuperWeaponDefaultFire)

// The angle travels but is not used: the missile aims at the centre and the mine stays.
void SuperWeaponDefault::local_fire(Vector where, float depth, float) {
    GameController* gc = GameController::find();
    const bool bMine = gc && gc->unlockSwitches[MINEBOMBSWITCH];
    PlayerInfo* owner = getPlayerOwner();
    GameObject* payload = nullptr;
    if (bMine) {
        SuperMine* mine = registerNew(new SuperMine(), "local_fire", "SuperWeaponDefault", __LINE__);
        mine->construct(owner, where, depth);
        payload = mine;
    } else {
        SuperMissile* missile = registerNew(new SuperMissile(), "local_fire", "SuperWeaponDefault", __LINE__);
        missile->construct(owner, where, depth);
        payload = missile;
    }
    QelBase::rpcNetConstruct(payload);
    QelBase::rpcNetPostConstruct(payload);
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_PLAYERSHOTS), payload);
    QEL_LOG(L"Player %s launches a %s at (%.0f, %.0f).", owner ? owner->name.c_str() : L"?", bMine ? L"mine bomb" : L"super missile",
            where.x, where.y);
    if (!bMine) playSoundAt(ClientEffects::sound(L"missileLaunch"), where, depth, 0.0f, 0.25f);
}
