// ContextSnowLayer: the snow in front of the main menu, one field of 128 flakes over its camera.
#pragma once

#include "Context.h"

class SnowField;

class ContextSnowLayer : public Context {
public:
    ContextSnowLayer();
    ~ContextSnowLayer() override;

    SnowField* snowField = nullptr;   // child
};
