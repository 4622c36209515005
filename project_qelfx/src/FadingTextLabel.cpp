// FadingTextLabel: the label's timing, then the drift.
#include "FadingTextLabel.h"

FadingTextLabel::FadingTextLabel(FontQuad* labelFont, const UString& labelText, UColor labelColor, float x, float y,
                                 float z, float vx, float vy, float vz, double labelLifetime)
    : TextLabel(labelText, labelFont, labelColor, x, y, z), velocity(vx, vy, vz) {
    bShadow = false;
    lifetime = labelLifetime;
    // The fade takes the last quarter second of the lifetime.
    fadeOutTime = 0.25;
    flags = 0x84;
}

void FadingTextLabel::tick(double total, double dt) {
    // The label runs its own timing first, then drifts.
    TextLabel::tick(total, dt);
    // The move scales with dt; a vy of 40 at dt 0.016 moves it 0.64 units.
    position = position + velocity * static_cast<float>(dt);
    // The visuals are refreshed after the move, so they show the new position.
    updateVisuals();
}
