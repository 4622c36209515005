// QelInput: events in, one snapshot per frame out. Every index that comes from outside (scancodes,
// joystick ids, axis and button numbers, mouse buttons) is checked before it touches a table.
#include "QelInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ErrorManager.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "OwnerLink.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "TimeKeeper.h"
#include "Touch.h"
#include "VirtualPad.h"

QEL_IMPLEMENT_NAMED_CLASS(QelInput, 0x20e2b1b2, nullptr, nullptr)

namespace {
const wchar_t* const kInputSection = L"QelInput";
// The joystick lines belong to the start-up and are logged under the constructor's name.
const char* const kStartUp = "QelInput";
// The logical screen size used whenever no graphics device exists; it matches the 800 x 480 that
// the graphics device's screenWidth and screenHeight start with, so the fallbacks below agree with
// a fresh device.
constexpr float kDefaultScreenWidth = 800.0f;
constexpr float kDefaultScreenHeight = 480.0f;

// A hat reports a bit set, so a diagonal holds two bits: up-right is kHatUp | kHatRight, and
// padFromHat reads each bit on its own.
constexpr uint8_t kHatUp = SDL_HAT_UP;        // 1
constexpr uint8_t kHatRight = SDL_HAT_RIGHT;  // 2
constexpr uint8_t kHatDown = SDL_HAT_DOWN;    // 4
constexpr uint8_t kHatLeft = SDL_HAT_LEFT;    // 8

// Clamps a 64-bit result into the int32 range so that wheel sums stop at the limits instead of
// wrapping; for example, INT32_MAX plus any positive amount stays INT32_MAX.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// One axis of the stick after the dead zone, in -1..1. A value outside the axis's range is taken
// as the range's end before the dead zone, so no stick reads faster than full deflection.
float deadZoned(double v, double dz) {
    v = std::clamp(v, -1.0, 1.0);
    double r = 0.0;
    // Outside the dead zone the remaining travel is stretched back to 0..1. With dz 0.2, v 0.6
    // gives (0.6 - 0.2) / 0.8 = 0.5, and v -0.1 gives 0. The dz == 1 case returns 0 rather than
    // dividing by zero.
    if (std::fabs(v) > dz) r = dz == 1.0 ? 0.0 : (v < 0 ? -1.0 : 1.0) * (std::fabs(v) - dz) / (1.0 - dz);
    return static_cast<float>(std::clamp(r, -1.0, 1.0));
}

// Raw SDL axis values are scaled by 1/32768 into about -1..1, and y is negated so that a negative
// raw value reads as positive (up, as in padFromHat). For example, raw y -16384 gives 0.5, which
// is 0.375 after a 0.2 dead zone.
Vector stickFromRaw(int32_t rawX, int32_t rawY, double dz) {
    return Vector(deadZoned(rawX * (1.0 / 32768.0), dz), deadZoned(rawY * (-1.0 / 32768.0), dz), 0.0f);
}

// Built from the default Vector, so opposite bits cancel: up and down together give y = 0, and
// up-right gives (1, 1).
Vector padFromHat(int32_t hat) {
    Vector pad;
    if (hat & kHatUp) pad.y = 1.0f;
    if (hat & kHatDown) pad.y -= 1.0f;
    if (hat & kHatLeft) pad.x -= 1.0f;
    if (hat & kHatRight) pad.x += 1.0f;
    return pad;
}
}  // namespace

// Every name slot gets a one-based placeholder before anything is opened. readConfiguration must
// run before the tracking flags are tested, because it is what sets them.
QelInput::QelInput() {
    for (int32_t i = 0; i < MAX_JOYSTICKS; ++i) joystickNames[i] = formatString(L"(%d) --", i + 1);
    KeyCodes::fillScancodeTable(scancodeToKey);
    QEL_LOG(L"Starting...");
    readConfiguration();
    if (bTrackKeyboard) QEL_LOG(L"Grabbing keyboard.");
    if (bTrackJoystick) {
        QEL_LOG(L"Grabbing joystick.");
        // The joystick subsystem is started only when joysticks are tracked, and
        // bJoystickSubsystem records that so the destructor quits it exactly once.
        QEL_SDL_ASSERT(SDL_InitSubSystem(SDL_INIT_JOYSTICK)==0);
        bJoystickSubsystem = true;
        virtualPad = VirtualPad::fromEnvironment();
        findJoysticks();
    }
    QEL_LOG(L"Started.");
}

