// EffectPlasma: the texture by hit, no wobble, the texture flowing from the muzzle.
#include "EffectPlasma.h"

#include <cmath>

#include "ClientEffects.h"
#include "ElectricityArcSkin.h"

EffectPlasma::EffectPlasma()
    : EffectLightning(ElectricityArcSkin::MODE_WAVE, 16, ClientEffects::quad(L"plasmaSmooth:0")),
      smoothTexture(ClientEffects::texture(L"plasmaSmooth")),
      noiseTexture(ClientEffects::texture(L"plasmaNoise")) {}

void EffectPlasma::setBeam(bool hit, float length, float) {
    // The frame's rectangle stays the smooth one's: both pictures share its size.
    arc->pTexture = hit ? noiseTexture : smoothTexture;
    layArc(length, 0.0f);
}

void EffectPlasma::tick(double total, double dt) {
    if (!bHidden) {
        const float flow = static_cast<float>(2.0 * total);
        arc->textureScroll = -(flow - std::floor(flow));
        arc->tick(total, dt);
    }
    EffectBeam::tick(total, dt);
}
