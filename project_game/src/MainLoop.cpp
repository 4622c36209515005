// MainLoop: event translation, the frame through createQEL, the restart path and the exit path.
#include "MainLoop.h"

#include <SDL.h>

#include "ContextManager.h"
#include "GameGlobal.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "Qel.h"
#include "QelInput.h"
#include "WebLinkOpener.h"

namespace {
Qel* createGameEngine() { return new Qel(); }
Global* createGameApplication() { return new GameGlobal(); }

// Null before the first frame and after deleteQEL. The mouse handlers below then drop their events
// instead of reaching a missing input object.
QelInput* engineInput() { return theEngine ? theEngine->input : nullptr; }
}  // namespace

// Built on the first call and returned by reference. createQEL reads both pointers through it each
// time it builds, so a test can swap either factory before the first frame or before a restart
// rebuilds.
MainLoopFactories& mainLoopFactories() {
    static MainLoopFactories factories{createGameEngine, createGameApplication};
    return factories;
}

bool createQEL() {
    // Building happens whenever theEngine is null: on the first frame, and on the frame after a
    // restart deleted both objects. theEngine is set before the application is created, so the
    // application's constructor and initPreLoader already find it.
    if (!theEngine) {
        Qel* engine = mainLoopFactories().createEngine();
        theEngine = engine;
        theApplication = mainLoopFactories().createApplication();
        theApplication->initPreLoader();
        QEL_LOG(L"Entering game loop.");
    }
    // The stack may be null. It is passed to frame as it is, and only a non-null stack's bQuit
    // ends the loop.
    ContextManager* stack = theApplication->contextManager;
    theEngine->frame(stack);
    if (stack && stack->bQuit) return false;
    // The restart waits until the frame has finished with the old objects. The next call then
    // finds theEngine null and builds fresh ones.
    if (restartRequested) {
        deleteQEL();
        restartRequested = false;
    }
    return true;
}

void deleteQEL() {
    if (theEngine) QEL_LOG(L"QEL shutting down...");
    // Audio pauses before anything is deleted. The application goes first, then the engine, the
    // reverse of creation. Each pointer is nulled, so a second call deletes nothing.
    SDL_PauseAudio(1);
    if (theApplication) {
        delete theApplication;
        theApplication = nullptr;
    }
    if (theEngine) {
        delete theEngine;
        theEngine = nullptr;
    }
}

void exitApplication() {
    if (!theApplication) return;
    // The link is copied because deleteQEL deletes the application object that holds it. The
    // opener starts only after shutdown, and an empty link opens nothing.
    const UString link = theApplication->pendingUrl;
    deleteQEL();
    if (link.empty()) return;
    openWebLink(link);
}

void windowFocusGained() {
    if (!theEngine) return;
    QEL_LOG(L"Window focus gained.");
    theEngine->bHasFocus = true;
}

void windowFocusLost() {
    if (!theEngine) return;
    QEL_LOG(L"Window focus lost.");
    theEngine->bHasFocus = false;
}

// The input object keeps the button states and the touch list together; without an engine or
// its input object a mouse event changes nothing.
void handleMouseButtonDown(int32_t x, int32_t y, int32_t button) {
    if (QelInput* input = engineInput()) input->handleMouseButtonDown(x, y, button);
}

void handleMouseButtonUp(int32_t x, int32_t y, int32_t button) {
    if (QelInput* input = engineInput()) input->handleMouseButtonUp(x, y, button);
}

void handleMouseMotion(int32_t x, int32_t y) {
    if (QelInput* input = engineInput()) input->handleMouseMotion(x, y);
}

void handleMouseWheel(int32_t amount) {
    if (QelInput* input = engineInput()) input->handleMouseWheel(amount);
}

bool isQuitKey(int32_t sym, uint16_t mod) { return KeyCodes::isQuitChord(sym, mod); }

bool translateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_KEYDOWN:
            return isQuitKey(event.key.keysym.sym, event.key.keysym.mod);
        case SDL_WINDOWEVENT:
            // A window re-created after a lost display leaves the old window's last focus events
            // in the queue; they say nothing about the window the player sees now.
            if (event.window.windowID != 0 && !SDL_GetWindowFromID(event.window.windowID)) return false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) windowFocusGained();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) windowFocusLost();
            return false;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event.motion.x, event.motion.y);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A button the engine does not map comes back negative and is dropped, for press and
            // release alike.
            const int32_t button = QelInput::engineButton(event.button.button);
            if (button < 0) return false;
            if (event.type == SDL_MOUSEBUTTONDOWN) handleMouseButtonDown(event.button.x, event.button.y, button);
            else handleMouseButtonUp(event.button.x, event.button.y, button);
            return false;
        }
        case SDL_MOUSEWHEEL:
            handleMouseWheel(QelInput::wheelAmount(event.wheel.y));
            return false;
        default:
            return false;
    }
}

void runMainLoop() {
    bool quit = false;
    for (;;) {
        SDL_Event event;
        // A frame runs only when the queue is empty, so every queued event is handled first. Each
        // event goes to translateEvent and also to the engine.
        if (SDL_PollEvent(&event)) {
            if (translateEvent(event)) quit = true;
            if (theEngine) theEngine->handleEvent(event);
            continue;
        }
        // A quit seen in an event still lets one more frame run here before the loop breaks.
        if (!createQEL()) quit = true;
        if (quit) break;
    }
}