QelInput::~QelInput() {
    touches.destroyAllChildren();
    virtualPad.reset();
    // Joysticks stay open: SDL closes them with the subsystem. The subsystem is counted, so the
    // start above is balanced here and a bare engine leaves SDL as it found it.
    if (bJoystickSubsystem) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Without an engine or a user configuration this returns at once, and the member defaults stay.
// Each value read is limited to the range given: the dead zone to 0..1, and the repeat times to
// 0..3600 in the units of the frame delta.
void QelInput::readConfiguration() {
    MemoryIniFile* ini = theEngine ? theEngine->userConfig : nullptr;
    if (!ini) return;
    bTrackKeyboard = ini->getOrAddBool(kInputSection, L"bTrackKeyboard", true);
    bTrackJoystick = ini->getOrAddBool(kInputSection, L"bTrackJoystick", true);
    // A hand-edited value that is not a number in range would stall the repeat or the sticks.
    joystickDeadZone = ini->getOrAddDouble(kInputSection, L"joystickDeadZone", 0.2, 0.0, 1.0);
    repeatRate = ini->getOrAddDouble(kInputSection, L"repeatRate", 0.1, 0.0, 3600.0);
    repeatDelay = ini->getOrAddDouble(kInputSection, L"repeatDelay", 0.25, 0.0, 3600.0);
}

// Resets all slots, logs every device SDL reports, names only the first MAX_JOYSTICKS of them, and
// opens that many. A slot whose open fails keeps id -1 but is still inside joystickCount, so event
// handling skips it by its id.
void QelInput::findJoysticks() {
    joystickCount = 0;
    for (int32_t i = 0; i < MAX_JOYSTICKS; ++i) {
        joystickIds[i] = -1;
        joystickNames[i] = formatString(L"(%d) --", i + 1);
    }
    const int32_t n = countJoysticks();
    qelLog(kStartUp, L"System has %d joysticks.", n);
    if (n < 1) return;   // SDL reports -1 on failure: nothing to follow
    for (int32_t i = 0; i < n; ++i) {
        const UString name = joystickName(i);
        qelLog(kStartUp, L"\tJoystick %i: %s", i, name.c_str());
        if (i < MAX_JOYSTICKS) joystickNames[i] = formatString(L"(%d) %s", i + 1, name.c_str());
    }
    joystickCount = std::min(n, MAX_JOYSTICKS);
    for (int32_t i = 0; i < joystickCount; ++i) {
        qelLog(kStartUp, L"Opening joystick %d.", i);
        const int32_t id = openJoystick(i);
        if (id < 0) {
            qelLog(kStartUp, L"Failed.");
            continue;
        }
        joystickIds[i] = id;
    }
}

// Scanning runs from the highest slot down, so slot ends as the lowest free one. For example, ids
// {3, -1, -1, 7} give slot 1. Any slot already holding this instance id stops the attach.
void QelInput::attachJoystick(int32_t deviceIndex) {
    // SDL also announces the joysticks that were there at the start: those are followed already.
    const int32_t id = joystickInstanceId(deviceIndex);
    if (id < 0) return;
    int32_t slot = -1;
    for (int32_t j = MAX_JOYSTICKS - 1; j >= 0; --j) {
        if (joystickIds[j] == id) return;
        if (joystickIds[j] < 0) slot = j;
    }
    if (slot < 0) return;   // four followed already
    const UString name = joystickName(deviceIndex);
    QEL_LOG(L"Joystick %d attached: %s", slot, name.c_str());
    const int32_t opened = openJoystick(deviceIndex);
    if (opened < 0) {
        QEL_LOG(L"Failed.");
        return;
    }
    joystickIds[slot] = opened;
    joystickNames[slot] = formatString(L"(%d) %s", slot + 1, name.c_str());
    // Wipes whatever a previous joystick left in the slot before the new one reports.
    clearJoystickState(slot);
    // Raised so that the loops bounded by joystickCount reach the new slot. It is never lowered on
    // detach: the freed slot just holds id -1 until it is reused.
    joystickCount = std::max(joystickCount, slot + 1);
}

// Matches by SDL instance id, not device index. The slot is kept free for attachJoystick to reuse.
void QelInput::detachJoystick(int32_t instanceId) {
    for (int32_t j = 0; j < MAX_JOYSTICKS; ++j) {
        if (joystickIds[j] < 0 || joystickIds[j] != instanceId) continue;
        QEL_LOG(L"Joystick %d removed.", j);
        closeJoystick(instanceId);
        joystickIds[j] = -1;
        // Whatever it held is let go: no stick deflection, no hat, no button stays down.
        clearJoystickState(j);
    }
}

// Zeroes the stored axes and hat and releases every event key in the slot's JOYSTICK_BLOCK. The
// keys snapshot picks this up at the next update.
void QelInput::clearJoystickState(int32_t slot) {
    joystickAxisX[slot] = joystickAxisY[slot] = joystickHat[slot] = 0;
    for (int32_t offset = 0; offset < KeyCodes::JOYSTICK_BLOCK; ++offset)
        eventKeys[KeyCodes::joystickCode(slot, offset)] = 0;
}

int32_t QelInput::joystickInstanceId(int32_t deviceIndex) { return SDL_JoystickGetDeviceInstanceID(deviceIndex); }

void QelInput::closeJoystick(int32_t instanceId) {
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instanceId)) SDL_JoystickClose(joystick);
}

