// EffectSupernovaPlanet: the cutscene planet whose surface boils (a rippling grid) inside a fiery
// corona, and that throws off light rays on cue.
#pragma once

#include "Renderable.h"

class Corona;

class EffectSupernovaPlanet : public Renderable {
public:
    EffectSupernovaPlanet(Vector where, float depth);

    void tick(double total, double dt) override;
    void render() override;
    // Adds one ray of the length.
    void spawnShard(float length);

    Corona* corona = nullptr;   // the first child
};
