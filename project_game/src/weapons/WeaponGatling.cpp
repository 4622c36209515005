// WeaponGatling: the streams of each level and shot, the shot with its kick, sound and flash.
#include "WeaponGatling.h"

#include <algorithm>

#include "BulletGatlingA.h"
#include "BulletGatlingB.h"
#include "ClientEffects.h"
#include "Flare.h"
#include "GameCall.h"
#include "GameController.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

// Makes each gatling shot on every peer. pattern turns the level and the replicated shotCount into
// bullets, and local_fire launches them all parallel along the aim at BULLETSPEED into the shot
// layer. It then kicks the ship and advances the counter; on clients only, it also plays the sound
// and a flash.
QEL_IMPLEMENT_CLASS(WeaponGatling, L"_e06a1570", 0xe06a1570, Weapon::staticClass(), (qelFactory<WeaponGatling, BasicLink>))

// Shots travel through the base's fire call; this one is registered so that every peer's
// registry holds the same classes.
using RpcGatlingFire = GameCall<0xd9bd1519, 3, &Weapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcGatlingFire)

WeaponGatling::WeaponGatling() {
    weaponType = 3;
    repeatInterval = 0.095;
    meterCost = 0.05f;
}

void WeaponGatling::netSerializeChildren(Packet* packet) {
    Weapon::netSerializeChildren(packet);
    packet->doInt(&shotCount);
}

std::vector<WeaponGatling::Shot> WeaponGatling::pattern(int32_t level, int32_t shotCount) {
    if (level < 0) return {};
    // s flips between -1 and +1 with each shot, so d is 8 or 12 and e is 16 or 20, and the spacing
    // between streams alternates.
    const float s = shotPhase(shotCount, 2) == 1 ? 1.0f : -1.0f;
    const float d = 10.0f + 2.0f * s, e = 18.0f + 2.0f * s;
    static const float kWander[4] = {-1.0f, 0.0f, 1.0f, 0.0f};
    // w steps through -1, 0, 1, 0 over four shots, so the level-2 centre stream drifts across by
    // 2, 0, -2, 0.
    const float w = kWander[shotPhase(shotCount, 4)];
    if (level == 0) return {{0, 10, -10.0f * s}};
    if (level == 1) return {{0, 10, d}, {0, 10, -d}};
    if (level == 2) return {{0, 10, -2.0f * w}, {0, 10, d}, {0, 10, -d}};
    // Mount m turns heavy at level 4 + m and heaviest at 8 + m; from level 10 all are heaviest.
    auto kind = [&](int32_t mount) {
        // Example: at level 6 the mounts give 1, 1, 1, 0; at level 9 they give 2, 2, 1, 1.
        return level >= 10 ? 2 : (level >= 4 + mount ? 1 : 0) + (level >= 8 + mount ? 1 : 0);
    };
    return {{kind(0), 10, d}, {kind(1), 10, -d}, {kind(2), -15, e}, {kind(3), -15, -e}};
}

void WeaponGatling::local_fire(Vector where, float depth, float angle) {
    const int32_t level = powerLevel;
    for (const Shot& shot : pattern(level, shotCount)) {
        // Kind 0 makes the plain bullet, 1 the A bullet and any other value the B bullet.
        BulletFast* bullet = shot.kind == 0   ? static_cast<BulletFast*>(new BulletGatling())
                             : shot.kind == 1 ? static_cast<BulletFast*>(new BulletGatlingA())
                                              : static_cast<BulletFast*>(new BulletGatlingB());
        registerNew(bullet, "local_fire", "WeaponGatling", __LINE__);
        bullet->launch(getPlayerOwner(), aimPoint(where, shot.along, shot.across, angle), depth, angle, BULLETSPEED);
        releaseShot(bullet);
    }
    if (PlayerObject* s = ship()) s->applyKick(-8.0f, 4.0f);
    // shotCount advances on every peer with each shot and is also serialized with the weapon,
    // which keeps the peers in the same phase.
    shotCount += 1;
    shotsFired += 1;
    clientOnly([&] {
        // Pitch rises from 0 at level 0 to 0.5 at level 5 and stays there above that.
        const float p = 0.5f * std::min(1.0f, std::max(0.0f, level / 5.0f));
        playSoundAt(ClientEffects::sound(L"gatlingSound"), where, depth, p, p);
        GameController* gc = GameController::find();
        ClientEffects::add(gc ? gc->layer(GameController::LAYER_EFFECTSLOW) : nullptr,
                           new Flare(0xffff8000u, 0, where.x, where.y, depth, 2.0f, 12.0));
    });
}
