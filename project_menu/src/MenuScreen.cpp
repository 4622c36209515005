// MenuScreen: navigation by keys and pads works through the pointer: it moves the input's pointer
// onto the best target and injects a click there, so items only ever react to the pointer.
#include "MenuScreen.h"

#include <cmath>

#include "Camera.h"
#include "KeyCodes.h"
#include "Language.h"
#include "Logger.h"
#include "NavigationEntry.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "SelectableRenderable.h"

QEL_IMPLEMENT_CLASS(MenuScreen, L"_4229753a", 0x4229753a, Context::staticClass(), (qelFactory<MenuScreen, BasicLink>))

int32_t MENU_NAVIGATION_MODE = 1;
// The frame of the last mode change; key navigation waits until two frames later, and -1 lets it
// run from the start.
int32_t MENU_NAVIGATION_MODE_FRAME = -1;
int32_t READING_SIGN = 1;
float READING_SIGN_F = 1.0f;
int32_t ALIGN_START = 2;
int32_t ALIGN_END = 8;
int32_t ALIGN_START_VCENTER = 18;
int32_t ALIGN_END_VCENTER = 24;
int32_t CAPTION_START = 4;
int32_t CAPTION_END = 6;

namespace {

// Keyboard code and the two pads' codes of one navigation signal.
struct Signal {
    int32_t key, pad1, pad2;
};
constexpr Signal kUp{DIK_UP, 256 + KeyCodes::JOY_UP, 304 + KeyCodes::JOY_UP};
constexpr Signal kDown{DIK_DOWN, 256 + KeyCodes::JOY_DOWN, 304 + KeyCodes::JOY_DOWN};
constexpr Signal kLeft{DIK_LEFT, 256 + KeyCodes::JOY_LEFT, 304 + KeyCodes::JOY_LEFT};
constexpr Signal kRight{DIK_RIGHT, 256 + KeyCodes::JOY_RIGHT, 304 + KeyCodes::JOY_RIGHT};
constexpr Signal kSelect{DIK_RETURN, 256 + KeyCodes::JOY_BUTTON0, 304 + KeyCodes::JOY_BUTTON0};
// Back has no keyboard code: code 0 never counts as pressed or released, so only the pads' button
// closes a screen this way.
constexpr Signal kBack{0, 256 + KeyCodes::JOY_BUTTON0 + 1, 304 + KeyCodes::JOY_BUTTON0 + 1};

// Edges only: a code counts in the one frame its state differs from the previous frame, so holding
// does not repeat.
bool pressed(const QelInput* in, int32_t code) { return code > 0 && in->keys[code] && !in->previousKeys[code]; }
bool released(const QelInput* in, int32_t code) { return code > 0 && !in->keys[code] && in->previousKeys[code]; }
// The keyboard code counts only when keyboard navigation is on; the pad codes always count.
bool pressed(const QelInput* in, const Signal& s, bool keyboard) {
    return (keyboard && pressed(in, s.key)) || pressed(in, s.pad1) || pressed(in, s.pad2);
}
bool released(const QelInput* in, const Signal& s, bool keyboard) {
    return (keyboard && released(in, s.key)) || released(in, s.pad1) || released(in, s.pad2);
}

int32_t screenWidth() { return theEngine->graphics ? theEngine->graphics->screenWidth : QelInput::getScreenWidth(); }
int32_t screenHeight() { return theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight(); }

// Walks the live navigables of a list, dropping entries whose object is gone.
template <class Visit>
void forEachNavigable(QelBase& list, Visit visit) {
    list.walk([&](BasicLink* link) {
        if (!link->isActive()) return;
        NavigationEntry* entry = static_cast<NavigationEntry*>(link);
        SelectableRenderable* navigable = entry->link.get();
        // An entry whose object is gone is removed and freed; a hidden one stays listed but is
        // skipped.
        if (!navigable) {
            list.remove(entry);
            delete entry;
            return;
        }
        if (!navigable->bHidden) visit(navigable);
    });
}

}  // namespace

