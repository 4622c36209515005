// MeshQuad: a quad whose vertices the derived mesh lays out itself (rings, tapering strips). It
// takes over a source skin's texture and frame and measures its size from the frame only.
#pragma once

#include "Quad.h"

class MeshQuad : public Quad {
public:
    // Only the size from the frame: the four-corner layout of a quad does not fit a mesh.
    void updateGeometry() override;

protected:
    // The source's texture and frame, then the size; false (and nothing changed) without a source.
    bool takeFrame(const Quad* source);
};
