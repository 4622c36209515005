// ChefTentacle: one of the chef's two long arms: a bendable strip from a shoulder on the chef, a
// hand at its far end and a food item held in the hand. The chef swings it and hands it a food
// and a target; while it holds food, the server watches for the target's ship in a narrow cone at
// right angles to the hand and flings the food at it as the sweep passes. Hits on it do nothing.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "InterpolatedValue.h"
#include "ObjectLinkOf.h"
#include "Renderable.h"

class CollisionCircle;
class PlayerInfo;
class QuadStrip;

class ChefTentacle : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr float THROWSPEED = 400.0f;

    ChefTentacle();

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    virtual void local_construct(GameObject* owner, Vector where, float depth, float angle);
    using Enemy::local_construct;

    // The calls (flags 3).
    void construct(GameObject* owner, Vector where, float depth, float angle);
    void swingTo(float target, float secondAngle, float speed);
    void setFoodKind(int32_t kind);
    void setTarget(PlayerInfo* player);
    void local_constructCall(Vector where, float angle, GameObject* owner) {
        local_construct(owner, Vector(where.x, where.y, 0.0f), where.z, angle);
    }
    void local_swingTo(float target, float secondAngle, float speed);
    void local_setFoodKind(int32_t kind);
    void local_setTarget(PlayerInfo* player);

    // A held food kind: -1 (none) or a frame of the food sheet; any other is refused with a log line.
    static bool acceptsFoodKind(int32_t kind);
    // Shows the held food in the hand, or nothing.
    void updateFoodSprite();
    // The direction the food flies: at right angles to the hand, outwards for either arm.
    float throwAngle() const;
    // The target's live flagged circle, or null (no player, no ship, between lives).
    CollisionCircle* targetCircle() const;
    float side() const { return bLeftArm ? -1.0f : 1.0f; }

    float coneWidth = 0.19634955f;
    Renderable armSprite;
    Renderable heldFood;
    bool bLeftArm = false;
    float baseAngle = 0.0f;
    int32_t heldFoodKind = -1;
    InterpolatedValue swingAngle{6, true, false, 1.0f};
    ObjectLinkOf<PlayerInfo> targetPlayer{this};

private:
    QuadStrip* strip() const;
    // The strip's size and vertices from the arm's picture, its origin at the shoulder.
    void layOutStrip();
    // Server: flings the food when the target's ship is in or crossed the cone.
    void server_tryThrow();
};
