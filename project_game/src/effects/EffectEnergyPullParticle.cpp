// EffectEnergyPullParticle: the streak's head and tail over its life.
#include "EffectEnergyPullParticle.h"

#include <algorithm>
#include <cmath>

#include "Skin.h"

namespace {
constexpr float kEnergyPullPi = 3.14159265358979323846f;
float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }
}  // namespace

EffectEnergyPullParticle::EffectEnergyPullParticle(Skin* skin, Vector at, float depth, float distance, float angle)
    : centre(at), z(depth), direction(angle), startDistance(distance) {
    bSkipVisibility = 1;
    const Vector turn(0.0f, 0.0f, direction + kEnergyPullPi);
    setTransform(skin, nullptr, &turn, nullptr, nullptr);
}

void EffectEnergyPullParticle::tick(double total, double dt) {
    Renderable::tick(total, dt);
    const float u = 4.0f * static_cast<float>(timeInState);
    const float a = clamp01(u), b = clamp01(u - 1.0f);
    const float head = startDistance * (1.0f - a * a);
    const float tail = startDistance * (1.0f - b * b);
    const Vector at(centre.x + std::cos(direction) * head, centre.y + std::sin(direction) * head, z);
    const float length = tail - head;
    // A particle without a picture has no width to measure by; it draws nothing either way.
    const float w = pSkin && pSkin->width > 0.0f ? pSkin->width : 1.0f;
    const Vector size(length / w, 0.5f * length / w, 1.0f);
    setTransform(nullptr, &at, nullptr, &size, nullptr);
    if (tail <= 0.0f) bMarkedForDeletion = 1;
}