int32_t QelInput::countJoysticks() { return SDL_NumJoysticks(); }

UString QelInput::joystickName(int32_t index) {
    const char* name = SDL_JoystickNameForIndex(index);
    // A device without a name still gets a printable entry.
    return name ? utf8ToWide(name) : UString(L"(null)");
}

// Returns the instance id, or -1 when SDL cannot open the device. The capability lines are logged
// under the start-up name, even when a later attach calls this.
int32_t QelInput::openJoystick(int32_t index) {
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return -1;
    const int32_t id = SDL_JoystickInstanceID(joystick);
    qelLog(kStartUp, L"SDL_JoystickInstanceID: %d", id);
    qelLog(kStartUp, L"SDL_JoystickNumAxes: %d", SDL_JoystickNumAxes(joystick));
    qelLog(kStartUp, L"SDL_JoystickNumBalls: %d", SDL_JoystickNumBalls(joystick));
    qelLog(kStartUp, L"SDL_JoystickNumHats: %d", SDL_JoystickNumHats(joystick));
    qelLog(kStartUp, L"SDL_JoystickNumButtons: %d", SDL_JoystickNumButtons(joystick));
    return id;
}

// theEngine is dereferenced unchecked. Only a missing time keeper is covered, and then every touch
// time is 0.
double QelInput::now() { return theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : 0.0; }

double QelInput::frameDelta() { return theEngine->getFrameDelta(); }

// Does nothing until the graphics device has a window.
void QelInput::warpMouse(int32_t x, int32_t y) {
    if (theEngine->graphics && theEngine->graphics->windowHandle)
        SDL_WarpMouseInWindow(theEngine->graphics->windowHandle, x, y);
}

// Touches the cursor only once SDL's video subsystem is up.
void QelInput::hideSystemCursor() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

int32_t QelInput::getScreenWidth() {
    return theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : static_cast<int32_t>(kDefaultScreenWidth);
}

int32_t QelInput::getScreenHeight() {
    return theEngine && theEngine->graphics ? theEngine->graphics->screenHeight : static_cast<int32_t>(kDefaultScreenHeight);
}

