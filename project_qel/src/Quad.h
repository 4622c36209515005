// Quad: the skin of almost every sprite: one rectangular frame of a texture as four vertices,
// tinted with the colour of the renderable that draws it. The texture is not owned.
#pragma once

#include "IntRect.h"
#include "Skin.h"
#include "TexCoord.h"

class Texture;

class Quad : public Skin {
    QEL_DECLARE_CLASS()
public:
    Quad();

    // Stores the size and lays the four vertices out around (0, 0) as a triangle strip.
    void setSize(float w, float h);
    // Size from the texture's world size and the texture coordinates, then setSize.
    virtual void updateGeometry();
    // The frame's size: the texture's size times the span of the texture coordinates; no texture
    // counts as 0 x 0.
    float frameWidth() const;
    float frameHeight() const;
    void draw(Renderable* renderable) override;

    bool bPixelMapped = false;
    TexCoord textureOffset;           // pixel-mapped mode: the texture's shift, in world units
    Texture* pTexture = nullptr;      // not owned
    TexCoord uvTopLeft;
    TexCoord uvBottomRight{1.0f, 1.0f};
    IntRect frameRect;                // set by the texture that makes the quad
};
