// EffectTumblingSprite: the fall and spin, and the end off screen.
#include "EffectTumblingSprite.h"

#include "EffectRandom.h"

EffectTumblingSprite::EffectTumblingSprite(Skin* skin, Vector where, float depth, Vector speed, float depthSpeed) {
    const float s = EffectRandom::sign();
    spin = s * (0.7853982f + 11.7809725f * EffectRandom::unit());
    velocity = Vector(speed.x, speed.y, depthSpeed);
    const Vector at(where.x, where.y, depth);
    setTransform(skin, &at, nullptr, nullptr, nullptr);
    color = 0xffccccccu;
}

void EffectTumblingSprite::tick(double, double dt) {
    const float t = static_cast<float>(dt);
    velocity.y -= 256.0f * t;
    position = position + velocity * t;
    updateVisuals();
    rotation.z += spin * t;
    updateVisuals();
    // The last render found it outside the view.
    if (!bVisible) bMarkedForDeletion = 1;
}
