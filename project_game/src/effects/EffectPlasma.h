// EffectPlasma: the plasma gun's beam: a straight arc whose wave runs along it, smooth while it
// hits nothing and noisy while it holds a target. The textures are the resource manager's.
#pragma once

#include "EffectLightning.h"

class Texture;

class EffectPlasma : public EffectLightning {
public:
    EffectPlasma();
    void tick(double total, double dt) override;
    void setBeam(bool hit, float length, float wobble) override;

    Texture* smoothTexture = nullptr;
    Texture* noiseTexture = nullptr;
};
