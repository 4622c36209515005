// BlenderCamera: the per-frame glide through the camera keys and the shake.
#include "BlenderCamera.h"

#include <algorithm>
#include <cmath>

#include "FxCamera.h"
#include "InterpolatedValue.h"

namespace {

// Each component on the effect layer's easing table, t clamped; type 0 (and an unknown type)
// keeps the start.
Vector easeTowards(Vector from, Vector to, int32_t type, float t) {
    if (!InterpolatedValue::isKnownType(type)) return from;
    return Vector(InterpolatedValue::interpolateClamped(type, from.x, to.x, t),
                  InterpolatedValue::interpolateClamped(type, from.y, to.y, t),
                  InterpolatedValue::interpolateClamped(type, from.z, to.z, t));
}

}  // namespace

BlenderCamera::BlenderCamera() : basePosition(position) {}

void BlenderCamera::shake(double amplitude, double duration) {
    // Storing a zero duration would stop a running shake with the camera left tilted.
    if (!(duration > 0.0) || std::isnan(amplitude)) return;
    shakeAmplitude = amplitude;
    shakeDuration = duration;
    shakeElapsed = 0.0;
}

void BlenderCamera::setPosition(float x, float y, float z) {
    basePosition = position = Vector(x, y, z);
    target.x = x;
    target.y = y;
    destroyAllChildren();
}

void BlenderCamera::addKey(FxCamera* key) {
    if (key) addTail(key);
}

void BlenderCamera::postTick(double total, double dt) {
    Vector pos = basePosition;
    for (BasicLink* link = firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        FxCamera* key = dynamic_cast<FxCamera*>(link);
        if (!key) continue;
        if (key->delay > 0.0) {
            key->delay -= dt;   // takes part from the next frame on
            continue;
        }
        key->tick(total, dt);
        pos = easeTowards(pos, key->position, key->type, key->progress);
        // The key before has been passed for good once this one has arrived.
        if (link->prev && key->progress >= 1.0f) {
            BasicLink* previous = link->prev;
            remove(previous);
            delete previous;
        }
    }
    position = pos;
    target.x = pos.x;
    target.y = pos.y;

    if (shakeDuration > shakeElapsed) {
        shakeElapsed = std::min(shakeDuration, std::max(0.0, shakeElapsed + dt));
        roll = static_cast<float>(std::cos(shakeElapsed * 32.0) * (shakeDuration - shakeElapsed) * shakeAmplitude);
    }

    // The device has no view offset: the render copies are the exact positions, not snapped.
    renderEye = position;
    renderTarget = target;
}