// Converts window pixels to the logical screen, where y grows upward.
Vector QelInput::viewportToScreen(float x, float y) {
    Vector screen;
    if (theEngine && theEngine->graphics) {
        theEngine->graphics->viewport2screen(x, y, screen.x, screen.y);
        return screen;
    }
    // Without a device: the whole window is the viewport, its bottom edge screen y = 0.
    screen.x = std::clamp(x / kDefaultScreenWidth, 0.0f, 1.0f) * kDefaultScreenWidth;
    screen.y = std::clamp((y - kDefaultScreenHeight) / -kDefaultScreenHeight, 0.0f, 1.0f) * kDefaultScreenHeight;
    return screen;
}

// The inverse of viewportToScreen: screen y 0 maps to window y 480, and screen x is clamped to
// 0..800 first.
Vector QelInput::screenToViewport(float x, float y) {
    Vector window;
    if (theEngine && theEngine->graphics) {
        theEngine->graphics->screen2viewport(x, y, window.x, window.y);
        return window;
    }
    window.x = kDefaultScreenWidth * std::clamp(x / kDefaultScreenWidth, 0.0f, 1.0f);
    window.y = kDefaultScreenHeight - kDefaultScreenHeight * std::clamp(y / kDefaultScreenHeight, 0.0f, 1.0f);
    return window;
}

void QelInput::initAfterGraphics() {
    // Centres the pointer using integer division before the conversion, so the 800 x 480 screen
    // gives (400, 240).
    pointerPosition = Vector(static_cast<float>(getScreenWidth() / 2), static_cast<float>(getScreenHeight() / 2), 0.0f);
    // If the mode is already keyboard, setInputMode returns at once, and no object is notified.
    setInputMode(MODE_KEYBOARD);
}

// A no-op for the current mode, so objects hear only real changes. The delta is zeroed so that the
// switch itself is never seen as pointer motion. In mouse mode the system cursor is moved onto the
// pointer so that both agree.
void QelInput::setInputMode(int32_t mode) {
    if (mode == inputMode) return;
    qelLog("setInputMode", L"Setting input mode to %d", mode);
    inputMode = mode;
    if (theEngine->bReleaseMode) hideSystemCursor();
    pointerDelta = Vector();
    if (inputMode == MODE_MOUSE) warpMouseToPointer();
    qelLog("setInputMode", L"Notifying %d objects.", static_cast<int32_t>(theEngine->objectList.getCount()));
    theEngine->notifyObjects([](QelBase* object) { object->onInputModeChange(); });
}

