// Corona: turns at its turn speed; the rim does not move yet.
#include "Corona.h"

#include "Logger.h"

Corona::Corona(Skin* source, float turn, float rim) : turnSpeed(turn), rimSpeed(rim) {
    QEL_LOG(L"stand-in: the glow disc draws its source frame without the wobbling rim.");
    pSkin = source;
    updateVisuals();
}

Corona::~Corona() = default;

void Corona::tick(double, double dt) {
    if (turnSpeed == 0.0f) return;
    rotation.z += static_cast<float>(turnSpeed * dt);
    updateVisuals();
}
