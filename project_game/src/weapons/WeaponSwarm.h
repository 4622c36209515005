// WeaponSwarm: weapon type 8, the swarm launcher. Each shot launches four missiles from a row of
// mounts across the ship's rear, each along a curved path of its own laid as four waypoints ahead,
// three of them pushed sideways by amounts from the shared generator, so every peer lays the same
// paths. Rate rises and heat falls with the level up to 10; from level 20 the missiles are heavy.
#pragma once

#include <cstdint>

#include "Weapon.h"

class WeaponSwarm : public Weapon {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t MISSILES = 4;
    static constexpr float MISSILESPEED = 1000.0f;

    WeaponSwarm();
    void netSerializeChildren(Packet* packet) override;
    void local_fire(Vector position, float depth, float angle) override;
    void local_setPowerLevel(int32_t level) override;

    // The mount (forward, side) of missile i of a shot.
    static Vector mount(int32_t i);
};
