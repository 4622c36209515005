// GameObject: the base of every networked actor of a game (enemies, shots, collectibles, ships).
// Adds to a Renderable the dormant flag, the damage-type masks, a points value, the collision
// circles, the owning player, a direction of travel, the crash test against the enemy circles,
// and the calls that broadcast state changes and crashes.
#pragma once

#include <cstdint>

#include "ObjectLinkOf.h"
#include "Renderable.h"

class CollisionCircle;
class PlayerInfo;
class Sound;
class SoundStream;

class GameObject : public Renderable {
    QEL_DECLARE_CLASS()
public:
    GameObject();
    ~GameObject() override;

    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void updateVisuals() override;
    void onStateChange() override;
    // Every child but the object's own circle list, which is part of it.
    void deleteChildren() override;

    virtual int32_t calcPoints();
    virtual int32_t takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                               Vector position, float depth);
    virtual void local_setDormant(bool flag);
    virtual void local_onStateChange();
    virtual void local_onCrash(CollisionCircle* ownCircle, CollisionCircle* otherCircle);

    void requestState(int32_t newState, double delaySeconds);
    PlayerInfo* getPlayerOwner() const;
    bool isVisible();
    // One new CircleReference per live circle, appended to the registry in circle order.
    void registerCollisionCircles(QelBase* registry);
    // Server only: each own enabled circle reports its first crash with an enemy circle.
    void checkCrashCollisions();
    // The first live circle with the primary flag, or null.
    CollisionCircle* findFlaggedCircle();
    void placeAt(Vector where);

    // The remote calls (flags 3).
    void setPlayerOwner(PlayerInfo* owner);
    void setDormant(bool flag);
    void setPlacement(Vector where);
    void sendLocalStateChange();
    void crash(CollisionCircle* own, CollisionCircle* other);

    // Handlers of the calls without a virtual slot of their own.
    void local_setPlayerOwner(PlayerInfo* owner);
    void local_setDormantCall(bool flag) { local_setDormant(flag); }
    void local_setPlacement(Vector where) { placeAt(Vector(where.x, where.y, 0.0f)); }
    void local_onStateChangeCall() { local_onStateChange(); }
    void local_crashCall(CollisionCircle* own, CollisionCircle* other) { local_onCrash(own, other); }

    // One-shot sounds and music on the machines that output sound (never on the server).
    static void playSound(Sound* sound, float volume);
    static void playSoundAt(Sound* sound, Vector position, float depth, float pitchLow, float pitchHigh);
    static void playStream(SoundStream* stream);

    bool bDormant = false;
    bool bChildrenBehind = false;
    uint32_t immuneDamageMask = 0;
    uint32_t resistantDamageMask = 0;
    uint32_t weakDamageMask = 0;
    int32_t points = 0;
    // The container of the circles: a child of the object (so every circle's parents lead to the
    // game's tree), never registered, and left out of the replicated child list.
    QelBase& collisionCircles;
    ObjectLinkOf<PlayerInfo> playerOwner{this};
    float direction = 0.0f;
    Vector directionVector;
    int32_t visibilityFrame = -1;
};
