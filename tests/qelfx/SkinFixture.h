// The fixture of the mesh tests: a bare engine at scale 1, one blank texture and a skin cut from
// it with its texture coordinates and size, which the meshes copy or build on.
#pragma once

#include <cstdint>

#include "IntRect.h"
#include "Qel.h"
#include "Quad.h"
#include "TestSupport.h"
#include "Texture.h"

namespace fxtest {

class SkinFixture : public testing::Test {
protected:
    // The skin covers rect (left, top, bottom, right) of a texture of the given size.
    SkinFixture(int32_t textureWidth, int32_t textureHeight, IntRect rect) : texture(textureWidth, textureHeight, 0) {
        theEngine->hq2x = 1;
        frame.pTexture = &texture;
        frame.frameRect = rect;
        texture.pixelToUV(frame.frameRect, frame.uvTopLeft, frame.uvBottomRight);
        frame.updateGeometry();
    }

    qeltest::BareEngine engine;
    Texture texture;
    Quad frame;
};

}  // namespace fxtest
