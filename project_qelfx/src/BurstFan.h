// BurstFan: the travel and direction of one particle of a burst, rolled on the engine's random
// generator: a fan around a direction, shortest at its edges unless it is a full circle. Also the
// lookups of effect skins and textures by resource name that the bursts share.
#pragma once

#include <cstdint>

#include "TextUtils.h"

class Skin;
class Texture;

struct BurstFan {
    // More particles than this in one burst are not made.
    static constexpr int32_t kMaxParticles = 4096;

    float distance = 0.0f;
    float angle = 0.0f;

    // Two rolls: the place in the fan, then the distance.
    static BurstFan roll(float minDistance, float maxDistance, float direction, float spread);
    // One step of the engine's generator, in [0, 1).
    static float roll01();
    // A count that a burst can make: 0 for negative counts, at most kMaxParticles.
    static int32_t particleCount(int32_t count);
    // A life rate that ends: positive and finite.
    static bool isLifeRate(double rate);
    // The registered skin or texture; a missing name is fatal, another kind of resource gives null.
    static Skin* findSkin(const UString& name);
    static Texture* findTexture(const UString& name);
};
