// Quad and QuadGroup: the vertex layout from texture coordinates and the texture's size, the
// pixel-mapped coordinates, the tinted draw and the group's layout along tile borders.
#include "Qel.h"
#include "Quad.h"
#include "QuadGroup.h"
#include "Renderable.h"
#include "TestSupport.h"
#include "Texture.h"

namespace {

TEST(Quad, NewQuadHasFullTextureAndNoSize) {
    qeltest::BareEngine engine;
    Quad quad;
    EXPECT_EQ(quad.uvTopLeft, TexCoord(0, 0));
    EXPECT_EQ(quad.uvBottomRight, TexCoord(1, 1));
    EXPECT_EQ(quad.width, 0.0f);
    EXPECT_EQ(quad.height, 0.0f);
    EXPECT_EQ(quad.vertexBuffer.count, 4);
    EXPECT_EQ(quad.pTexture, nullptr);
    EXPECT_STREQ(wideToUtf8(quad.getClass()->name).c_str(), "Quad");
}

TEST(Quad, FrameOfTheTextureGivesItsSizeInWorldUnits) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    Texture texture(64, 32, 0);
    Quad quad;
    quad.pTexture = &texture;
    // With hq2x at 1, the rect spans x 16 to 48 and y 8 to 24 of a 64 x 32 texture, so pixelToUV
    // gives u 0.25 to 0.75 and v 0.25 to 0.75, and updateGeometry turns the UV span back into 0.5
    // * 64 = 32 by 0.5 * 32 = 16 world units.
    quad.frameRect = IntRect(16, 8, 24, 48);   // 32 x 16
    texture.pixelToUV(quad.frameRect, quad.uvTopLeft, quad.uvBottomRight);
    quad.updateGeometry();
    EXPECT_EQ(quad.width, 32.0f);
    EXPECT_EQ(quad.height, 16.0f);
    const Vertex* v = quad.vertexBuffer.vertices;
    struct Corner { float x, y, u, v; };
    // Corners run top-left, top-right, bottom-left, bottom-right around a centre at the origin,
    // with y growing upwards, so half the size gives plus or minus 16 and 8.
    const Corner corners[4] = {{-16, 8, 0.25f, 0.25f}, {16, 8, 0.75f, 0.25f}, {-16, -8, 0.25f, 0.75f}, {16, -8, 0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, corners[i].x) << i;
        EXPECT_EQ(v[i].y, corners[i].y) << i;
        EXPECT_EQ(v[i].z, 0.0f) << i;
        EXPECT_EQ(v[i].u, corners[i].u) << i;
        EXPECT_EQ(v[i].v, corners[i].v) << i;
        EXPECT_EQ(v[i].color, 0xffffffffu) << i;
    }
    // Flipped vertically: still a positive height.
    quad.uvTopLeft.v = 0.75f;
    // v now runs from 0.75 down to 0.25; the height is expected to come from the size of that
    // span, not its sign.
    quad.uvBottomRight.v = 0.25f;
    quad.updateGeometry();
    EXPECT_EQ(quad.height, 16.0f);
}

TEST(Quad, PixelMappedCoordinatesFollowThePositions) {
    qeltest::BareEngine engine;
    Texture texture(256, 128, 0);
    Quad quad;
    quad.pTexture = &texture;
    quad.bPixelMapped = true;
    quad.setSize(64, 32);
    const Vertex* v = quad.vertexBuffer.vertices;
    // Pixel-mapped UVs are each vertex position divided by the texture size: x = -32 over 256
    // gives -0.125, and y = +16 over 128 gives v = -0.125 because v grows downwards.
    EXPECT_FLOAT_EQ(v[0].u, -0.125f);
    EXPECT_FLOAT_EQ(v[1].u, 0.125f);
    EXPECT_FLOAT_EQ(v[0].v, -0.125f);   // y = +16 maps to v = -16 / 128
    EXPECT_FLOAT_EQ(v[2].v, 0.125f);
    // The offset is subtracted before dividing: (-32 - 32) / 256 = -0.25 and (32 - 32) / 256 = 0.
    quad.textureOffset = TexCoord(32, 0);
    quad.setSize(64, 32);
    EXPECT_FLOAT_EQ(v[0].u, -0.25f);
    EXPECT_FLOAT_EQ(v[1].u, 0.0f);
}

