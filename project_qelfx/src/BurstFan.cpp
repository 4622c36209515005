// BurstFan: the fan rolls of the bursts and their resource lookups.
#include "BurstFan.h"

#include <algorithm>
#include <cmath>

#include "Qel.h"
#include "QelMath.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"

float BurstFan::roll01() { return static_cast<float>(nextRandom()) / 65536.0f; }

// s falls in [-1, 1) and gives the place across the fan, while r2 picks the distance.
BurstFan BurstFan::roll(float minDistance, float maxDistance, float direction, float spread) {
    const float r1 = roll01();
    const float r2 = roll01();
    const float s = 2.0f * r1 - 1.0f;
    BurstFan fan;
    fan.distance = minDistance + r2 * (maxDistance - minDistance);
    // For anything narrower than a full circle, the distance shrinks by cos(s·pi/2): full at the
    // centre, and about 0.707 of it at s = 0.5.
    if (spread < M_2PI) fan.distance *= std::cos(s * QEL_PI_2);
    // The fan is centred on the direction, so the angle spans direction ± spread/2.
    fan.angle = direction + s * spread / 2.0f;
    return fan;
}

int32_t BurstFan::particleCount(int32_t count) { return std::clamp(count, 0, kMaxParticles); }

bool BurstFan::isLifeRate(double rate) { return rate > 0.0 && std::isfinite(rate); }

Skin* BurstFan::findSkin(const UString& name) {
    return dynamic_cast<Skin*>(theEngine->resourceManager->find(name, true));
}

Texture* BurstFan::findTexture(const UString& name) {
    return dynamic_cast<Texture*>(theEngine->resourceManager->find(name, true));
}
