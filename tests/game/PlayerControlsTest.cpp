// How a local player steers and fires, read on the client and seen on the server: keys at the
// keyboard speeds, the joystick's hat, stick and buttons of the player's slot, the mouse pointer
// with the hand-over between pointer and keys, touches with their roles, and the delayed display
// position of the ship.
#include <cmath>
#include <cstring>

#include "ContextHud.h"
#include "GameController.h"
#include "GameHarness.h"
#include "KeyCodes.h"
#include "Node.h"
#include "PlayerInfo.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "ScopedInput.h"
#include "TargetSample.h"
#include "TestSupport.h"
#include "Touch.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace playercontrols {

using namespace gametest;

constexpr double kStep = GameHarness::kStep;

// A solo game with its own profile, the real input object and a quiet playfield.
struct SoloControls {
    explicit SoloControls(int32_t players = 1, int32_t gameType = NetRole::GAME_LOCAL)
        : waves(PlainWaves::NEVER_END), game(players, GameHarness::EMULATED, gameType, &profile) {
        input = scoped.input;
        input->inputMode = QelInput::MODE_KEYBOARD;
        // The camera glides in at the start; the tests measure with the view at rest.
        float f = -1.0f;
        for (int i = 0; i < 40 && scroll() != f; ++i) {
            f = scroll();
            game.runFor(0.25);
        }
    }
    PlayerInfo* local(int32_t i = 0) const { return game.playerOf(i, game.client(i)); }
    PlayerInfo* onServer(int32_t i = 0) const { return game.playerOf(i, game.server()); }
    float scroll() const { return game.controller(game.client())->getScrollFactor(); }
    // Keys up, stick centred, buttons released; then the target rests in the middle.
    void rest() {
        for (uint8_t& k : input->keys) k = 0;
        for (int32_t j = 0; j < QelInput::MAX_JOYSTICKS; ++j)
            input->joystickAxisX[j] = input->joystickAxisY[j] = input->joystickHat[j] = 0;
        for (bool& b : input->mouseButtonDown) b = false;
        game.runFor(1.0);
        for (int32_t i = 0; i < game.clientCount(); ++i) {
            local(i)->localTarget = Vector();
            local(i)->velocity = Vector();
        }
        game.run(2);
    }

    ProfileAccess profile;
    PlainWaves waves;
    GameHarness game;
    qeltest::ScopedInput scoped;
    QelInput* input = nullptr;
};

void addTouch(QelInput* input, float x, float y, bool down) {
    Touch* t = new Touch();
    t->screenPosition = Vector(x, y, 0.0f);
    t->down = down;
    t->pressed = true;
    input->touches.addTail(t);
}

// Holding a key accelerates the target by half the key rate 2048 x (1 + speed) up to 512 units per
// second; released, it stops within 2 v / a. The server receives the target the client moved.
TEST(PlayerControls, KeyboardSpeedsAccelerateAndStopTheTarget) {
    struct Case {
        int32_t speed;
        int32_t heldFrames;     // of 1/64 s
        float targetSpeed;
        int32_t stopFrames;     // from the speed reached; 0: not tried
    };
    // Speed 0: 1024 units/s² (16 a frame), full speed after 0.5 s, stopping in 0.5 s.
    // Speed 4: 5120 units/s² (80 a frame), full speed after 0.1 s, stopping in 0.1 s.
    const Case cases[] = {
        {0, 16, 256.0f, 16}, {0, 32, 512.0f, 32}, {0, 64, 512.0f, 32},
        {4, 3, 240.0f, 3}, {4, 7, 512.0f, 7}, {4, 32, 512.0f, 7},
    };
    for (const Case& c : cases) {
        SoloControls s;
        s.profile.controls[0].keyboardSpeed = c.speed;
        s.rest();
        PlayerInfo* p = s.local();
        s.input->keys[DIK_RIGHT] = 1;
        s.game.run(c.heldFrames);
        EXPECT_NEAR(p->velocity.x, c.targetSpeed, 1e-3) << "speed " << c.speed << " held " << c.heldFrames;
        EXPECT_EQ(p->velocity.y, 0.0f);
        s.input->keys[DIK_RIGHT] = 0;
        s.game.run(c.stopFrames - 1);
        EXPECT_GT(p->velocity.x, 0.0f) << "speed " << c.speed << ": stopped early";
        s.game.run(1);
        EXPECT_EQ(p->velocity.x, 0.0f) << "speed " << c.speed << ": still moving";
        s.game.run(2);
        EXPECT_EQ(s.onServer()->inputTarget.x, p->localTarget.x) << "speed " << c.speed;
        EXPECT_GT(p->localTarget.x, 0.0f) << "speed " << c.speed;
    }
}

