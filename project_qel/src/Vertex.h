// Vertex: one vertex as OpenGL's interleaved T2F_C4UB_V3F format lays it out: texture coordinates,
// a packed colour (red in the lowest byte) and a position. 24 bytes, no padding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ColorMatrix.h"

struct Vertex {
    float u = 0.0f;
    float v = 0.0f;
    UColor color = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void set(float px, float py, float pz, float tu, float tv, UColor c) {
        x = px; y = py; z = pz; u = tu; v = tv; color = c;
    }
};

static_assert(sizeof(Vertex) == 24, "the interleaved vertex is 24 bytes");
static_assert(offsetof(Vertex, color) == 8 && offsetof(Vertex, x) == 12, "T2F_C4UB_V3F field order");
