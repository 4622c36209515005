// PuppetZezVazaShip: a full turn of views, never mirrored.
#include "PuppetZezVazaShip.h"

#include <algorithm>
#include <cmath>

#include "CutsceneMath.h"
#include "EffectResources.h"

using cutscene::kPi;

PuppetZezVazaShip::PuppetZezVazaShip() : PuppetSpaceship(EffectResources::texture(L"spaceshipHensolo360")) {
    exhaust.colorizeExhaust(2, 0x80ffu);
}

int32_t PuppetZezVazaShip::viewFor(float h, int32_t n, bool& mirrored) const {
    mirrored = false;
    // The quarter-turn shift puts view 0 at heading 3 pi / 2. With 32 views, heading 0 gives a =
    // pi / 2 and view 8.
    float a = std::fmod(h + kPi / 2.0f, 2.0f * kPi);
    if (a < 0.0f) a += 2.0f * kPi;
    const int32_t index = static_cast<int32_t>(std::clamp(a / (2.0f * kPi), 0.0f, 1.0f) * static_cast<float>(n));
    // Clamping the fraction to 1 would otherwise give index n, which this min pulls back to the
    // last view.
    return std::min(index, n - 1);
}
