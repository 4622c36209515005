// WeaponMachineGun: the level's timing, the mount pattern and the shot with its flare and sound.
#include "WeaponMachineGun.h"

#include <algorithm>
#include <cmath>

#include "BulletMachineGunA.h"
#include "BulletMachineGunB.h"
#include "BulletMachineGunC.h"
#include "ClientEffects.h"
#include "EffectFlash.h"
#include "GameController.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

// Implements the machine gun. The power level sets the fire interval and the heat per shot.
// pattern turns a level and the shot counter into a list of bullets, and local_fire creates those
// bullets, kicks the ship and plays the client-side sound and flare. local_fire reads pattern with
// the current shotCounter and only advances it afterwards, so consecutive shots alternate between
// the narrow and the wide side spacing. shotCounter is also written by netSerializeChildren.
QEL_IMPLEMENT_CLASS(WeaponMachineGun, L"_3fe2d509", 0x3fe2d509, Weapon::staticClass(),
                    (qelFactory<WeaponMachineGun, BasicLink>))

namespace {
// The offset (forward, side) of the aim frame in the world.
Vector rotateZ(Vector v, float angle) {
    // A plain rotation of x and y about z, with z passed through: (10, 0) at angle pi/2 becomes
    // about (0, 10).
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
}  // namespace

WeaponMachineGun::WeaponMachineGun() { weaponType = 7; }

void WeaponMachineGun::netSerializeChildren(Packet* packet) {
    Weapon::netSerializeChildren(packet);
    // Replicating shotCounter keeps the parity that picks the side spacing in step on the
    // receiving peer.
    packet->doInt(&shotCounter);
}

void WeaponMachineGun::local_setPowerLevel(int32_t level) {
    Weapon::local_setPowerLevel(level);
    // t clamps level/10 to [0, 1]. Level 5 gives t = 0.5, an interval of 0.12 and a cost of 0.06.
    // Level 10 and above give 0.095 and 0.05, and negative levels behave as level 0.
    const float t = std::min(1.0f, std::max(0.0f, static_cast<float>(level) / 10.0f));
    repeatInterval = static_cast<double>(0.145f - 0.05f * t);
    meterCost = 0.07f - 0.02f * t;
}

std::vector<WeaponMachineGun::Shot> WeaponMachineGun::pattern(int32_t level, int32_t counter) {
    if (level < 0) return {};
    // s is -1 for an even counter and +1 for an odd one. On even shots the front pair sits at side
    // ±8 and the rear pair at ±16; on odd shots they sit at ±12 and ±20.
    const float s = static_cast<float>(2 * (counter & 1) - 1);
    const float w = 10.0f + 2.0f * s, r = 18.0f + 2.0f * s;
    if (level == 0) return {{0, 15, 0}};
    if (level == 1) return {{0, 10, w}, {0, 10, -w}};
    if (level == 2) return {{0, 15, 0}, {0, -15, r}, {0, -15, -r}};
    // From level 3 the four mounts are upgraded one at a time, front +side first: mount m turns
    // heavy at level 4 + m and heaviest at level 8 + m.
    auto kind = [&](int32_t mount) { return (level >= 4 + mount ? 1 : 0) + (level >= 8 + mount ? 1 : 0); };
    std::vector<Shot> out;
    // From level 20 an extra bullet leads from the centre front mount, giving five bullets, all of
    // kind 2 because every mount is past 8 + 3.
    if (level >= 20) out.push_back({2, 15, 0});
    // At level 5, for example, the front pair is kind 1 (5 >= 4 and 5 >= 5) and the rear pair is
    // still kind 0 (5 < 6).
    out.push_back({kind(0), 10, w});
    out.push_back({kind(1), 10, -w});
    out.push_back({kind(2), -15, r});
    out.push_back({kind(3), -15, -r});
    return out;
}

void WeaponMachineGun::local_fire(Vector where, float depth, float angle) {
    const int32_t level = powerLevel;
    for (const Shot& shot : pattern(level, shotCounter)) {
        BulletFast* bullet = shot.kind == 0 ? static_cast<BulletFast*>(new BulletMachineGunA())
                             : shot.kind == 1 ? static_cast<BulletFast*>(new BulletMachineGunB())
                                              : static_cast<BulletFast*>(new BulletMachineGunC());
        registerNew(bullet, "local_fire", "WeaponMachineGun", __LINE__);
        // The mount offset is turned into the aim direction and added to the muzzle point. z is
        // zeroed on launch because depth travels as its own argument.
        const Vector at = where + rotateZ(Vector(shot.forward, shot.side, 0.0f), angle);
        bullet->launch(getPlayerOwner(), Vector(at.x, at.y, 0.0f), depth, angle, BULLETSPEED);
        QelBase::rpcNetConstruct(bullet);
        QelBase::rpcNetPostConstruct(bullet);
        QelBase::rpcAddChild(shotLayer(), bullet);
    }
    if (PlayerObject* s = ship()) s->applyKick(-8.0f, 4.0f);
    // This is advanced after the loop, so the next call reads the opposite parity.
    shotCounter += 1;
    shotsFired += 1;
    clientOnly([&] {
        // p runs from 0 at level 0 to 0.5 at level 10. The ordinary sound plays 0.25 lower than
        // the alternative one.
        const float p = 0.5f * std::min(1.0f, std::max(0.0f, level / 10.0f));
        const bool alternative = ClientEffects::revAridShip();
        if (alternative) playSoundAt(ClientEffects::sound(L"bulletZezVazaSound"), where, depth, p, p);
        else playSoundAt(ClientEffects::sound(L"machinegunSound"), where, depth, p - 0.25f, p - 0.25f);
        const Vector flare = where + rotateZ(Vector(10.0f, 0.0f, 0.0f), angle);
        GameController* gc = GameController::find();
        ClientEffects::add(gc ? gc->layer(GameController::LAYER_EFFECTSLOW) : nullptr,
                           new EffectFlash(ClientEffects::skin(L"flareMy:0"), alternative ? 0xff0040ffu : 0xff80ffffu,
                                           flare.x, flare.y, depth, alternative ? 2.0f : 1.0f, 12.0));
    });
}
