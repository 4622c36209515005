// BossEggCity: the sixth planet's boss, a huge egg-shaped city that slides in from the left edge
// and stays. In a fixed rhythm it sends out flocks of chicks that fly from behind it across the
// playfield, fires aimed bolts at the players, and after every fourth flock shows a fan of
// warning cones and, a second later, a fan of beams from where the warning stood. The chicks are
// its children (drawn behind it); its death clears every enemy shot and drops five gifts.
#pragma once

#include <cstdint>

#include "EnemyGroup.h"

class Texture;

class BossEggCity : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t { STATE_START = 0, STATE_CHICKS = 1, STATE_WARNING = 2, STATE_BEAMS = 3, STATE_BOLTS = 4 };
    enum Attack : int32_t { ATTACK_CHICKS = 0, ATTACK_WARNING = 1, ATTACK_BEAMS = 2, ATTACK_BOLT = 3 };
    static constexpr int32_t LAST_ATTACK = ATTACK_BOLT;
    static constexpr int32_t HIT_POINTS = 200000;
    static constexpr int32_t POINTS = 150000;
    static constexpr int32_t CHICKS_PER_LAUNCH = 4;
    static constexpr int32_t CHICK_LAUNCHES = 6;
    static constexpr int32_t BOLTS = 4;
    static constexpr int32_t FAN = 8;
    static constexpr int32_t DEATHGIFTS = 5;
    // Every this many chick volleys, the fans come instead of the bolts.
    static constexpr int32_t FAN_EVERY = 4;
    static constexpr float FANANGLE = 0.3926991f;

    BossEggCity();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The calls (flags 3).
    void construct();
    void sendAttack(int32_t kind, Vector where, float depth);
    // An attack kind the city has; a peer's other kind is refused with a log line.
    static bool acceptsAttack(int32_t kind);
    // The direction of fan ray i (cones and beams alike).
    static float fanRay(float centre, int32_t i);

    Texture* cityFrames = nullptr;
    int32_t repeatCount = 0;
    int32_t cycleCount = 0;
    float fanAngle = 0.0f;
    Vector fanPosition;
    float fanDepth = 0.0f;

private:
    // Repeats a state after the delay until it ran `times`; returns true when it is done.
    bool repeat(int32_t again, int32_t times, double gap);
    void launchChicks(Vector where, float depth);
    void showWarning(Vector where, float depth);
    void fireBeams(Vector where, float depth);
    void fireBolt(Vector where, float depth);
    static float zoom();
};
