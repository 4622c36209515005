// Touch: the per-frame conversion, speed, drag and press state machine of one pointer press.
#include "Touch.h"

#include "Qel.h"
#include "QelInput.h"

// The screen position is converted again every frame, so screenDelta is the screen movement since
// the last tick.
void Touch::tick(double total, double dt) {
    QelBase::tick(total, dt);
    const int32_t frame = theEngine->frameCount;

    const Vector oldScreen = screenPosition;
    screenPosition = QelInput::viewportToScreen(position.x, position.y);
    screenPosition.z = position.z;
    screenDelta = screenPosition - oldScreen;

    const double elapsed = time - previousTime;
    // The speed is taken only on a frame in which moveTo ran, other than the press or release
    // frame. It uses the position and time saved at that frame's first move.
    if (moveFrame == frame && moveFrame != pressFrame && moveFrame != releaseFrame && elapsed > 0.0) {
        Vector from = QelInput::viewportToScreen(previousPosition.x, previousPosition.y);
        from.z = previousPosition.z;
        velocity = (screenPosition - from) * static_cast<float>(1.0 / elapsed);
        if (velocity.length() < MIN_SPEED) velocity = Vector();
    }
    // Compared in 64 bits: a moveFrame near the top of the range must not wrap.
    if (static_cast<int64_t>(frame) > static_cast<int64_t>(moveFrame) + STALE_FRAMES) velocity = Vector();

    // PRESS_BEGAN lasts one tick, then becomes RELEASED if the release is already due, else HELD.
    // The tick after RELEASED marks the touch for deletion.
    switch (state) {
    case WAITING:
        if (pressFrame >= 0 && pressFrame <= frame) setState(PRESS_BEGAN, false, 0.0);
        break;
    case PRESS_BEGAN:
        setState(releaseDue(frame) ? RELEASED : HELD, false, 0.0);
        break;
    case HELD:
        // Once set, dragged stays set; the distance is measured in window units.
        if (!dragged && (startPosition - position).length() > DRAG_DISTANCE) dragged = true;
        if (releaseDue(frame)) setState(RELEASED, false, 0.0);
        break;
    default:
        bMarkedForDeletion = 1;   // the list's walk deletes it right after this tick
        break;
    }
}

void Touch::onStateChange() {
    // All flags are cleared first, so only the new state's flags remain raised.
    down = up = pressed = false;
    switch (state) {
    case PRESS_BEGAN:
        down = pressed = true;
        screenStart = screenPosition;
        screenDelta = Vector();
        break;
    case HELD:
        pressed = true;
        break;
    case RELEASED:
        up = true;
        break;
    default:
        break;
    }
}

void Touch::moveTo(float x, float y, double now, int32_t nextFrame) {
    // Only the first move into a new frame saves the previous time and position. Later moves in
    // that frame change only the current ones.
    if (moveFrame != nextFrame) {
        moveFrame = nextFrame;
        previousTime = time;
        previousPosition = position;
    }
    time = now;
    position.x = x;
    position.y = y;
}

void Touch::release(float x, float y, double now, int32_t nextFrame) {
    previousTime = time;
    time = now;
    releaseFrame = nextFrame;
    tag = -1;
    position.x = x;
    position.y = y;
}
