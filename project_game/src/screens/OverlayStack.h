// OverlayStack: the overlay that plays a chapter's story cutscenes while the game waits. The least
// the game's flow needs until the cutscenes are built: it takes its chapter type and, on the first
// client frame that shows it, asks the server to close it.
#pragma once

#include <cstdint>

#include "ContextOverlay.h"

class OverlayStack : public ContextOverlay {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override;
    void tickContents(double total, double dt) override;
    virtual void local_setType(int32_t type);

    // The remote call (flags 3).
    void setType(int32_t type);

    int32_t stackType = 0;
    bool bCloseRequested = false;
};
