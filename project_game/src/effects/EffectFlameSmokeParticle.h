// EffectFlameSmokeParticle: one fire-and-smoke puff of the flamethrower: it eases out from its
// start to its end, turning from yellow through red to dark grey and from a long streak to a
// round puff, and goes when its life is over.
#pragma once

#include "Renderable.h"

class Texture;

class EffectFlameSmokeParticle : public Renderable {
public:
    EffectFlameSmokeParticle(Texture* frames, Vector start, Vector end, double rate, float size);
    void tick(double total, double dt) override;

    Texture* texture = nullptr;
    Vector start;
    Vector end;
    double rate = 1.0;
    float size = 1.0f;
};
