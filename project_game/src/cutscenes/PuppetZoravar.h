// PuppetZoravar: a cutscene chicken: bobs and flaps once a second from a random phase. Scripts
// carry a move in startPosition, speed and progress and ease basePosition with them.
#pragma once

#include "Renderable.h"

class Texture;

class PuppetZoravar : public Renderable {
public:
    PuppetZoravar(float x, float y, float z);
    void tick(double total, double dt) override;

    Vector startPosition;
    Vector basePosition;
    double speed = 1.0;
    float progress = 0.0f;
    Texture* texture = nullptr;   // not owned
    float phase = 0.0f;
};
