// ContextBackground: the scrolling star backdrop behind the playfield. Holds the star layer, whose
// colour style follows the planet, and on clients with full detail the hyperspace layer, which
// fades in while the ships travel between planets. The controller changes its speed, direction
// and style through remote calls, so every peer shows the same backdrop.
#pragma once

#include <cstdint>

#include "ContextBlender.h"
#include "InterpolatedValue.h"
#include "TextUtils.h"

class Starfield;

class ContextBackground : public ContextBlender {
    QEL_DECLARE_CLASS()
public:
    ContextBackground();
    ~ContextBackground() override;

    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void tickContents(double total, double dt) override;
    void renderContents() override;

    // The remote calls (sent by the authority).
    void setScrollSpeed(bool fade, float speed);
    void setScrollAngle(float angle);
    void setStarfieldStyle(int32_t style);

    void local_setScrollSpeed(bool fade, float speed);
    void local_setScrollAngle(float angle);
    void local_setStarfieldStyle(int32_t style);
    // The wire order of the speed call: the speed, then the fade bit.
    void local_setScrollSpeedCall(float speed, bool fade) { local_setScrollSpeed(fade, speed); }

    InterpolatedValue fadeValue{1, true, false, 0.25f};
    Starfield* starLayer = nullptr;        // child, or null where the star art is not loaded
    Starfield* hyperspaceLayer = nullptr;  // child on clients with full detail, else null
    float scrollSpeed = 0.0f;
    float scrollAngle = 1.5707964f;
    int32_t starfieldStyle = 0;
};