void setMenuNavigationMode(int32_t mode) {
    // A repeat of the current mode returns here, so the frame stamp moves only on a real change.
    if (mode == MENU_NAVIGATION_MODE) return;
    QEL_LOG(L"Setting menu navigation mode to %d", mode);
    MENU_NAVIGATION_MODE = mode;
    MENU_NAVIGATION_MODE_FRAME = theEngine->frameCount;
}

int32_t languageReadingOrder() {
    return theEngine->language ? theEngine->language->readingOrder() : 0;
}

void setReadingOrderPresets(int32_t readingOrder) {
    // Any value other than 0 or 1 leaves the presets as they were.
    if (readingOrder != 0 && readingOrder != 1) return;
    const bool ltr = readingOrder == 0;
    READING_SIGN = ltr ? 1 : -1;
    READING_SIGN_F = ltr ? 1.0f : -1.0f;
    ALIGN_START = ltr ? 2 : 8;
    ALIGN_END = ltr ? 8 : 2;
    ALIGN_START_VCENTER = ltr ? 18 : 24;
    ALIGN_END_VCENTER = ltr ? 24 : 18;
    CAPTION_START = ltr ? 4 : 6;
    CAPTION_END = ltr ? 6 : 4;
}

MenuScreen::MenuScreen() {
    edgeX = screenWidth() / 2 + rowSpacing / 2 - marginX;
    edgeY = screenHeight() / 2 - marginY;
    // Top centre until an item added with setHome offers a pointer target.
    pointerHome = topCentre();
    // The presets are global and are reset to the current language for each new screen.
    setReadingOrderPresets(languageReadingOrder());
}

// Entries are created by addItem and addNavigable and freed here with the list.
MenuScreen::~MenuScreen() { navigationList.destroyAllChildren(); }

Vector MenuScreen::worldToScreen(const Vector& world) const {
    return camera ? camera->world2screen(world.x, world.y, world.z) : world;
}

Vector MenuScreen::topCentre() const {
    return worldToScreen(Vector(0.0f, static_cast<float>(screenHeight() / 2), 0.0f));
}

void MenuScreen::addItem(SelectableRenderable* item, bool setHome) {
    addChild(item);
    // Under a container the entry goes to the container's list, while the item itself stays a
    // child of this screen.
    MenuScreen* list = itemContainer ? itemContainer : this;
    list->navigationList.addTail(new NavigationEntry(item));
    if (!setHome) return;
    const Vector target = item->getPointerTarget(0);
    if (target != SelectableRenderable::kNoTarget) pointerHome = target;
}

void MenuScreen::addNavigable(SelectableRenderable* navigable) { navigationList.addTail(new NavigationEntry(navigable)); }

void MenuScreen::setItemContainer(MenuScreen* container) { itemContainer = container; }

float MenuScreen::scoreNavigationTarget(int32_t direction, const Vector& from, const Vector& to) {
    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y,
                 dz = static_cast<double>(to.z) - from.z;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Nearest: 256 over the distance, floored at 1, so 64 units score 4 and anything closer than 1
    // scores 256.
    if (direction == NAV_NEAREST) return static_cast<float>(256.0 / std::max(1.0, len));
    // Points within 4 units count as already reached and are rejected.
    if (len < 4.0) return -1.0f;
    double wx = 0.0, wy = 0.0;
    switch (direction) {
        case NAV_UP: wy = 1.0; break;
        case NAV_DOWN: wy = -1.0; break;
        case NAV_LEFT: wx = -1.0; break;
        case NAV_RIGHT: wx = 1.0; break;
        default: break;
    }
    // The cosine to the direction times 256 over the distance: 100 units straight up scores 2.56
    // for NAV_UP, 100 units at 45 degrees about 1.81, and any point behind scores below 0.
    return static_cast<float>((wx * dx / len + wy * dy / len) * 256.0 / len);
}

