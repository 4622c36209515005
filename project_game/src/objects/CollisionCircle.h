// CollisionCircle: one hit circle of a GameObject. Follows its owner's transform, keeps the centre
// of the previous frame for swept tests, knows whether it touches the playfield, and offers the
// tests that shots, beams, pick-ups and crashes use; a hit goes to the owner's takeDamage.
// Creation: construct, register, attach (which also links the circle into its owner's list on
// every peer), then rpcNetConstruct and rpcNetPostConstruct.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class GameObject;

class CollisionCircle : public QelBase {
    QEL_DECLARE_CLASS()
public:
    CollisionCircle();
    ~CollisionCircle() override;

    void netSerializeChildren(Packet* packet) override;
    virtual void local_attach(GameObject* newOwner, Vector newOffset, float newOffsetDepth, float newBaseRadius);

    void update();
    // The controller's debug view of the circle: a ring by its state, and a damage factor other
    // than 1 written at its centre.
    void renderDebug();
    bool overlaps(const CollisionCircle& other) const;
    bool containsPoint(Vector point, float extraRadius) const;
    bool sweptHitsCircle(const CollisionCircle& other) const;
    bool sweptHitsPoint(Vector point, float extraRadius) const;
    // Where a point moving straight from `from` to `to` first comes closer than radius + extraRadius
    // to the centre, as a share of the way (0 when it starts there); negative when it never does.
    // A halfWidth widens the point sideways into a flat-fronted bar, as a band of that half width.
    float pathEntry(Vector from, Vector to, float extraRadius, float halfWidth = 0.0f) const;
    bool intersectRay(Vector origin, bool bTestPrevious, float* outDistance, float* outAngle, float angle,
                      float maxLength, float halfWidth) const;
    bool intersectCone(Vector origin, bool bTestPrevious, float angle, float width) const;
    int32_t applyDamage(GameObject* source, int32_t amount, uint32_t damageBits, Vector position, float depth);

    // The remote calls (flags 3).
    void attach(GameObject* newOwner, Vector newOffset, float newOffsetDepth, float newBaseRadius);
    void setEnabled(bool flag);
    void setPrimary(bool flag);
    void setDamageFactor(float factor);
    void sendDamage(GameObject* source, int32_t amount, uint32_t damageBits, Vector position, float depth);

    // Handlers and the plain local setters.
    void local_attachCall(GameObject* newOwner, Vector newOffset, float newBaseRadius);
    void local_setEnabled(bool flag) { bEnabled = flag; }
    void local_setPrimary(bool flag) { bPrimary = flag; }
    void local_setDamageFactor(float factor) { damageFactor = factor; }
    void local_sendDamage(GameObject* source, int32_t amount, int32_t damageBits, Vector position);

    Vector centre;
    float radius = 0.0f;
    bool bEnabled = true;
    bool bPrimary = false;
    float damageFactor = 1.0f;
    bool bOnScreen = false;
    Vector previousCentre;
    int32_t updateFrame = -1;
    GameObject* owner = nullptr;
    float offset[2] = {0.0f, 0.0f};
    float offsetDepth = 0.0f;
    float baseRadius = 0.0f;

private:
    // The swept sampling shared by both swept tests.
    bool sweptHits(Vector point, float reach) const;
};
