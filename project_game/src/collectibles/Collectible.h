// Collectible: the base of every pick-up. The server alone decides a pick-up (the first collector
// circle of a ship that touches the item, in registry order) and sends the collect call; every peer
// then runs the item's effect. Also holds the two shared drop motions (a burst that bounces off the
// walls and the floor, and a straight fall) and the frame animation of the spinning pick-ups.
#pragma once

#include <cstdint>

#include "CollisionCircle.h"
#include "GameObject.h"
#include "ObjectLinkOf.h"
#include "PlayerInfo.h"

class Texture;

class Collectible : public GameObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr float kDropGravity = -256.0f;
    static constexpr float kMinBounceSpeed = 50.0f;

    Collectible();
    ~Collectible() override;

    // The pick-up test; subclasses call it first and then move the item.
    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    // The effect of a pick-up, on every peer: the item's points to the collector's player, and the
    // server marks the item for deletion.
    virtual void local_onCollected(CollisionCircle* collector);

    // The remote calls (flags 3).
    void collect(CollisionCircle* collector);
    void setAssignedPlayer(PlayerInfo* player);

    void local_collectCall(CollisionCircle* collector);
    void local_setAssignedPlayer(PlayerInfo* player) { assignedPlayer.set(player); }

    // The player who owns the ship of a collector circle, or null.
    static PlayerInfo* collectorPlayer(CollisionCircle* collector);

    // The controller's pick-up counters of the current wave.
    enum Counter { COINS_SPAWNED, COINS_COLLECTED, FOOD_SPAWNED, FOOD_COLLECTED, POWERUPS_SPAWNED,
                   POWERUPS_COLLECTED, KEYS_SPAWNED, KEYS_COLLECTED };
    static void countStat(Counter which, int32_t n);

    // Only this player may take the item; null: anyone.
    ObjectLinkOf<PlayerInfo> assignedPlayer{this};
    Vector dropAcceleration;
    Vector velocity;       // z: the depth speed
    Texture* animTexture = nullptr;
    float animPhase = 0.0f;

protected:
    // The burst start of the bouncing pick-ups: a shared random direction and speed of 100..300.
    void startBurst(Vector where, float depth);
    // The falling pick-ups: straight down at 50..100 units a second.
    void startFall(Vector where, float depth);
    // One step of the bouncing drop: the bounces, then gravity and motion everywhere. A bounce is
    // sent and applied before the step, as a client applies it before its own step of the frame.
    void bounceStep(double dt);
    // The server's part of the bouncing drop: walls, floor, the deletion of a spent bounce, and the
    // new motion sent after a bounce.
    void bounceOffEdges();
    // The falling drop: motion everywhere; the server deletes the item once it is below the window
    // and out of sight.
    void fallStep(double dt);
    // Client side: one cycle a second over the frames of animTexture but its last.
    void animateFrames(double dt);
    // The motion after a bounce, sent with the class's own motion call.
    virtual void sendMotion(Vector where, Vector speed);
    // The motion call's handler, shared by the bouncing classes.
    void applyMotion(Vector where, Vector speed);
    // Checks a kind received from a peer; out of range it is logged and refused.
    static bool acceptKind(const wchar_t* what, int32_t value, int32_t lo, int32_t hi);
    // A kind or type outside the table: fatal where this machine made the value (the server or an
    // offline game), logged and hidden on a client that received it.
    void unknownType();

    // The depth values the calls do not carry: set by the sender for its own run only.
    float pendingDepth = 0.0f;
    float pendingDepthSpeed = 0.0f;
};
