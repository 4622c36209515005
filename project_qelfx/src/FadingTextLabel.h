// FadingTextLabel: a label that drifts at a constant velocity and fades out over its last quarter
// second (the rising score and damage numbers, short messages over the ship).
#pragma once

#include "TextLabel.h"
#include "Vector.h"

class FadingTextLabel : public TextLabel {
public:
    FadingTextLabel(FontQuad* labelFont, const UString& labelText, UColor labelColor, float x, float y, float z,
                    float vx, float vy, float vz, double labelLifetime);

    void tick(double total, double dt) override;

    Vector velocity;   // units per second
};
