// BlenderCamera: the camera of a ContextBlender. Every frame it starts from its base position and
// eases through its camera keys (FxCamera children, owned) in order, dropping a key once the next
// one has arrived; a shake rolls it about the view axis with a decaying oscillation.
#pragma once

#include "Camera.h"
#include "Vector.h"

class FxCamera;

class BlenderCamera : public Camera {
public:
    BlenderCamera();

    // Starts (or restarts) a shake; a duration of 0 or less, or NaN input, changes nothing.
    void shake(double amplitude, double duration);
    // Jumps to a new base position and cancels every glide (all keys are destroyed).
    void setPosition(float x, float y, float z);
    // Appends a camera key; the camera owns it.
    void addKey(FxCamera* key);
    void postTick(double total, double dt) override;

    Vector basePosition;
    double shakeDuration = 0.0;
    double shakeElapsed = 0.0;
    double shakeAmplitude = 0.0;
};
