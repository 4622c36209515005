// TargetSample: one entry of a local player's target history: when (the engine's frame time) and
// where the target was; the delayed display position interpolates between them.
#pragma once

#include "QelBase.h"
#include "Vector.h"

class TargetSample : public QelBase {
public:
    TargetSample(double when, Vector where) : time(when), position(where) {}
    double time;
    Vector position;
};
