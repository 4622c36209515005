// Vector and matrix maths: point transformation, rotations, cross product, normalisation, the
// sphere test, matrix identity and inverse, the look-at rotation and the cubic Bezier point.
#include "Matrix.h"
#include "QelMath.h"
#include "Vector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string show(Vector v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void expectNear(Vector got, Vector want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " got " << show(got);
    EXPECT_NEAR(got.y, want.y, tol) << what << " got " << show(got);
    EXPECT_NEAR(got.z, want.z, tol) << what << " got " << show(got);
}

}  // namespace

TEST(VectorMath, TransformPointUsesColumnOrderAndTranslation) {
    Matrix M;
    for (int i = 0; i < 16; ++i) M.m[i] = static_cast<float>(i + 1);
    // Row r, column c lives at m[4c + r].
    EXPECT_EQ(M.at(1, 2), 10.0f);
    EXPECT_EQ(M.at(3, 0), 4.0f);

    const Vector p(1, 2, 3);
    // x = m0 + 2 m4 + 3 m8 + m12 and so on; the fourth row plays no part.
    EXPECT_EQ(transformPoint(p, M), Vector(1 + 2 * 5 + 3 * 9 + 13, 2 + 2 * 6 + 3 * 10 + 14, 3 + 2 * 7 + 3 * 11 + 15));

    Matrix T;
    T.m[12] = 10;
    T.m[13] = -20;
    T.m[14] = 30;
    EXPECT_EQ(transformPoint(p, T), Vector(11, -18, 33));
}

TEST(VectorMath, RotationsByRightAngles) {
    struct Case { const char* name; Vector in; float angle; Vector want; };
    const Case zCases[] = {
        {"x axis a quarter turn", {1, 0, 5}, QEL_PI_2, {0, 1, 5}},   // counter-clockwise, z kept
        {"y axis a quarter turn", {0, 1, 0}, QEL_PI_2, {-1, 0, 0}},
        {"back a quarter turn", {1, 0, 0}, -QEL_PI_2, {0, -1, 0}},
        {"half turn", {2, 3, -1}, QEL_PI, {-2, -3, -1}},
        {"no turn", {2, 3, -1}, 0.0f, {2, 3, -1}},
    };
    for (const Case& c : zCases) expectNear(rotateZ(c.in, c.angle), c.want, 1e-6f, c.name);

    struct YpCase { const char* name; Vector in; float yaw, pitch; Vector want; };
    const YpCase ypCases[] = {
        {"yaw turns x towards -z", {1, 0, 0}, QEL_PI_2, 0, {0, 0, -1}},
        {"yaw turns z towards x", {0, 0, 1}, QEL_PI_2, 0, {1, 0, 0}},
        {"pitch turns y towards z", {0, 1, 0}, 0, QEL_PI_2, {0, 0, 1}},
        {"pitch turns z towards -y", {0, 0, 1}, 0, QEL_PI_2, {0, -1, 0}},
        // Pitch first: y becomes z, which yaw then turns into x. Yaw first would leave (0, 0, 1).
        {"pitch before yaw", {0, 1, 0}, QEL_PI_2, QEL_PI_2, {1, 0, 0}},
    };
    for (const YpCase& c : ypCases) expectNear(rotateYawPitch(c.in, c.yaw, c.pitch), c.want, 1e-6f, c.name);
}

TEST(VectorMath, CrossScaleAndNormalize) {
    EXPECT_EQ(cross({1, 0, 0}, {0, 1, 0}), Vector(0, 0, 1));
    EXPECT_EQ(cross({0, 1, 0}, {0, 0, 1}), Vector(1, 0, 0));
    EXPECT_EQ(cross({0, 0, 1}, {1, 0, 0}), Vector(0, 1, 0));
    EXPECT_EQ(cross({1, 2, 3}, {4, 5, 6}), Vector(-3, 6, -3));
    EXPECT_EQ(scaleBy({1, -2, 3}, {4, 5, 0.5f}), Vector(4, -10, 1.5f));

    struct Case { Vector in; Vector want; };
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
        {{1, 1, 1}, {0.57735026f, 0.57735026f, 0.57735026f}},
    };
    for (const Case& c : cases) expectNear(normalize(c.in), c.want, 1e-7f, show(c.in));
    // The zero vector has no direction and stays exactly zero (no NaN).
    EXPECT_EQ(normalize(Vector(0, 0, 0)), Vector(0, 0, 0));
}

TEST(VectorMath, IsWithinIsStrictAndThreeDimensional) {
    struct Case { Vector centre, p; float r; bool want; };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 5, false},      // on the surface
        {{0, 0, 0}, {3, 4, 0}, 5.001f, true},
        {{1, 1, 1}, {1, 1, 1}, 0.5f, true},
        {{0, 0, 0}, {0, 0, 0}, 0, false},      // a zero sphere holds nothing
        {{0, 0, 0}, {3, 0, 4}, 5, false},      // z counts
        {{0, 0, 0}, {3, 0, 3.9f}, 5, true},
        {{10, -10, 0}, {13, -14, 0}, 5, false},
        {{10, -10, 0}, {13, -13, 0}, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWithin(c.centre, c.p, c.r), c.want) << show(c.centre) << " " << show(c.p) << " r=" << c.r;
}

