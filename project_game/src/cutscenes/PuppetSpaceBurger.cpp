// PuppetSpaceBurger: the frame by the clock.
#include "PuppetSpaceBurger.h"

#include <cmath>

#include "EffectResources.h"

PuppetSpaceBurger::PuppetSpaceBurger() : texture(EffectResources::texture(L"spaceBurger")) { tick(0.0, 0.0); }

void PuppetSpaceBurger::tick(double total, double) {
    const int32_t frame = static_cast<int32_t>(std::fmod(std::trunc(total * 16.0), 3.0));
    pSkin = EffectResources::frame(texture, frame);
    updateVisuals();   // scripts place it by its fields
}
