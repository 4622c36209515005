// Satellite: a collectable gun that floats free in the controller's satellite layer until a ship's
// dock takes it. This is the least the ship's docks need until the satellite guns are built: the
// dock kind and satellite type, the link to its dock, the docking call and the placement at the
// dock; it neither drifts, expires nor fires, and logs when it docks or is released.
#pragma once

#include <cstdint>

#include "GameObject.h"
#include "ObjectLinkOf.h"

class SatelliteDock;

class Satellite : public GameObject {
    QEL_DECLARE_CLASS()
public:
    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;

    // The remote call (flags 3): held by the dock, or released with none.
    void setDock(SatelliteDock* newDock);
    void local_setDock(SatelliteDock* newDock);

    int32_t kind = 0;   // the kind of dock this satellite fits
    int32_t type = 0;   // 0 microgun, 1 flamethrower, 2 flu gun, 3 rocket
    ObjectLinkOf<SatelliteDock> dock{this};
};
