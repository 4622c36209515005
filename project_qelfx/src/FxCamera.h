// FxCamera: one camera key of a BlenderCamera: the eye position to glide to (its own eye position),
// with an easing type, a duration and a start delay. Its progress runs from 0 to 1 and then stays.
#pragma once

#include <cstdint>

#include "Camera.h"

class FxCamera : public Camera {
public:
    FxCamera();

    // Advances the progress; only the owning BlenderCamera ticks its keys.
    void tick(double total, double dt) override;

    int32_t type = 6;          // easing type of the glide
    double duration = 1.0;     // seconds; 0 or less (or NaN) arrives on the first tick
    double elapsed = 0.0;
    float progress = 0.0f;     // 0 to 1
    double delay = 0.0;        // seconds before the key takes part
};
