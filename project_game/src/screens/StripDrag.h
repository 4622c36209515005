// StripDrag: what the paged strips of the career screens share: the primary pointer dragging the
// strip and a flick that glides on, both clamped to the strip's ends, and the slot at the centre.
#pragma once

#include <cstdint>

class InterpolatedValue;

class StripDrag {
public:
    // One frame: a new press stops the glide; a drag not claimed by a button moves the strip by
    // the pointer's movement; a release after such a drag starts a glide at the pointer's speed.
    // The scroll jumps, clamped to slots 1 and lastSlot, and centreSlot follows it.
    static void apply(InterpolatedValue& scroll, int32_t& centreSlot, float& glideSpeed, float slotWidth,
                      int32_t lastSlot, double dt);
};
