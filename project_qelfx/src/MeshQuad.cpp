// MeshQuad: the frame's size in pixels of its texture; no texture measures 0 x 0.
#include "MeshQuad.h"

#include <cmath>

#include "Texture.h"

void MeshQuad::updateGeometry() {
    const float tw = pTexture ? static_cast<float>(pTexture->width) : 0.0f;
    const float th = pTexture ? static_cast<float>(pTexture->height) : 0.0f;
    width = tw * (uvBottomRight.u - uvTopLeft.u);
    height = th * std::fabs(uvTopLeft.v - uvBottomRight.v);
}

bool MeshQuad::takeFrame(const Quad* source) {
    if (!source) return false;
    pTexture = source->pTexture;
    uvTopLeft = source->uvTopLeft;
    uvBottomRight = source->uvBottomRight;
    updateGeometry();
    return true;
}
