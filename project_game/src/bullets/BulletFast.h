// BulletFast: the base of the fast streak bullets (machine gun, Gatling, wingman, microgun, a
// boss's thick laser). Drawn as a streak that ends at the bullet's position; on the server it
// tests the way back along the front of the streak (at least the way flown since the last tick)
// each tick and takes the circle met first. After
// its one hit it flies on until the streak has sunk into the target, clipped on the clients.
#pragma once

#include "Bullet.h"

class StripSkin;

class BulletFast : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletFast();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);

    void launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);
    void sendHitDistance(float distance);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle, float newSpeed) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle, newSpeed);
    }
    void local_setHitDistance(float distance) { hitDistance = distance; }

    // The unscaled length of the streak: the width of the skin copied into it (0 before).
    float skinWidth() const;
    // Gives the streak its picture (the kinds' constructors and the alternative looks).
    void setStreakSkin(const UString& name);

    bool bMuzzleClipping = true;
    bool bHitClipping = true;
    float rayFraction = 0.8f;
    float rayWidth = 0.0f;
    float thicknessFactor = 1.0f;
    float streakScale = 1.0f;
    bool bHasHit = false;
    bool bPlayerShot = false;
    Vector velocity;
    float hitDistance = 99999.0f;
    float distanceTravelled = 0.0f;
    float speed = 0.0f;
    StripSkin* streak = nullptr;   // the skin, owned through bOwnsSkin

private:
    void findHit(float step);
    void clipStreak();
};
