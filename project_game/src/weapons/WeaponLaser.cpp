// WeaponLaser: the outlets by level, the strike and the sound.
#include "WeaponLaser.h"

#include <algorithm>

#include "ClientEffects.h"
#include "GameCall.h"
#include "OutletLaserA.h"
#include "OutletLaserB.h"
#include "OutletLaserC.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(WeaponLaser, L"_d14f0981", 0xd14f0981, Weapon::staticClass(), (qelFactory<WeaponLaser, BasicLink>))

// The gun uses the base's calls; these two are only kept in the registry.
using RpcLaserFire = GameCall<0xa46992ca, 3, &Weapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
using RpcLaserPowerLevel = GameCall<0x9e538eb5, 3, &Weapon::local_setPowerLevelCall, gamecall::Int>;
GAME_REGISTER_CALL(RpcLaserFire)
GAME_REGISTER_CALL(RpcLaserPowerLevel)

namespace {
constexpr float kWeaponLaserPi = 3.14159265358979323846f;

OutletLaser* makeLaserOutlet(int32_t strength) {
    switch (strength) {
    case 0: return new OutletLaser();
    case 1: return new OutletLaserA();
    case 2: return new OutletLaserB();
    default: return new OutletLaserC();
    }
}
}  // namespace

WeaponLaser::WeaponLaser() {
    weaponType = 2;
    repeatInterval = 0.35;
    meterCost = 0.175f;
}

std::vector<WeaponLaser::Mount> WeaponLaser::mounts(int32_t level) {
    if (level < 0) return {};
    // Levels 0 to 3 strengthen the centre beam; from 4 a pair beside it starts again at the
    // weakest and strengthens to level 7; from 8 an outer pair does the same, its last steps at
    // levels 10 and 20.
    if (level <= 3) return {{level, 12, 0, 0}};
    const Mount centre{3, 12, 0, 0};
    const float inner = kWeaponLaserPi / 128.0f, outer = kWeaponLaserPi / 64.0f;
    if (level <= 7) return {{level - 4, 5, -10, -inner}, {level - 4, 5, 10, inner}, centre};
    const int32_t o = level >= 20 ? 3 : level >= 10 ? 2 : level - 8;
    return {{o, -10, -20, -outer}, {o, -10, 20, outer}, {3, 5, -10, -inner}, {3, 5, 10, inner}, centre};
}

std::vector<OutletLaser*> WeaponLaser::outlets() const { return BulletOutlet::outletsOf<OutletLaser>(this); }

void WeaponLaser::fire() {
    Weapon::fire();
    for (OutletLaser* o : outlets()) o->server_onFire(true);
    if (PlayerObject* s = ship()) s->applyKick(-8.0f, 4.0f);
}

void WeaponLaser::local_fire(Vector where, float depth, float) {
    shotsFired += 1;
    clientOnly([&] {
        const float p = std::clamp(static_cast<float>(powerLevel) / 10.0f, 0.0f, 1.0f) * 0.5f - 0.25f;
        playSoundAt(ClientEffects::sound(L"laserWeaponSound"), where, depth, p, p);
    });
}

void WeaponLaser::local_setPowerLevel(int32_t level) {
    Weapon::local_setPowerLevel(level);
    QelBase::rpcDeleteChildren(this);
    for (const Mount& m : mounts(level)) {
        OutletLaser* o = registerNew(makeLaserOutlet(m.strength), "local_setPowerLevel", "WeaponLaser", __LINE__);
        o->setup(getPlayerOwner(), Vector(m.x, m.y, 0.0f), 0.0f, m.angle);
        QelBase::rpcNetConstruct(o);
        QelBase::rpcNetPostConstruct(o);
        QelBase::rpcAddChild(this, o);
    }
}
