// WaveBubbleChain: twelve enemies (four chickens' saucers, four chickens, four chicks) wander the
// playfield, each joined to the one before it by a bubble that rides on the earlier one and lasts
// while both live. No index of the game's sequence plays it; it comes from the class registry.
#pragma once

#include "Wave.h"

class WaveBubbleChain : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kLinks = 12;

    void local_createWave() override;

    // The size of link k's enemy: the bubble that rides on it is this wide in radius.
    static float linkSize(int32_t k) { return k <= 3 ? 50.0f : (k <= 7 ? 40.0f : 30.0f); }
};
