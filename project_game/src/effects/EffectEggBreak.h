// EffectEggBreak: the splash of an egg that hits something, played once through its frames in two
// thirds to four thirds of a second. Client only.
#pragma once

#include "Renderable.h"

class Texture;

class EffectEggBreak : public Renderable {
public:
    EffectEggBreak(Vector where, float depth);

    void tick(double total, double dt) override;

    Texture* texture = nullptr;
    float progress = 0.0f;
    float rate = 1.0f;
};
