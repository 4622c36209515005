// StripDrag: what the paged strips of the career screens share: the primary pointer dragging the
// strip and a flick that glides on, both clamped to the strip's ends, and the slot at the centre.
#pragma once

#include <cstdint>
#include <limits>

class InterpolatedValue;

class StripDrag {
public:
    // One frame: a new press stops the glide; a drag not claimed by a button moves the strip by
    // the pointer's movement; a release after such a drag starts a glide at the pointer's speed.
    // The scroll jumps, clamped to slots 1 and lastSlot, and centreSlot follows it.
    static void apply(InterpolatedValue& scroll, int32_t& centreSlot, float& glideSpeed, float slotWidth,
                      int32_t lastSlot, double dt);

    // Once a frame after the scroll's update: logs the slot where the strip comes to rest (its move
    // done, not gliding or stopped at an end, no pointer held) at a new place: the log tells where
    // a paging or a drag has left it.
    void noteRest(const wchar_t* stripName, const InterpolatedValue& scroll, int32_t centreSlot);

private:
    float lastValue = std::numeric_limits<float>::quiet_NaN();
    float restValue = std::numeric_limits<float>::quiet_NaN();
};
