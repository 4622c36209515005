// PuppetPlayerShip: half a turn of views, mirrored for the other half.
#include "PuppetPlayerShip.h"

#include <algorithm>

#include "CutsceneMath.h"
#include "EffectResources.h"

using cutscene::kPi;

PuppetPlayerShip::PuppetPlayerShip() : PuppetSpaceship(EffectResources::texture(L"spaceship360")) {}

int32_t PuppetPlayerShip::viewFor(float h, int32_t n, bool& mirrored) const {
    // In double: a heading of 3 pi / 2 given as a float must land on its own view, not the next.
    const double pi = 3.14159265358979323846;
    double a = static_cast<double>(h) - pi / 2.0;
    if (h < kPi / 2.0f) a += 2.0 * pi;
    const int32_t k = static_cast<int32_t>(std::clamp(a / (2.0 * pi), 0.0, 1.0) * static_cast<double>(2 * n - 2));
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
