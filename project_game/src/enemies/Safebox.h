// Safebox: an armoured strongbox that drifts and spins. It takes many hits; its picture shows
// more damage at each stage, and every new stage cracks it with sparks, debris and a shake. When
// it is destroyed it bursts open and lets out one satellite for every player in the game.
#pragma once

#include "EnemyDamageStage.h"

class Texture;

class Safebox : public EnemyDamageStage {
    QEL_DECLARE_CLASS()
public:
    static constexpr float CIRCLE_RADIUS = 40.0f;

    Safebox();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void updateStageSkin() override;
    void onStageChange() override;

    // The hit points on a planet (0 to 11).
    static int32_t hitPointsFor(int32_t planet) { return 5000 + 500 * planet; }

    // The remote call (flags 3) of its construction.
    void construct();

    Texture* safeboxTexture = nullptr;
    float spinSpeed = 0.0f;
};