TEST(Quad, DrawTintsEveryVertexWithTheRenderablesColour) {
    qeltest::BareEngine engine;
    Texture texture(32, 32, 0);
    Quad quad;
    quad.pTexture = &texture;
    quad.updateGeometry();
    Renderable r;
    r.color = 0x80102030u;
    // Zeroing the counters shows that one draw adds exactly one buffer write and four vertices.
    theEngine->statVBufferWrites = theEngine->statVertices = 0;
    quad.draw(&r);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.vertexBuffer.vertices[i].color, 0x80102030u);
    // All four tinted vertices go out in a single write rather than one write per vertex.
    EXPECT_EQ(theEngine->statVBufferWrites, 1);
    EXPECT_EQ(theEngine->statVertices, 4);
}

TEST(QuadGroup, LaysCellsSideBySide) {
    qeltest::BareEngine engine;
    Quad a, b;
    a.uvTopLeft = TexCoord(0, 0);
    a.uvBottomRight = TexCoord(1, 0.5f);
    a.setSize(256, 100);
    b.uvTopLeft = TexCoord(0, 0.5f);
    b.uvBottomRight = TexCoord(0.25f, 1);
    b.setSize(44, 100);
    QuadGroup group;
    // Two cells of four vertices each give eight vertices in the group's buffer.
    group.setGrid(2, 1);
    EXPECT_EQ(group.cellCount, 2);
    EXPECT_EQ(group.vertexBuffer.count, 8);
    group.cells[0] = &a;
    group.cells[1] = &b;
    group.layout();
    EXPECT_EQ(group.width, 300.0f);
    EXPECT_EQ(group.height, 100.0f);
    const Vertex* v = group.vertexBuffer.vertices;
    EXPECT_EQ(v[0].x, -150.0f);
    EXPECT_EQ(v[0].y, 50.0f);
    // The 300-wide group is centred, so cell a spans -150 to -150 + 256 = 106 and cell b spans 106
    // to 150.
    EXPECT_EQ(v[3].x, 106.0f);
    EXPECT_EQ(v[4].x, 106.0f);   // the second cell starts where the first ends
    EXPECT_EQ(v[7].x, 150.0f);
    EXPECT_EQ(v[7].y, -50.0f);
    // Vertices 4 to 7 belong to cell b and carry its own UVs, so its right edge has u 0.25 and its
    // bottom edge has v 1.
    EXPECT_EQ(v[5].u, 0.25f);
    EXPECT_EQ(v[6].v, 1.0f);

    // A grid of 2 x 2 cells: rows go down, sizes from the first row and column.
    Quad c[4];
    for (Quad& q : c) q.setSize(10, 20);
    group.setGrid(2, 2);
    for (int i = 0; i < 4; ++i) group.cells[static_cast<size_t>(i)] = &c[i];
    group.layout();
    EXPECT_EQ(group.width, 20.0f);
    EXPECT_EQ(group.height, 40.0f);
    // Columns of 10 and rows of 20 give a 20 x 40 group, so the second row starts at 20 - 20 = 0
    // and its left cell at -10.
    EXPECT_EQ(group.vertexBuffer.vertices[8].y, 0.0f);    // cell 2: second row, left
    EXPECT_EQ(group.vertexBuffer.vertices[8].x, -10.0f);
    EXPECT_STREQ(wideToUtf8(group.getClass()->name).c_str(), "Skin");
}

TEST(QuadGroupDeathTest, LayoutNeedsAGrid) {
    // A QuadGroup that never had setGrid called has no columns or rows, and layout stops with this
    // assertion.
    EXPECT_QEL_FATAL(
        {
            qeltest::BareEngine engine;
            QuadGroup group;
            group.layout();
        },
        "columns > 0 && rows > 0");
}

}  // namespace
