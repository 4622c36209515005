// Context: its clock (frame delta clamped to maxFrameDuration, then scaled), the time limit, the
// current-context bookkeeping around background, contents and overlay, and a context without camera.
#include <string>
#include <vector>

#include "Camera.h"
#include "Context.h"
#include "Qel.h"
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
}

}  // namespace
