// VertexBuffer: the vertex record's layout, counts and resizing, the statistics a draw adds, the
// checked draw range and the unknown primitive, and the overlay view that keeps the colours.
#include "Qel.h"
#include "TestSupport.h"
#include "Texture.h"
#include "VertexBuffer.h"

namespace {

// A default buffer has count 0 and no storage; a negative count is kept as given but also
// allocates nothing, so only a non-null vertices pointer shows that there is an array to index.
TEST(VertexBuffer, ConstructsResizesAndWritesColours) {
    qeltest::BareEngine engine;
    VertexBuffer empty;
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.vertices, nullptr);
    VertexBuffer negative(-3);
    EXPECT_EQ(negative.count, -3);
    EXPECT_EQ(negative.vertices, nullptr);

    VertexBuffer vb(4);
    for (int i = 0; i < 4; ++i) vb.vertices[i].set(float(i), 0, 0, 0, 0, 0);
    // Resizing to the current count must keep the contents. Growing to 6 only has to give a
    // non-null array; the values in it are not checked.
    vb.resize(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vb.vertices[i].x, float(i)) << "same count keeps the contents";
    vb.resize(6);
    EXPECT_EQ(vb.count, 6);
    ASSERT_NE(vb.vertices, nullptr);

    // The counter is reset first so that only setColor is measured. Filling all six vertices
    // counts as a single buffer write, not six.
    theEngine->statVBufferWrites = 0;
    vb.setColor(0x800000ffu);
    EXPECT_EQ(theEngine->statVBufferWrites, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(vb.vertices[i].color, 0x800000ffu);
    // Red is the first colour byte in memory.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&vb.vertices[0])[8], 0xff);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&vb.vertices[0])[11], 0x80);
    vb.resize(0);
    EXPECT_EQ(vb.vertices, nullptr);
}

TEST(VertexBuffer, DrawCountsTheVerticesOfItsRange) {
    qeltest::BareEngine engine;
    VertexBuffer vb(10);
    struct Case { int32_t start, length, counted; };
    // A length of -1 runs to the end: start 4 of 10 counts 6, and start 10 with -1 is an allowed
    // empty tail that counts 0. A zero length also counts 0.
    const Case cases[] = {{0, -1, 10}, {4, -1, 6}, {2, 3, 3}, {10, -1, 0}, {0, 10, 10}, {3, 0, 0}};
    for (const Case& c : cases) {
        theEngine->statVertices = 0;
        vb.draw(nullptr, VertexBuffer::PRIM_TRIANGLE_STRIP, c.start, c.length);
        EXPECT_EQ(theEngine->statVertices, c.counted) << c.start << "," << c.length;
    }
    VertexBuffer none;
    theEngine->statVertices = 0;
    // With no vertices the draw returns early, so this range, which lies outside any empty buffer,
    // is not reported as fatal.
    none.draw(nullptr, VertexBuffer::PRIM_POINTS, 5, 7);   // empty: nothing, not even the range check
    EXPECT_EQ(theEngine->statVertices, 0);
}

TEST(VertexBufferDeathTest, RangeOutsideTheBufferIsFatal) {
    struct Case { int32_t start, length; };
    // Each range goes past the 10 vertices: 0+11 and 8+3 both end at 11, -1 starts before the
    // array, and start 11 is out of range even with the run-to-end length.
    const Case cases[] = {{0, 11}, {8, 3}, {-1, 2}, {11, -1}};
    for (const Case& c : cases) {
        // The engine and buffer are built inside the checked block, so everything the draw needs
        // exists where the fatal outcome is observed.
        EXPECT_QEL_FATAL(
            {
                qeltest::BareEngine engine;
                VertexBuffer vb(10);
                vb.draw(nullptr, VertexBuffer::PRIM_LINES, c.start, c.length);
            },
            "Assertion failed.");
    }
}

TEST(VertexBufferDeathTest, UnknownPrimitiveIsFatal) {
    struct Case { int32_t primitive; const char* message; };
    // The message holds the raw primitive value with its sign, so -1 is reported as it was passed.
    const Case cases[] = {{6, "Unknown primitive type 6"}, {-1, "Unknown primitive type -1"}};
    for (const Case& c : cases) {
        EXPECT_QEL_FATAL(
            {
                qeltest::BareEngine engine;
                VertexBuffer vb(4);
                vb.draw(nullptr, c.primitive, 0, -1);
            },
            c.message);
    }
}

TEST(VertexBuffer, OverlayKeepsColoursAndWriteCount) {
    qeltest::BareEngine engine;
    Texture texture(16, 16, 0);
    VertexBuffer vb(4);
    const UColor colours[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x80ffffffu};
    for (int i = 0; i < 4; ++i) vb.vertices[i].set(0, 0, 0, 0, 0, colours[i]);
    // With both debug flags set, the 4 vertices are counted three times (12). The colours stay
    // unchanged and no buffer write is counted, so the overlay must not recolour the vertices in
    // the buffer.
    theEngine->debugLevel = VertexBuffer::DEBUG_OVERLAY | VertexBuffer::DEBUG_OUTLINE;
    theEngine->statVBufferWrites = 0;
    theEngine->statVertices = 0;
    vb.draw(&texture, VertexBuffer::PRIM_TRIANGLE_STRIP, 0, -1);
    theEngine->debugLevel = 0;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vb.vertices[i].color, colours[i]) << i;
    EXPECT_EQ(theEngine->statVBufferWrites, 0);
    EXPECT_EQ(theEngine->statVertices, 12);   // the draw, the overlay and the outline
}

}  // namespace
