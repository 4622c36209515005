// The blending camera: the glide from the base through the keys (delays, arrivals, the dropping
// of passed keys), jumps that cancel glides, the shake, bad key input, and the context that
// carries the camera.
#include <cmath>
#include <limits>
#include <string>

#include "BlenderCamera.h"
#include "ContextBlender.h"
#include "FxCamera.h"
#include "Qel.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"

using qeltest::BareEngine;

namespace {

// A step of a tenth of a second, so ten frames make a second and the frame counts below read as
// times: five frames of a 2 s key are a quarter of its glide.
constexpr double kDt = 0.1;

// Builds a key for addKey; the tests hand every key to a camera or a context and never free one
// themselves.
FxCamera* key(Vector at, int32_t type, double duration, double delay) {
    FxCamera* k = new FxCamera();
    k->position = at;
    k->type = type;
    k->duration = duration;
    k->delay = delay;
    return k;
}

void expectAt(const Vector& v, Vector expected, const std::string& what) {
    EXPECT_NEAR(v.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(v.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(v.z, expected.z, 1e-3f) << what;
}

class BlenderCameraTest : public testing::Test {
protected:
    BareEngine engine;
    BlenderCamera camera;
    double now = 0.0;
    // Each frame first advances now, so now is the running total (eight default frames give 0.8),
    // then calls tick and postTick in that order.
    void frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) {
            now += dt;
            camera.tick(now, dt);
            camera.postTick(now, dt);
        }
    }
};

}  // namespace

// With no keys the base starts at (0, 0, -400) and the eye set by setPosition holds; the target
// takes the eye's x and y with z 0.
TEST_F(BlenderCameraTest, StartsAtItsEyeAndStaysThereWithoutKeys) {
    expectAt(camera.basePosition, Vector(0, 0, -400), "base");
    camera.setPosition(12.5f, -3.25f, -300);
    frames(5);
    expectAt(camera.position, Vector(12.5f, -3.25f, -300), "eye");
    expectAt(camera.renderEye, Vector(12.5f, -3.25f, -300), "render eye (not snapped)");
    EXPECT_EQ(camera.target.x, 12.5f);
    EXPECT_EQ(camera.target.y, -3.25f);
    EXPECT_EQ(camera.target.z, 0.0f);
}

// Type 1 over 2 s makes progress time / 2: after 5 frames 0.25 gives (25, 12.5, -400 + 50), after
// 15 frames 0.75 gives (75, 37.5, -250), and from 20 frames on the eye rests on the key.
TEST_F(BlenderCameraTest, OneLinearKeyGlidesAndStays) {
    camera.setPosition(0, 0, -400);
    camera.addKey(key(Vector(100, 50, -200), 1, 2.0, 0.0));
    struct Row { int frames; Vector eye; };
    const Row rows[] = {{5, Vector(25, 12.5f, -350)}, {10, Vector(75, 37.5f, -250)}, {5, Vector(100, 50, -200)},
                        {10, Vector(100, 50, -200)}};
    int total = 0;
    for (const Row& r : rows) {
        frames(r.frames);
        total += r.frames;
        expectAt(camera.position, r.eye, "after " + std::to_string(total) + " frames");
    }
    EXPECT_EQ(camera.getCount(), 1u);   // the last key stays
}

// The second delay of 0.95 runs out in frame 10 and the glide starts in frame 11, so frame 15 is
// 0.5 into its 1 s; it arrives in frame 20, and then the first key is gone.
TEST_F(BlenderCameraTest, SecondKeyWaitsItsDelayThenReplacesTheFirst) {
    camera.setPosition(0, 0, -400);
    FxCamera* first = key(Vector(10, 0, -400), 1, 0.5, 0.0);
    camera.addKey(first);
    camera.addKey(key(Vector(10, 20, -400), 1, 1.0, 0.95));
    frames(8);   // 0.8 s: the first has arrived, the second still waits
    expectAt(camera.position, Vector(10, 0, -400), "rest at the first key");
    EXPECT_EQ(camera.getCount(), 2u);
    frames(7);   // 1.5 s: the second is half-way
    expectAt(camera.position, Vector(10, 10, -400), "half-way to the second");
    frames(6);
    expectAt(camera.position, Vector(10, 20, -400), "at the second key");
    EXPECT_EQ(camera.getCount(), 1u);
    EXPECT_NE(static_cast<BasicLink*>(first), camera.firstChild);
}

// The single 0.1 s step uses up the delay, yet progress moves only on the next frame, by dt /
// duration = 0.1.
TEST_F(BlenderCameraTest, KeyWhoseDelayRunsOutThisFrameStartsNextFrame) {
    camera.setPosition(0, 0, -400);
    FxCamera* k = key(Vector(0, 100, -400), 1, 1.0, 0.1);
    camera.addKey(k);
    frames(1);
    EXPECT_LE(k->delay, 0.0);
    EXPECT_EQ(k->progress, 0.0f);
    expectAt(camera.position, Vector(0, 0, -400), "not moved yet");
    frames(1);
    EXPECT_NEAR(k->progress, 0.1f, 1e-6f);
}

