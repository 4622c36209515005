// ContextStarfieldLayer: the stars behind the menus. Its camera drifts up 16 units a second, so
// the stars move down the screen from menu to menu while the starfield itself stands still.
#pragma once

#include "ContextBlender.h"

class Starfield;

class ContextStarfieldLayer : public ContextBlender {
public:
    ContextStarfieldLayer();
    ~ContextStarfieldLayer() override;

    void tickContents(double total, double dt) override;

    Starfield* starfield = nullptr;   // child
};
