// The hit circle's geometry: placement from its owner, overlap in three dimensions, the swept
// tests' sampling, the beam and cone tests; and the owner's crash test against enemy circles.
#include <cmath>
#include <memory>
#include <vector>

#include "CollisionCircle.h"
#include "GameObject.h"
#include "Qel.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace collisioncircletest {

namespace {

constexpr float kCollisionCirclePi = 3.14159265358979323846f;

class CircleTest : public ::testing::Test {
protected:
    // A circle of the radius at the centre, moved there from `from` in an earlier frame.
    CollisionCircle& circle(float radius, Vector centre, Vector from) {
        circles.emplace_back(new CollisionCircle());
        CollisionCircle& c = *circles.back();
        c.radius = radius;
        c.previousCentre = from;
        c.centre = centre;
        return c;
    }
    CollisionCircle& circle(float radius, Vector centre) { return circle(radius, centre, centre); }

    qeltest::BareEngine engine;
    std::vector<std::unique_ptr<CollisionCircle>> circles;
};

}  // namespace

TEST_F(CircleTest, OverlapCountsDepth) {
    struct Case {
        Vector a, b;
        float ra, rb;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0, 0}, {15, 0, 0}, 10, 6, true},
        {{0, 0, 0}, {16, 0, 0}, 10, 6, false},   // touching is not overlapping
        {{0, 0, 0}, {0, 0, 100}, 10, 6, false},  // same x and y, far apart in depth
        {{0, 0, 0}, {3, 4, 5}, 4, 4, true},
    };
    for (const Case& c : cases) {
        CollisionCircle& a = circle(c.ra, c.a);
        CollisionCircle& b = circle(c.rb, c.b);
        EXPECT_EQ(a.overlaps(b), c.overlaps) << c.b.x << "," << c.b.y << "," << c.b.z;
    }
}

TEST_F(CircleTest, SweptTestSamplesBackTowardsButNeverAtThePreviousCentre) {
    struct Case {
        const char* what;
        Vector previous;
        Vector other;
        bool hits;
    };
    // A circle of radius 10 now at the origin; a point-sized target (radius 0.5).
    const Case cases[] = {
        {"moved 5: only the current centre counts", {5, 0, 0}, {0, 0, 0}, true},
        {"moved 5: a target near the start is missed", {5, 0, 0}, {15.4f, 0, 0}, false},
        {"moved 45: sampled at t = 1/3", {45, 0, 0}, {15, 0, 0}, true},
        {"moved 45: sampled at t = 2/3", {45, 0, 0}, {30, 0, 0}, true},
        {"moved 45: the previous centre itself is not sampled", {45, 0, 0}, {50, 0, 0}, false},
        {"moved 45: beside the path", {45, 0, 0}, {22, 20, 0}, false},
    };
    for (const Case& c : cases) {
        CollisionCircle& mover = circle(10, Vector(0, 0, 0), c.previous);
        CollisionCircle& target = circle(0.5f, c.other);
        EXPECT_EQ(mover.sweptHitsCircle(target), c.hits) << c.what;
        EXPECT_EQ(mover.sweptHitsPoint(c.other, 0.5f), c.hits) << c.what;
    }
    CollisionCircle& dot = circle(0, Vector(0, 0, 0), Vector(100, 0, 0));
    EXPECT_FALSE(dot.sweptHitsPoint(Vector(0, 0, 0), 5.0f));   // radius 0 that moved
}

TEST_F(CircleTest, BeamTests) {
    CollisionCircle& c = circle(10, Vector(100, 0, 0));
    float distance = -1, angle = -1;
    // Straight through the centre: the hit is where the beam enters the circle.
    EXPECT_TRUE(c.intersectRay(Vector(0, 0, 0), false, &distance, &angle, 0.0f, 500, 1));
    EXPECT_FLOAT_EQ(distance, 90.0f);
    EXPECT_NEAR(angle, kCollisionCirclePi, 1e-5);
    // Too short, behind, beside.
    EXPECT_FALSE(c.intersectRay(Vector(0, 0, 0), false, nullptr, nullptr, 0.0f, 80, 1));
    EXPECT_FALSE(c.intersectRay(Vector(0, 0, 0), false, nullptr, nullptr, kCollisionCirclePi, 500, 1));
    // Exactly halfWidth + r beside the axis: no hit (strict comparison); a little closer hits.
    // (Beside the origin, where the sideways distance comes out exact in floats.)
    CollisionCircle& side = circle(10, Vector(0, 15, 0));
    EXPECT_FALSE(side.intersectRay(Vector(0, 0, 0), false, nullptr, nullptr, 0.0f, 500, 5));
    CollisionCircle& closer = circle(10, Vector(0, 14.5f, 0));
    EXPECT_TRUE(closer.intersectRay(Vector(0, 0, 0), false, nullptr, nullptr, 0.0f, 500, 5));
    // The origin inside the circle: distance 0, the angle from the centre back past the origin.
    CollisionCircle& around = circle(10, Vector(3, 4, 0));
    EXPECT_TRUE(around.intersectRay(Vector(0, 0, 0), false, &distance, &angle, 0.0f, 500, 1));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_NEAR(angle, std::atan2(4.0f, 3.0f) + kCollisionCirclePi, 1e-5);
    // Jumped across the axis between frames: a hit only when the previous centre is tested.
    CollisionCircle& jumper = circle(2, Vector(100, -30, 0), Vector(100, 30, 0));
    EXPECT_FALSE(jumper.intersectRay(Vector(0, 0, 0), false, nullptr, nullptr, 0.0f, 500, 1));
    EXPECT_TRUE(jumper.intersectRay(Vector(0, 0, 0), true, &distance, &angle, 0.0f, 500, 1));
    EXPECT_NEAR(angle, kCollisionCirclePi, 1e-5);
}

