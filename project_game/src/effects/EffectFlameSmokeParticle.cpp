// EffectFlameSmokeParticle: colour, stretch, frame and eased path over its life.
#include "EffectFlameSmokeParticle.h"

#include <cmath>

#include "ColorMatrix.h"
#include "InterpolatedValue.h"
#include "Texture.h"

namespace {
// The interpolation mode handed to InterpolatedValue::interpolate for all three coordinates of the
// path.
constexpr int32_t kEaseOut = 3;
}

// The first skin of the texture is shown at the start point. It is null when the texture is
// missing or empty.
EffectFlameSmokeParticle::EffectFlameSmokeParticle(Texture* frames, Vector from, Vector to, double newRate, float newSize)
    : texture(frames), start(from), end(to), rate(newRate), size(newSize) {
    bSkipVisibility = 1;
    Skin* first = texture && !texture->skins.empty() ? texture->skins[0] : nullptr;
    setTransform(first, &start, nullptr, nullptr, nullptr);
}

void EffectFlameSmokeParticle::tick(double total, double dt) {
    Renderable::tick(total, dt);
    // p is the share of life gone, and the life is 1 / rate seconds: rate 2 lasts 0.5 s.
    const float p = static_cast<float>(timeInState * rate);
    if (p > 1.0f) {
        bMarkedForDeletion = 1;
        return;
    }
    // The first quarter blends the first pair and the rest blends the second pair. The second pair
    // starts where the first ends, so the colour does not jump at p 0.25.
    if (p < 0.25f)
        lerpColor(color, 0xff00ffffu, 0xff0000ffu, 4.0f * p);
    else
        lerpColor(color, 0xff0000ffu, 0xff404040u, (p - 0.25f) / 0.75f);
    // The x stretch falls from 6 times size to 1 times size: p 0.5 gives 3.5 times.
    const Vector stretch((6.0f - 5.0f * p) * size, size, 1.0f);
    Skin* frame = nullptr;
    const int32_t n = texture ? static_cast<int32_t>(texture->skins.size()) : 0;
    // The index is floor((n - 1) * p) and p stays at most 1, so it never passes n - 1. With n 5
    // and p 0.6 it is frame 2.
    if (n > 0) frame = texture->skins[static_cast<size_t>(std::floor(static_cast<float>(n - 1) * p))];
    const Vector at(InterpolatedValue::interpolate(kEaseOut, start.x, end.x, p),
                    InterpolatedValue::interpolate(kEaseOut, start.y, end.y, p),
                    InterpolatedValue::interpolate(kEaseOut, start.z, end.z, p));
    setTransform(frame, &at, nullptr, &stretch, nullptr);
}
