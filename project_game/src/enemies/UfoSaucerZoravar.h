// UfoSaucerZoravar: the saucer flown by a chicken, drawn with an extra sprite over the body. Drops
// an egg aimed at a random player on a timer and when its motions order it; when the saucer dies
// the chicken bails out alive.
#pragma once

#include "UfoSaucer.h"

class UfoSaucerZoravar : public UfoSaucer {
    QEL_DECLARE_CLASS()
public:
    UfoSaucerZoravar();
    ~UfoSaucerZoravar() override;

    void tick(double total, double dt) override;
    void render() override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The construct call (flags 3).
    void construct();

    Renderable overlaySprite;
};
