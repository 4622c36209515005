// EffectBurstStreak: flight, direction of motion and the smoke and fire it leaves.
#include "EffectBurstStreak.h"

#include <cmath>

#include "ColorMatrix.h"
#include "ExplosionBurst.h"
#include "SmokeBurst.h"

namespace {
constexpr float kEffectBurstStreakPi = 3.1415927f;
}

EffectBurstStreak::EffectBurstStreak(UColor c3, UColor c2, UColor c1, UColor c0, Vector where, float depth,
                                     float direction, float speed, float newSize, double newTimeScale,
                                     double headStart)
    : timeScale(newTimeScale), size(newSize), colours{c3, c2, c1, c0} {
    velocity = Vector(std::cos(direction) * speed, std::sin(direction) * speed, 0.0f);
    // The head start moves the streak along its first velocity only, without gravity.
    position = Vector(where.x, where.y, depth) + velocity * static_cast<float>(headStart);
    previousPosition = position;
    smokeGroup = new QelBase();
    puffGroup = new QelBase();
    addTail(smokeGroup);
    addTail(puffGroup);
}

void EffectBurstStreak::tick(double total, double dt) {
    QelBase::tick(total, dt);
    const double age = timeInState;
    // p is the streak's own clock: 0 at birth, 1 at its end.
    const float p = static_cast<float>(age * timeScale);
    // Past its end the streak stops moving and emitting. It stays only until both groups are
    // empty.
    if (p > 1.0f) {
        if (!smokeGroup->firstChild && !puffGroup->firstChild) bMarkedForDeletion = 1;
        return;
    }
    const float h = static_cast<float>(timeScale * dt);
    velocity.y -= 256.0f * h;
    position = position + velocity * h;
    // The direction of the last step. Smoke and puffs are thrown the opposite way, a + pi.
    const float a = std::atan2(position.y - previousPosition.y, position.x - previousPosition.x);
    previousPosition = position;
    // The timer starts at the interval, so the first tick emits.
    emissionTimer += dt;
    if (emissionTimer < emissionInterval) return;
    // Reset to zero rather than reduced by the interval, so there is at most one emission a tick.
    emissionTimer = 0.0;
    UColor smoke = 0, puff = 0;
    lerpColor(smoke, colours[2], colours[3], p);
    lerpColor(puff, colours[0], colours[1], p);
    // With size 1, smoke shrinks from 4 at p 0 to 2 at p 1, and puffs from 2 to 0.5.
    const float smokeSize = size * ((2.0f * size + 2.0f) - 2.0f * size * p * p);
    const float puffSize = size * ((1.0f + size) + (0.5f - (1.0f + size)) * p * p);
    const float t = static_cast<float>(timeScale);
    // The smoke's direction wobbles by cos(8 x age) x size around the backward direction.
    smokeGroup->addTail(new SmokeBurst(1, smoke, position.x, position.y, position.z, 50.0f, 50.0f,
                                       a + kEffectBurstStreakPi + std::cos(8.0f * static_cast<float>(age)) * size, kEffectBurstStreakPi / 4.0f, t, t,
                                       smokeSize, smokeSize));
    // Puffs go to the head of their group, so the newest comes first, while smoke is appended.
    puffGroup->addHead(new ExplosionBurst(1, puff, position.x, position.y, position.z, 1.0f, 1.0f, a + kEffectBurstStreakPi,
                                          kEffectBurstStreakPi / 4.0f, 4.0 * t, 4.0 * t, puffSize, puffSize));
    ++puffsEmitted;
}
