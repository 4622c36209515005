// EffectSun: a still sun picture with a rippling corona behind it, for the cutscenes.
#pragma once

#include "Renderable.h"

class Corona;

class EffectSun : public Renderable {
public:
    EffectSun(UColor colour, Skin* coronaSkin, UColor coronaColour, Vector where, float depth, float sunScale,
              float coronaScale);
    ~EffectSun() override;

    void tick(double total, double dt) override;
    void render() override;

    Corona* corona = nullptr;   // owned; drawn behind the sun
};
