// SmokeBurst: the burst with its frame texture.
#include "SmokeBurst.h"

#include "BurstFan.h"

// The texture is looked up by name once per burst and shared by every particle; the other
// arguments pass through unchanged.
SmokeBurst::SmokeBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
                     float direction, float spread, double minRate, double maxRate, float minScale, float maxScale)
    : ParticleBurst(count, false, colour, BurstFan::findTexture(L"smoke"), x, y, z, minDistance, maxDistance, direction,
                    spread, minRate, maxRate, minScale, maxScale) {}
