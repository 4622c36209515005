// WeaponSwarm: the level's timing, the missiles of a shot with their paths, the kick and sound.
#include "WeaponSwarm.h"

#include <algorithm>
#include <cmath>

#include "BulletSwarmA.h"
#include "BulletSwarmB.h"
#include "ClientEffects.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"

// Implements the swarm launcher. The level sets the interval and the heat per shot. Each
// local_fire creates four missiles, lays a four-point path for each from the network random
// generator and adds them to the shot layer, then kicks the ship and plays the sound.
// repeatInterval and tapInterval are replicated, and a received non-finite value marks the packet
// broken.
QEL_IMPLEMENT_CLASS(WeaponSwarm, L"_d1d97a74", 0xd1d97a74, Weapon::staticClass(), (qelFactory<WeaponSwarm, BasicLink>))

WeaponSwarm::WeaponSwarm() { weaponType = 8; }

void WeaponSwarm::netSerializeChildren(Packet* packet) {
    Weapon::netSerializeChildren(packet);
    packet->doDoubleAsFloat(&repeatInterval);
    packet->doDoubleAsFloat(&tapInterval);
    if (packet->isReading() && !(std::isfinite(repeatInterval) && std::isfinite(tapInterval))) packet->markBroken();
}

void WeaponSwarm::local_setPowerLevel(int32_t level) {
    Weapon::local_setPowerLevel(level);
    const float t = std::min(1.0f, std::max(0.0f, static_cast<float>(level) / 10.0f));
    // Level 10 and above give an interval of 0.049 and a cost of 0.03; level 5 gives 0.1495 and
    // 0.065.
    repeatInterval = static_cast<double>(0.25f - 0.201f * t);
    meterCost = 0.1f - 0.07f * t;
}

Vector WeaponSwarm::mount(int32_t i) {
    // The side offsets step evenly across 40 units: i = 0 to 3 gives -20, about -6.67, about 6.67
    // and 20, all at 20 behind.
    return Vector(-20.0f, -20.0f + 40.0f * static_cast<float>(i) / 3.0f, 0.0f);
}

void WeaponSwarm::local_fire(Vector where, float depth, float angle) {
    const int32_t level = powerLevel;
    for (int32_t i = 0; i < MISSILES; ++i) {
        const Vector m = mount(i);
        const Vector at = aimPoint(where, m.x, m.y, angle);
        BulletSwarm* missile = level >= 20 ? static_cast<BulletSwarm*>(new BulletSwarmB())
                                           : static_cast<BulletSwarm*>(new BulletSwarmA());
        registerNew(missile, "local_fire", "WeaponSwarm", __LINE__);
        missile->launch(getPlayerOwner(), at, depth, angle, MISSILESPEED);
        QelBase::rpcNetConstruct(missile);
        QelBase::rpcNetPostConstruct(missile);
        const Vector tangent(75.0f, 0.0f, 0.0f);
        missile->addPathPoint(Vector(0.0f, 0.0f, 0.0f), 0.0f, tangent, 0.0f);
        for (int32_t k = 1; k <= 3; ++k) {
            // There are three draws per missile, taken in missile order, so twelve per shot.
            // Changing the count or the order shifts every later draw.
            const float side = THEROLE->netRandom.getF(200.0f) - 100.0f;
            missile->addPathPoint(Vector(200.0f * static_cast<float>(k), side, 0.0f), 0.0f, tangent, 0.0f);
        }
        QelBase::rpcAddChild(shotLayer(), missile);
    }
    if (PlayerObject* s = ship()) s->applyKick(-16.0f, 4.0f);
    shotsFired += 1;
    const float p = 0.5f * std::min(1.0f, std::max(0.0f, level / 10.0f)) - 0.25f;
    playSoundAt(ClientEffects::sound(L"swarmWeaponSound"), where, depth, static_cast<float>(static_cast<double>(p) - 0.05),
                static_cast<float>(static_cast<double>(p) + 0.05));
}
