// CollectiblePowerUp: a spinning atom that falls straight down; taking it raises the power level of
// the collector's gun by one. The controller's catch-up power-ups are assigned to one player: they
// glow in that player's colour, only that player can take them, and they stay out of the
// statistics (so they do not use up the enemies' power-up drops).
#pragma once

#include <cstdint>

#include "Collectible.h"
#include "Renderable.h"

class CollectiblePowerUp : public Collectible {
    QEL_DECLARE_CLASS()
public:
    CollectiblePowerUp();

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollected(CollisionCircle* collector) override;
    virtual void local_spawnAt(Vector where, PlayerInfo* player);

    // The spawn call (flags 3): for the player, or for anyone with null.
    void spawnAt(PlayerInfo* player, Vector where, float depth);

    Renderable glowSprite;
};
