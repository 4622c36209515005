// EffectRing: a ring that grows from nothing to its radius in 1 / rate seconds while fading; its
// inner edge starts to follow once the inner-start share of the life has passed. Reversed, it
// shrinks while fading in. A local effect; owns its ring mesh.
#pragma once

#include "Renderable.h"

class FlareRing;

class EffectRing : public Renderable {
public:
    EffectRing(Skin* skin, UColor colour, float x, float y, float z, float radius, double innerStart, double rate);
    void tick(double total, double dt) override;

    // The share of the full radius of the outer and inner edges at life fraction c.
    static void edges(double c, double innerStart, bool bEased, float& outer, float& inner);

    bool bReverse = false;
    bool bEased = false;
    float radius = 0.0f;
    double innerStart = 0.5;
    double rate = 1.0;
    FlareRing* ring = nullptr;
};
