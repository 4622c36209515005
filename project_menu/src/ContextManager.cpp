// ContextManager: stack upkeep before each tick; only the top screen ticks and renders.
#include "ContextManager.h"

#include "EventManager.h"
#include "Qel.h"

QEL_IMPLEMENT_NAMED_CLASS(ContextManager, 0xb4734c80, Context::staticClass(), (qelFactory<ContextManager, BasicLink>))

ContextManager::ContextManager() = default;
ContextManager::~ContextManager() = default;

void ContextManager::push(Context* screen) { addTail(screen); }

Context* ContextManager::getTop() const { return static_cast<Context*>(lastChild); }

void ContextManager::updateTop() {
    while (Context* top = getTop()) {
        if (!top->bDone) break;
        remove(top);
        if (top == activeTop.get()) activeTop.set(nullptr);
        top->deactivate(true);
        if (theEngine->eventManager) theEngine->eventManager->setCapture(nullptr);
        if (top->bDeleteOnClose) top->destroy();
    }
    Context* top = getTop();
    if (top != activeTop.get()) {
        if (activeTop) activeTop->deactivate(false);
        activeTop.set(top);
        if (top) {
            top->activate(top->bFirstActivation != 0);
            top->bFirstActivation = 0;
        }
    }
}

void ContextManager::tickFrame() {
    updateTop();
    Context* top = getTop();
    if (!top) return;
    if (top->pointer) top->pointer->tick(top->totalTime, top->deltaTime);
    top->tickFrame();
}

void ContextManager::renderFrame() {
    if (Context* top = getTop()) top->renderFrame();
}
