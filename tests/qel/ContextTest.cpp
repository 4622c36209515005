// Context: its clock (frame delta clamped to maxFrameDuration, then scaled), the time limit, the
// current-context bookkeeping around background, contents and overlay, and a context without camera.
#include <string>
#include <vector>

#include "Camera.h"
#include "Context.h"
#include "Qel.h"
#include "ScopedInput.h"
#include "TestSupport.h"

namespace {

// Records which context was current while it ticked and rendered.
class Probe : public QelBase {
public:
    explicit Probe(std::vector<std::string>* log_, const char* name_) : log(log_), name(name_) {}
    void tick(double total, double dt) override {
        QelBase::tick(total, dt);
        log->push_back(std::string("tick ") + name + " in " + contextName(theEngine->currentContext));
    }
    void render() override { log->push_back(std::string("render ") + name + " in " + contextName(theEngine->currentContext)); }
    static std::string contextName(Context* c) { return c ? std::to_string(c->timeLimit) .substr(0, 3) : "none"; }
    std::vector<std::string>* log;
    const char* name;
};

// A context whose render leaves GL alone: no camera, no device in the bare engine.
Context* makeContext(double tag) {
    Context* c = new Context();
    delete c->camera;
    c->camera = nullptr;
    c->timeLimit = tag;   // doubles as a name in the probes' log; large enough never to end it
    return c;
}

void setFrameDelta(double delta) {
    theEngine->frameTimer.previousTickTime = 10.0;
    theEngine->frameTimer.tickTime = 10.0 + delta;
}

TEST(Context, StartsWithItsDefaultsAndItsOwnCamera) {
    qeltest::BareEngine engine;
    Context c;
    EXPECT_EQ(c.getClass()->name, L"Context");
    EXPECT_EQ(c.getClass()->classId, 0x30726545u);
    EXPECT_NE(c.camera, nullptr);
    EXPECT_EQ(c.bCloseOnEscape, 1);
    EXPECT_EQ(c.bShowPointer, 1);
    EXPECT_EQ(c.bFirstActivation, 1);
    EXPECT_EQ(c.bDone, 0);
    EXPECT_DOUBLE_EQ(c.timeScale, 1.0);
    EXPECT_EQ(c.clearColor, 0u);
}

TEST(Context, ClampsTheFrameDeltaBeforeScalingIt) {
    struct Case {
        double frameDelta, maxFrameDuration, timeScale, expected;
    };
    const Case cases[] = {
        {0.8, 0.5, 1.0, 0.5},     // a long frame is cut to the bound
        {0.8, 0.5, 2.0, 1.0},     // the clamp comes first: twice the bound
        {0.2, 0.5, 0.5, 0.1},
        {0.2, 0.5, 0.0, 0.0},     // a stopped clock
        {0.016, 0.5, 1.0, 0.016},
    };
    qeltest::BareEngine engine;
    for (const Case& c : cases) {
        Context* context = makeContext(100.0);
        theEngine->maxFrameDuration = c.maxFrameDuration;
        context->timeScale = c.timeScale;
        setFrameDelta(c.frameDelta);
        context->tickFrame();
        context->tickFrame();
        EXPECT_NEAR(context->deltaTime, c.expected, 1e-9) << c.frameDelta << " x" << c.timeScale;
        EXPECT_NEAR(context->totalTime, 2 * c.expected, 1e-9) << c.frameDelta << " x" << c.timeScale;
        delete context;
    }
}

TEST(Context, TimeLimitEndsTheContextOnlyOnceExceeded) {
    qeltest::BareEngine engine;
    Context* context = makeContext(3.0);
    setFrameDelta(1.0);
    theEngine->maxFrameDuration = 5.0;
    for (int tickNumber = 1; tickNumber <= 4; ++tickNumber) {
        context->tickFrame();
        EXPECT_EQ(context->bDone != 0, tickNumber == 4) << "tick " << tickNumber;
    }
    delete context;
}

TEST(Context, BackgroundAndOverlayRunOnTheirOwnClocksAroundTheContents) {
    qeltest::BareEngine engine;
    std::vector<std::string> log;
    Context* back = makeContext(1.0);
    Context* main = makeContext(2.0);
    Context* over = makeContext(3.0);
    back->addTail(new Probe(&log, "b"));
    main->addTail(new Probe(&log, "m"));
    over->addTail(new Probe(&log, "o"));
    main->backgroundContext = back;
    main->overlayContext = over;
    back->timeScale = 0.5;
    setFrameDelta(0.1);

    main->tickFrame();
    main->renderFrame();
    const std::vector<std::string> expected = {"tick b in 1.0", "tick m in 2.0", "tick o in 3.0",
                                               "render b in 1.0", "render m in 2.0", "render o in 3.0"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(theEngine->currentContext, nullptr);
    EXPECT_NEAR(back->totalTime, 0.05, 1e-9);   // its own scale, not the foreground's values
    EXPECT_NEAR(main->totalTime, 0.1, 1e-9);
    EXPECT_NEAR(over->totalTime, 0.1, 1e-9);
    delete main;
    delete back;
    delete over;
}

TEST(Context, WithoutCameraKeepsItsPointerValues) {
    qeltest::BareEngine engine;
    Context* context = makeContext(100.0);
    context->mousePosition = Vector(5, 6, 0);
    context->mouseDelta = Vector(1, 1, 0);
    setFrameDelta(0.1);
    context->tickFrame();
    EXPECT_FLOAT_EQ(context->mousePosition.x, 5.0f);
    EXPECT_FLOAT_EQ(context->mouseDelta.y, 1.0f);
    delete context;
}

TEST(Context, CameraPlacesThePointerInTheWorld) {
    qeltest::BareEngine engine;
    Context context;   // without an input object the pointer stays where it was
    setFrameDelta(0.1);
    context.tickFrame();
    EXPECT_FLOAT_EQ(context.mouseDelta.x, 0.0f);
    EXPECT_EQ(theEngine->currentContext, nullptr);

    // With the real input object: window pixels (y down) to the logical screen (y up, 800 x 480
    // without a device) to the world at depth 0 as this context's camera sees it.
    qeltest::ScopedInput input;
    struct Case {
        const char* what;
        Vector eye, target;
        int32_t windowX, windowY;
        Vector world;
    };
    const Vector eye(0, 0, -400), origin(0, 0, 0);
    const Case cases[] = {
        {"centre", eye, origin, 400, 240, Vector(0, 0, 0)},
        {"bottom-left", eye, origin, 0, 480, Vector(-400, -240, 0)},
        {"top-right", eye, origin, 800, 0, Vector(400, 240, 0)},
        {"inside", eye, origin, 100, 380, Vector(-300, -140, 0)},
        {"outside the window: held at the edge", eye, origin, -50, 600, Vector(-400, -240, 0)},
        {"camera moved", Vector(100, 50, -400), Vector(100, 50, 0), 400, 240, Vector(100, 50, 0)},
        {"camera moved, corner", Vector(100, 50, -400), Vector(100, 50, 0), 0, 480, Vector(-300, -190, 0)},
        {"camera twice as far", Vector(0, 0, -800), origin, 0, 480, Vector(-800, -480, 0)},
        {"camera twice as far, inside", Vector(0, 0, -800), origin, 500, 140, Vector(200, 200, 0)},
    };
    Vector previous = context.mousePosition;
    for (const Case& c : cases) {
        context.camera->position = c.eye;
        context.camera->target = c.target;
        input.moveMouseTo(c.windowX, c.windowY);
        context.tickFrame();
        EXPECT_NEAR(context.mousePosition.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(context.mousePosition.y, c.world.y, 1e-3) << c.what;
        EXPECT_EQ(context.mousePosition.z, 0.0f) << c.what;
        EXPECT_NEAR(context.mouseDelta.x, c.world.x - previous.x, 1e-3) << c.what;
        EXPECT_NEAR(context.mouseDelta.y, c.world.y - previous.y, 1e-3) << c.what;
        EXPECT_EQ(context.mousePrevious, previous) << c.what;
        previous = context.mousePosition;
    }

    // The update on its own, between ticks, for a fresh position.
    context.camera->position = eye;
    context.camera->target = origin;
    input.moveMouseTo(600, 40);
    context.updateMouse();
    EXPECT_NEAR(context.mousePosition.x, 200.0f, 1e-3);
    EXPECT_NEAR(context.mousePosition.y, 200.0f, 1e-3);
    // A context without a camera leaves its pointer alone even with input.
    Context* blind = makeContext(100.0);
    blind->mousePosition = Vector(5, 6, 0);
    blind->updateMouse();
    blind->tickFrame();
    EXPECT_EQ(blind->mousePosition, Vector(5, 6, 0));
    delete blind;
}

}  // namespace
