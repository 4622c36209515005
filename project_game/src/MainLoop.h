// MainLoop: the road of the process. Empties SDL's event queue, translating the few events the
// engine needs directly, and runs one frame whenever the queue is empty. Builds engine and
// application object on the first frame and after a restart request, and tears both down at exit.
#pragma once

#include <cstdint>

#include "TextUtils.h"

union SDL_Event;
class Qel;
class Global;

// Builds engine and application object when there are none, then runs one frame. False when the
// application asked to quit.
bool createQEL();
// Deletes the application object, then the engine object (either may be absent).
void deleteQEL();
// Shuts down through deleteQEL and opens the pending web link, if any.
void exitApplication();

void windowFocusGained();
void windowFocusLost();
void handleMouseButtonDown(int32_t x, int32_t y, int32_t button);
void handleMouseButtonUp(int32_t x, int32_t y, int32_t button);
void handleMouseMotion(int32_t x, int32_t y);
void handleMouseWheel(int32_t amount);

// Alt or Command (Super) with Q or F4.
bool isQuitKey(int32_t sym, uint16_t mod);
// Translates one event for the engine; true when the event asks to quit.
bool translateEvent(const SDL_Event& event);
// Polls events and runs frames until the application or the player asks to quit.
void runMainLoop();

// How engine and application object are made; tests put a bare engine here.
struct MainLoopFactories {
    Qel* (*createEngine)();
    Global* (*createApplication)();
};
MainLoopFactories& mainLoopFactories();
