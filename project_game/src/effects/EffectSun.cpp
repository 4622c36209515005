// EffectSun: the sun and its corona.
#include "EffectSun.h"

#include "Corona.h"
#include "EffectResources.h"

EffectSun::EffectSun(UColor colour, Skin* coronaSkin, UColor coronaColour, Vector where, float depth, float sunScale,
                     float coronaScale) {
    // The sun is frame 0 of "sun" scaled by sunScale. The corona sits at the same point and depth
    // with its own coronaScale.
    corona = new Corona(coronaSkin, 0.0f, 1.0);
    const Vector at(where.x, where.y, depth);
    const Vector size(sunScale, sunScale, 1.0f);
    setTransform(EffectResources::skin(L"sun:0"), &at, nullptr, &size, nullptr);
    color = colour;
    corona->color = coronaColour;
    const Vector haloSize(coronaScale, coronaScale, 1.0f);
    corona->setTransform(nullptr, &at, nullptr, &haloSize, nullptr);
}

// The corona is held in a field rather than as a child, so it is deleted here.
EffectSun::~EffectSun() { delete corona; }

// Only the corona animates; the sun's own Renderable tick is not called.
void EffectSun::tick(double total, double dt) { corona->tick(total, dt); }

// The corona is drawn first so it lies behind the sun.
void EffectSun::render() {
    corona->render();
    Renderable::render();
}
