// StripSkin: a quad that shows a cropped part of another quad (a filling bar, a shrinking beam).
// The source is not owned and must outlive the strip skin.
#pragma once

#include "Quad.h"

class StripSkin : public Quad {
public:
    StripSkin();

    // Takes the source's texture and frame, sizes itself like it and anchors at its right edge.
    void copySkin(Quad* source);
    // Cuts left and right (top and bottom) off the source's frame, in the source's units.
    void cropHorizontal(float left, float right);
    void cropVertical(float top, float bottom);

    Quad* source = nullptr;   // not owned
};
