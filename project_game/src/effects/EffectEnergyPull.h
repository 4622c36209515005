// EffectEnergyPull: a glowing core that turns and grows to its size while it keeps sucking streaks
// of light inward (a charging mine bomb, cutscenes). It never ends by itself: its maker removes
// it. Owns its glow; its streaks are its children. Client only.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "Renderable.h"

class EffectEnergyPull : public Renderable {
public:
    static constexpr int32_t MAXPARTICLES = 50;

    EffectEnergyPull(int32_t type, Vector position, float z, double spawnRate, float size, double growRate);
    void tick(double total, double dt) override;
    void render() override;

    // How many streaks it may hold at the age.
    int32_t particleLimit(double age) const;
    // The streak picture of the type (null outside 0 to 2), its own colour and the glow's.
    static Skin* particleSkin(int32_t type);
    static UColor ownColour(int32_t type);
    static UColor glowColour(int32_t type);

    Vector centre;
    float z = 0.0f;
    Renderable glow;
    float size = 1.0f;
    double growRate = 1.0;
    double spawnRate = 1.0;
    Skin* particleTexture = nullptr;
};