void QelInput::update() {
    if (virtualPad) virtualPad->poll();
    // The countdown reloads with repeatRate once it reaches zero, goes below it, or is not a
    // number (the negated test catches NaN). getRepeatedKey arms it with repeatDelay on a new
    // press. With delay 0.25 and a delta of 0.05, the held key repeats after five updates and then
    // roughly every repeatRate.
    if (!(repeatCountdown > 0.0)) repeatCountdown = repeatRate;
    repeatCountdown -= frameDelta();

    for (int32_t b = 0; b < MOUSE_BUTTONS; ++b) {
        // The previous state is saved before the new one is set, so that the edge queries compare
        // this frame with the last.
        mouseButtonWasDown[b] = mouseButtonDown[b];
        // A press and release between two updates (BUTTON_CLICKED) still reads as down for this
        // frame. The event then becomes RELEASED, so the next update reports the release.
        if (mouseButtonEvent[b] == BUTTON_CLICKED) {
            mouseButtonDown[b] = true;
            mouseButtonEvent[b] = BUTTON_RELEASED;
        } else {
            mouseButtonDown[b] = mouseButtonEvent[b] == BUTTON_HELD;
        }
    }

    if (bTrackKeyboard) {
        std::memcpy(previousKeys, keys, sizeof keys);
        // OR-ing in tappedKeys keeps a key that went down and up between two updates visible as
        // down for one frame. previousKeys holds the last snapshot for the edge test in
        // getFirstKeyPressed.
        for (int32_t code = 0; code < KeyCodes::KEY_COUNT; ++code) keys[code] = eventKeys[code] | tappedKeys[code];
        const bool shift = keys[DIK_LSHIFT] || keys[DIK_RSHIFT];
        const bool control = keys[DIK_LCONTROL] || keys[DIK_RCONTROL];
        const bool alt = keys[DIK_LMENU] || keys[DIK_RMENU];
        // Pairs are tested before single keys, and control+alt first, so holding all three
        // modifiers gives MODIFIERS_CONTROL_ALT.
        if (control && alt) modifiers = MODIFIERS_CONTROL_ALT;
        else if (control && shift) modifiers = MODIFIERS_CONTROL_SHIFT;
        else if (shift && alt) modifiers = MODIFIERS_SHIFT_ALT;
        else if (control) modifiers = MODIFIERS_CONTROL;
        else if (shift) modifiers = MODIFIERS_SHIFT;
        else if (alt) modifiers = MODIFIERS_ALT;
        else modifiers = MODIFIERS_NONE;
    }

    // Taps are cleared whether or not the keyboard is tracked, so a tap lasts exactly one update.
    std::memset(tappedKeys, 0, sizeof tappedKeys);
    touches.tick(0.0, 0.0);

    const Vector old = pointerPosition;
    // Mouse mode takes the system cursor in screen coordinates, with z carrying the wheel total.
    // Keyboard mode follows the first touch, if there is one.
    if (inputMode == MODE_MOUSE) {
        pointerPosition = viewportToScreen(static_cast<float>(systemMouseX), static_cast<float>(systemMouseY));
        pointerPosition.z = static_cast<float>(wheelTotal);
    } else if (inputMode == MODE_KEYBOARD && touches.firstChild) {
        pointerPosition = static_cast<Touch*>(touches.firstChild)->screenPosition;
    }
    // The delta is taken before clamping, so it can include movement past the screen edge. The
    // position then stays within 0..width and 0..height inclusive.
    pointerDelta = pointerPosition - old;
    pointerPosition.x = std::clamp(pointerPosition.x, 0.0f, static_cast<float>(getScreenWidth()));
    pointerPosition.y = std::clamp(pointerPosition.y, 0.0f, static_cast<float>(getScreenHeight()));
}

void QelInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Read as plain bytes: a value outside SDL's enumeration must not be loaded as one.
        int32_t scancode = 0;
        static_assert(sizeof scancode == sizeof event.key.keysym.scancode, "scancode size");
        std::memcpy(&scancode, &event.key.keysym.scancode, sizeof scancode);
        // Scancodes outside the table map to 0, and 0 or any invalid code is dropped. Mouse events
        // do not come through here but through handleMouseEvent.
        const int32_t code = (scancode >= 0 && scancode < KeyCodes::SCANCODE_COUNT) ? scancodeToKey[scancode] : 0;
        if (!KeyCodes::isValid(code) || code == 0) return;
        const bool isDown = event.type == SDL_KEYDOWN;
        setEventKey(code, isDown);
        if (!isDown) return;
        // Backspace and return also reach the typed text, as characters 8 and 13, alongside their
        // key state.
        if (scancode == SDL_SCANCODE_BACKSPACE) typeChar(8);
        else if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) typeChar(13);
        return;
    }
    case SDL_TEXTINPUT: {
        // SDL ends the text with a zero byte; a full buffer without one is cut at its size.
        const std::string text(event.text.text, strnlen(event.text.text, sizeof event.text.text));
        // Each character of the decoded text is queued by typeChar, in order.
        for (const wchar_t c : utf8ToWide(text)) typeChar(static_cast<int32_t>(c));
        return;
    }
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        // With joysticks untracked, their events, including plug and unplug, are dropped.
        if (bTrackJoystick) handleJoystickEvent(event);
        return;
    case SDL_JOYDEVICEADDED:
        if (bTrackJoystick) attachJoystick(event.jdevice.which);
        return;
    case SDL_JOYDEVICEREMOVED:
        if (bTrackJoystick) detachJoystick(event.jdevice.which);
        return;
    default:
        return;
    }
}

// A press also marks a tap. A release leaves the tap mark in place, so a press seen only between
// updates still shows in keys.
void QelInput::setEventKey(int32_t code, bool down) {
    if (!KeyCodes::isValid(code)) return;
    eventKeys[code] = down ? 1 : 0;
    if (down) tappedKeys[code] = 1;
}

