// CameraKey: one glide of a BlenderCamera to a point and a depth, with an easing style and a
// duration. Cutscenes chain them to move their view; the game controller zooms its layers with
// them (duration 0 jumps). The key's look-at point is its own (x, y).
#pragma once

#include "FxCamera.h"

class CameraKey : public FxCamera {
public:
    CameraKey(float x, float y, float depth);
};
