// The keys a local player flies with are the bindings of the settings: with the defaults the
// arrows steer, Space fires, M fires the satellites and Return launches a missile; Left Ctrl and
// Left Alt (the second player's column) do nothing for the first player.
#include <cmath>

#include "GameHarness.h"
#include "KeyCodes.h"
#include "PlayerInfo.h"
#include "QelInput.h"
#include "ProfileAccess.h"
#include "ScopedInput.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace playerkeystest {

using namespace gametest;

// The first player's server-side record must follow the local keyboard: each button key is pressed
// and then released, and after that each arrow is held for a quarter second while the drift of the
// input target is measured.
TEST(PlayerKeys, TheDefaultBindingsFireAndSteerTheFirstPlayer) {
    GameHarness game(1);
    qeltest::ScopedInput scoped;
    QelInput* input = scoped.input;
    PlayerInfo* onServer = game.playerOf(0, game.server());
    // These four frames let the player record settle before any key is pressed, so the first case
    // does not read a state from before the game is running.
    game.run(4);
    struct Case {
        int32_t key;
        bool fire, altFire, missile;
    };
    const Case cases[] = {{DIK_SPACE, true, false, false}, {DIK_M, false, true, false},
                          {DIK_RETURN, false, false, true}, {DIK_LCONTROL, false, false, false},
                          {DIK_LMENU, false, false, false}, {DIK_LSHIFT, false, false, false}};
    for (const Case& c : cases) {
        // Keys are written straight into the input's key array, and four frames carry the press
        // through to the server's copy of the player.
        input->keys[c.key] = 1;
        game.run(4);
        EXPECT_EQ(onServer->bFireHeld, c.fire) << "key " << c.key;
        EXPECT_EQ(onServer->bAltFireHeld, c.altFire) << "key " << c.key;
        EXPECT_EQ(onServer->bMissileHeld, c.missile) << "key " << c.key;
        input->keys[c.key] = 0;
        game.run(4);
        // Every release must clear all three flags, so no key stays latched into the next case;
        // the Left Ctrl, Left Alt and Left Shift rows expect nothing even while held, because
        // those keys are bound only in the second player's column.
        EXPECT_FALSE(onServer->bFireHeld || onServer->bAltFireHeld || onServer->bMissileHeld) << "key " << c.key;
    }
    struct Steer {
        int32_t key;
        float dx, dy;
    };
    // Each row gives the expected unit direction, with y growing upwards, so Up is +1 and Down is
    // -1.
    const Steer steers[] = {{DIK_LEFT, -1, 0}, {DIK_RIGHT, 1, 0}, {DIK_UP, 0, 1}, {DIK_DOWN, 0, -1}};
    for (const Steer& s : steers) {
        // The second of waiting lets the motion left over from the previous key stop, so it is not
        // counted as this key's movement.
        game.runFor(1.0);   // the target comes to rest
        const Vector before = onServer->inputTarget;
        input->keys[s.key] = 1;
        game.runFor(0.25);
        input->keys[s.key] = 0;
        game.runFor(1.0);
        const Vector moved = onServer->inputTarget - before;
        // The movement along the expected direction must exceed 20 units; for Left (dx -1, dy 0)
        // this means moved.x must be below -20.
        EXPECT_GT(moved.x * s.dx + moved.y * s.dy, 20.0f) << "key " << s.key;
        // This is the sideways part of the movement: for Left it reduces to |moved.y|, which must
        // stay under 1, so an arrow never pushes the target across its own axis.
        EXPECT_LT(std::fabs(moved.x * s.dy) + std::fabs(moved.y * s.dx), 1.0f) << "key " << s.key;
    }
}

// A fresh profile holds the defaults, and the first test relies on the first column of them.
TEST(PlayerKeys, TheDefaultsOfBothColumns) {
    ProfileAccess profile;
    const ProfileAccess::KeyBindings first = profile.getKeyBindings(0), second = profile.getKeyBindings(1);
    EXPECT_EQ(first.left, DIK_LEFT);
    EXPECT_EQ(first.right, DIK_RIGHT);
    EXPECT_EQ(first.up, DIK_UP);
    EXPECT_EQ(first.down, DIK_DOWN);
    EXPECT_EQ(first.fire, DIK_SPACE);
    EXPECT_EQ(first.altFire, DIK_M);
    EXPECT_EQ(first.missile, DIK_RETURN);
    EXPECT_EQ(second.left, DIK_A);
    EXPECT_EQ(second.right, DIK_D);
    EXPECT_EQ(second.up, DIK_W);
    EXPECT_EQ(second.down, DIK_S);
    EXPECT_EQ(second.fire, DIK_LSHIFT);
    EXPECT_EQ(second.altFire, DIK_LCONTROL);
    EXPECT_EQ(second.missile, DIK_LMENU);
}

// In input mode 2, Space and M must both hold alt-fire and Return must not; in mode 0, Space must
// not hold alt-fire.
TEST(PlayerKeys, WithTouchSteeringTheMainKeyAlsoFiresTheSatellites) {
    struct Case {
        int32_t mode, key;
        bool altFire;
    };
    const Case cases[] = {{0, DIK_SPACE, false}, {2, DIK_SPACE, true}, {2, DIK_M, true}, {2, DIK_RETURN, false}};
    for (const Case& c : cases) {
        // A new harness and input for every case, so one case's input mode and held flags cannot
        // carry into the next.
        GameHarness game(1);
        qeltest::ScopedInput scoped;
        QelInput* input = scoped.input;
        // The mode is set before the first frames run, so the player is read in this mode from the
        // start.
        input->inputMode = c.mode;
        PlayerInfo* onServer = game.playerOf(0, game.server());
        game.run(4);
        input->keys[c.key] = 1;
        game.run(4);
        EXPECT_EQ(onServer->bAltFireHeld, c.altFire) << "mode " << c.mode << " key " << c.key;
        input->keys[c.key] = 0;
        game.run(4);
        EXPECT_FALSE(onServer->bAltFireHeld) << "mode " << c.mode << " key " << c.key;
    }
}

}  // namespace playerkeystest
