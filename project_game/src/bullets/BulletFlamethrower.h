// BulletFlamethrower: the flamethrower satellite's flame, an invisible damage zone that travels
// 400 units ahead in half a second and widens as it goes. Every few hundredths of a second, and
// once more at the end of its path, the server burns every enemy circle that the way since its
// last pass, widened by its radius, overlaps (then the flame is spent); every server tick it
// erases the enemy shots within its radius. The satellite draws the fire.
#pragma once

#include <cstdint>

#include "Bullet.h"
#include "InterpolatedVector.h"

class BulletFlamethrower : public Bullet {
    QEL_DECLARE_CLASS()
public:
    static constexpr float REACH = 400.0f;

    BulletFlamethrower();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle);

    // The remote calls (flags 3).
    void launch(PlayerInfo* owner, Vector position, float depth, float angle);
    void setDamage(int32_t amount);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle);
    }
    void local_setDamage(int32_t amount) { damage = amount; }

    // The flame's progress along its path (0 to 1) and its radius there.
    float pathProgress() const;
    float radius() const { return 16.0f + 16.0f * pathProgress(); }

    InterpolatedVector flightPath{1, true, 2.0f};
    double hitTimer = 0.0;
    double hitInterval = 0.045;
    // Where the last hit pass burnt to (the launch point before the first); only the server uses it.
    Vector lastPass;
};
