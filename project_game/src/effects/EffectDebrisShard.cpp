// EffectDebrisShard: the piece's draws, fall, tumble and shrinking.
#include "EffectDebrisShard.h"

#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"

EffectDebrisShard::EffectDebrisShard(Texture* source, bool fade, Vector where, float depth, float direction,
                                     float speed, float newSize, double newTimeScale, double headStart)
    : sprite(source), size(newSize), bFade(fade), timeScale(newTimeScale) {
    // The fade runs 1 to 1.5 times as fast as the effect's clock.
    fadeRate = (1.0 + 0.5 * EffectRandom::unit()) * timeScale;
    tumblePhase = EffectRandom::unit();
    const float s = EffectRandom::sign();
    // The spin goes either way, at 0.25 to 1 turns of the frame cycle a second.
    tumbleSpeed = s * (0.25f + 0.75f * EffectRandom::unit());
    scale = Vector(size, size, 1.0f);
    rotation.z = 6.2831855f * EffectRandom::unit();
    updateVisuals();
    velocity = Vector(std::cos(direction) * speed, std::sin(direction) * speed, 0.0f);
    position = Vector(where.x, where.y, depth) + velocity * static_cast<float>(headStart);
    updateVisuals();
}

void EffectDebrisShard::tick(double total, double dt) {
    Renderable::tick(total, dt);
    const float h = static_cast<float>(timeScale * dt);
    velocity.y -= 256.0f * h;
    const Vector where = position + velocity * h;
    float k = size;
    if (bFade)
        k = size * EffectRandom::clamp(static_cast<float>(-2.0 * (timeInState * fadeRate - 1.5)), 0.0f, 1.0f);
    tumblePhase += tumbleSpeed * static_cast<float>(dt);
    // Keeps the phase in [0, 1), so it picks a frame of the cycle.
    tumblePhase -= std::floor(tumblePhase);
    const int32_t n = EffectResources::frameCount(sprite);
    Skin* frame = nullptr;
    if (n > 0) {
        const int32_t i = static_cast<int32_t>(std::floor(tumblePhase * static_cast<float>(n)));
        // Guards the top index against rounding at a phase just under 1.
        frame = EffectResources::frame(sprite, i < n - 1 ? i : n - 1);
    }
    const Vector size3(k, k, 1.0f);
    setTransform(frame, &where, nullptr, &size3, nullptr);
    // A fading piece goes when it has shrunk to 0. A non-fading one goes only once it is no longer
    // visible.
    if (k == 0.0f || !bVisible) bMarkedForDeletion = 1;
}
