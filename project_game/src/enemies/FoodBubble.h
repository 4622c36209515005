// FoodBubble: a soap bubble with one food inside that floats with its navigator. Shots only make
// it wobble; it dies only by the death call (its group ends it) and then lets its food out as a
// pick-up of the same type.
#pragma once

#include <cmath>
#include <cstdint>

#include "Enemy.h"
#include "InterpolatedValue.h"
#include "Renderable.h"

class FoodBubble : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t FOODTYPES = 10;

    FoodBubble();
    ~FoodBubble() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onZeroDamageTaken(GameObject* source, Vector where, float depth) override;
    virtual void local_construct(int32_t newFoodType);
    using Enemy::local_construct;

    // A food type by the weights 100:10:50:100:100:100:100:75:50:25; shared draws on every peer.
    static int32_t randomFoodType(bool shared);
    // The type a draw r in [0, 710) picks.
    static int32_t foodTypeForDraw(int32_t r);
    // The carried-item row that makes a food of the type; -1 for no type.
    static int32_t carriedItemFor(int32_t type);
    // The squash of a wobble value v: 1 at rest.
    static float squash(float v) { return 1.0f + 0.1f * v * std::sin(32.0f * v); }

    void construct(int32_t newFoodType);
    void local_constructCall(int32_t newFoodType) { local_construct(newFoodType); }

    int32_t foodType = 10;
    InterpolatedValue wobble{1, true, false, 1.0f};
    Renderable foodSprite;
    float baseScale = 1.0f;
    float bobPhase = 0.0f;
    int32_t glops = 0;   // wobble sounds this peer played
};
