// CrabTentacleLaunch: a crab arm ending in a cargo launcher, with its load-aim-launch cycle. A
// launch order of n shots at rate r waits its start delay, then alternates launch (state 2) and
// load-and-aim (state 3), each 1/r seconds, and rests in its idle pose (state 1): 2n/r seconds and n
// throws. The three mounting places differ only in their poses.
#pragma once

#include <cstdint>

#include "CrabTentacle.h"

class CrabSegmentLaunch;

class CrabTentacleLaunch : public CrabTentacle {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t { STATE_IDLE = 1, STATE_LAUNCH = 2, STATE_AIM = 3 };
    enum Phase : int32_t { PHASE_IDLE = 1, PHASE_LAUNCHED = 2, PHASE_AIM = 3 };

    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct(int32_t type, Vector where, float depth, float mountAngle) override;
    using CrabTentacle::local_construct;
    // The pose of a phase of the cycle (none here).
    virtual void applyPhasePose(int32_t phase);

    // The calls (flags 3).
    void construct(int32_t type, Vector where, float depth, float mountAngle);
    void launch(int32_t shots, int32_t cargo, float rate, double startDelay);
    void local_launch(float rate, float startDelay, int32_t shots, int32_t cargo);
    // The launcher tip; fatal on an arm without links.
    CrabSegmentLaunch* getLaunchSegment();
    // A launch rate a peer may send: finite, above 0 and at most 64 phases a second.
    static bool acceptsRate(double rate);
    // The swish's pitch factor at a rate: 1 at 0.5 a second, 2 from 1 a second up.
    static float swishPitch(float rate);

    float launchRate = 1.0f;
    int32_t shotsLeft = 0;
    int32_t cargoType = 0;

protected:
    // The three poses of a mounting place: idle, after a launch, aiming (a, b, c per phase).
    void poseFrom(const float table[3][3], int32_t phase);
};