// The hat accelerates like the keys; the stick moves the target by maxSpeed x g x f per second, g
// the stick after the dead zone (0.2), full deflection at the range's ends and beyond them.
TEST(PlayerControls, HatAndStickOfTheSlotsJoystickMoveTheTarget) {
    SoloControls s;
    s.input->joystickCount = 2;
    s.input->joystickDeadZone = 0.2;
    struct Case {
        int32_t rawX, rawY;
        float gx, gy;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {6000, -6000, 0, 0},                       // inside the dead zone
        {16384, 0, 0.375f, 0},                     // half way
        {-32768, 0, -1, 0},                        // the range's ends
        {0, -32768, 0, 1},
        {32767, 32767, (32767.0f / 32768.0f - 0.2f) / 0.8f, -(32767.0f / 32768.0f - 0.2f) / 0.8f},
        {90000, -90000, 1, 1},                     // beyond the range: never faster than maxSpeed
        {-(1 << 30), 1 << 30, -1, -1},
    };
    for (const Case& c : cases) {
        s.rest();
        PlayerInfo* p = s.local();
        s.input->joystickAxisX[0] = c.rawX;
        s.input->joystickAxisY[0] = c.rawY;
        const Vector before = p->localTarget;
        const float f = s.scroll();
        s.game.run(4);
        const Vector moved = p->localTarget - before;
        const float perSecond = static_cast<float>(4 * kStep);
        EXPECT_NEAR(moved.x, 512.0f * c.gx * f * perSecond, 0.05f) << c.rawX << " " << c.rawY;
        EXPECT_NEAR(moved.y, 512.0f * c.gy * f * perSecond, 0.05f) << c.rawX << " " << c.rawY;
        EXPECT_EQ(p->velocity, Vector()) << "the stick adds no key speed";
    }
    // The hat: as the keys, at the default speed 2 (a = 6144).
    struct Hat {
        uint8_t value;
        float vx, vy;
    };
    const Hat hats[] = {{SDL_HAT_RIGHT, 1, 0}, {SDL_HAT_LEFT, -1, 0}, {SDL_HAT_UP, 0, 1}, {SDL_HAT_LEFTDOWN, -1, -1}};
    for (const Hat& h : hats) {
        s.rest();
        s.input->joystickHat[0] = h.value;
        s.game.run(4);   // 4 frames of 0.5 x 6144 / 64
        EXPECT_NEAR(s.local()->velocity.x, 192.0f * h.vx, 1e-3) << int(h.value);
        EXPECT_NEAR(s.local()->velocity.y, 192.0f * h.vy, 1e-3) << int(h.value);
    }
    // Another joystick than the slot's steers nothing; choosing it in the settings does.
    s.rest();
    s.input->joystickAxisX[1] = 32767;
    s.game.run(4);
    EXPECT_EQ(s.local()->localTarget.x, 0.0f);
    s.profile.controls[0].joystickIndex = 1;
    s.game.run(4);
    EXPECT_GT(s.local()->localTarget.x, 0.0f);
}

