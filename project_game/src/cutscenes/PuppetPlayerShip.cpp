// PuppetPlayerShip: half a turn of views, mirrored for the other half.
#include "PuppetPlayerShip.h"

#include <algorithm>

#include "CutsceneMath.h"
#include "EffectResources.h"

using cutscene::kPi;

PuppetPlayerShip::PuppetPlayerShip() : PuppetSpaceship(EffectResources::texture(L"spaceship360")) {}

int32_t PuppetPlayerShip::viewFor(float h, int32_t n, bool& mirrored) const {
    float a = h - kPi / 2.0f;
    if (h < kPi / 2.0f) a += 2.0f * kPi;
    const int32_t k = static_cast<int32_t>(std::clamp(a / (2.0f * kPi), 0.0f, 1.0f) * static_cast<float>(2 * n - 2));
    int32_t index;
    if (k < n) {
        index = n - 1 - k;
        mirrored = true;
    } else {
        index = k - (n - 1);
        mirrored = false;
    }
    return std::clamp(index, 0, n - 1);
}
