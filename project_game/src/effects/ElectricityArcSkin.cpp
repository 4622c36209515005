// ElectricityArcSkin: knot reset, layout and the per-frame wobble.
#include "ElectricityArcSkin.h"

#include <algorithm>
#include <cmath>

#include "ErrorManager.h"
#include "Qel.h"
#include "Texture.h"

namespace {
constexpr float kElectricityArcSkinPi = 3.1415927f;
// One draw of the engine's local generator in [0, 1).
float localDraw() { return static_cast<float>(nextRandom()) / 65536.0f; }
}  // namespace

// A numKnots above MAXKNOTS only reports a failed assertion. Two vertices are allocated per knot,
// an upper and a lower edge, and none for a negative count.
ElectricityArcSkin::ElectricityArcSkin(int32_t mode_, int32_t numKnots_) : mode(mode_), numKnots(numKnots_) {
    if (!(numKnots <= MAXKNOTS)) ErrorManager::assertFailed(L"numKnots<=MAXKNOTS", __func__, __FILE__, __LINE__);
    vertexBuffer.resize(2 * std::max(numKnots, 0));
}

ElectricityArcSkin::~ElectricityArcSkin() = default;

// sin(pi·i/(n-1)). With 5 knots, knots 0 to 4 give 0, 0.71, 1, 0.71 and 0. Fewer than two knots
// always give 0.
float ElectricityArcSkin::envelope(int32_t i) const {
    if (numKnots <= 1) return 0.0f;
    return std::sin(kElectricityArcSkinPi * static_cast<float>(i) / static_cast<float>(numKnots - 1));
}

// With 5 knots, knot 3 gives 0.75.
float ElectricityArcSkin::along(int32_t i) const {
    return numKnots <= 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(numKnots - 1);
}

// Copies the source's texture and rectangle, and recomputes the UVs from the rectangle when there
// is a texture. A null source keeps the old texture values and sets height to 0. The knots are
// reset using the new v range before height is set.
void ElectricityArcSkin::setSkin(Quad* source) {
    sourceSkin = source;
    if (source) {
        pTexture = source->pTexture;
        frameRect = source->frameRect;
        uvTopLeft = source->uvTopLeft;
        uvBottomRight = source->uvBottomRight;
        if (pTexture) pTexture->pixelToUV(frameRect, uvTopLeft, uvBottomRight);
    }
    resetKnots();
    height = source ? source->height : 0.0f;
}

void ElectricityArcSkin::updateGeometry() { resetKnots(); }

// Parks each vertex pair at x=-1 with v at the top or bottom of the frame; layout later fills in x
// and u, and tick fills in y. Wave mode gives phases that rise by one full turn from end to end,
// all moving at 4pi per second, so a wave runs along the arc. Jitter mode gives each knot a random
// phase and a speed between 2pi and 8pi per second in a random direction. Straight mode leaves the
// phases as they were.
void ElectricityArcSkin::resetKnots() {
    for (int32_t i = 0; i < numKnots; ++i) {
        vertexBuffer.vertices[2 * i].set(-1.0f, -1.0f, 0.0f, -1.0f, uvTopLeft.v, 0xffffffffu);
        vertexBuffer.vertices[2 * i + 1].set(-1.0f, -1.0f, 0.0f, -1.0f, uvBottomRight.v, 0xffffffffu);
        Knot& k = knots[i];
        if (mode == MODE_WAVE) {
            k.phase = 2.0f * kElectricityArcSkinPi * along(i);
            k.phaseSpeed = 4.0f * kElectricityArcSkinPi;
        } else if (mode == MODE_JITTER) {
            k.phase = 2.0f * kElectricityArcSkinPi * localDraw();
            const float sign = (nextRandom() & 1u) ? 1.0f : -1.0f;
            k.phaseSpeed = sign * (2.0f * kElectricityArcSkinPi + 6.0f * kElectricityArcSkinPi * localDraw());
        }
    }
    vertexBuffer.countWrite();
}

// The arc runs from +L/2 at knot 0 to -L/2 at the last knot, centred on the origin. u spans
// L/sourceWidth frame widths, so the texture keeps its pixel scale instead of stretching. A
// missing or zero-width source collapses every u to the left edge.
void ElectricityArcSkin::layout(float length, float jag, float bow) {
    const float L = std::max(0.0f, length);
    width = L;
    const float sourceWidth = sourceSkin ? sourceSkin->width : 0.0f;
    const float f = sourceWidth != 0.0f ? L / sourceWidth : 0.0f;
    const float leftU = uvTopLeft.u;
    const float endU = leftU + (uvBottomRight.u - leftU) * f;
    // h = L/numKnots scales the wobble. With L=100, 5 knots and jag 1, the middle knot's amplitude
    // is 20 and the end knots' amplitude is 0.
    const float h = numKnots > 0 ? L / static_cast<float>(numKnots) : 0.0f;
    for (int32_t i = 0; i < numKnots; ++i) {
        Knot& k = knots[i];
        const float o = along(i);
        const float e = envelope(i);
        k.amplitude = h * e * jag;
        if (mode == MODE_STRAIGHT) k.amplitude = 0.0f;
        else if (mode == MODE_JITTER) k.amplitude *= 0.125f + 0.125f * localDraw();
        k.restX = L / 2.0f - L * o;
        // The middle sags by 0.125·L·bow towards negative y while the ends stay on the line; L=100
        // with bow 1 puts the middle at -12.5.
        k.restY = -(e * 0.125f * L * bow);
        k.u = endU + (leftU - endU) * o;
        for (int32_t j = 0; j < 2; ++j) {
            vertexBuffer.vertices[2 * i + j].x = k.restX;
            vertexBuffer.vertices[2 * i + j].u = k.u;
        }
    }
    vertexBuffer.countWrite();
}

// Each knot's phase advances by phaseSpeed·dt. Only jitter mode moves x, circling the rest point
// through cos; every mode moves y through sin, and straight mode's zero amplitude keeps it on the
// rest line. The half width is half the source height times widthScale, thinned towards the ends
// by taper: taper 1 gives 0 at both ends and the full half width in the middle.
void ElectricityArcSkin::tick(double, double dt) {
    const float sourceHeight = sourceSkin ? sourceSkin->height : 0.0f;
    for (int32_t i = 0; i < numKnots; ++i) {
        Knot& k = knots[i];
        k.phase = static_cast<float>(static_cast<double>(k.phase) + static_cast<double>(k.phaseSpeed) * dt);
        Vertex& upper = vertexBuffer.vertices[2 * i];
        Vertex& lower = vertexBuffer.vertices[2 * i + 1];
        if (mode == MODE_JITTER) upper.x = lower.x = k.restX + k.amplitude * std::cos(k.phase);
        const float centreY = k.restY + k.amplitude * std::sin(k.phase);
        const float halfWidth = sourceHeight * 0.5f * widthScale * (1.0f - taper + envelope(i) * taper);
        upper.y = centreY + halfWidth;
        lower.y = centreY - halfWidth;
        // textureScroll shifts every u by the same amount, scrolling the texture along the arc.
        upper.u = lower.u = k.u + textureScroll;
    }
    vertexBuffer.countWrite();
}
