// DebugOverlay: the developer's frame diagnostics drawn over the picture after the console, by the
// bits of debugLevel: the frame line, the clock, timing, statistics, memory and input lines, and
// the frame-time and memory graphs. Keeps only the counters the frame copied before the console.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "TextUtils.h"

class Qel;

class DebugOverlay {
public:
    static constexpr int32_t SHOW_FRAME = 0x1;
    static constexpr int32_t SHOW_BLOCK = 0x2;
    static constexpr int32_t SHOW_GRAPHS = 0x4;
    static constexpr int32_t kGraphLength = 512;

    // Copies the seven counters the console's drawing must not reach.
    explicit DebugOverlay(const Qel& engine);
    // Draws in the console's camera; nothing without console, system font or graphics device.
    void draw();

    // The memory graphs' units per megabyte: 16, halved while the stack would reach above top.
    static float memoryScale(float bottom, float top, double totalMegabytes);

    int32_t statRenderables, statRenderablesDrawn, statVertices, statCollisions, statVBufferWrites,
        statUpdateVisuals, statInvXforms;

private:
    void line(const UString& text);
    void drawGraphs();
    void label(UColor color, int32_t flags, const UString& text, float x, float y);

    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float lineY = 0.0f;
};
