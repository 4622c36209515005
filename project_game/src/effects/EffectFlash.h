// EffectFlash: a flickering flare that shrinks to nothing in 1 / rate seconds, then removes
// itself. A local effect: made only on the machines that show the game, never replicated.
#pragma once

#include "Renderable.h"

class EffectFlash : public Renderable {
public:
    EffectFlash(Skin* skin, UColor colour, float x, float y, float z, float startScale, double rate);
    void tick(double total, double dt) override;

    float age = 0.0f;
    float startScale = 1.0f;
    double rate = 1.0;
};
