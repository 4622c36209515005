// BulletThrown: what bosses throw at the players (a chick, a chicken, a piece of food). It flies
// straight at a constant speed, destroys the first ship or shield it touches and leaves play once
// out of view; it cannot be shot. Clients spin it at a rate of their own and may let it shed
// feathers. Not in the class registry itself: the thrown kinds are, each with Bullet as parent.
#pragma once

#include <cstdint>

#include "Bullet.h"

struct PlayRect;

class BulletThrown : public Bullet {
public:
    // What sets one thrown kind apart.
    struct Traits {
        float hitRadius;
        int32_t featherType;       // -1: sheds none
        uint32_t featherOdds;      // feathers are shed when a draw mod this is 0
        const wchar_t* cry;        // sound group played once at launch, or null
        bool bLeavesOnlyOutward;   // out of view is not enough: it must also be moving away
    };

    // The spin: its sign and then its size (base to twice base) from the engine's local generator.
    explicit BulletThrown(float spinBase);

    virtual const Traits& traits() const = 0;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;

    // Whether a point outside the view is moving away from it (or along the edge it is beyond).
    static bool movingAwayFrom(const PlayRect& view, Vector at, Vector heading);

    double trailTimer = 0.0;
    double trailInterval = 0.05;
    float speed = 0.0f;
    float spin = 0.0f;   // radians a second, a local look only: never replicated

protected:
    // The launch of a thrown animal: placed and sent on its course without turning its sprite (the
    // spin does), and on clients the cry.
    void launchTumbling(Vector where, float depth, float angle, float newSpeed);
    // Reads or writes the speed, refusing one that is not a number.
    void serializeSpeed(Packet* packet);

private:
    void shedFeathers(double dt);
};
