// PuppetDroid: the supply droid of a cutscene: bobs down and back once a second while its engine
// flickers twice a second.
#pragma once

#include "Renderable.h"

class Texture;

class PuppetDroid : public Renderable {
public:
    PuppetDroid();
    void tick(double total, double dt) override;
    void render() override;

    Vector basePosition;
    Renderable engine;
    Texture* engineTexture = nullptr;   // not owned
    float enginePhase = 0.0f;
    float bobPhase = 0.0f;
    float scaleFactor = 1.0f;
};
