// CameraKey: the target point and depth of a glide.
#include "CameraKey.h"

CameraKey::CameraKey(float x, float y, float depth) {
    position = Vector(x, y, depth);
    target = Vector(x, y, 0.0f);
}
