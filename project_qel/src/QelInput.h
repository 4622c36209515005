// QelInput: turns SDL's keyboard, text, joystick and mouse events into one snapshot per frame:
// 456 key states with the previous frame's copy, key repeat, the modifier summary, the typed
// character, four mouse buttons, the pointer, four joysticks' sticks and hats, and the touch list.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "KeyCodes.h"
#include "QelBase.h"
#include "RuntimeClass.h"
#include "TextUtils.h"
#include "Vector.h"

class Touch;
class VirtualPad;

class QelInput {
    QEL_DECLARE_ROOT_CLASS()
public:
    static constexpr int32_t MOUSE_BUTTONS = 4;
    static constexpr int32_t MAX_JOYSTICKS = KeyCodes::JOYSTICK_COUNT;
    static constexpr int32_t WHEEL_NOTCH = 120;

    // Input modes: before the second initialisation, mouse in use, keyboard or pad (start-up).
    enum Mode : int32_t { MODE_NONE = 0, MODE_MOUSE = 1, MODE_KEYBOARD = 2 };

    // What the events left for a mouse button until the next update.
    enum ButtonEvent : int32_t { BUTTON_RELEASED = 0, BUTTON_HELD = 1, BUTTON_CLICKED = 2 };

    QelInput();
    virtual ~QelInput();
    QelInput(const QelInput&) = delete;
    QelInput& operator=(const QelInput&) = delete;

    virtual void onQELmodeChange(int32_t oldMode, int32_t newMode);

    // Second initialisation, once the graphics device knows the screen size.
    void initAfterGraphics();
    void setInputMode(int32_t mode);
    // Once per ticking frame, before audio and the contexts.
    void update();
    // Keyboard, text and joystick events; mouse events come through the mouse entry points.
    void handleEvent(const SDL_Event& event);
    // The end of a rendered frame: typedChar becomes the next character typed meanwhile, or 0.
    // One character per frame, as before, but a fast typist on a slow frame loses none.
    void advanceTypedChar();

    // Mouse entry points, engine button numbers 0 (left), 1 (right), 2 (middle), 3.
    void onMouseButtonDown(int32_t button);
    void onMouseButtonUp(int32_t button);
    void onMouseMotion(int32_t x, int32_t y);
    void onMouseWheel(int32_t amount);

    // The main loop's mouse handlers: input mode, button state and the touch list together.
    // handleMouseEvent translates SDL's mouse events (button renumbering, 120 per wheel notch)
    // and ignores everything else, side buttons included.
    void handleMouseEvent(const SDL_Event& event);
    // SDL's left, right and middle button (1, 3, 2) as 0, 1 and 2; -1 for side buttons.
    static int32_t engineButton(uint8_t sdlButton);
    // The wheel amount of SDL's notches, 120 each, bounded to 32 bits.
    static int32_t wheelAmount(int32_t notches);
    void handleMouseButtonDown(int32_t x, int32_t y, int32_t button);
    void handleMouseButtonUp(int32_t x, int32_t y, int32_t button);
    void handleMouseMotion(int32_t x, int32_t y);
    void handleMouseWheel(int32_t amount);

    // The lowest key code that went down this frame; 0 for none.
    int32_t getFirstKeyPressed() const;
    // Like getFirstKeyPressed, and again after repeatDelay and then every repeatRate while held.
    int32_t getRepeatedKey();

    bool isMouseButtonDown(int32_t button) const;      // went down this frame
    bool isMouseButtonPressed(int32_t button) const;   // held now
    bool isMouseButtonUp(int32_t button) const;        // went up this frame
    void setMousePosition(float x, float y, float z);

    // Stick in -1..1 after the dead zone, up positive; (0, 0) for a joystick not followed.
    Vector getJoystickStick(int32_t index) const;
    // Hat as components -1, 0 or 1; (0, 0) for a joystick not followed.
    Vector getJoystickPad(int32_t index) const;

    // The touch list; n counts touches from 0 whatever their marks.
    Touch* getTouch(int32_t n) const;
    bool isButtonDown(int32_t n) const;
    bool isButtonUp(int32_t n) const;
    bool isButtonPressed(int32_t n) const;
    bool isAnyButtonDown() const;
    bool isAnyButtonUp() const;
    QelBase* getTouchHandler(int32_t n) const;
    void setTouchHandler(int32_t n, QelBase* handler);
    int32_t countTouchesWithUsage(int32_t usage) const;
    // A click at the pointer, for keyboard and pad navigation; keeps the other touches.
    void createMouseTouch();

