// ProgressBar: a bar that fills from 0 to 1, rightward or upward: a frame skin of a texture (or
// none) with a fill that shows the matching part of the texture's fill skin, unstretched.
#pragma once

#include "Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
public:
    // frameSkinIndex -1: no frame.
    ProgressBar(Texture* texture, int32_t frameSkinIndex, int32_t fillSkinIndex, bool bVertical);
    ~ProgressBar() override;

    void render() override;
    void updateVisuals() override;
    void setFraction(float f);

    Texture* texture = nullptr;   // not owned
    int32_t fillSkinIndex = 0;
    uint8_t bVertical = 0;
    float fraction = 0.0f;
    Renderable fill;              // owns its quad

private:
    void layoutFill();
};
