// BossCrabA: the second planet's crab: four cargo arms that throw chicks at the players, each a
// quarter second after the other, then one chicken each all together, over and over.
#pragma once

#include <cstdint>

#include "BossCrab.h"

class CrabTentacleLaunch;

class BossCrabA : public BossCrab {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 50000;
    static constexpr int32_t POINTS = 80000;
    static constexpr int32_t NUMTENTACLES = 4;

    BossCrabA();

    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;

    // The call (flags 3).
    void construct();

    ObjectLinkOf<CrabTentacleLaunch> tentacles[NUMTENTACLES] = {
        ObjectLinkOf<CrabTentacleLaunch>{this}, ObjectLinkOf<CrabTentacleLaunch>{this},
        ObjectLinkOf<CrabTentacleLaunch>{this}, ObjectLinkOf<CrabTentacleLaunch>{this}};
};
