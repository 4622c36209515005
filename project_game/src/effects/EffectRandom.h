// EffectRandom: the draws of the client-side effects, from the engine's local generator (never the
// shared one, so effects may differ between machines and leave the shared sequence alone).
#pragma once

#include <cstdint>

#include "Qel.h"

struct EffectRandom {
    // A draw in [0, 1).
    static float unit() { return static_cast<float>(nextRandom()) / 65536.0f; }
    // -1 or +1.
    static float sign() { return unit() < 0.5f ? -1.0f : 1.0f; }
    static float clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
};
