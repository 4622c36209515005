// UfoSaucer: a flying saucer with a pilot under a glass dome. Rocks a little on its navigator's
// course, spins its body over the pilot and hums; at half its hit points the dome cracks (glass,
// a new pilot look, harder rocking, a damaged engine). Its death sends the empty wreck on along
// its heading. The pilot classes give it its pilot, strength, drops and attack.
#pragma once

#include <cstdint>

#include "EnemyDamageStage.h"
#include "Renderable.h"
#include "SoundLoop.h"

class Skin;
class Texture;

class UfoSaucer : public EnemyDamageStage {
    QEL_DECLARE_CLASS()
public:
    UfoSaucer();
    ~UfoSaucer() override;

    void tick(double total, double dt) override;
    void render() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void updateStageSkin() override;
    void onStageChange() override;

    // The rocking's amplitude in a damage stage, radians.
    static float rockAmplitude(int32_t stage) { return stage == 0 ? 0.02f : 0.08f; }
    // The body frame for an animation phase among n frames (n > 0).
    static int32_t bodyFrame(float phase, int32_t n);

    Skin* stageSkins[2] = {nullptr, nullptr};
    Texture* bodyTexture = nullptr;
    SoundLoop engineSound;
    Renderable bodySprite;
    float bodyPhase = 0.0f;
    // Hit points: base + per planet x the planet index, set by the pilot classes.
    int32_t baseHitPoints = 0;
    int32_t hitPointsPerPlanet = 0;

protected:
    // The stage skins of the pilot (complaining lookups).
    void setPilot(const wchar_t* stage0, const wchar_t* stage1);
    // The drops of the chick- and chicken-flown saucers.
    void carryPilotDrops();
    // Server, the bail-out of a pilot whose construct call is sent: it joins the wave through the
    // holding layer, then flies from just above the saucer's centre to a random point.
    void admitPilot(Enemy* pilot);
    void sendPilotOff(Enemy* pilot, const char* function);
};
