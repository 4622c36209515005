// PuppetEggCityFrag: a random piece, drift and spin.
#include "PuppetEggCityFrag.h"

#include "CutsceneMath.h"
#include "EffectRandom.h"
#include "EffectResources.h"
#include "Qel.h"

namespace {
using cutscene::kPi;
float draw() { return EffectRandom::unit(); }
}  // namespace

PuppetEggCityFrag::PuppetEggCityFrag() {
    // The draw is scaled by pi / 4 and shifted by pi / 8, so a draw of 0.5 gives no spin.
    spin = kPi / 4.0f * draw() - kPi / 8.0f;
    Texture* texture = EffectResources::texture(L"eggCityFrags");
    const int32_t n = EffectResources::frameCount(texture);
    const uint32_t value = nextRandom();
    // The frame is picked by remainder; the check on n keeps an empty texture from causing a
    // modulo by zero.
    pSkin = n > 0 ? EffectResources::frame(texture, static_cast<int32_t>(value % static_cast<uint32_t>(n)))
                  : nullptr;
    rotation.z = 2.0f * kPi * draw();
}

void PuppetEggCityFrag::tick(double, double dt) {
    const float s = static_cast<float>(dt);
    // Velocities and spin are per second, scaled by this tick's dt.
    position.x += velocityX * s;
    position.y += velocityY * s;
    position.z += zSpeed * s;
    rotation.z += spin * s;
    updateVisuals();
}
