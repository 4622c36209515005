// BossChef: the body of the chef robot: its body and animated apron, two hit circles, the engine
// hum, ten damage stages that each drop a weapon gift, the swooping flights to random points of
// the upper playfield, and the death that clears every enemy shot and drops five foods. Its
// members are its two arms; the fight itself is BossChefA's.
#pragma once

#include <cstdint>

#include "EnemyGroupDamageStage.h"
#include "Renderable.h"
#include "SoundLoop.h"

class Texture;

class BossChef : public EnemyGroupDamageStage {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMSTAGES = 10;
    static constexpr int32_t DEATHFOODS = 5;

    BossChef();

    void tick(double total, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void onDamageStageChanged() override;

    // Queues a swoop through a random point of the upper half to a random point of the upper band;
    // speed is the flight's progress per second. Draws shared numbers: every peer, same order.
    void moveToRandomPoint(float speed);
    // Where a swoop of the draws r1..r4 ends and passes, for half sizes w and h.
    static Vector destinationOf(float r1, float r2, float w, float h) { return Vector(w * (r1 - 0.75f), h * (r2 + 0.5f), 0.0f); }
    static Vector viaPointOf(float r3, float r4, float w, float h) { return Vector(w * (r3 - 0.75f), h * r4, 0.0f); }
    // The apron's frame of n at a phase in [0, 1).
    static int32_t apronFrameAt(float phase, int32_t frames);

    SoundLoop engineSound;
    Renderable body;
    Renderable apron;
    Texture* apronTexture = nullptr;
    float apronPhase = 0.0f;
};
