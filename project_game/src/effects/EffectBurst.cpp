// EffectBurst: the colour sets and the spread of the streaks.
#include "EffectBurst.h"

#include "EffectBurstStreak.h"
#include "EffectDebrisShard.h"
#include "EffectRandom.h"

// Any set outside 1 to 6, including 0 and negatives, takes the default.
EffectBurst::ColourSet EffectBurst::colourSet(int32_t set) {
    switch (set) {
    case 1: return {0xff000080u, 0xff00ffffu, 0x0080ffffu, 0xff8080ffu};
    case 2: return {0xff00ffffu, 0xff0000ffu, 0x000000ffu, 0xffffffffu};
    case 3: return {0xff0000ccu, 0xff0040ffu, 0x00ffffffu, 0xffffffffu};
    case 4: return {0xffff0000u, 0xffff4000u, 0x00ffffffu, 0xffffffffu};
    case 5: return {0xffff0080u, 0xffff00ffu, 0x00ffffffu, 0xffffffffu};
    case 6: return {0xff00ff00u, 0xff00ff00u, 0x00ffffffu, 0xffffffffu};
    default: return {0xffccccccu, 0xff606060u, 0x0080ffffu, 0xffffffffu};
    }
}

EffectBurst::EffectBurst(Texture* sprite, int32_t count, int32_t set, Vector where, float depth, float direction,
                         float spread, float speedA, float speedB, float sizeA, float sizeB, double timeScale,
                         double headStart) {
    const ColourSet c = colourSet(set);
    for (int32_t i = 0; i < count; ++i) {
        const float r1 = EffectRandom::unit();
        const float r2 = EffectRandom::unit();
        // f lies in (0.25, 1] and leans toward 1. With r1 0.5, f is 0.8125. f 1 gives speedA and
        // sizeA.
        const float f = 1.0f - 0.75f * r1 * r1;
        const float a = direction + spread * (r2 - 0.5f);
        const float speed = speedB + (speedA - speedB) * f;
        const float size = sizeB + (sizeA - sizeB) * f;
        // The streak ends when age x t passes 1, so larger f means a shorter life. f 1 gives
        // timeScale, and f 0.25 gives 0.4375 x timeScale.
        const double t = timeScale * (0.25 + 0.75 * f);
        // The colours are passed in reverse, to match the streak's c3-first parameter order.
        addTail(new EffectBurstStreak(c.c3, c.c2, c.c1, c.c0, where, depth, a, speed, size, t, headStart));
        // The shard gets the same angle, speed, size, clock and head start, and the same gravity,
        // so it rides along the streak's path.
        if (sprite) addTail(new EffectDebrisShard(sprite, true, where, depth, a, speed, size, t, headStart));
    }
}

void EffectBurst::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // Goes once no child is left after the tick. With count 0 that happens on the first tick.
    if (!firstChild) bMarkedForDeletion = 1;
}
