// Astronaut: a big, tough enemy in a space suit of five sprites (a body, two bending strips that
// swing with a slow float cycle and two lower parts that tilt with them). Floats and bobs, fires
// bursts of three bolts in random directions, loses its suit piece by piece over five damage
// stages and drops plenty of food. Worth a fixed 20000 points; one hit takes at most 1000.
#pragma once

#include <cstdint>

#include "EnemyDamageStage.h"
#include "InterpolatedVector.h"
#include "Renderable.h"

class QuadStrip;

class Astronaut : public EnemyDamageStage {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t DAMAGE_CAP = 1000;

    Astronaut();
    ~Astronaut() override;

    void tick(double total, double dt) override;
    void render() override;
    void updateVisuals() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;
    void updateStageSkin() override;
    void onStageChange() override;

    static int32_t hitPointsFor(int32_t planet) { return 2000 + 250 * planet; }
    // The skins of body, lower left and lower right part at a stage.
    struct StageSkins {
        int32_t body, lowerLeft, lowerRight;
    };
    static StageSkins skinsAt(int32_t stage);
    // The strips' swing for a float phase and flail (0..1) at clock time t.
    static float swingAt(float floatPhase, float flail, double t);

    void construct();

    Renderable body;
    Renderable stripA;
    Renderable stripB;
    Renderable lowerLeftPart;
    Renderable lowerRightPart;
    InterpolatedVector recoil{3, true, 4.0f};
    float flail = 0.0f;
    float floatPhase = 0.0f;

private:
    QuadStrip* strip(Renderable& holder) const;
    void setPartSkin(Renderable& part, int32_t index);
};
