// MeshQuad: the frame's size in pixels of its texture; no texture measures 0 x 0.
#include "MeshQuad.h"

void MeshQuad::updateGeometry() {
    width = frameWidth();
    height = frameHeight();
}

bool MeshQuad::takeFrame(const Quad* source) {
    if (!source) return false;
    pTexture = source->pTexture;
    uvTopLeft = source->uvTopLeft;
    uvBottomRight = source->uvBottomRight;
    updateGeometry();
    return true;
}
