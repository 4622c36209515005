// BossCrabB: the fifth planet's crab: four laser arms that strike poses and fire gold beams in
// pairs, and two long beams that sweep across the playfield while their arms turn.
#pragma once

#include <cstdint>

#include "BossCrab.h"

class CrabTentacleLaser;

class BossCrabB : public BossCrab {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 175000;
    static constexpr int32_t POINTS = 100000;
    static constexpr int32_t NUMTENTACLES = 4;
    static constexpr int32_t NUMSTATES = 9;

    BossCrabB();

    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;

    // The call (flags 3).
    void construct();
    // How long a state of the cycle lasts (0 for one it has not).
    static double stateTime(int32_t state);

    ObjectLinkOf<CrabTentacleLaser> tentacles[NUMTENTACLES] = {
        ObjectLinkOf<CrabTentacleLaser>{this}, ObjectLinkOf<CrabTentacleLaser>{this},
        ObjectLinkOf<CrabTentacleLaser>{this}, ObjectLinkOf<CrabTentacleLaser>{this}};

private:
    void pose(int32_t arm, float a, float b, float c, float speed);
    void fire(int32_t arm, double seconds);
};
