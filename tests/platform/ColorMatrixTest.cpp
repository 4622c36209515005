// Colour blending and the 4x4 inverse: pivoting that handles turns about any axis, and singular
// matrices refused.
#include <gtest/gtest.h>

#include <cmath>

#include "ColorMatrix.h"

namespace {

using M = float[16];

// m[4c + r] = value of row r, column c; given here row by row for readability.
void fromRows(float m[16], std::initializer_list<float> rows) {
    // Position i in the list is row i/4, column i%4, stored at 4*column+row. For example, i=1 (row
    // 0, column 1) lands in m[4].
    int i = 0;
    for (float v : rows) {
        m[4 * (i % 4) + i / 4] = v;
        ++i;
    }
}

void expectInverse(const float src[16], const char* what) {
    M inv;
    ASSERT_TRUE(invertMatrix(inv, src)) << what;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            // src[4k+r] is src(r,k) and inv[4c+k] is inv(k,c), so sum is entry (r,c) of src times
            // inv. It must be within 1e-5 of the identity.
            for (int k = 0; k < 4; ++k) sum += src[4 * k + r] * inv[4 * c + k];
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5f) << what << " at " << r << "," << c;
        }
    }
}

}  // namespace

// Blending is per 8-bit channel: a+(b-a)*t is truncated and only the low 8 bits are kept. For 0xFF
// and 0x00 at t=0.5 this gives 127.5, which becomes 0x7F, while the top byte 0xFF stays.
TEST(ColorMatrix, LerpColor) {
    struct Case { UColor a, b; float t; UColor out; };
    const Case cases[] = {
        {0xFF000000u, 0xFFFFFFFFu, 0.5f, 0xFF7F7F7Fu},
        {0x00000000u, 0x00000064u, 2.0f, 0x000000C8u},
        {0x11223344u, 0x55667788u, 0.0f, 0x11223344u},
        {0x11223344u, 0x55667788u, 1.0f, 0x55667788u},
        {0x00000000u, 0x000000FFu, 1.5f, 0x0000007Eu},   // 382.5 -> 382, low byte kept
        {0x0000000Au, 0x00000000u, 0.25f, 0x00000007u},   // 7.5 truncates toward zero
    };
    for (const Case& c : cases) {
        // The preset value ensures every channel is overwritten.
        UColor out = 0xDEADBEEFu;
        lerpColor(out, c.a, c.b, c.t);
        EXPECT_EQ(out, c.out) << std::hex << c.a << " " << c.b << " " << c.t;
    }
    UColor out;
    lerpColor(out, 0, 0xFFFFFFFFu, 1e30f);   // far outside the 32-bit range: defined, no trap
    // Only the NaN result is checked, and every channel must come out 0.
    lerpColor(out, 0, 0xFFFFFFFFu, NAN);
    EXPECT_EQ(out, 0u);
}

// The preset 9s show that setIdentityMatrix writes all 16 entries. In column-major order the
// diagonal is at 0, 5, 10 and 15.
TEST(ColorMatrix, IdentityAndSimpleInverses) {
    M id;
    for (float& v : id) v = 9.0f;
    setIdentityMatrix(id);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(id[i], (i == 0 || i == 5 || i == 10 || i == 15) ? 1.0f : 0.0f);
    M inv;
    ASSERT_TRUE(invertMatrix(inv, id));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inv[i], id[i]);

    M scale;
    setIdentityMatrix(scale);
    scale[0] = scale[5] = scale[10] = 2.0f;
    ASSERT_TRUE(invertMatrix(inv, scale));
    EXPECT_FLOAT_EQ(inv[0], 0.5f);
    EXPECT_FLOAT_EQ(inv[5], 0.5f);
    EXPECT_FLOAT_EQ(inv[10], 0.5f);
    EXPECT_FLOAT_EQ(inv[15], 1.0f);

    // Entries 12 and 13 are column 3, rows 0 and 1: the translation.
    M moved;   // the inverse of a translation moves back
    setIdentityMatrix(moved);
    moved[12] = 3.0f;
    moved[13] = -4.0f;
    ASSERT_TRUE(invertMatrix(inv, moved));
    EXPECT_FLOAT_EQ(inv[12], -3.0f);
    EXPECT_FLOAT_EQ(inv[13], 4.0f);

    // In place.
    ASSERT_TRUE(invertMatrix(moved, moved));
    // The test requires the same inverse when output and input are the same array.
    EXPECT_FLOAT_EQ(moved[12], -3.0f);
}

// Each matrix here has a zero top-left entry, so inverting without row swaps would divide by zero
// there.
TEST(ColorMatrix, InvertsQuarterTurnsAndAwkwardFirstColumns) {
    M turnZ, turnX, turnY, thirdRowPivot, general;
    fromRows(turnZ, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    fromRows(turnX, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    fromRows(turnY, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1});
    fromRows(thirdRowPivot, {0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 1});   // first column (0,0,5,0)
    fromRows(general, {2, 1, 0, 7, 1, 3, 1, -2, 0, 1, 4, 0.5f, 0.25f, 0, 0, 1});
    expectInverse(turnZ, "turn about z");
    expectInverse(turnX, "turn about x");
    expectInverse(turnY, "turn about y");
    expectInverse(thirdRowPivot, "pivot in the third row");
    expectInverse(general, "general");

    // The determinant is 1e-24. A fixed absolute threshold on it would wrongly reject this matrix.
    M tiny;   // small but regular: not mistaken for singular
    setIdentityMatrix(tiny);
    for (int i : {0, 5, 10, 15}) tiny[i] = 1e-6f;
    expectInverse(tiny, "uniformly small");
}

// A zero matrix, a zero first column, a second row twice the first, and a NaN entry must all
// return false.
TEST(ColorMatrix, RefusesSingularMatrices) {
    M zero = {};
    M flatX, twoEqualRows, nonFinite;
    setIdentityMatrix(flatX);
    flatX[0] = 0.0f;
    fromRows(twoEqualRows, {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 0, 1});
    setIdentityMatrix(nonFinite);
    // Row 2, column 1.
    nonFinite[6] = NAN;
    M inv;
    EXPECT_FALSE(invertMatrix(inv, zero));
    EXPECT_FALSE(invertMatrix(inv, flatX));
    EXPECT_FALSE(invertMatrix(inv, twoEqualRows));
    EXPECT_FALSE(invertMatrix(inv, nonFinite));
}
