// WeaponNeutron: the table of each level and the shot with its kick and sound.
#include "WeaponNeutron.h"

#include <algorithm>

#include "BulletNeutronA.h"
#include "BulletNeutronB.h"
#include "ClientEffects.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"

// Implements the neutron gun. pattern looks up a fixed table row for the level, and local_fire
// creates one bullet per row entry, places it at its mount, launches it along the aim and releases
// it. It then kicks the ship and plays the sound. Unlike the machine gun, interval and heat stay
// as the constructor sets them and there is no shot counter.
QEL_IMPLEMENT_CLASS(WeaponNeutron, L"_04ad0335", 0x04ad0335, Weapon::staticClass(), (qelFactory<WeaponNeutron, BasicLink>))

WeaponNeutron::WeaponNeutron() {
    weaponType = 1;
    repeatInterval = 0.35;
    meterCost = 0.15f;
}

std::vector<WeaponNeutron::Shot> WeaponNeutron::pattern(int32_t level) {
    // A table, not a formula: centre and pairs change kind on their own, level 2 has no centre.
    enum { N = 0, A = 1, B = 2 };
    static const std::vector<Shot> rows[] = {
        {{N, 0, 0}},                                                            // 0
        {{A, 0, 0}},                                                            // 1
        {{N, -5, -10}, {N, -5, 10}},                                            // 2
        {{A, 0, 0}, {N, -5, -14}, {N, -5, 14}},                                 // 3
        {{N, 0, 0}, {A, -5, -14}, {A, -5, 14}},                                 // 4
        {{A, 0, 0}, {A, -5, -14}, {A, -5, 14}},                                 // 5
        {{B, 0, 0}, {A, -5, -14}, {A, -5, 14}},                                 // 6
        {{A, 0, 0}, {B, -5, -14}, {B, -5, 14}},                                 // 7
        {{B, 5, 0}, {A, -5, -14}, {A, -5, 14}, {N, -10, -24}, {N, -10, 24}},    // 8
        {{B, 5, 0}, {A, -5, -14}, {A, -5, 14}, {A, -10, -24}, {A, -10, 24}},    // 9
        {{B, 5, 0}, {B, -5, -14}, {B, -5, 14}, {A, -10, -24}, {A, -10, 24}},    // 10 to 19
        {{B, 5, 0}, {B, -5, -14}, {B, -5, 14}, {B, -10, -26}, {B, -10, 26}},    // 20 and above
    };
    if (level < 0) return {};
    // Levels 10 to 19 share row 10, and every level from 20 uses row 11. For example, level 15
    // reads row 10, with its pairs at side ±14 and ±24.
    return rows[level >= 20 ? 11 : std::min(level, 10)];
}

void WeaponNeutron::local_fire(Vector where, float depth, float angle) {
    const int32_t level = powerLevel;
    for (const Shot& shot : pattern(level)) {
        BulletNeutron* bullet = shot.kind == 0   ? new BulletNeutron()
                                : shot.kind == 1 ? static_cast<BulletNeutron*>(new BulletNeutronA())
                                                 : static_cast<BulletNeutron*>(new BulletNeutronB());
        registerNew(bullet, "local_fire", "WeaponNeutron", __LINE__);
        // The centre mount is the ship's own point, not a rotated zero.
        const Vector at = shot.forward == 0.0f && shot.side == 0.0f ? where
                                                                    : aimPoint(where, shot.forward, shot.side, angle);
        bullet->launch(getPlayerOwner(), at, depth, angle);
        releaseShot(bullet);
    }
    if (PlayerObject* s = ship()) s->applyKick(-16.0f, 4.0f);
    shotsFired += 1;
    // p is -0.25 at level 0 and rises to 0.25 at level 10 and above. It is used for both ends of
    // the pitch range.
    const float p = 0.5f * std::min(1.0f, std::max(0.0f, level / 10.0f)) - 0.25f;
    playSoundAt(ClientEffects::sound(L"greenWeaponSound"), where, depth, p, p);
}
