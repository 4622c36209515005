// WaveRecursiveSquare: a three-level fractal of rectangles round a fixed point in the upper half:
// four invisible anchors step round the centre, four more round each of them, four chickens round
// each of those, every level a quarter turn every five seconds; a bomb drifts into the middle.
#pragma once

#include <cstdint>

#include "Vector.h"
#include "Wave.h"

class GameObject;

class WaveRecursiveSquare : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr float FIRST_SIZE = 200.0f;
    static constexpr float ANCHOR_SIZE_MIN = 70.0f;   // smaller levels are chickens

    WaveRecursiveSquare();
    void local_createWave() override;

    // The skin frame of a chicken by the angle of its nominal place round the centre: 0 on the -x
    // axis, growing counter-clockwise through the 48 frames.
    static int32_t frameAt(Vector nominal);
    // Station j of the corner at angle a for direction d, in its anchor's frame, and its angle.
    static Vector station(float a, int32_t j, float d, float size, float* angle);

private:
    void helper(GameObject* anchor, float direction, Vector centre, float size, float hh);
};
