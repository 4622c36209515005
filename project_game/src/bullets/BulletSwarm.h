// BulletSwarm: a swarm launcher's missile. It does not steer: it follows the curved path its
// launcher lays down in the launch frame right after the launch, drawn as a ribbon trail of fixed
// length with a flickering flare at its head. On the server it casts a ray over the front half of
// the trail, or over the way since the last frame where that is longer, and takes the nearest
// circle; at its one hit the head stops there while the tail drains into it. Past its path's end
// it flies straight on until its tail leaves the playfield.
#pragma once

#include "BezierPath.h"
#include "Bullet.h"
#include "Renderable.h"

class BeamRibbon;

class BulletSwarm : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletSwarm();
    ~BulletSwarm() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);

    // The remote calls (flags 3).
    void launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);
    void addPathPoint(Vector point, float depth, Vector tangent, float tangentDepth);
    void endAt(float distance);

    void local_addPathPoint(Vector point, float depth, Vector tangent, float tangentDepth);
    void local_endAt(float distance);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle, float newSpeed) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle, newSpeed);
    }
    void local_addPathPointCall(Vector point, Vector tangent) {
        local_addPathPoint(Vector(point.x, point.y, 0.0f), point.z, Vector(tangent.x, tangent.y, 0.0f), tangent.z);
    }
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), position.z);
    }

    // The trail's length: the width of the ribbon's source frame (0 before it has one).
    float trailLength() const;

    float probeFraction = 0.5f;
    float ribbonWidthFactor = 1.0f;
    Renderable flare;
    BezierPath path;
    bool targetsEnemies = false;
    bool hasEnded = false;
    float endDistance = 99999.0f;
    float headDistance = 0.0f;
    Vector launchPoint;
    float launchZ = 0.0f;
    float speed = 0.0f;
    BeamRibbon* ribbon = nullptr;   // the skin, owned through bOwnsSkin

protected:
    // The variants' looks: the trail's source frame and the flare's sprite.
    void setLooks(const UString& trailName, const UString& flareName);

private:
    // The server's hit search over the way from the last frame's head (lastHead) to this one's.
    void findHit(float head, float lastHead);
    // A hit on the chord between the two path distances, the nearest to d; sends the end and the hit.
    bool hitOnChord(float d, float head);
};