    // Conversions between window pixels and the logical screen (y up), through the graphics
    // device's viewport; without a device an 800 x 480 window shows the whole screen.
    static Vector viewportToScreen(float x, float y);
    static Vector screenToViewport(float x, float y);
    static int32_t getScreenWidth();
    static int32_t getScreenHeight();

    UString keyNames[KeyCodes::KEY_COUNT];
    int32_t inputMode = MODE_NONE;
    int32_t modifiers = MODIFIERS_NONE;
    int32_t typedChar = 0;
    QelBase touches;
    Vector pointerPosition;
    Vector pointerDelta;
    bool bTrackKeyboard = true;
    uint8_t keys[KeyCodes::KEY_COUNT] = {};
    uint8_t previousKeys[KeyCodes::KEY_COUNT] = {};
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    double repeatCountdown = 0.0;
    int32_t repeatKey = 0;
    int32_t scancodeToKey[KeyCodes::SCANCODE_COUNT] = {};
    uint8_t eventKeys[KeyCodes::KEY_COUNT] = {};
    // Keys that went down since the last update: a key pressed and released between two frames
    // still shows as down for one frame.
    uint8_t tappedKeys[KeyCodes::KEY_COUNT] = {};
    bool bTrackJoystick = true;
    int32_t joystickCount = 0;
    double joystickDeadZone = 0.2;
    int32_t joystickAxisX[MAX_JOYSTICKS] = {};
    int32_t joystickAxisY[MAX_JOYSTICKS] = {};
    int32_t joystickHat[MAX_JOYSTICKS] = {};
    UString joystickNames[MAX_JOYSTICKS];
    int32_t joystickIds[MAX_JOYSTICKS] = {-1, -1, -1, -1};
    bool mouseButtonDown[MOUSE_BUTTONS] = {};
    bool mouseButtonWasDown[MOUSE_BUTTONS] = {};
    int32_t mouseButtonEvent[MOUSE_BUTTONS] = {};
    int32_t mouseButtonPressFrame[MOUSE_BUTTONS] = {-1, -1, -1, -1};
    int32_t systemMouseX = 0;
    int32_t systemMouseY = 0;
    int32_t wheelTotal = 0;

protected:
    // Finds and opens up to four joysticks through the three SDL seams below.
    void findJoysticks();
    virtual int32_t countJoysticks();
    virtual UString joystickName(int32_t index);
    // Opens the joystick; its instance id, or -1 when it cannot be opened.
    virtual int32_t openJoystick(int32_t index);
    virtual int32_t joystickInstanceId(int32_t deviceIndex);
    virtual void closeJoystick(int32_t instanceId);
    // A joystick plugged in during the run takes the first free slot; one pulled out frees its
    // slot and lets go of its stick, hat and buttons.
    void attachJoystick(int32_t deviceIndex);
    void detachJoystick(int32_t instanceId);
    // The game clock and the frame's time step.
    virtual double now();
    virtual double frameDelta();
    // Moves the system mouse to a window position; hides the system cursor.
    virtual void warpMouse(int32_t x, int32_t y);
    virtual void hideSystemCursor();

private:
    void readConfiguration();
    void handleJoystickEvent(const SDL_Event& event);
    void setJoystickDirections(int32_t joystick, Vector direction);
    void clearJoystickState(int32_t slot);
    static bool isButton(int32_t button) { return button >= 0 && button < MOUSE_BUTTONS; }
    int32_t nextFrame() const;
    // Moves the system mouse to where the pointer is (window pixels, never negative).
    void warpMouseToPointer();
    // A new touch at the position, pressed in the next frame, appended to the touch list.
    Touch* addTouch(const Vector& position, int32_t tag);
    void typeChar(int32_t c);
    // Every key or button event goes through here, so that a quick tap is latched.
    void setEventKey(int32_t code, bool down);

    bool bJoystickSubsystem = false;
    // The program tests' software pad (see VirtualPad); null in every normal run.
    std::unique_ptr<VirtualPad> virtualPad;
    // Characters typed while this frame's typedChar is already taken, oldest first.
    std::deque<int32_t> pendingChars;
};