TEST_F(CircleTest, PathEntryIsWhereTheWayFirstComesInside) {
    struct Case {
        const char* what;
        Vector from, to;
        float extra, halfWidth;
        float share;   // negative: never inside
    };
    // A circle of radius 10 at (0, 100).
    const Case cases[] = {
        {"straight through", {0, 0, 0}, {0, 200, 0}, 0, 0, 0.45f},
        {"widened by a hit radius", {0, 0, 0}, {0, 200, 0}, 5, 0, 0.425f},
        {"grazing the edge is no hit", {10, 0, 0}, {10, 200, 0}, 0, 0, -1},
        {"just inside the edge", {6, 0, 0}, {6, 200, 0}, 0, 0, 0.46f},
        {"stops short", {0, 0, 0}, {0, 89, 0}, 0, 0, -1},
        {"starts inside", {0, 95, 0}, {0, 300, 0}, 0, 0, 0},
        {"already past", {0, 111, 0}, {0, 300, 0}, 0, 0, -1},
        {"not moving, inside", {3, 100, 0}, {3, 100, 0}, 0, 0, 0},
        {"a band's flat front meets it square on", {6, 0, 0}, {6, 200, 0}, 0, 8, 0.45f},
        {"a band's edge reaches it from beside", {16, 0, 0}, {16, 200, 0}, 0, 8, 0.47f},
        {"a band too narrow to reach it", {19, 0, 0}, {19, 200, 0}, 0, 8, -1},
        {"far apart in depth", {0, 0, 50}, {0, 200, 50}, 0, 0, -1},
    };
    CollisionCircle& c = circle(10, Vector(0, 100, 0));
    for (const Case& k : cases) {
        const float share = c.pathEntry(k.from, k.to, k.extra, k.halfWidth);
        if (k.share < 0.0f) EXPECT_LT(share, 0.0f) << k.what;
        else EXPECT_NEAR(share, k.share, 1e-4f) << k.what;
    }
}

TEST_F(CircleTest, ConeTest) {
    struct Case {
        Vector centre, previous;
        bool testPrevious, inside;
    };
    const Case cases[] = {
        {{100, 10, 0}, {100, 10, 0}, false, true},    // well inside a 90-degree cone
        {{100, 90, 0}, {100, 90, 0}, false, false},   // outside
        {{-100, 0, 0}, {-100, 0, 0}, false, false},   // behind the origin
        {{100, -90, 0}, {100, 90, 0}, true, true},    // crossed the axis
        {{100, -90, 0}, {100, 90, 0}, false, false},
    };
    for (const Case& c : cases) {
        CollisionCircle& circ = circle(5, c.centre, c.previous);
        EXPECT_EQ(circ.intersectCone(Vector(0, 0, 0), c.testPrevious, 0.0f, kCollisionCirclePi / 2), c.inside) << c.centre.y;
    }
}

TEST_F(CircleTest, UpdateFollowsTheOwnerAndKeepsThePreviousFrame) {
    GameObject owner;
    owner.position = Vector(50, 20, 0);
    owner.scale = Vector(2, 2, 1);
    owner.updateVisuals();
    CollisionCircle* c = new CollisionCircle();
    owner.collisionCircles.addTail(c);
    c->local_attach(&owner, Vector(5, 0, 0), 0.0f, 8.0f);
    EXPECT_FLOAT_EQ(c->radius, 16.0f);
    EXPECT_FLOAT_EQ(c->centre.x, 60.0f);
    EXPECT_FLOAT_EQ(c->centre.y, 20.0f);
    theEngine->frameCount += 1;
    owner.position = Vector(80, 20, 0);
    owner.updateVisuals();
    owner.position = Vector(90, 20, 0);
    owner.updateVisuals();   // twice in one frame
    EXPECT_FLOAT_EQ(c->previousCentre.x, 60.0f);
    EXPECT_FLOAT_EQ(c->centre.x, 100.0f);
}

// A game object's circle list is part of the object: deleting its children (a gun rebuilding its
// outlets) leaves the list, with its circles, as the object's own child.
TEST_F(CircleTest, DeletingAnObjectsChildrenKeepsItsCircleList) {
    auto owner = std::make_unique<GameObject>();
    CollisionCircle* c = new CollisionCircle();
    owner->collisionCircles.addTail(c);
    owner->addTail(new QelBase());
    owner->addHead(new QelBase());
    QelBase::rpcDeleteChildren(owner.get());
    std::vector<BasicLink*> children;
    for (BasicLink* link = owner->firstChild; link; link = link->next) children.push_back(link);
    ASSERT_EQ(children, std::vector<BasicLink*>{&owner->collisionCircles});
    EXPECT_EQ(owner->collisionCircles.firstChild, c);
    owner.reset();   // and the object still goes cleanly, its list with it
}

}  // namespace collisioncircletest
