// ContextManager: the screen stack. Its screens are its children, the last child being the top
// screen; it removes screens that are done, activates and deactivates them as the top changes,
// and ticks and renders the top screen. Its quit flag ends the program after the frame.
#pragma once

#include "Context.h"
#include "ObjectLinkOf.h"

class ContextManager : public Context {
    QEL_DECLARE_CLASS()
public:
    ContextManager();
    ~ContextManager() override;

    void tickFrame() override;
    void renderFrame() override;

    // Puts a screen on top of the stack; the stack owns it from now on.
    void push(Context* screen);
    Context* getTop() const;

    bool bQuit = false;

private:
    // Drops finished screens and tells screens when they become or stop being the top.
    void updateTop();

    // The screen that was last activated; empties itself should that screen be destroyed.
    ObjectLinkOf<Context> activeTop{this};
};