// The slot's joystick buttons (complete key codes in the settings) fire, fire the satellites and
// launch, as the server sees it; buttons of another joystick do nothing for this player.
TEST(PlayerControls, TheSlotsJoystickButtonsFire) {
    SoloControls s;
    s.input->inputMode = QelInput::MODE_MOUSE;   // touch mode would fire the satellites with every shot
    struct Case {
        int32_t code;
        bool fire, altFire, missile;
    };
    const Case cases[] = {{272, true, false, false}, {273, false, true, false}, {274, false, false, true},
                          {275, false, false, false}, {320, false, false, false}, {321, false, false, false}};
    for (const Case& c : cases) {
        s.input->keys[c.code] = 1;
        s.game.run(3);
        EXPECT_EQ(s.onServer()->bFireHeld, c.fire) << c.code;
        EXPECT_EQ(s.onServer()->bAltFireHeld, c.altFire) << c.code;
        EXPECT_EQ(s.onServer()->bMissileHeld, c.missile) << c.code;
        s.input->keys[c.code] = 0;
        s.game.run(3);
        EXPECT_FALSE(s.onServer()->bFireHeld || s.onServer()->bAltFireHeld || s.onServer()->bMissileHeld) << c.code;
    }
    // With the simultaneous fire on, every main shot fires the satellites too.
    s.profile.controls[0].bSimultaneousFire = true;
    s.input->keys[272] = 1;
    s.game.run(3);
    EXPECT_TRUE(s.onServer()->bAltFireHeld);
    s.input->keys[272] = 0;
    s.game.run(3);
}

// A pad pulled out mid-flight leaves the ship at rest: no drift, no held fire; plugged in again
// (SDL announces it) it steers again. The pad's events go in as SDL sends them.
TEST(PlayerControls, APadPulledOutLeavesTheShipAtRest) {
    SoloControls s;
    s.input->joystickCount = 1;
    s.input->joystickIds[0] = 7;
    SDL_Event e;
    auto send = [&](uint32_t type, auto fill) {
        std::memset(&e, 0, sizeof e);
        e.type = type;
        fill(e);
        s.input->handleEvent(e);
    };
    auto frames = [&](int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            s.input->update();
            s.game.run(1);
        }
    };
    PlayerInfo* p = s.local();
    s.rest();
    const float start = p->localTarget.x;
    send(SDL_JOYAXISMOTION, [](SDL_Event& ev) { ev.jaxis.which = 7; ev.jaxis.axis = 0; ev.jaxis.value = 32767; });
    send(SDL_JOYBUTTONDOWN, [](SDL_Event& ev) { ev.jbutton.which = 7; ev.jbutton.button = 0; });
    frames(4);
    EXPECT_GT(p->localTarget.x, start + 1.0f);
    EXPECT_TRUE(s.onServer()->bFireHeld);

    send(SDL_JOYDEVICEREMOVED, [](SDL_Event& ev) { ev.jdevice.which = 7; });
    frames(2);
    const float x = p->localTarget.x;
    frames(30);
    EXPECT_EQ(p->localTarget.x, x) << "the ship drifts after the pad went";
    EXPECT_FALSE(s.onServer()->bFireHeld) << "fire stays held after the pad went";
    EXPECT_NEAR(s.onServer()->inputTarget.x, x, 0.1f);   // as the wire carries it
    EXPECT_EQ(s.input->getJoystickStick(0), Vector());
}

// Two players on one machine: the second (the client without output) reads binding column 1 and
// joystick 1, the first column 0 and joystick 0; neither moves with the other's controls.
TEST(PlayerControls, TheSecondLocalPlayerReadsItsOwnColumnAndJoystick) {
    SoloControls s(2, NetRole::GAME_TWOPLAYERS);
    s.game.client(1)->bNoOutput = true;
    s.input->joystickCount = 2;
    struct Case {
        const char* what;
        int32_t key;           // 0: none
        int32_t stickOf;       // -1: none
        int32_t player;        // who moves right
    };
    const Case cases[] = {{"D", DIK_D, -1, 1}, {"Right", DIK_RIGHT, -1, 0}, {"stick 1", 0, 1, 1}, {"stick 0", 0, 0, 0}};
    for (const Case& c : cases) {
        s.rest();
        if (c.key) s.input->keys[c.key] = 1;
        if (c.stickOf >= 0) s.input->joystickAxisX[c.stickOf] = 32767;
        s.game.run(8);
        EXPECT_GT(s.local(c.player)->localTarget.x, 1.0f) << c.what;
        EXPECT_EQ(s.local(1 - c.player)->localTarget.x, 0.0f) << c.what;
    }
    struct Button {
        int32_t code;
        int32_t player;
    };
    for (const Button& b : {Button{320, 1}, Button{DIK_LSHIFT, 1}, Button{272, 0}, Button{DIK_SPACE, 0}}) {
        s.rest();
        s.input->keys[b.code] = 1;
        s.game.run(3);
        EXPECT_TRUE(s.onServer(b.player)->bFireHeld) << b.code;
        EXPECT_FALSE(s.onServer(1 - b.player)->bFireHeld) << b.code;
    }
    // The second player never takes the mouse.
    s.rest();
    s.input->inputMode = QelInput::MODE_MOUSE;
    s.input->pointerPosition = Vector(700.0f, 400.0f, 0.0f);
    s.input->mouseButtonDown[0] = true;
    s.game.run(4);
    EXPECT_FALSE(s.local(1)->bMouseControl);
    EXPECT_EQ(s.local(1)->localTarget, Vector());
    EXPECT_FALSE(s.onServer(1)->bFireHeld);
    EXPECT_TRUE(s.onServer(0)->bFireHeld);
}

