// EffectFeathers: the feather's draws, its look by type and its flight.
#include "EffectFeathers.h"

#include <cmath>

#include "ColorMatrix.h"
#include "EffectRandom.h"
#include "EffectResources.h"

namespace {
// A full turn in radians, used for the random sway phase.
constexpr float kEffectFeathersTwoPi = 6.2831855f;
}

// The end point lies distance away along direction from the start. Life is 1 to 3 s, sway
// frequency 2 to 4, and scale 1 to 1.4. The tumble speed is 0.5 to 3 with a random sign.
EffectFeathers::EffectFeathers(int32_t type, Vector where, float depth, float direction, float distance) {
    start = Vector(where.x, where.y, depth);
    end = Vector(where.x + std::cos(direction) * distance, where.y + std::sin(direction) * distance, depth);
    life = 1.0 + 2.0 * EffectRandom::unit();
    swayFrequency = 2.0 + 2.0 * EffectRandom::unit();
    swayPhase = kEffectFeathersTwoPi * EffectRandom::unit();
    featherScale = 1.0f + 0.4f * EffectRandom::unit();
    texture = EffectResources::texture(L"feather");
    const float s = EffectRandom::sign();
    tumbleSpeed = s * (0.5f + 2.5f * EffectRandom::unit());
    tumblePhase = EffectRandom::unit();
    bSkipVisibility = 1;
    const UColor yellow = 0xff6adbffu;
    // Each call blends the two colours by a fresh random share, so no two brown feathers need
    // match.
    auto brown = [] {
        UColor c = 0;
        lerpColor(c, 0xff282f41u, 0xff7089b3u, EffectRandom::unit());
        return c;
    };
    // Types 0 to 2 double the scale and the life, and type 6 halves the scale. Types 0, 3 and any
    // unknown type leave the colour as it was.
    switch (type) {
    case 0: featherScale *= 2.0f; life *= 2.0; break;
    case 1: color = yellow; featherScale *= 2.0f; life *= 2.0; break;
    case 2: color = brown(); featherScale *= 2.0f; life *= 2.0; break;
    case 3: break;
    case 4: color = yellow; break;
    case 5: color = brown(); break;
    case 6: color = yellow; featherScale *= 0.5f; break;
    default: break;
    }
    // The position is set before any tick so the feather is placed at its start from the first
    // frame.
    position = start;
    updateVisuals();
}

void EffectFeathers::tick(double total, double dt) {
    Renderable::tick(total, dt);
    const double age = timeInState;
    // Past its life the feather is marked for deletion and not moved any more.
    if (age > life) {
        bMarkedForDeletion = 1;
        return;
    }
    // The ease-out runs over the first second only: f = 1 - (1 - t)^2, so t 0.5 gives 0.75. The
    // feather reaches its end point at 1 s whatever its life.
    const float t = EffectRandom::clamp(static_cast<float>(age), 0.0f, 1.0f);
    const float f = 1.0f - (1.0f - t) * (1.0f - t);
    const Vector base = start + (end - start) * f;
    // u is the share of life gone. The guard keeps a zero life from dividing by zero.
    const float u = life > 0.0 ? static_cast<float>(age / life) : 0.0f;
    // The sway is multiplied below by u, so it widens from 0 to 16 units over the life.
    const float sway = 16.0f * static_cast<float>(std::cos(age * swayFrequency + swayPhase));
    // fade stays 1 until 85 % of the life, then falls linearly to 0. With life 2 it starts at 1.7
    // s and is 0.5 at 1.85 s.
    const float fade =
        1.0f - EffectRandom::clamp(static_cast<float>((age - 0.85 * life) / (0.15 * life)), 0.0f, 1.0f);
    // The tumble slows as u nears 1. The phase is wrapped back into [0, 1).
    tumblePhase += tumbleSpeed * (1.0f - u) * static_cast<float>(dt);
    tumblePhase -= std::floor(tumblePhase);
    const int32_t n = EffectResources::frameCount(texture);
    Skin* frame = nullptr;
    if (n > 0) {
        // The frame index is floor(phase * n), so n 8 and phase 0.3 give frame 2. The clamp to n -
        // 1 catches a phase that rounds up to 1.
        int32_t i = static_cast<int32_t>(std::floor(tumblePhase * static_cast<float>(n)));
        frame = EffectResources::frame(texture, i < n - 1 ? i : n - 1);
    }
    // Besides swaying, the feather sinks 64 units per second by lowering y.
    const Vector where(base.x + sway * EffectRandom::clamp(u, 0.0f, 1.0f), base.y - 64.0f * static_cast<float>(age),
                       base.z);
    const Vector size(featherScale * fade, featherScale * fade, 1.0f);
    setTransform(frame, &where, nullptr, &size, nullptr);
}
