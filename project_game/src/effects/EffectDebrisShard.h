// EffectDebrisShard: one tumbling piece of metal, glass or eggshell that falls under gravity on
// the clock of its effect, optionally shrinking away, until it has gone or left the screen.
#pragma once

#include "Renderable.h"

class Texture;

class EffectDebrisShard : public Renderable {
public:
    EffectDebrisShard(Texture* sprite, bool bFade, Vector where, float depth, float direction, float speed, float size,
                      double timeScale, double headStart);

    void tick(double total, double dt) override;

    Texture* sprite = nullptr;
    Vector velocity;
    float size = 1.0f;
    bool bFade = false;
    double timeScale = 1.0;
    double fadeRate = 1.0;
    float tumblePhase = 0.0f;
    float tumbleSpeed = 0.0f;
};