// 0 means no character, so it can't be queued. The first character waits in typedChar, the next
// ones queue behind it, and any beyond 64 are dropped.
void QelInput::typeChar(int32_t c) {
    if (c == 0) return;
    if (typedChar == 0) {
        typedChar = c;
        return;
    }
    // Bounded: a stalled game must not collect a whole pasted book.
    constexpr size_t MAX_PENDING_CHARS = 64;
    if (pendingChars.size() < MAX_PENDING_CHARS) pendingChars.push_back(c);
}

// Meant to be called after typedChar has been read. It moves the next queued character up, or
// leaves 0 when the queue is empty.
void QelInput::advanceTypedChar() {
    typedChar = 0;
    if (pendingChars.empty()) return;
    typedChar = pendingChars.front();
    pendingChars.pop_front();
}

// Only axes 0 and 1 count. Each axis change recomputes the four direction keys from both stored
// axes, so moving one axis can release a direction the other axis had set.
void QelInput::handleJoystickEvent(const SDL_Event& event) {
    // The instance id sits at the same place in every joystick event.
    const int32_t which = event.jaxis.which;
    for (int32_t j = 0; j < std::min(joystickCount, MAX_JOYSTICKS); ++j) {
        if (joystickIds[j] < 0 || joystickIds[j] != which) continue;
        switch (event.type) {
        case SDL_JOYAXISMOTION:
            if (event.jaxis.axis == 0) joystickAxisX[j] = event.jaxis.value;
            else if (event.jaxis.axis == 1) joystickAxisY[j] = event.jaxis.value;
            setJoystickDirections(j, stickFromRaw(joystickAxisX[j], joystickAxisY[j], joystickDeadZone));
            break;
        case SDL_JOYHATMOTION:
            joystickHat[j] = event.jhat.value;
            setJoystickDirections(j, padFromHat(joystickHat[j]));
            break;
        default: {
            const int32_t button = event.jbutton.button;
            // Button numbers beyond the slot's JOYSTICK_BUTTONS block are ignored instead of
            // spilling into the next slot's codes.
            if (button >= KeyCodes::JOYSTICK_BUTTONS) break;
            setEventKey(KeyCodes::joystickCode(j, KeyCodes::JOY_BUTTON0 + button), event.type == SDL_JOYBUTTONDOWN);
            break;
        }
        }
    }
}

// A direction counts as pressed past half deflection after the dead zone. With dz 0.2 the raw axis
// must exceed 0.6, about 19661 of 32768. A hat always gives ±1, so it always crosses.
void QelInput::setJoystickDirections(int32_t joystick, Vector direction) {
    setEventKey(KeyCodes::joystickCode(joystick, KeyCodes::JOY_UP), direction.y > 0.5f);
    setEventKey(KeyCodes::joystickCode(joystick, KeyCodes::JOY_DOWN), direction.y < -0.5f);
    setEventKey(KeyCodes::joystickCode(joystick, KeyCodes::JOY_LEFT), direction.x < -0.5f);
    setEventKey(KeyCodes::joystickCode(joystick, KeyCodes::JOY_RIGHT), direction.x > 0.5f);
}

// Recomputed from the raw axes on each call, so a changed dead zone takes effect at once. Slots
// outside the counted range read as the default Vector.
Vector QelInput::getJoystickStick(int32_t index) const {
    if (index < 0 || index >= std::min(joystickCount, MAX_JOYSTICKS)) return Vector();
    return stickFromRaw(joystickAxisX[index], joystickAxisY[index], joystickDeadZone);
}

Vector QelInput::getJoystickPad(int32_t index) const {
    if (index < 0 || index >= std::min(joystickCount, MAX_JOYSTICKS)) return Vector();
    return padFromHat(joystickHat[index]);
}

// The press frame lets onMouseButtonUp tell a click within one frame from a longer hold.
void QelInput::onMouseButtonDown(int32_t button) {
    if (!isButton(button)) return;
    mouseButtonEvent[button] = BUTTON_HELD;
    mouseButtonPressFrame[button] = theEngine->frameCount;
}

