// EffectWarningCone: the wedge's layout and its ends.
#include "EffectWarningCone.h"

#include <cmath>

#include "EffectKit.h"
#include "EffectWarningBeam.h"
#include "TaperStrip.h"

EffectWarningCone::EffectWarningCone(Quad* source, float length, float halfAngle) {
    strip = new TaperStrip(EffectKit::detail() ? 16 : 8);
    strip->copySkin(source);
    // The texture lies under the wedge at its own size rather than stretched along it.
    strip->bPixelMapped = true;
    strip->layout(length, 0.0f, farWidth(length, halfAngle));
    strip->setOrigin(4);
    bOwnsSkin = true;
    setTransform(strip, nullptr, nullptr, nullptr, nullptr);
}

float EffectWarningCone::farWidth(float length, float halfAngle) { return length * std::sin(halfAngle); }

void EffectWarningCone::follow(QelBase* object) {
    followed.set(object);
    bFollowing = true;
}

void EffectWarningCone::tick(double, double dt) {
    if (EffectWarningBeam::endsNow(life, bFollowing && !followed, dt)) bMarkedForDeletion = 1;
}
