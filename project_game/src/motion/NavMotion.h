// NavMotion: the base of every motion a Navigator runs. Holds the pose (position, depth, angle),
// an optional anchor enemy whose frame the pose is in (with a cache of the anchor's last frame
// for when it dies), a time limit, and the blend from the motion before. Every parameter is set by
// a remote call, so each peer holds and ticks the same motion.
#pragma once

#include <cstdint>

#include "Matrix.h"
#include "ObjectLinkOf.h"
#include "QelBase.h"
#include "Vector.h"

class GameObject;
class Navigator;

class NavMotion : public QelBase {
    QEL_DECLARE_CLASS()
public:
    NavMotion();
    ~NavMotion() override;

    void tick(double time, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    // The kind's pose update of one tick.
    virtual void step(double time, double dt);
    // Starts the motion from a pose (the kinds take what they need of it).
    virtual void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle);

    // The pose in the world: through the anchor, else through its last frame, else as it is.
    Vector getPosition();
    float getAngle();
    // The owner the motion moves (through its navigator), or null.
    GameObject* getOwner() const;

    // The remote calls (flags 3).
    void begin(GameObject* startAnchor, Vector xy, float depth, float startAngle);
    void setNavigator(Navigator* nav);
    void setAnchor(GameObject* newAnchor);
    void setDuration(double seconds);
    void restart();
    void setBlend(int32_t style, float speed);

    // Handlers.
    void local_beginCall(Vector xy, float startAngle, GameObject* startAnchor);
    void local_setNavigator(Navigator* nav) { navigator = nav; }
    void local_setAnchor(GameObject* newAnchor);
    void local_setDuration(double seconds) { duration = seconds; }
    void local_restart();
    void local_setBlend(int32_t style, float speed);

    Vector pos;                  // x, y (z unused; the depth is `z`)
    float z = 0.0f;
    float angle = 0.0f;
    ObjectLinkOf<GameObject> anchor{this};
    uint8_t finished = 0;
    uint8_t needsBegin = 0;
    int32_t blendStyle = 0;
    float blendSpeed = 0.0f;
    float blendWeight = 1.0f;
    Navigator* navigator = nullptr;
    double duration = -1.0;
    double elapsed = 0.0;
    uint8_t anchorCached = 0;
    Matrix anchorMatrix;
    float anchorAngle = 0.0f;

protected:
    void cacheAnchor();
};
