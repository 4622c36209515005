// Droid: a metal flying enemy of the droid waves: follows its navigator with a small sideways bob,
// shows an animated engine flame, changes its head when half its hit points are gone, and bursts
// into debris and sparks when it dies. The concrete droids give it heads, hit points and attacks.
#pragma once

#include <cmath>
#include <cstdint>

#include "EnemyDamageStage.h"
#include "Renderable.h"

class Skin;
class Texture;

class Droid : public EnemyDamageStage {
    QEL_DECLARE_CLASS()
public:
    Droid();
    ~Droid() override;

    void tick(double total, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void updateStageSkin() override;
    void onStageChange() override;

    // The droid's construct call (flags 3).
    void construct();

    // The sideways bob for a phase: 0 at the phase's start, down to -6 half-way.
    static float bobOffset(float phase) { return 3.0f * std::cos(6.2831853f * phase) - 3.0f; }

    Skin* stageSkins[2] = {nullptr, nullptr};
    int32_t baseHitPoints = 0;
    Renderable engineSprite;
    Texture* engineTexture = nullptr;
    float enginePhase = 0.0f;
    float bobPhase = 0.0f;

protected:
    // The head skins of the two stages (complaining lookups).
    void setHeads(const wchar_t* stage0, const wchar_t* stage1);
    // A sound of the group at the droid's position, on machines that play sound.
    void playFromGroup(const wchar_t* group, Vector where, float pitchLow, float pitchHigh);
    void throwDebris();
};