// setPosition at the top of each pass clears the keys left by the pass before; durations 0, -1 and
// NaN all count as arrived within one frame.
TEST_F(BlenderCameraTest, KeysWithoutUsableDurationArriveAtOnce) {
    const double durations[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()};
    for (double d : durations) {
        camera.setPosition(0, 0, -400);
        camera.addKey(key(Vector(5, 5, -400), 1, 0.0, 0.0));
        camera.addKey(key(Vector(40, -8, -300), 1, d, 0.0));
        frames(1);
        expectAt(camera.position, Vector(40, -8, -300), "duration " + std::to_string(d));
        EXPECT_EQ(camera.getCount(), 1u) << d;
    }
}

// Type 1 glides; these other types leave the eye where setPosition put it, even after a second,
// twice the key's duration.
TEST_F(BlenderCameraTest, HoldAndUnknownTypesKeepThePosition) {
    for (int32_t type : {0, -3, 18, 1000}) {
        camera.setPosition(1, 2, -400);
        camera.addKey(key(Vector(50, 50, -100), type, 0.5, 0.0));
        frames(10);
        expectAt(camera.position, Vector(1, 2, -400), "type " + std::to_string(type));
    }
}

// Type 6 is symmetric, so half time is exactly half-way at 50; at 0.6 s it is past a linear 60,
// and by 1.1 s it rests at 100.
TEST_F(BlenderCameraTest, EasedKeyFollowsTheCurve) {
    camera.setPosition(0, 0, -400);
    camera.addKey(key(Vector(100, 0, -400), 6, 1.0, 0.0));   // sine, slow start and end
    frames(5);
    EXPECT_NEAR(camera.position.x, 50.0f, 1e-3f);
    frames(1);
    EXPECT_GT(camera.position.x, 60.0f);   // faster than linear mid-way
    frames(5);
    EXPECT_NEAR(camera.position.x, 100.0f, 1e-3f);
}

// Three frames in, the first key glides and the second still waits; setPosition drops both.
TEST_F(BlenderCameraTest, SetPositionCancelsTheGlide) {
    camera.addKey(key(Vector(100, 100, -400), 1, 1.0, 0.0));
    camera.addKey(key(Vector(200, 0, -400), 1, 1.0, 2.0));
    frames(3);
    camera.setPosition(-7, 9, -500);
    EXPECT_EQ(camera.firstChild, nullptr);
    frames(3);
    expectAt(camera.position, Vector(-7, 9, -500), "jumped");
}

// Roll follows cos(32 t) × (duration - t) × amplitude, so a 0.001 s frame gives about 2 × 0.1 =
// 0.2. A second shake restarts t at zero, hence the running sum at; past 2 s roll is 0 and elapsed
// is held at 2.
TEST_F(BlenderCameraTest, ShakeRollsWithFallingAmplitudeAndEnds) {
    camera.shake(0.1, 2.0);
    frames(1, 0.001);
    EXPECT_NEAR(camera.roll, 0.2f, 1e-3f);
    camera.shake(0.1, 2.0);
    double at = 0.0;
    for (double step : {0.05, 0.3, 0.65, 0.5}) {
        frames(1, step);
        at += step;
        EXPECT_NEAR(camera.roll, std::cos(at * 32.0) * (2.0 - at) * 0.1, 1e-5) << at;
    }
    frames(10, 0.1);
    EXPECT_EQ(camera.roll, 0.0f);
    EXPECT_EQ(camera.shakeElapsed, 2.0);
    const Vector up = camera.getUpVector();
    EXPECT_EQ(up.x, 0.0f);
}

// Zero, negative or NaN durations and a NaN amplitude are ignored while a shake runs; 20 more
// tenths still end the 2 s shake.
TEST_F(BlenderCameraTest, ShakeWithoutDurationChangesNothing) {
    camera.shake(0.1, 2.0);
    frames(1, 0.3);
    const float rolled = camera.roll;
    // A running shake goes on; nothing stops it half-tilted.
    camera.shake(0.5, 0.0);
    camera.shake(0.5, -1.0);
    camera.shake(std::numeric_limits<double>::quiet_NaN(), 1.0);
    camera.shake(0.5, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(camera.shakeDuration, 2.0);
    EXPECT_EQ(camera.shakeAmplitude, 0.1);
    EXPECT_EQ(camera.roll, rolled);
    frames(20, 0.1);
    EXPECT_EQ(camera.roll, 0.0f);
}

// tick alone leaves progress at 0, so the glide depends on the postTick that frames() calls after
// each tick.
TEST_F(BlenderCameraTest, KeysAreNotTickedByATreeTick) {
    FxCamera* k = key(Vector(1, 1, -400), 1, 1.0, 0.0);
    camera.addKey(k);
    camera.tick(1.0, 0.5);
    EXPECT_EQ(k->progress, 0.0f);
}

// The entry for this id must be a Context named ContextBlender whose camera is a BlenderCamera;
// deleting the context must also free the key added to it.
TEST(ContextBlender, IsARegisteredContextWithTheBlendingCamera) {
    BareEngine engine;
    RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(0x7ebfa6c1);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(wideToUtf8(entry->name).c_str(), "ContextBlender");
    EXPECT_TRUE(entry->isKindOf(Context::staticClass()));
    QelBase* made = static_cast<QelBase*>(static_cast<BasicLink*>(entry->createObject()));
    ContextBlender* context = dynamic_cast<ContextBlender*>(made);
    ASSERT_NE(context, nullptr);
    ASSERT_NE(dynamic_cast<BlenderCamera*>(context->camera), nullptr);
    context->getBlenderCamera()->addKey(new FxCamera());
    delete context;   // deletes the camera with its keys
}
