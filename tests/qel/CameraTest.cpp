// Camera: defaults, render copies, the visible rectangle and the screen/world conversions,
// without a display (the device's fixed 800 x 480 screen stands in).
#include <gtest/gtest.h>

#include <cmath>

#include "Camera.h"
#include "QelMath.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"

// The camera starts at z = -400 looking at the origin, so at the target's depth the visible
// rectangle spans 800 x 480 around it; the expected rectangles in the cases below scale with the
// distance from the eye.
TEST(Camera, DefaultsAndVisibleRect) {
    // Declared before the camera, so it is destroyed after it.
    qeltest::BareEngine engine;
    Camera cam;
    EXPECT_EQ(cam.position, Vector(0, 0, -400));
    EXPECT_EQ(cam.target, Vector(0, 0, 0));
    // 0.6 is 480 / 800, the fixed screen's height over its width.
    EXPECT_FLOAT_EQ(cam.aspectRatio, 0.6f);
    EXPECT_EQ(cam.roll, 0.0f);
    EXPECT_TRUE(cam.bSnapToPixels);
    // The render copies already equal position and target before any tick.
    EXPECT_EQ(cam.renderEye, cam.position);   // valid at once
    EXPECT_EQ(cam.renderTarget, cam.target);

    struct Case { float z; float left, top, right, bottom; };
    // At z = 400 the plane is 800 from the eye, twice the target's 400, so every edge doubles; at
    // the eye's depth the distance is 0 and the rectangle shrinks to a point; at z = -800 the
    // distance is -400, so left and right swap, as do top and bottom.
    const Case cases[] = {
        {0.0f, -400, 240, 400, -240},
        {400.0f, -800, 480, 800, -480},
        {-400.0f, 0, 0, 0, 0},             // at the eye: a point
        {-800.0f, 400, -240, -400, 240},   // behind the eye: inverted
    };
    for (const Case& c : cases) {
        float l, t, r, b;
        cam.getVisibleRect(c.z, cam.position.x, cam.position.y, cam.position.z, l, t, r, b);
        EXPECT_FLOAT_EQ(l, c.left) << "z=" << c.z;
        EXPECT_FLOAT_EQ(t, c.top) << "z=" << c.z;
        EXPECT_FLOAT_EQ(r, c.right) << "z=" << c.z;
        EXPECT_FLOAT_EQ(b, c.bottom) << "z=" << c.z;
    }
}

// Screen y grows upward, so (0, 0) is the bottom-left corner. The expected values fit world =
// screen * depthRatio - (400, 240): at z = 400 the ratio is 2, so (400, 240) maps to (400, 240,
// 400).
TEST(Camera, ScreenAndWorld) {
    qeltest::BareEngine engine;
    Camera cam;
    struct Case { float sx, sy, z; Vector world; };
    const Case cases[] = {
        {0, 0, 0, Vector(-400, -240, 0)},
        {800, 480, 0, Vector(400, 240, 0)},
        {400, 240, 0, Vector(0, 0, 0)},
        // Farther away: the offset is still taken at the target's depth, the scale at the depth.
        {400, 240, 400, Vector(400, 240, 400)},
        {0, 0, 400, Vector(-400, -240, 400)},
    };
    for (const Case& c : cases) {
        const Vector w = cam.screen2world(c.sx, c.sy, c.z);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.sx << "," << c.sy << " z=" << c.z;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.sx << "," << c.sy << " z=" << c.z;
        EXPECT_FLOAT_EQ(w.z, c.z);
        const Vector s = cam.world2screen(w.x, w.y, c.z);
        EXPECT_NEAR(s.x, c.sx, 1e-3) << "round trip z=" << c.z;
        EXPECT_NEAR(s.y, c.sy, 1e-3) << "round trip z=" << c.z;
    }
    const Vector centre = cam.world2screen(0, 0, 0);
    EXPECT_FLOAT_EQ(centre.x, 400);
    EXPECT_FLOAT_EQ(centre.y, 240);
    // The expected ratios match the eye distance over the target's eye distance: (400 + 400) / 400
    // = 2 at z = 400.
    EXPECT_FLOAT_EQ(cam.getDepthRatio(0), 1.0f);
    EXPECT_FLOAT_EQ(cam.getDepthRatio(400), 2.0f);

    // A moved camera keeps the conversions exact at its target's depth.
    cam.position = Vector(50, -30, -300);
    cam.target = Vector(50, -30, 100);
    for (const Vector& p : {Vector(0, 0, 100), Vector(123.5f, -77.25f, 100)}) {
        const Vector s = cam.world2screen(p.x, p.y, p.z);
        const Vector back = cam.screen2world(s.x, s.y, p.z);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // At the eye's depth the conversion stays finite.
    const Vector atEye = cam.world2screen(1, 1, cam.position.z);
    EXPECT_TRUE(std::isfinite(atEye.x) && std::isfinite(atEye.y));
}

TEST(Camera, RenderCopiesSnapTowardZero) {
    qeltest::BareEngine engine;
    Camera cam;
    cam.position = Vector(10.7f, -3.2f, -400.5f);
    cam.target = Vector(-0.9f, 2.99f, 7.25f);
    // tick refreshes the render copies. With snapping on, x and y are cut toward zero (10.7 to 10,
    // -3.2 to -3, -0.9 to 0) while z keeps its fraction.
    cam.tick(0, 0);
    EXPECT_EQ(cam.renderEye, Vector(10, -3, -400.5f));
    EXPECT_EQ(cam.renderTarget, Vector(0, 2, 7.25f));
    cam.bSnapToPixels = false;
    cam.tick(0, 0);
    EXPECT_EQ(cam.renderEye, Vector(10.7f, -3.2f, -400.5f));
    EXPECT_EQ(cam.renderTarget, cam.target);
}

TEST(Camera, RollTurnsTheUpVector) {
    qeltest::BareEngine engine;
    Camera cam;
    EXPECT_EQ(cam.getUpVector(), Vector(0, 1, 0));
    // A quarter-turn roll moves the up vector from (0, 1, 0) to (1, 0, 0) and leaves z at exactly
    // 0.
    cam.roll = QEL_PI_2;
    const Vector up = cam.getUpVector();
    EXPECT_NEAR(up.x, 1.0f, 1e-6);
    EXPECT_NEAR(up.y, 0.0f, 1e-6);
    EXPECT_EQ(up.z, 0.0f);
}

TEST(Camera, RegisteredWithFactory) {
    qeltest::BareEngine engine;
    RuntimeClass* entry = Camera::staticClass();
    EXPECT_EQ(entry->classId, 0xa3626d09u);
    EXPECT_EQ(entry->name, L"Camera");
    EXPECT_TRUE(entry->isKindOf(QelBase::staticClass()));
    // createObject returns a base pointer; the dynamic_cast checks that the factory really builds
    // a Camera with the constructor's defaults.
    BasicLink* made = static_cast<BasicLink*>(entry->createObject());
    Camera* cam = dynamic_cast<Camera*>(made);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->position, Vector(0, 0, -400));
    // Deleted through the BasicLink pointer that the factory's result was cast to.
    delete made;
}
