// OverlayPause: the pause menu over a running game: Resume, Quit game and Mute audio over the
// frozen game, and in network games the other players' pointers with their names. Any player can
// close it, which resumes the game for everybody.
#pragma once

#include <cstdint>

#include "ContextOverlay.h"
#include "Vector.h"

class MenuItemButton;

class OverlayPause : public ContextOverlay {
    QEL_DECLARE_CLASS()
public:
    OverlayPause();
    ~OverlayPause() override;

    void activate(bool bFirst) override;
    void deactivate(bool bClosing) override;
    void tickContents(double total, double dt) override;
    void renderContents() override;

    MenuItemButton* resumeItem = nullptr;   // null where the menu art is not loaded (a server)
    MenuItemButton* quitItem = nullptr;
    Vector savedPointer;
    int32_t savedInputMode = 0;
};
