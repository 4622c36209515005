// MenuScreen: the base of menu screens, dialogs and in-game overlays. Gives the layout numbers
// of a screen, a navigation list through which arrows, Return and two pads move the input's
// pointer from target to target and click, the pointer-or-keys navigation mode shared by every
// screen, and the reading-order presets that screens and items read to mirror their layout.
#pragma once

#include <cstdint>

#include "Context.h"
#include "Vector.h"

class SelectableRenderable;

// 1 pointer navigation (mouse), 2 key navigation (keyboard or pad); one for all screens.
extern int32_t MENU_NAVIGATION_MODE;
// The engine frame number at the last change of MENU_NAVIGATION_MODE.
extern int32_t MENU_NAVIGATION_MODE_FRAME;

// Reading-order presets, rewritten by every MenuScreen constructor from the current language.
extern int32_t READING_SIGN;
extern float READING_SIGN_F;
extern int32_t ALIGN_START;
extern int32_t ALIGN_END;
extern int32_t ALIGN_START_VCENTER;
extern int32_t ALIGN_END_VCENTER;
extern int32_t CAPTION_START;
extern int32_t CAPTION_END;

// Changes MENU_NAVIGATION_MODE (logged) and stamps the frame of the change.
void setMenuNavigationMode(int32_t mode);
// The current language's reading order: 0 left to right, 1 right to left.
int32_t languageReadingOrder();
// Writes the presets for reading order 0 (left to right) or 1 (right to left); others change nothing.
void setReadingOrderPresets(int32_t readingOrder);

class MenuScreen : public Context {
    QEL_DECLARE_CLASS()
public:
    enum Direction : int32_t { NAV_UP = 0, NAV_DOWN = 1, NAV_LEFT = 2, NAV_RIGHT = 3, NAV_NEAREST = 4 };

    MenuScreen();
    ~MenuScreen() override;

    void activate(bool bFirst) override;
    // Closing (not being covered) runs applyChoices.
    void deactivate(bool bClosing) override;
    // What a page applies when the player leaves it: on closing, and at shut-down while it is still
    // on the stack, so a choice is kept whichever way the game is quit. Nothing by default.
    virtual void applyChoices();
    void tickContents(double total, double dt) override;
    void renderContents() override;

    // Takes the object as a child and navigates it (through itemContainer when that is set). With
    // setHome its first target becomes the pointer's home.
    void addItem(SelectableRenderable* item, bool setHome);
    // Navigates an object that someone else holds (a panel's item).
    void addNavigable(SelectableRenderable* navigable);
    void setItemContainer(MenuScreen* container);
    // The best target in the direction from the point, or the point itself when there is none.
    Vector navigate(int32_t direction, const Vector& from);
    static float scoreNavigationTarget(int32_t direction, const Vector& from, const Vector& to);
    void warpPointer(const Vector& screenPoint);
    void clickAtPointer();

    int32_t rowSpacing = 50;
    int32_t marginY = 40;
    int32_t marginX = 40;
    int32_t edgeX = 0;
    int32_t edgeY = 0;
    uint8_t bKeyboardNavigation = 1;
    // The pads navigate even while the keyboard's navigation is off (a screen whose keys type).
    uint8_t bPadNavigation = 0;
    MenuScreen* itemContainer = nullptr;   // not owned
    QelBase navigationList;                // NavigationEntry children
    Vector pointerHome;
    uint8_t bSelectPressed = 0;

private:
    void keyNavigation();
    // The top centre of the screen in pointer coordinates.
    Vector topCentre() const;
    Vector worldToScreen(const Vector& world) const;
};
