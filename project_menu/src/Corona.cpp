// Corona: the rim's phase is the context's time times the rim speed, so coronas ticked by one
// context wobble in step; the rotation moves only when a turn speed is set.
#include "Corona.h"

#include "CoronaMesh.h"

Corona::Corona(Skin* source, float turn, double rim) : rimSpeed(rim), turnSpeed(turn) {
    bOwnsSkin = true;
    CoronaMesh* fan = new CoronaMesh(CoronaMesh::kSegments);
    fan->setTexture(source);
    if (fan != pSkin) {
        pSkin = fan;
        updateVisuals();
    }
}

Corona::~Corona() = default;

CoronaMesh* Corona::mesh() const { return static_cast<CoronaMesh*>(pSkin); }

void Corona::tick(double total, double dt) {
    QelBase::tick(total, dt);
    mesh()->animateRim(static_cast<float>(total * rimSpeed));
    if (turnSpeed == 0.0f) return;
    rotation.z += static_cast<float>(turnSpeed * dt);
    updateVisuals();
}
