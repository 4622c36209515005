// Bullet: the base of every projectile (the players' shots, the beam outlets, the enemies' shots).
// Carries what a hit does (damage and its kind bits), whether a hit removes it and whether its
// launch counts as a shot. The kinds move and test themselves; a hit travels as a collision call
// whose handler runs on every peer: damage to the circle's owner, removal on the server, counts.
#pragma once

#include <cstdint>

#include "CircleReference.h"
#include "CollisionCircle.h"
#include "GameObject.h"

class PlayerInfo;

class Bullet : public GameObject {
    QEL_DECLARE_CLASS()
public:
    Bullet();

    virtual void onLaunch(PlayerInfo* owner);
    virtual void local_onCollideAt(CollisionCircle* circle, Vector position, float depth);

    // The remote calls (flags 3).
    void collide(CollisionCircle* circle);
    // The renderable's collision test stays callable beside the remote call.
    using Renderable::collide;
    void collideAt(CollisionCircle* circle, Vector position, float depth);
    void sendLaunch(PlayerInfo* owner);

    // Handlers of the calls.
    void local_collideCall(CollisionCircle* circle);
    void local_collideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), position.z);
    }
    void local_onLaunchCall(PlayerInfo* owner) { onLaunch(owner); }

    // Visits the hit candidates of a circle registry in registry order (live entry, enabled
    // circle on the playfield, owner not dormant) until the visitor answers true.
    template <class Visit>
    static void forEachCandidate(QelBase* registry, Visit visit) {
        if (!registry) return;
        for (BasicLink* e = registry->firstChild; e; e = e->next) {
            if (!e->isActive()) continue;
            CollisionCircle* c = static_cast<CircleReference*>(e)->circle.get();
            if (!c || !c->bEnabled || !c->bOnScreen) continue;
            if (c->owner && c->owner->bDormant) continue;
            if (visit(c)) return;
        }
    }
    // The enemy circles for a player's shot, else the player circles.
    static QelBase* targetRegistry(bool bPlayerShot);
    // The candidate that a point moving straight from `from` to `to`, widened by extraRadius (and
    // sideways by halfWidth), meets first along the way (registry order among equals), and where as
    // a share of the way; null when it meets none. Testing the whole way flown keeps a hit the same
    // at every frame rate.
    static CollisionCircle* firstOnPath(QelBase* registry, Vector from, Vector to, float extraRadius,
                                        float halfWidth = 0.0f, float* outShare = nullptr);

    uint32_t damageKind = 0;
    int32_t damage = 1;
    bool bDestroyOnImpact = true;
    bool bCountsAsShot = true;
    // A bullet that takes one hit only ignores every later hit (a resent or crossed message);
    // kinds that strike again and again (the beam outlets) clear it.
    bool bSingleHit = true;
    // Hits this peer has applied.
    int32_t hitsApplied = 0;

protected:
    // The common start of a launch: counts it for the owner, places the bullet at the depth and
    // turns it and its course to the angle.
    void launchAt(PlayerInfo* owner, Vector where, float depth, float angle);
    // A straight flight of speed x dt along the course; on the server then a hit on the first enemy
    // circle that the way flown this frame meets, widened by extraRadius, and removal once out of
    // view. `file` names the kind in the server check's failure.
    void flyStraight(float speed, float extraRadius, double dt, const char* file);
};
