// Navigator: every enemy's mover. Runs a queue of motions (its own children, the head running),
// blends from the motion that finished last into the current one, loops or drops finished
// motions, and turns the result into a pose. Only the authority decides when a motion ends and
// which runs next and tells the clients by calls; every peer ticks the same motions, so the pose
// itself is never sent.
#pragma once

#include <cstdint>

#include "InterpolatedAngle.h"
#include "NavMotion.h"
#include "ObjectLinkOf.h"
#include "QelBase.h"
#include "Vector.h"

class GameObject;
class NavMotion;

class Navigator : public QelBase {
    QEL_DECLARE_CLASS()
public:
    Navigator();
    ~Navigator() override;

    void tick(double time, double dt) override;
    // The current motion's debug drawing.
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setOwner(GameObject* newOwner);

    // displayAngle turned for sprites drawn upright (orientation mode 5).
    float getSpriteAngle() const;
    // The navigator that moves the object (an enemy), or null.
    static Navigator* of(GameObject* object);

    // The remote calls (flags 3).
    void setOwner(GameObject* newOwner);
    void clearMotions();
    void jumpTo(GameObject* jumpAnchor, Vector xy, float depth, float jumpAngle);
    void setLoop(int32_t n);
    void setOrientationMode(int32_t mode);
    void setCurrentMotion(NavMotion* motion);
    void addMotion(NavMotion* motion);
    void setPreviousMotion(NavMotion* motion);

    // Handlers.
    void local_clearMotions();
    void local_jumpTo(GameObject* jumpAnchor, Vector xy, float depth, float jumpAngle);
    void local_jumpToCall(Vector xy, float jumpAngle, GameObject* jumpAnchor) {
        local_jumpTo(jumpAnchor, Vector(xy.x, xy.y, 0.0f), xy.z, jumpAngle);
    }
    void local_setLoop(int32_t n) { loopCount = n; }
    void local_setOrientationMode(int32_t mode) { orientationMode = mode; }
    void local_setCurrentMotion(NavMotion* motion) { currentMotion.set(motion); }
    void local_addMotion(NavMotion* motion);
    void local_setPreviousMotion(NavMotion* motion);

    Vector pos;                  // x, y (the depth is `z`)
    float z = 0.0f;
    float displayAngle = 0.0f;
    float heading = 0.0f;
    // Links rather than bare pointers: a motion deleted under the navigator (by a crossed deletion
    // or the role's teardown) clears them instead of leaving them dangling.
    ObjectLinkOf<NavMotion> previousMotion{this};
    ObjectLinkOf<NavMotion> currentMotion{this};
    int32_t orientationMode = 5;
    GameObject* owner = nullptr;
    int32_t loopCount = 0;
    InterpolatedAngle headingBlend{1, true};
    uint8_t restartHeadingBlend = 1;

private:
    // The authority's part of the tick: retire a finished motion, pick the head, begin it.
    void advanceQueue();
    void updateDisplayAngle();
};
