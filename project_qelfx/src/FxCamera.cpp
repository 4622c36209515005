// FxCamera: the progress of one camera key.
#include "FxCamera.h"

#include <algorithm>

FxCamera::FxCamera() = default;

void FxCamera::tick(double, double dt) {
    if (progress >= 1.0f) return;
    elapsed += dt;
    // A key without a usable duration arrives at once instead of blocking the chain behind it.
    const double p = duration > 0.0 ? elapsed / duration : 1.0;
    progress = p >= 0.0 ? static_cast<float>(std::min(p, 1.0)) : 0.0f;   // NaN counts as 0
}
