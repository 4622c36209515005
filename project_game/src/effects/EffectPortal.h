// EffectPortal: a spinning portal of the cutscenes that draws dark swirls into itself. Its state
// is its phase: opening (from creation), open, closing; its maker switches it and deletes it.
// It tilts about the vertical as it crosses the view. Client only.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "Renderable.h"

class EffectPortal : public Renderable {
public:
    enum Phase : int32_t { STATE_OPENING = 0, STATE_OPEN = 1, STATE_CLOSING = 2 };
    static constexpr int32_t MAXSWIRLS_OPENING = 25;

    EffectPortal(UColor colour, bool bFlip, Vector position, float z, float size);
    void tick(double total, double dt) override;
    void render() override;

    // The scale share of the phase at the age in it.
    static float openShare(int32_t phase, double age);
    // The turn about the vertical at the share b (0 left edge, 1 right edge of the view).
    static float tiltAt(bool bFlip, float b);

    Vector centre;
    float z = 0.0f;
    float size = 1.0f;
    bool bFlip = false;

private:
    int32_t swirlCount() const;
    void spawnSwirl();
    // Where the portal stands across its context's view at depth 0 (0.5 outside any context).
    float viewShare();
};
