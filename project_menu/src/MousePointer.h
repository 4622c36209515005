// MousePointer: the pointer sprite the screen stack draws over its screens. Follows the pointer
// of the context it ticks in, walks through the texture's frames while a button is held and
// hides (or shows faintly, outside release mode) under touch input.
#pragma once

#include "Renderable.h"

class Texture;

class MousePointer : public Renderable {
public:
    MousePointer();
    ~MousePointer() override;

    void tick(double total, double dt) override;

    Texture* texture = nullptr;   // "mousePointer", not owned
    float pressProgress = 0.0f;
};
