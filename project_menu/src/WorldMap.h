// WorldMap: the picture of the Earth (longitude left to right, latitude bottom to top) with one
// pushpin marking a place given as a direction from the Earth's centre. The pin is the map's
// only child and goes with it.
#pragma once

#include <cstdint>

#include "Renderable.h"

class WorldMap : public Renderable {
public:
    // pinIndex: the skin of "pushpin" the pin shows (0 on the location page, 1 on the network screen).
    WorldMap(int32_t pinIndex, float x, float y, float z, float mapScale);

    void render() override;
    // A unit vector from the Earth's centre; the pin goes to its longitude and latitude.
    void setPinLocation(float x, float y, float z);

    Renderable* pin = nullptr;   // owned through the children
};