// In mouse mode the target sits under the pointer (HUD units times the scroll factor). Keys or a
// stick above 1 unit per second take over; a held mouse button hands the control back at once.
// The mouse buttons bound in the settings fire.
TEST(PlayerControls, ThePointerSteersUntilKeysOrStickTakeOver) {
    SoloControls s;
    s.input->joystickCount = 1;
    s.input->inputMode = QelInput::MODE_MOUSE;
    const int32_t W = QelInput::getScreenWidth(), H = QelInput::getScreenHeight();
    PlayerInfo* p = s.local();
    auto pointAt = [&](float x, float y) { s.input->pointerPosition = Vector(W / 2 + x, H / 2 + y, 0.0f); };
    pointAt(100.0f, 50.0f);
    s.game.run(2);
    EXPECT_TRUE(p->bMouseControl);
    EXPECT_NEAR(p->localTarget.x, 100.0f * s.scroll(), 1e-3);
    EXPECT_NEAR(p->localTarget.y, 50.0f * s.scroll(), 1e-3);
    s.game.run(2);
    EXPECT_EQ(s.onServer()->inputTarget.x, p->localTarget.x);
    EXPECT_EQ(s.onServer()->inputPointer.x, 100.0f);

    struct Case {
        const char* takeOver;
        int32_t key;
        int32_t stick;
    };
    for (const Case& c : {Case{"key", DIK_LEFT, 0}, Case{"stick", 0, -32767}}) {
        pointAt(100.0f, 50.0f);
        s.game.run(2);
        if (c.key) s.input->keys[c.key] = 1;
        s.input->joystickAxisX[0] = c.stick;
        s.game.run(4);
        EXPECT_FALSE(p->bMouseControl) << c.takeOver;
        EXPECT_LT(p->localTarget.x, 100.0f * s.scroll()) << c.takeOver;
        s.input->keys[DIK_LEFT] = 0;
        s.input->joystickAxisX[0] = 0;
        const float left = p->localTarget.x;
        pointAt(-150.0f, 0.0f);   // moving the mouse alone does not take the ship back
        s.game.runFor(0.5);
        EXPECT_FALSE(p->bMouseControl) << c.takeOver;
        EXPECT_NEAR(p->localTarget.x, left, 40.0f) << c.takeOver;
        s.input->mouseButtonDown[2] = true;   // any button: the pointer steers again at once
        s.game.run(1);
        EXPECT_TRUE(p->bMouseControl) << c.takeOver;
        EXPECT_NEAR(p->localTarget.x, -150.0f * s.scroll(), 1e-3) << c.takeOver;
        s.input->mouseButtonDown[2] = false;
        s.game.run(2);
    }

    struct Binding {
        int32_t fire, altFire, missile;
        int32_t held;
        bool bFire, bAlt, bMissile;
    };
    const Binding bindings[] = {{0, 1, 2, 0, true, false, false}, {0, 1, 2, 1, false, true, false},
                                {0, 1, 2, 2, false, false, true}, {2, 0, 1, 0, false, true, false},
                                {2, 0, 1, 2, true, false, false}, {7, -1, 3, 3, false, false, true}};
    for (const Binding& b : bindings) {
        s.profile.controls[0].mouseFire = b.fire;
        s.profile.controls[0].mouseAltFire = b.altFire;
        s.profile.controls[0].mouseMissile = b.missile;
        s.input->mouseButtonDown[b.held] = true;
        s.game.run(3);
        EXPECT_EQ(s.onServer()->bFireHeld, b.bFire) << "button " << b.held << " fire bound to " << b.fire;
        EXPECT_EQ(s.onServer()->bAltFireHeld, b.bAlt) << "button " << b.held << " fire bound to " << b.fire;
        EXPECT_EQ(s.onServer()->bMissileHeld, b.bMissile) << "button " << b.held << " fire bound to " << b.fire;
        s.input->mouseButtonDown[b.held] = false;
        s.game.run(3);
    }
}

