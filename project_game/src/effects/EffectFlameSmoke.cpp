// EffectFlameSmoke: the fan of puffs and the container's end.
#include "EffectFlameSmoke.h"

#include <cmath>

#include "ClientEffects.h"
#include "EffectFlameSmokeParticle.h"
#include "EffectRandom.h"

// Each puff's direction lies within spread / 2 either side of centre. Its speed is really the
// distance to its end point, and its rate and size are drawn uniformly from their ranges. A count
// of 0 or less makes no puffs, so the container marks itself on its first tick.
EffectFlameSmoke::EffectFlameSmoke(int32_t count, Vector where, float z, float speedMin, float speedMax, float centre,
                                   float spread, double rateMin, double rateMax, float sizeMin, float sizeMax) {
    Texture* smoke = ClientEffects::texture(L"smoke");
    for (int32_t i = 0; i < count; ++i) {
        const float direction = centre + (2.0f * EffectRandom::unit() - 1.0f) * spread / 2.0f;
        const float speed = speedMin + (speedMax - speedMin) * EffectRandom::unit();
        const double rate = rateMin + (rateMax - rateMin) * static_cast<double>(EffectRandom::unit());
        const float size = sizeMin + (sizeMax - sizeMin) * EffectRandom::unit();
        const Vector from(where.x, where.y, z);
        const Vector to(where.x + std::cos(direction) * speed, where.y + std::sin(direction) * speed, z);
        auto* puff = new EffectFlameSmokeParticle(smoke, from, to, rate, size);
        // Turning the puff to its direction lines its stretched x axis up with its path.
        const Vector turn(0.0f, 0.0f, direction);
        puff->setTransform(nullptr, nullptr, &turn, nullptr, nullptr);
        addTail(puff);
    }
}

// The children tick first. Once no puff remains, the container marks itself for deletion.
void EffectFlameSmoke::tick(double total, double dt) {
    QelBase::tick(total, dt);
    if (!firstChild) bMarkedForDeletion = 1;
}
