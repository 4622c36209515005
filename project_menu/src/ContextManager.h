// ContextManager: the screen stack, the one context the engine ticks and renders. Its screens are
// its children, the last child being the top; only the top is activated, ticked, drawn and
// offered pointer events. Closed screens are popped from the top (and deleted when they ask for
// it); Escape closes the top or asks first, fire keys and presses close screens that want it.
// Over the top screen it draws the shared mouse pointer, the hyperspace ring and, when the player
// asked for it, the frame rate. The stack owns every screen still on it when it is destroyed and
// deletes them then, each page first applying its choices as if the player had left it.
#pragma once

#include "Context.h"

class HyperspaceRing;
class MousePointer;

class ContextManager : public Context {
    QEL_DECLARE_CLASS()
public:
    ContextManager();
    ~ContextManager() override;

    void tickContents(double total, double dt) override;
    void renderContents() override;
    QelBase* pick(int32_t& skip) override;

    // Puts a screen on top of the stack; the stack owns it from now on. Activation follows in
    // the next tick.
    void push(Context* screen);
    Context* getTop() const;
    // What a new top screen (or a game overlay opening or closing) starts from: no pointer
    // capture left from the screen before, and the hyperspace ring opening.
    void resetForNewTop();

    bool bQuit = false;
    Context* pointerLayer = nullptr;          // owned; holds the mouse pointer
    MousePointer* mousePointer = nullptr;     // child of pointerLayer
    Context* ringLayer = nullptr;             // owned; holds the ring
    HyperspaceRing* hyperspaceRing = nullptr; // child of ringLayer
    Context* activeScreen = nullptr;          // last activated, not yet deactivated
    Context* topScreen = nullptr;             // the top found by the latest tick
    float shownFrameRate = 0.0f;              // the frame rate the corner shows
    double nextFrameRateUpdate = 0.0;         // clock time after which it is taken afresh
    int32_t escapeAnswer = -1;                // the Escape confirmation: -1 none, 0 yes, 1 no

private:
    // Pops closed tops; false when the stack ran empty (and quits).
    bool popClosedScreens();
    void activateTop(Context* top);
    void handleEscape(Context* top);
    void handleFire(Context* top);
    void renderFrameRate();
};
