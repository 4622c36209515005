// Skin: the keypad anchors, the half-open point test, the bounding corner and the bare skin.
#include "Skin.h"
#include "TestSupport.h"

namespace {

// setOrigin moves the centre by half the size toward a keypad digit's corner or edge. On 20×10,
// anchor 1 gives centre + (−10, −5) and 9 gives + (10, 5), while 0 and 5 keep the centre. A digit
// outside 0 to 9 leaves the origin as it was, and a later size change does not recompute it.
TEST(Skin, AnchorsPlaceTheOrigin) {
    qeltest::BareEngine engine;
    struct Case { int32_t anchor; float x, y; };
    const Case cases[] = {{0, 0, 0},   {5, 0, 0},  {1, -10, -5}, {2, 0, -5}, {3, 10, -5}, {4, -10, 0},
                          {6, 10, 0}, {7, -10, 5}, {8, 0, 5},    {9, 10, 5}};
    for (const Case& c : cases) {
        Skin skin;
        skin.width = 20;
        skin.height = 10;
        skin.centre = Vector(1, 2, 3);
        skin.setOrigin(c.anchor);
        EXPECT_EQ(skin.origin, Vector(1 + c.x, 2 + c.y, 3)) << "anchor " << c.anchor;
    }
    for (int32_t anchor : {-1, 10}) {
        Skin skin;
        skin.width = 20;
        skin.height = 10;
        skin.origin = Vector(7, 8, 9);
        skin.setOrigin(anchor);
        EXPECT_EQ(skin.origin, Vector(7, 8, 9)) << "anchor " << anchor;
    }
    Skin sizeless;
    sizeless.centre = Vector(4, 5, 6);
    sizeless.setOrigin(7);
    EXPECT_EQ(sizeless.origin, Vector(4, 5, 6));
    // Computed once: a later size leaves it.
    sizeless.width = 100;
    EXPECT_EQ(sizeless.origin, Vector(4, 5, 6));
}

// With the skin centred at 0, 0, a point is inside when −10 ≤ x < 10 and −5 ≤ y < 5. A skin of
// zero size holds no point at all.
TEST(Skin, PointTestIncludesLeftAndBottomEdgesOnly) {
    qeltest::BareEngine engine;
    Skin skin;
    skin.width = 20;
    skin.height = 10;
    struct Case { float x, y; bool inside; };
    const Case cases[] = {{0, 0, true},     {-10, 0, true}, {0, -5, true},  {10, 0, false},
                          {0, 5, false},    {-10, -5, true}, {9.99f, 4.99f, true}, {-10.01f, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(skin.isPointInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    Skin bare;
    EXPECT_FALSE(bare.isPointInside(0, 0));
}

// boundingCorner is the centre plus half the size: (1 + 3, 1 + 2, 2) = (4, 3, 2).
TEST(Skin, BoundingCornerAndIdentityMaps) {
    qeltest::BareEngine engine;
    Skin skin;
    skin.width = 6;
    skin.height = 4;
    skin.centre = Vector(1, 1, 2);
    EXPECT_EQ(skin.boundingCorner(), Vector(4, 3, 2));
    const Vector p(3, -2, 1);
    EXPECT_EQ(skin.localToSkin(p), p);
    EXPECT_EQ(skin.skinToLocal(p), p);
    EXPECT_EQ(skin.localToSkinPrevious(p), p);
    EXPECT_EQ(skin.skinToLocalPrevious(p), p);
    EXPECT_EQ(skin.vertexBuffer.count, 0);
}

// applyXform writes the negated origin into elements 12 to 14, the matrix's translation.
TEST(Skin, OriginShiftsTheMatrix) {
    qeltest::BareEngine engine;
    Skin skin;
    skin.origin = Vector(3, -4, 5);
    Matrix m;
    skin.applyXform(m);
    EXPECT_EQ(m.m[12], -3.0f);
    EXPECT_EQ(m.m[13], 4.0f);
    EXPECT_EQ(m.m[14], -5.0f);
}

}  // namespace
