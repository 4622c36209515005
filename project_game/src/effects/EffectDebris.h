// EffectDebris: a burst of tumbling pieces (nuts, screws, panels, glass, eggshell) thrown out of
// something that breaks. Holds its pieces and goes when the last of them has gone. Client only.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class Texture;

class EffectDebris : public QelBase {
public:
    // kind: 0 nut, 1 screw, 2 panel, 3 glass, 4 glass 2, 5 eggshell, 6 brown panel, 7 any of 0..2,
    // 8 either glass, 9 any of 0..5.
    EffectDebris(int32_t kind, int32_t count, bool bFade, Vector where, float depth, float direction, float spread,
                 float speedA, float speedB, float sizeA, float sizeB, double timeScale, double headStart);

    void tick(double total, double dt) override;

    // The sprite of a plain kind (0 to 5), null for any other.
    static Texture* spriteOf(int32_t kind);
};
