// Classic2x2Grid: the construction the three 2x2 grid waves share. Each lays a grid of points over
// the upper playfield; every enemy flies in on a two-point curve to its point and then steps
// round a small circle centred on it in quarter turns, neighbouring points turning opposite ways.
// The waves differ in the grid, the members per point, radius, entrance and skins (a Layout).
#pragma once

#include <cstdint>

#include "Vector.h"

class Enemy;

class Classic2x2Grid {
public:
    enum Kind { GRID_A, GRID_B, GRID_C };
    // Builds the wave of the kind on this peer (inside its creation call).
    static void build(Kind kind);

    // The grid point of column i, row j for a playfield of half-size hw x hh.
    static Vector gridPoint(Kind kind, int32_t i, int32_t j, float hw, float hh);
    static int32_t rows(Kind kind);
    static int32_t membersPerPoint(Kind kind);
    // Start angle of member k, circle radius at parity p, chicken frame.
    static float startAngle(Kind kind, int32_t k);
    static float radius(Kind kind, int32_t parity);
    static int32_t chickenFrame(Kind kind, int32_t i, int32_t j, int32_t parity);

private:
    // The entrance curve and the four steps with their pauses, queued on the enemy's navigator.
    static void queueMotions(Kind kind, Enemy* e, Vector start, Vector p, float a0, float r, int32_t d);
};
