// BoxSkin: a skin that stretches a framed source image to any size while its borders keep their
// size (nine-slice panels, buttons, speech bubbles): three rows of four vertex pairs. The source
// quad is not owned and must outlive the box skin.
#pragma once

#include <cstdint>

#include "Quad.h"
#include "Skin.h"
#include "TexCoord.h"

class BoxSkin : public Skin {
public:
    static constexpr int32_t kVertexCount = 24;

    explicit BoxSkin(Quad* source);

    // Border widths in the source's pixels, read as left, top, bottom, right (the order of the
    // engine's pixel rectangles); the box returns to the source's natural size.
    void setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right);
    // A width or height of 0 or less (or NaN) takes the source's.
    void setSize(float w, float h);
    virtual void fitSource();
    void draw(Renderable* renderable) override;

    Quad* source = nullptr;   // not owned
    TexCoord innerTopLeft;
    TexCoord innerBottomRight;
    int32_t borderLeft = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t borderRight = 0;

private:
    float naturalWidth() const;
    float naturalHeight() const;
};
