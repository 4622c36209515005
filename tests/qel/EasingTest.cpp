// The easing function: each numbered style's weight at the ends and inside, clamping of t, the
// exact returns of the out-and-back styles, and the untouched output for unknown styles.
#include "QelMath.h"
#include "Vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The wobble strengths k / 2pi for k = 0.25, 0.5, 0.75 and 1.
constexpr float kW[4] = {0.039788735f, 0.07957747f, 0.11936621f, 0.15915494f};

}  // namespace

// Each row gives a style's expected weight at t = 0, 0.25, 0.5 and 1. The out-and-back styles
// reach 1 at the middle and come back to 0. The wobble rows move the linear quarter value by the
// matching kW entry: up for fast ends, down for slow ends. All of them still meet 0.5 in the
// middle.
TEST(Easing, WeightsOfEveryStyle) {
    struct Case { int style; float w0, wQuarter, wHalf, w1; };
    const Case cases[] = {
        {INTERP_DEFAULT, 0, 0.25f, 0.5f, 1},
        {INTERP_LINEAR, 0, 0.25f, 0.5f, 1},
        {INTERP_EASE_IN_QUAD, 0, 0.0625f, 0.25f, 1},
        {INTERP_EASE_OUT_QUAD, 0, 0.4375f, 0.75f, 1},
        {INTERP_EASE_OUT_SINE, 0, 0.38268343f, 0.70710678f, 1},
        {INTERP_EASE_IN_SINE, 0, 0.07612047f, 0.29289322f, 1},
        {INTERP_EASE_IN_OUT_SINE, 0, 0.14644661f, 0.5f, 1},
        {INTERP_OUT_BACK_SINE, 0, 0.70710678f, 1, 0},
        {INTERP_OUT_BACK_LINEAR, 0, 0.5f, 1, 0},
        {INTERP_OUT_BACK_PARABOLA, 0, 0.75f, 1, 0},
        {INTERP_FAST_ENDS_25, 0, 0.25f + kW[0], 0.5f, 1},
        {INTERP_FAST_ENDS_50, 0, 0.25f + kW[1], 0.5f, 1},
        {INTERP_FAST_ENDS_75, 0, 0.25f + kW[2], 0.5f, 1},
        {INTERP_FAST_ENDS_100, 0, 0.25f + kW[3], 0.5f, 1},
        {INTERP_SLOW_ENDS_25, 0, 0.25f - kW[0], 0.5f, 1},
        {INTERP_SLOW_ENDS_50, 0, 0.25f - kW[1], 0.5f, 1},
        {INTERP_SLOW_ENDS_75, 0, 0.25f - kW[2], 0.5f, 1},
        {INTERP_SLOW_ENDS_100, 0, 0.25f - kW[3], 0.5f, 1},
    };
    // If a style is added without a row here, the build stops, so every style below
    // INTERP_STYLE_COUNT is covered.
    static_assert(sizeof(cases) / sizeof(cases[0]) == INTERP_STYLE_COUNT, "one row per style");
    const Vector A(3, -2, 7), B(11, 5, -1);
    for (const Case& c : cases) {
        const float ts[] = {0.0f, 0.25f, 0.5f, 1.0f};
        const float ws[] = {c.w0, c.wQuarter, c.wHalf, c.w1};
        for (int i = 0; i < 4; ++i) {
            // Starts far from any expected weight, so a call that returned true without writing w
            // would still fail.
            float w = -99;
            ASSERT_TRUE(easingWeight(c.style, ts[i], w));
            EXPECT_NEAR(w, ws[i], 3e-7f) << "style " << c.style << " t=" << ts[i];
            // The output is (B - A) * w + A, component by component.
            Vector out;
            interpolate(out, A, B, c.style, ts[i]);
            // Worked example: ease-out quad at t = 0.25 has w = 0.4375, so x = 3 + 8 * 0.4375 =
            // 6.5, y = -2 + 7 * 0.4375 = 1.0625 and z = 7 - 8 * 0.4375 = 3.5.
            EXPECT_NEAR(out.x, 3 + 8 * ws[i], 1e-5f) << "style " << c.style << " t=" << ts[i];
            EXPECT_NEAR(out.y, -2 + 7 * ws[i], 1e-5f) << "style " << c.style << " t=" << ts[i];
            EXPECT_NEAR(out.z, 7 - 8 * ws[i], 1e-5f) << "style " << c.style << " t=" << ts[i];
        }
    }
}

