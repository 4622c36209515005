// SpaceshipModel: what a player's ship looks like: the body sprite whose frame follows the bank,
// the two wing glows that stretch while the ship banks, and the player's colour. A plain
// Renderable held as a member by its ship (never registered, never replicated); the ship feeds it
// bank and thrust on clients and places it at its drawn position.
#pragma once

#include <cstdint>

#include "Renderable.h"

class GameObject;
class Texture;

class SpaceshipModel : public Renderable {
public:
    static constexpr uint32_t kGlowColour = 0x80ffffffu;
    static constexpr uint32_t kWhite = 0xffffffffu;

    SpaceshipModel();
    ~SpaceshipModel() override;

    void tick(double total, double dt) override;
    void render() override;

    // 1 the classic ship, 2 the alternative one; other types keep the texture.
    void setSkin(int32_t type);
    // The body frame for a bank of -1 (first frame) to +1 (last frame), held at the ends.
    void setBank(float b);
    void updateExhaust(float thrust);
    void restartExhaust();
    void setOwner(GameObject* ship) { owner = ship; }
    void setPlayerColour(int32_t playerNumber, uint32_t colour);

    // The frame setBank picks among n frames (0 when there are none).
    static int32_t bankFrame(float b, int32_t frameCount);
    // The game configuration's effects detail (1, the default, when there is no application).
    static int32_t effectsDetail();

    int32_t skinType = 0;
    Texture* shipTexture = nullptr;   // not owned: the resource manager's
    float bank = 0.0f;
    GameObject* owner = nullptr;      // not owned: the ship that holds this model
    // The flame's length and emission rate as last set (the flame itself is drawn by the exhaust).
    float exhaustLength = 0.0f;
    float exhaustRate = 0.0f;
    Renderable glowRight;
    Renderable glowLeft;

private:
    void showFrame(int32_t index);
};
