// HyperspaceRing: the spiral is rebuilt every frame it shows; nothing is drawn while it is open.
#include "HyperspaceRing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Qel.h"
#include "QelGraphics.h"
#include "VertexBuffer.h"

HyperspaceRing::HyperspaceRing() {
    bSkipVisibility = 1;
    float radius = 1.0f, step = 1.0f;
    // radiusTable[k] is 1 plus the first k + 1 steps, each step 0.4% longer than the last: 2,
    // 3.004, 4.012...
    for (int32_t k = 0; k < kSteps; ++k) {
        radius = radius + step;
        radiusTable[k] = radius;
        step = static_cast<float>(static_cast<double>(step) * 1.004);
    }
}

void HyperspaceRing::tick(double, double dt) {
    // Moves one unit per second toward the target and stops on it: 0.9 toward 1 with dt 0.25 gives
    // 1.
    if (progress < targetProgress) progress = static_cast<float>(std::min<double>(progress + dt, targetProgress));
    else if (progress > targetProgress) progress = static_cast<float>(std::max<double>(progress - dt, targetProgress));
}

void HyperspaceRing::buildStrips(Strips& s) const {
    const float p = progress;
    // The band's front step grows with p²: p = 0.5 puts it at 96.
    const float e = std::trunc(p * p * static_cast<float>(kSteps));
    const double p4 = static_cast<double>(p) * p * p * p;
    for (int32_t i = 0; i < kSteps; ++i) {
        // One turn is 64 steps, so the band fills the gap back to the radius one turn inward; the
        // first turn starts at the centre.
        const float inner = i < 64 ? 0.0f : radiusTable[i - 64];
        const float outer = radiusTable[i];
        const float mid = (inner + outer) / 2.0f;
        // Width grows with p⁴: p = 0.5 gives a sixteenth of the gap.
        const float width = static_cast<float>((outer - inner) * p4);
        const float f = e - 56.0f, g = e;
        // Full width up to 56 steps behind the front, none at or past it; p = 0.5, i = 68 gives
        // half the width.
        const float m = std::clamp((static_cast<float>(i) - f) / (g - f), 0.0f, 1.0f);
        const float half = (1.0f - m) * width / 2.0f;
        const float r1 = mid - half, r2 = mid + half;
        // The feathers reach a quarter of the core's width beyond each of its edges.
        const float r0 = (r1 - r2) * 1.25f + r2, r3 = (r2 - r1) * 1.25f + r1;
        const float angle = (static_cast<float>(i) / static_cast<float>(kSteps)) * 37.699112f;
        const float c = std::cos(angle), sn = std::sin(angle);
        auto put = [&](float (*strip)[2], float ra, float rb) {
            strip[2 * i][0] = c * ra;
            strip[2 * i][1] = sn * ra;
            strip[2 * i + 1][0] = c * rb;
            strip[2 * i + 1][1] = sn * rb;
        };
        put(s.core, r1, r2);
        put(s.inner, r0, r1);
        put(s.outer, r2, r3);
    }
}

void HyperspaceRing::render() {
    if (progress == 0.0f) return;
    Renderable::render();
    QelGraphics* graphics = theEngine->graphics;
    if (!graphics) return;
    // About 18 KB of points, made on the heap each frame.
    auto strips = std::make_unique<Strips>();
    buildStrips(*strips);
    constexpr UColor black = 0xff000000u, clear = 0x00000000u;
    auto fillBuffer = [&](VertexBuffer& vb, float (*points)[2], UColor first, UColor second) {
        for (int32_t v = 0; v < kSteps * 2; ++v)
            vb.vertices[v].set(points[v][0], points[v][1], 0.0f, 0.0f, 0.0f, v % 2 == 0 ? first : second);
        vb.countWrite();
    };
    VertexBuffer core(kSteps * 2), inner(kSteps * 2), outer(kSteps * 2);
    fillBuffer(core, strips->core, black, black);
    // The feathers go from clear at their outer edge to black where they meet the core.
    fillBuffer(inner, strips->inner, clear, black);
    fillBuffer(outer, strips->outer, black, clear);
    // The core is drawn opaque; the feathers are blended and drawn only in high detail, and
    // blending stays on afterwards.
    graphics->useAlphaBlend(false);
    core.draw(nullptr, VertexBuffer::PRIM_TRIANGLE_STRIP, 0, -1);
    graphics->useAlphaBlend(true);
    if (graphics->bHighDetail) {
        inner.draw(nullptr, VertexBuffer::PRIM_TRIANGLE_STRIP, 0, -1);
        outer.draw(nullptr, VertexBuffer::PRIM_TRIANGLE_STRIP, 0, -1);
    }
}
