// EffectTumblingSprite: a grey copy of a broken-off sprite, flung away; it falls and spins until it
// has left the screen. Client only; the maker copies its own scale into it.
#pragma once

#include "Renderable.h"

class EffectTumblingSprite : public Renderable {
public:
    EffectTumblingSprite(Skin* skin, Vector where, float depth, Vector speed, float depthSpeed);

    void tick(double total, double dt) override;

    Vector velocity;   // z: the depth speed
    float spin = 0.0f;
};