// A new touch takes the first role that fits: the missile button, the menu button, the fire button
// (with a fire-button mode), the first move touch, then a fire touch for a second finger (mode 3);
// otherwise none yet.
TEST(PlayerControls, EachNewTouchGetsItsRole) {
    SoloControls s;
    const Vector a = ContextHud::touchButtonA, b = ContextHud::touchButtonB, c = ContextHud::touchButtonC;
    const Vector open(0.0f, 0.0f, 0.0f);
    struct Case {
        const char* what;
        Vector where;
        int32_t fireMode;
        int32_t moveTouches;
        int32_t role;
    };
    const Case cases[] = {
        {"missile button", b, 0, 0, PlayerInfo::TOUCH_MISSILE},
        {"edge of the missile button", b + Vector(54.0f, 0.0f, 0.0f), 0, 1, PlayerInfo::TOUCH_MISSILE},
        {"menu button", a + Vector(0.0f, -30.0f, 0.0f), 3, 1, PlayerInfo::TOUCH_MENU},
        {"fire button, mode 1", c, 1, 1, PlayerInfo::TOUCH_FIRE},
        {"fire button, mode 2", c, 2, 0, PlayerInfo::TOUCH_FIRE},
        {"fire button, automatic", c, 0, 0, PlayerInfo::TOUCH_MOVE},
        {"first finger", open, 0, 0, PlayerInfo::TOUCH_MOVE},
        {"second finger, mode 3", open, 3, 1, PlayerInfo::TOUCH_FIRE},
        {"second finger, automatic", open, 0, 1, PlayerInfo::TOUCH_NONE},
        {"third finger, mode 3", open, 3, 2, PlayerInfo::TOUCH_NONE},
    };
    for (const Case& k : cases) {
        s.input->touches.destroyAllChildren();
        for (int32_t i = 0; i < k.moveTouches; ++i) {
            Touch* t = new Touch();
            t->usage = PlayerInfo::TOUCH_MOVE;
            s.input->touches.addTail(t);
        }
        EXPECT_EQ(PlayerInfo::touchRoleFor(k.where, k.fireMode), k.role) << k.what;
    }
    s.input->touches.destroyAllChildren();
}

// Touch steering: the target follows a move touch 50 units above the finger at 1024 x f units per
// second at most; a touch on the missile button launches; with automatic firing a moving finger
// fires, and touch mode fires the satellites with the main gun.
TEST(PlayerControls, TheTargetFollowsAMoveTouchAboveTheFinger) {
    SoloControls s;
    s.profile.controls[0].touchRelative = 0;
    s.rest();
    PlayerInfo* p = s.local();
    const int32_t W = QelInput::getScreenWidth(), H = QelInput::getScreenHeight();
    addTouch(s.input, W / 2 + 200.0f, H / 2 - 100.0f, true);
    const float f = s.scroll();
    const Vector wanted(200.0f * f, (-100.0f + 50.0f) * f, 0.0f);
    const float perFrame = 1024.0f * f * static_cast<float>(kStep);
    const Vector start = wanted - p->localTarget;
    float distance = std::sqrt(start.x * start.x + start.y * start.y);
    for (int frame = 0; frame < 200 && distance > 0.0f; ++frame) {
        s.game.run(1);
        const Vector d = wanted - p->localTarget;
        const float now = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_NEAR(now, std::max(0.0f, distance - perFrame), 0.01f) << "frame " << frame;
        distance = now;
    }
    EXPECT_NEAR(p->localTarget.x, wanted.x, 1e-3);
    EXPECT_NEAR(p->localTarget.y, wanted.y, 1e-3);
    EXPECT_EQ(p->fingerOffset, 50);
    s.game.run(2);
    EXPECT_TRUE(s.onServer()->bFireHeld);
    EXPECT_TRUE(s.onServer()->bAltFireHeld);
    EXPECT_FALSE(s.onServer()->bMissileHeld);

    addTouch(s.input, ContextHud::touchButtonB.x + W / 2, ContextHud::touchButtonB.y + H / 2, true);
    s.game.run(1);
    s.game.run(1);
    EXPECT_TRUE(s.onServer()->bMissilePressed || s.onServer()->bMissileHeld);
    s.input->touches.destroyAllChildren();
    s.game.run(3);
    EXPECT_FALSE(s.onServer()->bFireHeld);
}