TEST(MatrixTest, StartsAsIdentityAndInverts) {
    const Matrix I;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(I.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

    Matrix inv;
    ASSERT_TRUE(I.invert(inv));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inv.m[i], I.m[i]) << i;

    // Scale by 2 and translate: the inverse halves and translates back.
    Matrix S;
    S.m[0] = S.m[5] = S.m[10] = 2;
    S.m[12] = 4;
    S.m[13] = -6;
    ASSERT_TRUE(S.invert(inv));
    expectNear(transformPoint(transformPoint({1, 2, 3}, S), inv), {1, 2, 3}, 1e-6f, "scale and translate");
    EXPECT_FLOAT_EQ(inv.m[0], 0.5f);

    // A quarter turn about z has a zero first pivot and needs the row exchange.
    Matrix R;
    R.m[0] = 0;
    R.m[1] = 1;
    R.m[4] = -1;
    R.m[5] = 0;
    ASSERT_TRUE(R.invert(inv));
    expectNear(transformPoint({0, 1, 0}, inv), {1, 0, 0}, 1e-6f, "inverse quarter turn");

    // Inverting into itself works on a copy.
    Matrix self = S;
    ASSERT_TRUE(self.invert(self));
    expectNear(transformPoint({6, -4, 2}, self), {1, 1, 1}, 1e-6f, "in place");
}

TEST(MatrixTest, InvertReportsZeroPivot) {
    Matrix flatX;
    flatX.m[0] = 0;   // zero scale along x
    Matrix dst;
    EXPECT_FALSE(flatX.invert(dst));

    Matrix singular;
    singular.m[4] = 1;   // second column equals the first
    singular.m[5] = 0;
    EXPECT_FALSE(singular.invert(dst));
}

TEST(VectorMath, LookAtRotation) {
    struct Case { const char* name; Vector eye, target, up; Vector s, u, back; };
    const Case cases[] = {
        // Looking down +z from behind the origin: world x lands on eye-space -x.
        {"from -z", {0, 0, -400}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        // The usual GL camera: nothing turns.
        {"from +z", {0, 0, 400}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // A rolled up vector tilts the side axis; only the view direction is normalised before.
        {"rolled", {0, 0, 10}, {0, 0, 0}, {1, 1, 0}, {0.70710678f, -0.70710678f, 0}, {0.70710678f, 0.70710678f, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Matrix m = lookAtMatrix(c.eye, c.target, c.up);
        expectNear({m.m[0], m.m[4], m.m[8]}, c.s, 1e-6f, std::string(c.name) + " side");
        expectNear({m.m[1], m.m[5], m.m[9]}, c.u, 1e-6f, std::string(c.name) + " up");
        expectNear({m.m[2], m.m[6], m.m[10]}, c.back, 1e-6f, std::string(c.name) + " back");
        EXPECT_EQ(m.m[3], 0.0f);
        EXPECT_EQ(m.m[12], 0.0f) << "the translation is applied separately";
        EXPECT_EQ(m.m[15], 1.0f);
        // The view direction maps to -z.
        expectNear(transformPoint(normalize(c.target - c.eye), m), {0, 0, -1}, 1e-6f, c.name);
    }

    // Eye on the target, or up along the view: zero rows, no NaN.
    for (const Matrix& m : {lookAtMatrix({1, 2, 3}, {1, 2, 3}, {0, 1, 0}), lookAtMatrix({0, 0, 0}, {0, 5, 0}, {0, 1, 0})}) {
        for (int i : {0, 4, 8, 1, 5, 9}) EXPECT_EQ(m.m[i], 0.0f) << i;
        EXPECT_EQ(m.m[15], 1.0f);
    }
}

TEST(VectorMath, BezierPoint) {
    const Vector A(0, 0, 0), B(0, 30, 0), C(30, 0, 6), D(0, -30, 0);
    struct Case { float t; Vector want; };
    const Case cases[] = {
        {0.0f, A},
        {1.0f, C},
        {-1.0f, A},   // clamped
        {2.0f, C},
        // Control points (0,0,0), (0,30,0), (30,30,6), (30,0,6): the midpoint is their 1-3-3-1 mean.
        {0.5f, {15, 22.5f, 3}},
    };
    for (const Case& c : cases) expectNear(bezierPoint(A, B, C, D, c.t), c.want, 1e-5f, "t=" + std::to_string(c.t));

    // It leaves A along B: early points lie (almost) on A + B's line.
    const Vector early = bezierPoint(A, B, C, D, 0.01f);
    EXPECT_GT(early.y, 0.0f);
    EXPECT_LT(early.x, early.y * 0.02f);

    // Without tangents it runs the straight line, eased as 3t^2 - 2t^3.
    const Vector E(10, 20, -4);
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        const float w = 3 * t * t - 2 * t * t * t;
        expectNear(bezierPoint({}, {}, E, {}, t), E * w, 1e-5f, "straight t=" + std::to_string(t));
    }
}
