// EffectBeam: the drawn body of a continuous beam, made by its outlet on the machines that show the
// game. The outlet places it at the muzzle, turned along the beam, and hands it the length each
// frame; the body lays its skin from its origin along +x and animates it. Never replicated.
#pragma once

#include "Renderable.h"

class EffectBeam : public Renderable {
public:
    // hit: the beam holds a target; wobble: the sideways bow of a locked beam.
    virtual void setBeam(bool hit, float length, float wobble) = 0;
};