// The ship is shown where the server will have it: the target one ping ago, interpolated between
// the samples (or towards the current target after the newest), with the banking from the change.
TEST(PlayerControls, DelayedDisplayPositionFollowsTheTargetOnePingBehind) {
    SoloControls s;
    PlayerInfo* p = s.local();
    GameClient* client = s.game.client();
    ASSERT_FALSE(client->getNodes().empty());
    struct Case {
        double ping;
        float x;   // shown x
        int32_t samplesLeft;
    };
    // Samples: x -500 at 3.0 s ago, 0 at 0.2 s ago, 100 at 0.1 s ago; the target is now at 300.
    const Case cases[] = {
        {0.0, 300.0f, 3 - 1},       // the oldest is more than a second before: gone
        {0.05, 200.0f, 2},          // half way from the newest sample to the target
        {0.15, 50.0f, 2},           // half way between two samples
        {0.25, 0.0f, 2},            // before every kept sample: the oldest kept
        {2.5, -500.0f + 500.0f * 0.5f / 2.8f, 3},
        {5.0, -500.0f, 3},
    };
    const double dt = kStep;
    for (const Case& c : cases) {
        const double now = theEngine->getFrameTime();
        p->history.destroyAllChildren();
        p->history.addTail(new TargetSample(now - 3.0, Vector(-500.0f, 0.0f, 0.0f)));
        p->history.addTail(new TargetSample(now - 0.2, Vector(0.0f, 0.0f, 0.0f)));
        p->history.addTail(new TargetSample(now - 0.1, Vector(100.0f, 0.0f, 0.0f)));
        p->localTarget = Vector(300.0f, 0.0f, 0.0f);
        const float old = c.x - 4.0f;
        p->displayPosition = Vector(old, 0.0f, 0.0f);
        client->getNodes().front()->ping = c.ping;
        THEROLE = client;
        p->updateDelayedPosition(dt);
        THEROLE = nullptr;
        EXPECT_NEAR(p->displayPosition.x, c.x, 1e-3) << "ping " << c.ping;
        EXPECT_NEAR(p->displayDelta.x, 4.0f, 1e-3) << "ping " << c.ping;
        EXPECT_EQ(p->history.getCount(), c.samplesLeft) << "ping " << c.ping;
        // 4 units in 1/64 s is 256 units per second: a quarter of the way from level to full bank.
        EXPECT_NEAR(p->tiltX, (256.0f + 512.0f) / 1024.0f * 2.0f - 1.0f, 1e-3) << "ping " << c.ping;
        EXPECT_NEAR(p->tiltY, 0.0f, 1e-6) << "ping " << c.ping;
    }
    // Without samples the position stays and nothing moves.
    p->history.destroyAllChildren();
    p->displayPosition = Vector(7.0f, 8.0f, 0.0f);
    THEROLE = client;
    p->updateDelayedPosition(dt);
    THEROLE = nullptr;
    EXPECT_EQ(p->displayPosition, Vector(7.0f, 8.0f, 0.0f));
    EXPECT_EQ(p->displayDelta, Vector());
}

}  // namespace playercontrols
