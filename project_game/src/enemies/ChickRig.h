// ChickRig: the drawn parts every chick boss is made of (a body, an optional tinted body overlay,
// two bending limb strips, two swinging limbs and a head with its flinch frames), their pose from
// the bob phase and the flinch, and the feathers and death look they share. Each peer builds its
// own rig; the boss that owns it replicates only what drives it.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "Vector.h"

class Enemy;
class GameObject;
class Navigator;
class QuadStrip;
class Texture;

class ChickRig {
public:
    // A bob cycle takes two seconds; a full flinch fades in half a second.
    static constexpr float BOB_RATE = 0.5f;
    static constexpr float FLINCH_FADE = 2.0f;
    static constexpr double FEATHER_GAP = 0.1;

    // The parts from the pictures "<name>Body", "<name>Limbs" and "<name>Head"; with an overlay the
    // body's second frame is drawn over its first.
    ChickRig(const wchar_t* name, bool bWithOverlay);
    ChickRig(const ChickRig&) = delete;
    ChickRig& operator=(const ChickRig&) = delete;

    // The rig's squash factor at a bob phase and flinch: wider and lower at the bottom of the bob.
    static float squashAt(float phase, float flinch);
    // How far the rig sits below its navigator's point at a bob phase.
    static float bobOffsetAt(float phase);
    // The limbs' bend at a bob phase and flinch, at clock time t (they tremble after a hit).
    static float bendAt(float phase, float flinch, double t);
    // The head's frame of `frames` for a flinch: 0 at rest, the last from 0.8 up.
    static int32_t headFrameAt(float flinch, int32_t frames);

    // Advances the bob phase and places the owner at its navigator's point, bobbing and squashed.
    static void pose(GameObject& owner, const Navigator& navigator, float scale, float& phase, float flinch, double dt);
    // This peer's limbs and head for the pose; the flinch fades.
    void animate(float phase, float& flinch, double total, double dt);
    // The parts follow the owner's world matrix.
    void follow(const Matrix& xform);
    void render();

    // The boss's three collision circles: its body and its two wings, made on every peer.
    static void addCircles(Enemy& owner, float bodyRadius, float wingRadius);

    // Feathers flying from the hit point into the body, at most one batch per FEATHER_GAP.
    void feathersOnHit(GameObject& owner, Vector where, float depth, int32_t featherKind);

    // How a chick boss's death looks.
    struct DeathLook {
        int32_t streaks;
        int32_t colourSet;
        int32_t featherKind;
        uint32_t rings[3];
    };
    static void showDeath(const GameObject& owner, float scale, const DeathLook& look);

    Renderable body;
    Renderable bodyOverlay;
    Renderable limbStrip;
    Renderable limbStripMirrored;
    Renderable limb0;
    Renderable limb1;
    Texture* headFrames = nullptr;
    Renderable head;
    double lastFeatherTime = 0.0;

private:
    static QuadStrip* strip(Renderable& holder);
    bool bOverlay = false;
};
