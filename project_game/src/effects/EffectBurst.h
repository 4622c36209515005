// EffectBurst: the burning streaks thrown out when something big breaks, each with an optional
// tumbling sprite riding along its path. Holds its streaks and pieces and goes when the last has
// gone. Client only.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "ColorMatrix.h"
#include "TextUtils.h"
#include "Vector.h"

class Texture;

class EffectBurst : public QelBase {
public:
    // Colour sets: 1 fire, 2 yellow to red, 3 orange-red, 4 blue, 5 magenta, 6 green, any other grey.
    struct ColourSet {
        UColor c0, c1, c2, c3;
    };
    static ColourSet colourSet(int32_t set);

    EffectBurst(Texture* sprite, int32_t count, int32_t set, Vector where, float depth, float direction, float spread,
                float speedA, float speedB, float sizeA, float sizeB, double timeScale, double headStart);

    void tick(double total, double dt) override;
};
