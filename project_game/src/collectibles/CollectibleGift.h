// CollectibleGift: a gift box of one of the ten weapon types that falls straight down. Taking it
// switches the collector's gun to that weapon at the same power level, or raises the level by one
// when the collector already has that weapon.
#pragma once

#include <cstdint>

#include "Collectible.h"
#include "Renderable.h"

class CollectibleGift : public Collectible {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMWEAPONS = 10;
    static constexpr int32_t MAXPOWER = 20;
    // Box and bow colours by weapon type.
    static const uint32_t kBoxColours[NUMWEAPONS];
    static const uint32_t kBowColours[NUMWEAPONS];

    CollectibleGift();

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onCollected(CollisionCircle* collector) override;
    virtual void local_spawnAt(int32_t type, Vector where);

    // The spawn call (flags 3); the depth stays on the sender.
    void spawnAt(int32_t type, Vector where, float depth);

    Texture* bowTexture = nullptr;
    Renderable bowSprite;
    int32_t weaponType = NUMWEAPONS;
};
