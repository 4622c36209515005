// BossSuperChick: the body of the giant chick boss, a rig of separate images (a body, two bending
// limb strips, two swinging limbs and a head) that bobs, squashes and flaps around its navigator's
// point and flinches when hit. It has no attack script: its variants drive their attacks from
// their own state machines. Every peer builds its own parts; only the bob phase is replicated.
// Its death clears every enemy shot from the playfield and drops its food and gift.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "Renderable.h"

class QuadStrip;
class Texture;

class BossSuperChick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    // A bob cycle takes two seconds; a full flinch fades in half a second.
    static constexpr float BOB_RATE = 0.5f;
    static constexpr float FLINCH_FADE = 2.0f;
    static constexpr double FEATHER_GAP = 0.1;

    BossSuperChick();
    ~BossSuperChick() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void updateVisuals() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;

    // The calls (flags 3); the damage and death calls are sent through Enemy's senders.
    void construct();

    // The rig's squash factor at a bob phase and flinch: wider and lower at the bottom of the bob.
    static float squashAt(float phase, float flinch);
    // How far the rig sits below its navigator's point at a bob phase.
    static float bobOffsetAt(float phase);
    // The limbs' bend at a bob phase and flinch, at clock time t (they tremble after a hit).
    static float bendAt(float phase, float flinch, double t);
    // The head's frame of `frames` for a flinch: 0 at rest, the last from 0.8 up.
    static int32_t headFrameAt(float flinch, int32_t frames);

    float bodyScale = 2.0f;
    int32_t baseHitPoints = 0;
    Renderable body;
    Renderable limbStrip;
    Renderable limbStripMirrored;
    Renderable limb0;
    Renderable limb1;
    Texture* headFrames = nullptr;
    Renderable head;
    float hitReaction = 0.0f;
    float bobPhase = 0.0f;
    double lastFeatherTime = 0.0;

protected:
    // The death's look on this peer: streaks, feathers, rings, flashes, sounds and a shake.
    void showDeath();

private:
    QuadStrip* strip(Renderable& holder) const;
};
