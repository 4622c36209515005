// EffectLightning: the arc's start, its layout for each length and the flickering texture.
#include "EffectLightning.h"

#include "ClientEffects.h"
#include "ElectricityArcSkin.h"

// The default arc uses jitter mode with 7 knots over the first lightning frame.
EffectLightning::EffectLightning()
    : EffectLightning(ElectricityArcSkin::MODE_JITTER, 7, ClientEffects::quad(L"lightning:0")) {}

// The arc is laid out at length 256 with no bow, so it has a shape before the first setBeam.
// bOwnsSkin hands the arc's lifetime to this beam.
EffectLightning::EffectLightning(int32_t mode, int32_t knots, Quad* source) {
    arc = new ElectricityArcSkin(mode, knots);
    arc->setSkin(source);
    arc->layout(256.0f, 1.0f, 0.0f);
    arc->taper = 0.5f;
    bOwnsSkin = true;
    setTransform(arc, nullptr, nullptr, nullptr, nullptr);
}

// The width is (length / 256 - 1) / 4 + 1, so length 128 gives 0.875.
float EffectLightning::widthForLength(float length) {
    return static_cast<float>((static_cast<double>(length) * 0.00390625 - 1.0) * 0.25 + 1.0);
}

// setOrigin(4) runs after each layout, and updateVisuals applies the new arc.
void EffectLightning::layArc(float length, float bow) {
    arc->widthScale = widthForLength(length);
    arc->layout(length, 1.0f, bow);
    arc->setOrigin(4);
    updateVisuals();
}

// The hit flag is ignored and the wobble becomes the arc's bow.
void EffectLightning::setBeam(bool, float length, float wobble) { layArc(length, wobble); }

// A hidden beam neither rescrolls nor ticks its arc. EffectBeam::tick runs either way.
void EffectLightning::tick(double total, double dt) {
    if (!bHidden) {
        arc->textureScroll = ClientEffects::random01();
        arc->tick(total, dt);
    }
    EffectBeam::tick(total, dt);
}
