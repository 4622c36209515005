// The bar skin of the warning beams: the source's frame taken whole, the texture repeated along
// any length (once per texture width), a zero length, the scroll either way, and a new layout
// that starts from no scroll again.
#include <gtest/gtest.h>

#include "BarQuad.h"
#include "Qel.h"
#include "TestSupport.h"
#include "Texture.h"
#include "VertexBuffer.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace barquadtest {

namespace {

struct BarFixture {
    BarFixture() : texture(256, 128, 0) {
        theEngine->hq2x = 1;
        texture.createEmptyTexture(256, 128, 0, true);
        source.pTexture = &texture;
        source.frameRect = IntRect(0, 32, 64, 256);   // the middle third of rows, the whole width
        texture.pixelToUV(source.frameRect, source.uvTopLeft, source.uvBottomRight);
        source.updateGeometry();
    }
    qeltest::BareEngine engine;
    Texture texture;
    Quad source;
};

const Vertex& vertex(BarQuad& bar, int i) { return bar.vertexBuffer.vertices[i]; }

}  // namespace

TEST(BarQuad, TakesTheFrameAndRepeatsTheTextureAlongTheLength) {
    BarFixture f;
    BarQuad bar;
    bar.setSkin(&f.source);
    EXPECT_EQ(bar.sourceSkin, &f.source);
    EXPECT_EQ(bar.pTexture, &f.texture);
    EXPECT_FLOAT_EQ(bar.uvTopLeft.v, 0.25f);
    EXPECT_FLOAT_EQ(bar.uvBottomRight.v, 0.5f);
    // The quad measured itself by the new frame before any length was given.
    EXPECT_FLOAT_EQ(bar.width, 256.0f);
    EXPECT_FLOAT_EQ(bar.height, 32.0f);

    struct Case { float length; float ox; };
    const Case cases[] = {{512.0f, 0.0f}, {100.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 16.0f}};
    for (const Case& c : cases) {
        bar.textureOffset.u = c.ox;
        bar.setLength(c.length);
        EXPECT_FLOAT_EQ(bar.width, c.length);
        EXPECT_FLOAT_EQ(bar.height, 32.0f);
        const float xs[4] = {-c.length / 2, c.length / 2, -c.length / 2, c.length / 2};
        const float ys[4] = {16.0f, 16.0f, -16.0f, -16.0f};
        const float vs[4] = {0.25f, 0.25f, 0.5f, 0.5f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(vertex(bar, i).x, xs[i]) << c.length << " vertex " << i;
            EXPECT_FLOAT_EQ(vertex(bar, i).y, ys[i]) << c.length << " vertex " << i;
            EXPECT_FLOAT_EQ(vertex(bar, i).z, 0.0f);
            EXPECT_FLOAT_EQ(vertex(bar, i).u, (xs[i] - c.ox) / 256.0f) << c.length << " vertex " << i;
            EXPECT_FLOAT_EQ(vertex(bar, i).v, vs[i]);
            EXPECT_EQ(vertex(bar, i).color, 0xffffffffu);
        }
        // The texture repeats once every texture width along the bar.
        EXPECT_FLOAT_EQ(vertex(bar, 1).u - vertex(bar, 0).u, c.length / 256.0f);
    }
}

TEST(BarQuad, ScrollsEitherWayAndANewLayoutStartsFromNoScroll) {
    BarFixture f;
    for (float speed : {0.5f, -0.5f, 0.0f}) {
        BarQuad bar;
        bar.setSkin(&f.source);
        bar.scrollSpeed = speed;
        bar.setLength(400.0f);
        const float u0 = vertex(bar, 0).u, u3 = vertex(bar, 3).u;
        for (int k = 0; k < 64; ++k) bar.tick(0.0, 1.0 / 64.0);
        // A second moves the pattern by scrollSpeed texture widths.
        EXPECT_NEAR(vertex(bar, 0).u - u0, speed, 1e-5f) << speed;
        EXPECT_NEAR(vertex(bar, 3).u - u3, speed, 1e-5f) << speed;
        bar.setLength(400.0f);
        EXPECT_FLOAT_EQ(vertex(bar, 0).u, u0) << speed;
        EXPECT_FLOAT_EQ(vertex(bar, 3).u, u3) << speed;
    }
}

}  // namespace barquadtest
