// WeaponFork: the fan of each level and shot, the shot with its kick and sound.
#include "WeaponFork.h"

#include <algorithm>

#include "BulletForkA.h"
#include "ClientEffects.h"
#include "GameCall.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"

QEL_IMPLEMENT_CLASS(WeaponFork, L"_91f7945c", 0x91f7945c, Weapon::staticClass(), (qelFactory<WeaponFork, BasicLink>))

// Shots travel through the base's fire call; this one is registered so that every peer's
// registry holds the same classes.
using RpcForkFire = GameCall<0x80fe2205, 3, &Weapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcForkFire)

WeaponFork::WeaponFork() {
    weaponType = 6;
    repeatInterval = 0.3;
    meterCost = 0.125f;
}

void WeaponFork::netSerializeChildren(Packet* packet) {
    Weapon::netSerializeChildren(packet);
    packet->doInt(&shotCount);
}

std::vector<WeaponFork::Shot> WeaponFork::pattern(int32_t level, int32_t shotCount) {
    if (level < 0) return {};
    static const float kSwing[4] = {-1.0f, 0.0f, 1.0f, 0.0f};
    const float s = kSwing[shotPhase(shotCount, 4)];
    const float k = s + 1.0f, u = TURN;
    if (level == 0) return {{false, 0, 0, s * u}};
    if (level == 1) return {{false, 0, -7, -k * u}, {false, 0, 7, k * u}};
    if (level == 2) return {{false, 0, 0, 0}, {false, -5, -10, -k * u}, {false, -5, 10, k * u}};
    // The centre is heavy at 4, 6, 8 and from 10; the inner pair from 7, the outer pair from 9.
    const bool centre = level == 4 || level == 6 || level == 8 || level >= 10;
    const bool inner = level >= 7, outer = level >= 9;
    std::vector<Shot> out = {{centre, 0, 0, 0}, {inner, -5, -10, -2 * k * u}, {inner, -5, 10, 2 * k * u}};
    if (level >= 5) {
        out.push_back({outer, -10, -20, -4 * k * u});
        out.push_back({outer, -10, 20, 4 * k * u});
    }
    return out;
}

void WeaponFork::local_fire(Vector where, float depth, float angle) {
    const int32_t level = powerLevel;
    for (const Shot& shot : pattern(level, shotCount)) {
        BulletFork* bullet = shot.bHeavy ? new BulletForkA() : new BulletFork();
        registerNew(bullet, "local_fire", "WeaponFork", __LINE__);
        bullet->launch(getPlayerOwner(), aimPoint(where, shot.along, shot.across, angle), depth, angle + shot.turn);
        releaseShot(bullet);
    }
    if (PlayerObject* s = ship()) s->applyKick(-16.0f, 4.0f);
    shotCount += 1;
    shotsFired += 1;
    const float p = 0.5f * std::min(1.0f, std::max(0.0f, level / 10.0f)) - 0.25f;
    playSoundAt(ClientEffects::sound(L"forkWeaponSound"), where, depth, p, p);
}