TEST(Easing, ExactValuesThatCallersRelyOn) {
    const Vector A(3, -2, 7), B(11, 5, -1);
    Vector out;
    // The out-and-back styles come home exactly (style 7 only to within the float sine of pi).
    for (int style : {INTERP_OUT_BACK_LINEAR, INTERP_OUT_BACK_PARABOLA}) {
        // EXPECT_EQ demands the exact start point A at t = 1, with no rounding left over from the
        // trip out and back.
        interpolate(out, A, B, style, 1.0f);
        EXPECT_EQ(out, A) << style;
    }
    // The sine style lands near A rather than on it, so x and z are compared within 1e-5.
    interpolate(out, A, B, INTERP_OUT_BACK_SINE, 1.0f);
    EXPECT_NEAR(out.x, A.x, 1e-5f);
    EXPECT_NEAR(out.z, A.z, 1e-5f);

    // Linear styles arrive exactly; the strongest wobbles meet exactly in the middle.
    for (int style : {INTERP_DEFAULT, INTERP_LINEAR, INTERP_EASE_IN_QUAD, INTERP_EASE_OUT_QUAD}) {
        // At t = 1 these four must give B exactly, so no rounding from (B - A) * 1 + A may show.
        interpolate(out, A, B, style, 1.0f);
        EXPECT_EQ(out, B) << style;
    }
    // The strongest wobbles must give exactly 0.5 at the midpoint, not just within the tolerance
    // of the first test.
    for (int style : {INTERP_FAST_ENDS_100, INTERP_SLOW_ENDS_100}) {
        float w = 0;
        ASSERT_TRUE(easingWeight(style, 0.5f, w));
        EXPECT_EQ(w, 0.5f) << style;
    }
    float w = 0;
    // 0.5 and 0.75 are exact in binary, so the quarter-point weights of the linear and parabola
    // out-and-back styles are compared with EXPECT_EQ.
    ASSERT_TRUE(easingWeight(INTERP_OUT_BACK_LINEAR, 0.25f, w));
    EXPECT_EQ(w, 0.5f);
    ASSERT_TRUE(easingWeight(INTERP_OUT_BACK_PARABOLA, 0.25f, w));
    EXPECT_EQ(w, 0.75f);
}

// For every style, t = -0.5 must give the same output as t = 0, and t = 1.5 the same as t = 1, so
// t acts as if clamped to [0, 1].
TEST(Easing, ClampsTAndMatchesStyleOneForStyleZero) {
    const Vector A(1, 2, 3), B(-4, 8, 0.5f);
    for (int style = 0; style < INTERP_STYLE_COUNT; ++style) {
        Vector below, atZero, above, atOne;
        interpolate(below, A, B, style, -0.5f);
        interpolate(atZero, A, B, style, 0.0f);
        interpolate(above, A, B, style, 1.5f);
        interpolate(atOne, A, B, style, 1.0f);
        EXPECT_EQ(below, atZero) << style;
        EXPECT_EQ(above, atOne) << style;
    }
    // Style 0 and style 1 must agree exactly at each sampled t, the ends included.
    for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.99f, 1.0f}) {
        Vector zero, one;
        interpolate(zero, A, B, INTERP_DEFAULT, t);
        interpolate(one, A, B, INTERP_LINEAR, t);
        EXPECT_EQ(zero, one) << t;
    }
}

TEST(Easing, WobbleStylesKeepMovingForwards) {
    // Linear plus a sine of at most 1 / 2pi: never backwards, within [0, 1] up to float rounding.
    for (int style = INTERP_FAST_ENDS_25; style <= INTERP_SLOW_ENDS_100; ++style) {
        // Starts below any valid weight so the first sample passes. Over the 201 steps of 1/200,
        // each later weight may fall at most 1e-6 below the one before.
        float previous = -1;
        for (int i = 0; i <= 200; ++i) {
            float w = 0;
            ASSERT_TRUE(easingWeight(style, i / 200.0f, w));
            EXPECT_GE(w, previous - 1e-6f) << "style " << style << " step " << i;
            EXPECT_GE(w, -1e-6f);
            EXPECT_LE(w, 1 + 1e-6f);
            previous = w;
        }
    }
}

TEST(Easing, UnknownStyleLeavesOutputAlone) {
    // INTERP_STYLE_COUNT is the first value past the table, 19 and 1000 lie further out, and -1
    // checks the low side. For each, out must keep its (42, 43, 44) and easingWeight must return
    // false.
    for (int style : {int(INTERP_STYLE_COUNT), 19, 1000, -1}) {
        Vector out(42, 43, 44);
        interpolate(out, Vector(0, 0, 0), Vector(1, 1, 1), style, 0.5f);
        EXPECT_EQ(out, Vector(42, 43, 44)) << style;
        float w = 7;
        EXPECT_FALSE(easingWeight(style, 0.5f, w));
    }
}
