// BarQuad: a horizontal bar of any length cut from another skin's frame: the frame's full height,
// its texture repeated along the bar (not stretched) and optionally sliding along it. Warning
// beams draw with one.
#pragma once

#include "Quad.h"

class BarQuad : public Quad {
public:
    BarQuad();

    // Takes the source's texture and frame; call before setLength.
    void setSkin(Quad* source);
    // Lays the four corners out for the length, the texture from 0 scroll.
    void setLength(float length);
    // Slides the texture by scrollSpeed texture widths a second.
    void tick(double total, double dt) override;

    float scrollSpeed = 0.0f;
    Quad* sourceSkin = nullptr;   // not owned
};
