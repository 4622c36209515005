// Egg: what chickens lay. Falls in a straight line from its launch data on every peer; the server
// alone decides that it hit a ship, left the screen or broke on the floor, where the clients show
// a splash and play the crack. It has no circle of its own and cannot be shot down.
#pragma once

#include <cstdint>

#include "Bullet.h"

class Egg : public Bullet {
    QEL_DECLARE_CLASS()
public:
    Egg();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_launch(bool chickensEgg, bool variant, Vector xy, float depth, float angle, float speed);
    void local_break();

    // The skin of "egg": 0 a chicken's egg, 1 the saucer's, plus 2 for the variant egg.
    static int32_t skinIndex(bool chickensEgg, bool variant) { return (chickensEgg ? 0 : 1) + (variant ? 2 : 0); }

    // The remote calls: launch (flags 3), break (clients only).
    void launch(bool chickensEgg, bool variant, Vector xy, float depth, float angle, float speed);
    void sendBreak();
    void local_launchCall(Vector xy, float angle, float speed, bool chickensEgg, bool variant) {
        local_launch(chickensEgg, variant, xy, xy.z, angle, speed);
    }

    Vector velocity;
    float floorMargin = 0.0f;   // each peer's own: the floor is uneven by up to 16 units
    int32_t breaks = 0;         // splashes this peer showed
};
