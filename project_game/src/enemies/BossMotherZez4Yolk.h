// BossMotherZez4Yolk: the heart of the mother hen's egg and the one part that must die. It swims a
// slow figure inside the egg, wobbles when hit, fires three bolts to the left every second and draws
// the egg (structure back, rippling egg white, structure front) on the frame around itself. Its
// death clears the enemy shots and takes the frame with every piece of shell still on it.
#pragma once

#include <cmath>
#include <cstdint>

#include "Enemy.h"
#include "InterpolatedValue.h"
#include "ObjectLinkOf.h"
#include "Renderable.h"

class BossMotherZez4A;

class BossMotherZez4Yolk : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t FULLHITPOINTS = 40000;
    static constexpr int32_t SATELLITES = 3;

    BossMotherZez4Yolk();
    ~BossMotherZez4Yolk() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;
    virtual void local_construct(BossMotherZez4A* frame, float newScale);
    using Enemy::local_construct;

    // The squash of a wobble w: x grows by it and y shrinks by it, so the area stays.
    static float squash(float w) { return 1.0f + 0.1f * w * std::sin(32.0f * w); }
    // True when the frame holds no live shell piece any more (only the yolk, or pieces already broken).
    bool isShellGone();

    // The construct call (flags 3).
    void construct(BossMotherZez4A* frame, float newScale);
    void local_constructCall(BossMotherZez4A* frame, float newScale) { local_construct(frame, newScale); }

    int32_t fullHitPoints = FULLHITPOINTS;
    ObjectLinkOf<BossMotherZez4A> zezFrame{this};
    float baseScale = 1.0f;
    InterpolatedValue wobble{1, true, false, 1.0f};
    Renderable structureBack;
    Renderable eggWhite;
    Renderable structureFront;
};
