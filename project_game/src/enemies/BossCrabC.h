// BossCrabC: the ninth planet's crab: four cargo arms and two laser arms; laser sweeps that cross
// the two beams alternate with volleys of chickens and chicks, in a ten-state cycle.
#pragma once

#include <cstdint>

#include "BossCrab.h"

class CrabTentacle;

class BossCrabC : public BossCrab {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 200000;
    static constexpr int32_t POINTS = 400000;
    static constexpr int32_t NUMTENTACLES = 6;
    static constexpr int32_t NUMSTATES = 10;

    BossCrabC();

    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;

    // The call (flags 3).
    void construct();
    static double stateTime(int32_t state);

    // T1..T4 launch, T5 and T6 fire.
    ObjectLinkOf<CrabTentacle> tentacles[NUMTENTACLES] = {
        ObjectLinkOf<CrabTentacle>{this}, ObjectLinkOf<CrabTentacle>{this}, ObjectLinkOf<CrabTentacle>{this},
        ObjectLinkOf<CrabTentacle>{this}, ObjectLinkOf<CrabTentacle>{this}, ObjectLinkOf<CrabTentacle>{this}};

private:
    void poseLasers(float a5, float b5, float a6, float b6, float speed);
    void fireLasers(double seconds);
    // One volley: per launch arm (shots 3) its cargo, the rate, and its start delay.
    void volley(const int32_t cargo[4], float rate, const double delay[4]);
};
