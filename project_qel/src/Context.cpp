// Context: the clock (frame delta clamped to maxFrameDuration, then scaled), the camera steps and
// the current-context bookkeeping around the walk over the children.
#include "Context.h"

#include "Camera.h"
#include "Matrix.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"

// Registers Context with a factory that builds it as qelFactory<Context, BasicLink>.
QEL_IMPLEMENT_NAMED_CLASS(Context, 0x30726545, QelBase::staticClass(), (qelFactory<Context, BasicLink>))

namespace {
// Makes a context current for the length of a scope and hands the previous one back.
class CurrentContextScope {
public:
    // The destructor restores the previous context on every way out of the block, so nested
    // contexts each hand back the one that was current before them.
    explicit CurrentContextScope(Context* context) : previous(theEngine->currentContext) {
        theEngine->currentContext = context;
    }
    ~CurrentContextScope() { theEngine->currentContext = previous; }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;

private:
    Context* previous;
};
}  // namespace

Context::Context() {
    camera = new Camera();
}

Context::~Context() {
    delete camera;
    camera = nullptr;
}

void Context::tick(double, double) {
    // The background ticks before this context becomes current, on its own clock.
    if (backgroundContext) backgroundContext->tick(totalTime, deltaTime);
    {
        CurrentContextScope scope(this);
        double dt = theEngine->getFrameDelta();
        // A long stall only advances time by the cap, and scaling comes after. For example, a 2 s
        // gap with a 0.1 cap and timeScale 0.5 gives 0.05.
        if (dt > theEngine->maxFrameDuration) dt = theEngine->maxFrameDuration;
        dt *= timeScale;
        deltaTime = dt;
        totalTime += dt;
        // A timeLimit of 0 means no limit. Passing the limit only marks the context done.
        if (timeLimit != 0.0 && totalTime > timeLimit) bDone = 1;
        if (camera) {
            camera->tick(totalTime, deltaTime);
            // The pointer is mapped after the camera's tick, so screen2world uses this frame's
            // camera.
            updateMouse();
        }
        tickContents(totalTime, deltaTime);
        if (camera) camera->postTick(totalTime, deltaTime);
    }
    if (overlayContext) overlayContext->tick(totalTime, deltaTime);
}

void Context::updateMouse() {
    if (!camera) return;
    mousePrevious = mousePosition;
    if (theEngine->input) {
        const Vector& p = theEngine->input->pointerPosition;
        mousePosition = camera->screen2world(p.x, p.y, 0.0f);
    }
    mouseDelta = mousePosition - mousePrevious;
}

void Context::render() {
    if (backgroundContext) backgroundContext->render();
    {
        CurrentContextScope scope(this);
        QelGraphics* graphics = theEngine->graphics;
        // A clearColor of 0 leaves the screen uncleared.
        if (clearColor != 0 && graphics) graphics->clearDevice(clearColor);
        Matrix projection;
        // The view transform is saved before the camera sets its own and restored after the
        // contents, so the overlay and the caller see it unchanged.
        if (graphics) graphics->getViewTransform(&projection);
        if (camera) camera->render();
        renderContents();
        if (graphics) graphics->setViewTransform(&projection);
    }
    if (overlayContext) overlayContext->render();
}

// Zeros are enough here because tick runs on the context's own clock.
void Context::tickFrame() { tick(0.0, 0.0); }
void Context::renderFrame() { render(); }
void Context::activate(bool) {}
void Context::deactivate(bool) {}
void Context::tickContents(double total, double dt) { QelBase::tick(total, dt); }
void Context::renderContents() { QelBase::render(); }