Vector MenuScreen::navigate(int32_t direction, const Vector& from) {
    const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    bool found = false;
    Vector best = from;
    float bestScore = 0.0f;
    forEachNavigable(navigationList, [&](SelectableRenderable* navigable) {
        for (int32_t n = 0;; ++n) {
            const Vector p = navigable->getPointerTarget(n);
            if (p == SelectableRenderable::kNoTarget) break;
            // Only targets on the screen count: x from 0 up to below the width, y above 0 up to
            // the height.
            if (!(p.x >= 0.0f && p.x < w && p.y > 0.0f && p.y <= h)) continue;
            const float score = scoreNavigationTarget(direction, from, p);
            if (!(score > 0.0f)) continue;
            // A strictly higher score wins, so among equal scores the first found stays; with none
            // found the pointer stays where it was.
            if (!found || score > bestScore) {
                found = true;
                best = p;
                bestScore = score;
            }
        }
    });
    return best;
}

void MenuScreen::warpPointer(const Vector& screenPoint) {
    QelInput* in = theEngine->input;
    if (!in) return;
    in->setInputMode(QelInput::MODE_MOUSE);
    in->setMousePosition(screenPoint.x, screenPoint.y, screenPoint.z);
}

void MenuScreen::clickAtPointer() {
    if (theEngine->input) theEngine->input->createMouseTouch();
}

void MenuScreen::tickContents(double total, double dt) {
    Context::tickContents(total, dt);
    QelInput* in = theEngine->input;
    if (!in) return;
    // Skipped in the frame of a mode change and in the one after it.
    if ((bKeyboardNavigation || bPadNavigation) && MENU_NAVIGATION_MODE_FRAME < theEngine->frameCount - 1) keyNavigation();
    // A pointer moving more than 2 units in a frame (squared length over 4) hands control back to
    // mode 1.
    if (MENU_NAVIGATION_MODE == 2 && in->pointerDelta.lengthSquared() > 4.0f) setMenuNavigationMode(1);
}

void MenuScreen::keyNavigation() {
    QelInput* in = theEngine->input;
    const bool k = bKeyboardNavigation != 0;
    const bool up = pressed(in, kUp, k), down = pressed(in, kDown, k), left = pressed(in, kLeft, k),
               right = pressed(in, kRight, k);
    const bool selectPress = pressed(in, kSelect, k), selectRelease = released(in, kSelect, k);
    // Back closes only a screen set to close on Escape that does not ask to confirm it.
    if (pressed(in, kBack, k) && bCloseOnEscape && !bConfirmEscape) bDone = 1;
    // The press is latched so that a release clicks only after a press this screen saw; activate
    // clears it, so a release left over from the last screen does nothing.
    if (selectPress) bSelectPressed = 1;
    if (!(up || down || left || right || selectRelease)) return;
    setMenuNavigationMode(2);
    const Vector from = in->pointerPosition;
    Vector target = from;
    // Later checks win: with up and right pressed together the pointer goes right.
    if (up) target = navigate(NAV_UP, from);
    if (down) target = navigate(NAV_DOWN, from);
    if (left) target = navigate(NAV_LEFT, from);
    if (right) target = navigate(NAV_RIGHT, from);
    // Also runs for a bare select release, when target is still the pointer's own spot.
    warpPointer(target);
    if (selectRelease && bSelectPressed) clickAtPointer();
}

void MenuScreen::activate(bool bFirst) {
    Context::activate(bFirst);
    bSelectPressed = 0;
    QelInput* in = theEngine->input;
    if (!in) return;
    // Mode 1 with keyboard input parks the pointer at the top centre; mode 2 starts at the stored
    // home and then moves to the target nearest it.
    if (MENU_NAVIGATION_MODE == 1 && in->inputMode == QelInput::MODE_KEYBOARD) {
        const Vector top = topCentre();
        in->setMousePosition(top.x, top.y, top.z);
    } else if (MENU_NAVIGATION_MODE == 2) {
        in->setMousePosition(pointerHome.x, pointerHome.y, pointerHome.z);
        updateMouse();
        warpPointer(navigate(NAV_NEAREST, in->pointerPosition));
    }
}

void MenuScreen::deactivate(bool bClosing) {
    Context::deactivate(bClosing);
    // The pointer's spot is kept as home, so a screen coming back in mode 2 starts from it.
    pointerHome = worldToScreen(mousePosition);
    // Choices are applied only when the screen closes, not when another screen covers it.
    if (bClosing) applyChoices();
}

void MenuScreen::applyChoices() {}

void MenuScreen::renderContents() { Context::renderContents(); }