void QelInput::onMouseButtonUp(int32_t button) {
    if (!isButton(button)) return;
    // Pressed and released before any update saw the press: still held for one frame.
    mouseButtonEvent[button] = mouseButtonPressFrame[button] == theEngine->frameCount ? BUTTON_CLICKED : BUTTON_RELEASED;
}

void QelInput::onMouseMotion(int32_t x, int32_t y) {
    systemMouseX = x;
    systemMouseY = y;
}

// Accumulates the wheel without limit, saturating at the int32 bounds. update copies this total
// into pointerPosition.z in mouse mode.
void QelInput::onMouseWheel(int32_t amount) { wheelTotal = saturate(static_cast<int64_t>(wheelTotal) + amount); }

int32_t QelInput::nextFrame() const { return theEngine->frameCount + 1; }

// SDL buttons other than left, right and middle map to -1, and handleMouseEvent drops them.
int32_t QelInput::engineButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

int32_t QelInput::wheelAmount(int32_t notches) { return saturate(static_cast<int64_t>(notches) * WHEEL_NOTCH); }

// Routes mouse events apart from handleEvent, converting SDL button numbers and wheel notches
// first.
void QelInput::handleMouseEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        handleMouseMotion(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int32_t button = engineButton(event.button.button);
        if (button < 0) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) handleMouseButtonDown(event.button.x, event.button.y, button);
        else handleMouseButtonUp(event.button.x, event.button.y, button);
        break;
    }
    case SDL_MOUSEWHEEL:
        handleMouseWheel(wheelAmount(event.wheel.y));
        break;
    default:
        break;
    }
}

// Any button switches to mouse mode. Only the left button (0) starts a touch, and it first
// destroys every existing touch, so the mouse touch is always the first. The touch position is in
// window pixels.
void QelInput::handleMouseButtonDown(int32_t x, int32_t y, int32_t button) {
    setInputMode(MODE_MOUSE);
    onMouseButtonDown(button);
    if (button != 0) return;
    touches.destroyAllChildren();
    addTouch(Vector(static_cast<float>(x), static_cast<float>(y), 0.0f), 0);
}

void QelInput::handleMouseButtonUp(int32_t x, int32_t y, int32_t button) {
    onMouseButtonUp(button);
    // The first touch is released only in mouse mode, at the release position with the current
    // time.
    if (inputMode != MODE_MOUSE || !touches.firstChild) return;
    static_cast<Touch*>(touches.firstChild)->release(static_cast<float>(x), static_cast<float>(y), now(), nextFrame());
}

// Motion switches to mouse mode and drags the first touch, if one exists, even when no button is
// held.
void QelInput::handleMouseMotion(int32_t x, int32_t y) {
    setInputMode(MODE_MOUSE);
    onMouseMotion(x, y);
    if (!touches.firstChild) return;
    static_cast<Touch*>(touches.firstChild)->moveTo(static_cast<float>(x), static_cast<float>(y), now(), nextFrame());
}

void QelInput::handleMouseWheel(int32_t amount) { onMouseWheel(amount); }

// Returns the lowest code that went down since the last update. 0 means none; handleEvent never
// sets code 0.
int32_t QelInput::getFirstKeyPressed() const {
    for (int32_t code = 0; code < KeyCodes::KEY_COUNT; ++code)
        if (keys[code] && !previousKeys[code]) return code;
    return 0;
}

// A new press takes over the repeat and arms the initial delay. Otherwise the remembered key is
// returned only while it is still held and the countdown has run out.
int32_t QelInput::getRepeatedKey() {
    const int32_t code = getFirstKeyPressed();
    if (code != 0) {
        repeatKey = code;
        repeatCountdown = repeatDelay;
        return code;
    }
    if (KeyCodes::isValid(repeatKey) && keys[repeatKey] && !(repeatCountdown > 0.0)) return repeatKey;
    return 0;
}

// True only on the update where the button became down. A one-frame click is down on one update
// and up on the next.
bool QelInput::isMouseButtonDown(int32_t button) const {
    return isButton(button) && mouseButtonDown[button] && !mouseButtonWasDown[button];
}

