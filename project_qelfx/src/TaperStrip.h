// TaperStrip: a straight textured strip whose thickness changes from one end to the other
// (warning cones, beams): pairs of an upper and a lower vertex in one triangle strip.
#pragma once

#include <cstdint>

#include "MeshQuad.h"

class TaperStrip : public MeshQuad {
public:
    explicit TaperStrip(int32_t count);   // pairs; negative counts as 0

    // The source's texture and frame; every upper v at the frame's top, every lower v at its bottom.
    void copySkin(Quad* source);
    // Pair 0 at +length/2 with endWidth, the last pair at -length/2 with startWidth.
    void layout(float length, float startWidth, float endWidth);

    int32_t count = 0;
};
