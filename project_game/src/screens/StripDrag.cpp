// StripDrag: the pointer's record read once a frame.
#include "StripDrag.h"

#include <algorithm>
#include <cmath>

#include "InterpolatedValue.h"
#include "Qel.h"
#include "QelInput.h"
#include "Touch.h"

void StripDrag::apply(InterpolatedValue& scroll, int32_t& centreSlot, float& glideSpeed, float slotWidth,
                      int32_t lastSlot, double dt) {
    float drag = 0.0f;
    QelInput* in = theEngine->input;
    // Only touch 0 counts. A drag that a handler has claimed neither moves the strip nor starts a
    // glide, but any new press still stops a glide.
    if (const Touch* touch = in ? in->getTouch(0) : nullptr) {
        const bool unclaimed = in->getTouchHandler(0) == nullptr;
        if (touch->down) glideSpeed = 0.0f;
        if (touch->pressed && touch->dragged && unclaimed) drag = -touch->screenDelta.x;
        if (touch->up && touch->dragged && unclaimed) glideSpeed = touch->velocity.x;
    }
    // The glide runs against the scroll: a glideSpeed of 300 over a 0.02 s frame gives -6, which
    // is added to this frame's drag.
    const float delta = drag - glideSpeed * static_cast<float>(dt);
    if (delta == 0.0f) return;
    // The scroll stays in whole units, held between the centres of slot 1 and lastSlot. With
    // slotWidth 200 and lastSlot 5 it can run from 200 to 1000.
    const float p = std::clamp(std::trunc(scroll.value + delta), slotWidth, slotWidth * static_cast<float>(lastSlot));
    scroll.set(p);
    // Rounds to the nearest slot: a scroll of 530 gives (530 + 100) / 200 = 3.15, which is slot 3.
    centreSlot = std::clamp(static_cast<int32_t>((scroll.value + slotWidth / 2.0f) / slotWidth), 1, lastSlot);
}

void StripDrag::noteRest(const wchar_t* stripName, const InterpolatedValue& scroll, int32_t centreSlot) {
    const QelInput* in = theEngine->input;
    const Touch* touch = in ? in->getTouch(0) : nullptr;
    // Both records start as NaN, which equals nothing. So the first frame is never still, and the
    // first rest is always logged.
    const bool still = scroll.value == scroll.to && scroll.value == lastValue && !(touch && touch->pressed);
    if (still && scroll.value != restValue) {
        QEL_LOG(L"The %s strip rests at slot %d.", stripName, centreSlot);
        restValue = scroll.value;
    }
    lastValue = scroll.value;
}
