// Renderable without a display: the composed world matrix and its inverse, the bounding circle,
// the camera test, the point, bounds and collision tests, the hit test under the pointer, hidden
// objects and the fatal checks.
#include <cmath>

#include "Camera.h"
#include "Context.h"
#include "Qel.h"
#include "QelMath.h"
#include "Renderable.h"
#include "ScopedInput.h"
#include "Skin.h"
#include "TestSupport.h"

namespace {

// Compares the three components with a tolerance of 1e-4, so rounding in the rotation and in the
// inverse does not fail a check, and labels any failure with the case.
void expectNear(Vector a, Vector b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// With no skin, only the position is used. The world matrix is expected to be the default Matrix
// with the translation in elements 12 to 14, and the bounding circle shrinks to the position
// itself with radius 0.
TEST(Renderable, WithoutSkinIsAPointAtItsPosition) {
    qeltest::BareEngine engine;
    Renderable r;
    const Vector pos(10, -20, 3);
    // Resetting the counter and setting the frame lets the test see exactly one visual update,
    // stamped with frame 7.
    theEngine->statUpdateVisuals = 0;
    theEngine->frameCount = 7;
    r.setTransform(nullptr, &pos, nullptr, nullptr, nullptr);
    EXPECT_EQ(theEngine->statUpdateVisuals, 1);
    EXPECT_EQ(r.lastUpdateFrame, 7);
    Matrix expected;
    expected.m[12] = 10;
    expected.m[13] = -20;
    expected.m[14] = 3;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(r.Xform.m[i], expected.m[i]) << i;
    EXPECT_EQ(r.boundsCenter, pos);
    EXPECT_EQ(r.boundsRadius, 0.0f);
}

TEST(Renderable, TransformsComposeInTheirOrder) {
    qeltest::BareEngine engine;
    Skin skin;
    skin.width = 4;
    skin.height = 2;
    Renderable r;
    // Set before the transform is built so an inverse is kept; world2local below depends on it,
    // and without it that call is fatal.
    r.bHasInvXform = true;
    const Vector pos(100, 50, 0), quarter(0, 0, QEL_PI_2);
    r.setTransform(&skin, &pos, &quarter, nullptr, nullptr);
    // A quarter turn counter-clockwise: local x goes to world y.
    expectNear(r.local2world(Vector(1, 0, 0)), Vector(100, 51, 0), "pi/2");
    // Null arguments keep the earlier values, so the position stays (100, 50). A half turn sends
    // (1, 0, 0) to (-1, 0, 0) + (100, 50, 0) = (99, 50, 0).
    const Vector half(0, 0, QEL_PI);
    r.setTransform(nullptr, nullptr, &half, nullptr, nullptr);
    expectNear(r.local2world(Vector(1, 0, 0)), Vector(99, 50, 0), "pi");

    // Scale stretches along the object's own axis, post-scale along the world's.
    const Vector eighth(0, 0, QEL_PI / 4);
    // Scale (2, 1, 1) with the eighth turn applied before the scale: the local x axis becomes
    // twice as long while staying perpendicular to the y axis.
    const Vector twoX(2, 1, 1);
    r.setTransform(nullptr, nullptr, &eighth, &twoX, nullptr);
    const Vector ax = r.local2world(Vector(1, 0, 0)) - pos, ay = r.local2world(Vector(0, 1, 0)) - pos;
    EXPECT_NEAR(ax.dot(ay), 0.0f, 1e-4) << "still a rectangle";
    EXPECT_NEAR(ax.length(), 2.0f, 1e-4);
    const Vector one(1, 1, 1);
    r.setTransform(nullptr, nullptr, nullptr, &one, nullptr);
    // The eighth turn is still in place. Post-scaling world x by 2 gives bx ≈ (1.414, 0.707) and
    // by ≈ (-1.414, 0.707), whose dot product is -2 + 0.5 = -1.5, so the square is sheared.
    r.setPostScale(twoX);
    const Vector bx = r.local2world(Vector(1, 0, 0)) - pos, by = r.local2world(Vector(0, 1, 0)) - pos;
    EXPECT_GT(std::fabs(bx.dot(by)), 0.5f) << "a parallelogram";

    // The outer matrix comes last; the skin's origin comes first.
    r.setPostScale(one);
    const Vector none(0, 0, 0);
    Matrix outer;
    outer.m[12] = 1000;
    // The Renderable still points at this skin from the first setTransform, so changing the origin
    // here takes effect without passing the skin again.
    skin.origin = Vector(2, 1, 0);
    // With no turn, unit scale and post-scale, local (2, 1) minus origin (2, 1) is 0, plus
    // position (100, 50), plus the outer x of 1000, which gives (1100, 50).
    r.setTransform(nullptr, nullptr, &none, nullptr, &outer);
    expectNear(r.local2world(Vector(2, 1, 0)), Vector(1100, 50, 0), "origin lands on the position");
    // world2local undoes it.
    expectNear(r.world2local(r.local2world(Vector(-1.5f, 0.5f, 0))), Vector(-1.5f, 0.5f, 0), "inverse");
    // World (1096, 48) maps back to local (-2, -1), the lower-left corner of the 4 × 2 skin, which
    // counts as inside. World (1100, 49) maps to local (2, 0) on the right edge, which does not.
    EXPECT_TRUE(r.isPointInsideSkin(Vector(1100 - 2 - 2, 50 - 1 - 1, 0)));    // bottom-left edge
    EXPECT_FALSE(r.isPointInsideSkin(Vector(1100 - 2 + 2, 50 - 1, 0)));       // right edge
}

// For a 30 × 40 skin the diagonal is 50, so the radius is 25 for each anchor passed to setOrigin.
// Only the centre moves.
TEST(Renderable, BoundsRadiusIsHalfTheDiagonalWhateverTheOrigin) {
    qeltest::BareEngine engine;
    Skin skin;
    skin.width = 30;
    skin.height = 40;
    for (int32_t anchor : {5, 7, 3}) {
        skin.setOrigin(anchor);
        Renderable r;
        r.setTransform(&skin, nullptr, nullptr, nullptr, nullptr);
        EXPECT_FLOAT_EQ(r.boundsRadius, 25.0f) << anchor;
        // The circle's centre follows the origin's shift.
        expectNear(r.boundsCenter, Vector(-skin.origin.x, -skin.origin.y, 0), "centre");
    }
}

// Radius 5 is half the diagonal of the 6 × 8 skin. The second argument to isPointInsideBounds
// scales the radius, and a distance equal to the radius counts as outside.
TEST(Renderable, PointAndCollisionTestsAreStrict) {
    qeltest::BareEngine engine;
    Skin skin;
    skin.width = 6;
    skin.height = 8;   // radius 5
    Renderable a, b;
    a.setTransform(&skin, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(a.isPointInsideBounds(Vector(4.9f, 0, 0), 1.0f));
    EXPECT_FALSE(a.isPointInsideBounds(Vector(5, 0, 0), 1.0f));
    EXPECT_TRUE(a.isPointInsideBounds(Vector(9, 0, 0), 2.0f));
    // Sensitivity 0.5 shrinks a's collision radius to 2.5, so 2.5 is out and 2.4 is in.
    a.collisionSensitivity = 0.5f;
    EXPECT_FALSE(a.isPointInsideCollisionBounds(Vector(2.5f, 0, 0)));
    EXPECT_TRUE(a.isPointInsideCollisionBounds(Vector(2.4f, 0, 0)));

    // The radii 2.5 + 5 sum to 7.5, so circles that only touch do not collide. At 7.4 they
    // overlap.
    const Vector touching(7.5f, 0, 0);   // 2.5 + 5
    b.setTransform(&skin, &touching, nullptr, nullptr, nullptr);
    theEngine->statCollisions = 0;
    EXPECT_FALSE(a.collide(&b));
    const Vector overlapping(7.4f, 0, 0);
    b.setTransform(nullptr, &overlapping, nullptr, nullptr, nullptr);
    EXPECT_TRUE(a.collide(&b));
    // The counter goes up on each collide call, hit or not, so two calls give 2.
    EXPECT_EQ(theEngine->statCollisions, 2);
}

TEST(Renderable, VisibleWhenTheCircleTouchesTheView) {
    qeltest::BareEngine engine;
    Context context;
    theEngine->currentContext = &context;
    Camera* cam = context.camera;
    float left, top, right, bottom;
    // The visible rectangle is taken at the camera's own position, which gives the edges the cases
    // below are measured against.
    cam->getVisibleRect(0, cam->position.x, cam->position.y, cam->position.z, left, top, right, bottom);
    struct Case { float x, y; bool visible; };
    const Case cases[] = {{0, 0, true},           {right, 0, true},        {right + 0.01f, 0, false},
                          {left, bottom, true},   {0, top + 0.5f, false},  {left - 1, 0, false}};
    for (const Case& c : cases) {
        Renderable r;
        const Vector p(c.x, c.y, 0);
        r.setTransform(nullptr, &p, nullptr, nullptr, nullptr);
        r.render();
        EXPECT_EQ(r.bVisible != 0, c.visible) << c.x << "," << c.y;
    }
    // Hidden: not counted, visibility left alone.
    Renderable hidden;
    const Vector far(1e6f, 0, 0);
    hidden.setTransform(nullptr, &far, nullptr, nullptr, nullptr);
    hidden.bHidden = true;
    theEngine->statRenderables = theEngine->statRenderablesDrawn = 0;
    hidden.render();
    // While hidden, render neither counts the object nor changes bVisible, so it keeps its earlier
    // value even though it sits far off screen.
    EXPECT_EQ(hidden.bVisible, 1);
    EXPECT_EQ(theEngine->statRenderables, 0);
    hidden.bHidden = false;
    hidden.render();
    EXPECT_EQ(hidden.bVisible, 0);
    // Once shown, the far object is counted and marked invisible but is not drawn.
    EXPECT_EQ(theEngine->statRenderables, 1);
    EXPECT_EQ(theEngine->statRenderablesDrawn, 0);
    // The engine would otherwise keep the address of the local Context after it is destroyed.
    theEngine->currentContext = nullptr;
}

// A skin that counts its own destruction.
class CountedSkin : public Skin {
public:
    explicit CountedSkin(int* counter) : deaths(counter) {}
    // The counter must outlive the skin, since the destructor writes through the pointer.
    ~CountedSkin() override { ++*deaths; }
    int* deaths;
};

TEST(Renderable, OwnedSkinGoesWithTheObject) {
    qeltest::BareEngine engine;
    for (bool owns : {true, false}) {
        int deaths = 0;
        auto* skin = new CountedSkin(&deaths);
        auto* r = new Renderable();
        r->pSkin = skin;
        r->bOwnsSkin = owns;
        delete r;
        // With bOwnsSkin set, deleting the Renderable deletes the skin. When it is borrowed, the
        // skin survives, is written to and is deleted here.
        EXPECT_EQ(deaths, owns ? 1 : 0) << (owns ? "owned" : "borrowed");
        if (!owns) {
            skin->width = 1.0f;   // still there for its owner
            delete skin;
            EXPECT_EQ(deaths, 1);
        }
    }
}

TEST(Renderable, IsHitWhereThePointerMeetsItsSkin) {
    qeltest::BareEngine engine;
    qeltest::ScopedInput input;
    Skin skin;
    skin.width = 100;
    skin.height = 50;
    Context context;
    auto* r = new Renderable();
    context.addTail(r);
    r->bHasInvXform = true;
    const Vector at(200, 100, 0);
    // The 100 × 50 box centred at (200, 100) spans x 150 to 250 and y 75 to 125. For example,
    // window (551, 164) maps to world (151, 76), just inside.
    r->setTransform(&skin, &at, nullptr, nullptr, nullptr);
    // Window pixels (y down) over the default camera: world = (x - 400, 240 - y).
    struct Case {
        const char* what;
        float turn;
        int32_t windowX, windowY;
        bool hit;
    };
    const Case cases[] = {
        {"centre", 0, 600, 140, true},
        {"just inside the bottom-left corner", 0, 551, 164, true},
        {"just inside the top-right corner", 0, 649, 116, true},
        {"on the right edge: outside", 0, 650, 140, false},
        {"just above the top edge", 0, 600, 114, false},
        {"just below the bottom edge", 0, 600, 166, false},
        {"just left of it", 0, 549, 140, false},
        {"the middle of the screen", 0, 400, 240, false},
        {"above the box", 0, 600, 100, false},
        {"above the box turned a quarter", QEL_PI_2, 600, 100, true},
        {"right of the centre, box turned a quarter", QEL_PI_2, 640, 140, false},
        {"right of the centre, box unturned", 0, 640, 140, true},
    };
    for (const Case& c : cases) {
        const Vector turn(0, 0, c.turn);
        r->setTransform(nullptr, nullptr, &turn, nullptr, nullptr);
        input.moveMouseTo(c.windowX, c.windowY);
        // The frame tick takes in the moved pointer before isHit and pick are asked.
        context.tickFrame();
        EXPECT_EQ(r->isHit(), c.hit) << c.what;
        int32_t skip = 0;
        EXPECT_EQ(context.pick(skip), c.hit ? r : nullptr) << c.what;
    }
    // Under the pointer, but never hit without a skin test or an inverse.
    const Vector none(0, 0, 0);
    r->setTransform(nullptr, nullptr, &none, nullptr, nullptr);
    input.moveMouseTo(600, 140);
    context.tickFrame();
    ASSERT_TRUE(r->isHit());
    // A skipped object or one without an inverse is never hit, even at the centre.
    r->bSkipVisibility = 1;
    EXPECT_FALSE(r->isHit());
    r->bSkipVisibility = 0;
    r->bHasInvXform = false;
    EXPECT_FALSE(r->isHit());
}

TEST(RenderableDeathTest, FatalChecks) {
    struct Case { const char* what; std::function<void(Renderable&)> run; const char* message; };
    const Case cases[] = {
        {"world2local without inverse", [](Renderable& r) { r.world2local(Vector()); }, "Statement: bHasInvXform"},
        {"bounds of a skipped object",
         [](Renderable& r) { r.bSkipVisibility = 1; r.isPointInsideBounds(Vector(), 1); }, "Statement: !bSkipVisibility"},
        {"collision of a skipped object",
         [](Renderable& r) { r.bSkipVisibility = 1; r.collide(&r); },
         "!bSkipVisibility && !other->bSkipVisibility"},
        {"singular matrix",
         [](Renderable& r) { r.bHasInvXform = true; r.setScaleXY(0); }, "Matrix inversion failed."},
        {"hit test outside any context",
         [](Renderable& r) { r.bHasInvXform = true; r.updateVisuals(); r.isHit(); },
         "Could not find any Context object."},
    };
    for (const Case& c : cases) {
        // Each case builds its own engine inside the fatal block, so the failure happens with a
        // fresh engine and the message must match. The last case is fatal because the Renderable
        // was never added to a Context.
        EXPECT_QEL_FATAL(
            {
                qeltest::BareEngine engine;
                Renderable r;
                c.run(r);
            },
            c.message)
            << c.what;
    }
}

}  // namespace
