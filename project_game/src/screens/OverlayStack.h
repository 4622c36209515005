// OverlayStack: the overlay that plays a chapter's story cutscenes while the game waits. Each
// client builds the chapter's cutscenes when the stack arrives, plays them front to back, lets the
// player skip the current one (a released fire key or button, a released pointer; not while the
// chat entry is open) and closes when none is left; Escape closes the whole stack through the
// overlay base. The server builds nothing. A type from a peer outside 1 to 13 is refused.
#pragma once

#include <cstdint>

#include "ContextOverlay.h"

class ContextCutscene;
class GameConfiguration;
class QelInput;

class OverlayStack : public ContextOverlay {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t FIRST_TYPE = 1;
    static constexpr int32_t LAST_TYPE = 13;

    OverlayStack();
    ~OverlayStack() override;

    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void deactivate(bool bClosing) override;
    void tickContents(double total, double dt) override;
    void renderContents() override;
    virtual void local_setType(int32_t type);

    // The remote call (flags 3). The server's own code never asks for a type outside 1 to 13: that
    // would be a fault of the game, and is fatal.
    void setType(int32_t type);

    static bool isKnownType(int32_t type) { return type >= FIRST_TYPE && type <= LAST_TYPE; }
    // Whether this frame's input skips the current cutscene: one of the two players' fire keys or
    // buttons released (down in the last frame, up now), or a pointer released once the stack has
    // seen a pointer go down (the click that started the game does not skip the first scene);
    // never while chatting.
    static bool skips(const QelInput* input, const GameConfiguration* bindings, bool chatOpen, bool pointerSeenDown);
    // Whether this machine builds and plays cutscenes.
    static bool showsCutscenes();
    ContextCutscene* firstCutscene() const;
    int32_t cutsceneCount() const;

    int32_t stackType = 0;
    ContextCutscene* currentCutscene = nullptr;   // one of cutscenes, or none
    QelBase* cutscenes = nullptr;                 // owned
    // Whether this peer built its list (a client that shows the game).
    bool bBuilt = false;
    // Whether this peer, building nothing, has asked the server to close the stack.
    bool bCloseSent = false;
    // A pointer went down while the stack was up.
    bool bPointerSeenDown = false;
};
