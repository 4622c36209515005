// FlareRing: a textured ring between two radii (shields, shock rings), 2 x segments + 2 vertices
// in one triangle strip: pairs of an inner and an outer vertex, the last pair closing the ring.
#pragma once

#include <cstdint>

#include "MeshQuad.h"

class FlareRing : public MeshQuad {
public:
    explicit FlareRing(int32_t segments);   // negative counts as 0

    // The source's texture and frame; the frame's width runs uRepeat times round the ring; radii 0.
    void copySkin(Quad* source, float uRepeat);
    void setRadii(float inner, float outer);

    int32_t segments = 0;
};
