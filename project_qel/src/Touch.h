// Touch: one press of the primary pointer from the moment it goes down until it is released. Each
// frame it converts its window position to screen units, measures its speed, notices a drag and
// raises the one-frame down and up flags and the held flag. Lives in the input object's touch list.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class Touch : public QelBase {
public:
    enum State : int32_t { WAITING = 0, PRESS_BEGAN = 1, HELD = 2, RELEASED = 3 };

    static constexpr float DRAG_DISTANCE = 20.0f;     // window units from the press point
    static constexpr float MIN_SPEED = 10.0f;         // screen units per second
    static constexpr int32_t STALE_FRAMES = 10;

    Touch() = default;

    void tick(double total, double dt) override;
    void onStateChange() override;

    // A move to window position (x, y) at game-clock time `now`; several moves within one frame
    // measure the speed from the position the frame started with.
    void moveTo(float x, float y, double now, int32_t nextFrame);
    // The release at window position (x, y), taking effect in `nextFrame`.
    void release(float x, float y, double now, int32_t nextFrame);

    Vector startPosition;
    Vector position;
    Vector previousPosition;
    Vector screenStart;
    Vector screenPosition;
    Vector screenDelta;
    Vector velocity;
    double time = 0.0;
    double previousTime = 0.0;
    QelBase* handler = nullptr;
    int32_t usage = 0;
    int32_t tag = -1;
    int32_t pressFrame = -1;
    int32_t releaseFrame = -1;
    int32_t moveFrame = -1;
    bool down = false;
    bool up = false;
    bool pressed = false;
    bool dragged = false;

private:
    bool releaseDue(int32_t frame) const { return releaseFrame >= 0 && releaseFrame <= frame; }
};