bool QelInput::isMouseButtonPressed(int32_t button) const { return isButton(button) && mouseButtonDown[button]; }

bool QelInput::isMouseButtonUp(int32_t button) const {
    return isButton(button) && !mouseButtonDown[button] && mouseButtonWasDown[button];
}

// The delta is zeroed so that placing the pointer is not reported as motion.
void QelInput::setMousePosition(float x, float y, float z) {
    pointerPosition = Vector(x, y, z);
    pointerDelta = Vector();
    if (inputMode == MODE_MOUSE) warpMouseToPointer();
}

void QelInput::warpMouseToPointer() {
    const Vector window = screenToViewport(pointerPosition.x, pointerPosition.y);
    // Negative window coordinates are clamped to 0 before the cast to whole pixels.
    warpMouse(static_cast<int32_t>(std::max(0.0f, window.x)), static_cast<int32_t>(std::max(0.0f, window.y)));
}

// Every timestamp and position starts equal, so the first move measures from the press. The
// touches list takes the touch, and destroyAllChildren frees it.
Touch* QelInput::addTouch(const Vector& position, int32_t tag) {
    Touch* touch = new Touch();
    touch->time = touch->previousTime = now();
    touch->pressFrame = nextFrame();
    touch->tag = tag;
    touch->position = touch->startPosition = touch->previousPosition = position;
    touches.addTail(touch);
    return touch;
}

Touch* QelInput::getTouch(int32_t n) const {
    // Negative indices give no touch, and the button queries then report false.
    if (n < 0) return nullptr;
    return static_cast<Touch*>(touches.getAt(n));
}

bool QelInput::isButtonDown(int32_t n) const {
    const Touch* t = getTouch(n);
    return t && t->down;
}

bool QelInput::isButtonUp(int32_t n) const {
    const Touch* t = getTouch(n);
    return t && t->up;
}

bool QelInput::isButtonPressed(int32_t n) const {
    const Touch* t = getTouch(n);
    return t && t->pressed;
}

// Inactive touches are skipped in this and the other list scans.
bool QelInput::isAnyButtonDown() const {
    for (BasicLink* l = touches.firstChild; l; l = l->next)
        if (l->isActive() && static_cast<Touch*>(l)->down) return true;
    return false;
}

bool QelInput::isAnyButtonUp() const {
    for (BasicLink* l = touches.firstChild; l; l = l->next)
        if (l->isActive() && static_cast<Touch*>(l)->up) return true;
    return false;
}

QelBase* QelInput::getTouchHandler(int32_t n) const {
    const Touch* t = getTouch(n);
    return t ? t->handler : nullptr;
}

void QelInput::setTouchHandler(int32_t n, QelBase* handler) {
    if (Touch* t = getTouch(n)) t->handler = handler;
}

int32_t QelInput::countTouchesWithUsage(int32_t usage) const {
    int32_t count = 0;
    for (BasicLink* l = touches.firstChild; l; l = l->next)
        if (l->isActive() && static_cast<Touch*>(l)->usage == usage) ++count;
    return count;
}

// Places a touch at the pointer converted back to window pixels, which is the same space that
// mouse events give addTouch. It is tagged -1, and its release frame is set equal to its press
// frame.
void QelInput::createMouseTouch() {
    Touch* touch = addTouch(screenToViewport(pointerPosition.x, pointerPosition.y), -1);
    touch->releaseFrame = touch->pressFrame;
}

void QelInput::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    // Acts only when the mode goes from MODE_OK to MODE_INACTIVE. Keys and typedChar are left as
    // they are, and only touches, queued characters and mouse button state are dropped.
    if (oldMode != MODE_OK || newMode != MODE_INACTIVE) return;
    touches.destroyAllChildren();
    pendingChars.clear();
    // The pending event goes too: a release outside the window never arrives, and the button
    // would come back held.
    for (int32_t b = 0; b < MOUSE_BUTTONS; ++b) {
        mouseButtonDown[b] = mouseButtonWasDown[b] = false;
        mouseButtonEvent[b] = BUTTON_RELEASED;
    }
}
