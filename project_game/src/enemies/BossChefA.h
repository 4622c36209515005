// BossChefA: the chef's fight: it builds the two arms and runs a twelve-state cycle: a flight,
// six single throws (left, right, left, right, left, right), a long flight during which both arms
// throw one shared food together three times, a shudder with a warning, and a fan of ten foods.
#pragma once

#include <cstdint>

#include "BossChef.h"
#include "ObjectLinkOf.h"

class ChefTentacle;

class BossChefA : public BossChef {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 200000;
    static constexpr int32_t NUMSTATES = 12;
    static constexpr int32_t FANFOODS = 10;
    static constexpr float FANSPEED = 240.0f;
    // Throws in a volley before the script moves on.
    static constexpr int32_t VOLLEYTHROWS = 3;

    BossChefA();

    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The calls (flags 3).
    void construct();
    void sendAttack(int32_t kind, Vector where);
    // The chef has one attack, kind 0; a peer's other kind is refused with a log line.
    static bool acceptsAttack(int32_t kind);

    ObjectLinkOf<ChefTentacle> rightTentacle{this};
    ObjectLinkOf<ChefTentacle> leftTentacle{this};
    int32_t throwCount = 0;
    int32_t numFoodKinds = 0;

private:
    ChefTentacle* addArm(Vector where, float angle);
    // Hands an arm a food (a fresh shared draw unless one is given) and a random target.
    void arm(ChefTentacle* t, int32_t kind);
    int32_t randomFood();
    void swish();
    // The next state after a throw of a volley: back to `again`, or on to `after` once it is over.
    void nextInVolley(int32_t again, int32_t after, double delay);
};
