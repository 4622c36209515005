// WeaponIon: the fan of each power level and the shot.
#include "WeaponIon.h"

#include <algorithm>
#include <cmath>

#include "BulletIonA.h"
#include "ClientEffects.h"
#include "GameCall.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"

// Fires the ion gun's fan. On each peer, local_fire builds the bullets for the current power level
// through launchFan, kicks the ship and plays the weapon sound pitched by level. pattern turns a
// level into bullet offsets, angles and kinds. The fire call registered here uses the base's
// handler.
QEL_IMPLEMENT_CLASS(WeaponIon, L"_046c6690", 0x046c6690, Weapon::staticClass(), (qelFactory<WeaponIon, BasicLink>))

using RpcIonFire = GameCall<0xdd8c0839, 3, &Weapon::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcIonFire)

namespace {
constexpr float kWeaponIonPi = 3.14159265358979323846f;
}

WeaponIon::WeaponIon() {
    weaponType = 0;
    repeatInterval = 0.25;
    meterCost = 0.125f;
}

std::vector<WeaponIon::Shot> WeaponIon::pattern(int32_t level) {
    std::vector<Shot> out;
    if (level < 0) return out;
    if (level == 0) return {{0, 0, 0, false}};
    if (level == 1) return {{0, -7, 0, false}, {0, 7, 0, false}};
    // Which of centre, inner pair and outer pair are the strong kind, by level 2 to 10.
    struct Row {
        bool centre, inner, outer, bOuter;
    };
    static const Row rows[] = {
        {false, false, false, false},   // 2
        {false, false, false, false},   // 3
        {true, false, false, false},    // 4
        {false, false, false, true},    // 5
        {true, false, false, true},     // 6
        {false, true, false, true},     // 7
        {true, true, false, true},      // 8
        {false, true, true, true},      // 9
        {true, true, true, true},       // 10 and above
    };
    // Levels 2 to 10 index the table directly, and 11 to 19 reuse the level-10 row. Example at
    // level 7: row 5, so the centre is weak, the inner pair strong and the outer pair weak, five
    // bullets in all.
    const Row& r = rows[std::min(level, 10) - 2];
    // At level 2 the inner pair flies parallel to the centre; from level 3 it spreads by pi/32.
    const float innerAngle = level == 2 ? 0.0f : kWeaponIonPi / 32.0f;
    out.push_back({0, 0, 0, r.centre});
    out.push_back({-5, -10, -innerAngle, r.inner});
    out.push_back({-5, 10, innerAngle, r.inner});
    if (r.bOuter) {
        out.push_back({-10, -20, -kWeaponIonPi / 16.0f, r.outer});
        out.push_back({-10, 20, kWeaponIonPi / 16.0f, r.outer});
    }
    // From level 20 a third pair, always strong, is added at 3pi/32, for seven bullets in all.
    if (level >= 20) {
        out.push_back({-10, -20, -3.0f * kWeaponIonPi / 32.0f, true});
        out.push_back({-10, 20, 3.0f * kWeaponIonPi / 32.0f, true});
    }
    return out;
}

void WeaponIon::launchFan(PlayerInfo* owner, int32_t level, Vector where, float depth, float a) {
    const float c = std::cos(a), sn = std::sin(a);
    for (const Shot& shot : pattern(level)) {
        BulletIon* bullet = shot.bStrong ? new BulletIonA() : new BulletIon();
        registerNew(bullet, "launchFan", "WeaponIon", __LINE__);
        // This is the same rotation as aimPoint, but the bullet's z is set to depth instead of
        // where.z.
        const Vector at(where.x + shot.along * c - shot.across * sn, where.y + shot.along * sn + shot.across * c, depth);
        bullet->launch(owner, at, depth, a + shot.angle);
        QelBase::rpcNetConstruct(bullet);
        QelBase::rpcNetPostConstruct(bullet);
        QelBase::rpcAddChild(shotLayer(), bullet);
    }
}

void WeaponIon::local_fire(Vector where, float depth, float a) {
    launchFan(playerOwner.get(), powerLevel, where, depth, a);
    if (PlayerObject* s = ship()) s->applyKick(-16.0f, 4.0f);
    // Pitch goes from -0.25 at level 0 to 0.25 at level 10 and above.
    const float pitch = std::min(1.0f, std::max(0.0f, powerLevel / 10.0f)) * 0.5f - 0.25f;
    playSoundAt(ClientEffects::sound(L"defaultWeaponSound"), where, depth, pitch, pitch);
    shotsFired += 1;
}
