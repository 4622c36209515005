// Starfield: tiles drawn left to right in rows going upward, one transform reused for every tile.
#include "Starfield.h"

#include <cmath>

#include "Camera.h"
#include "Context.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Skin.h"

Starfield::Starfield(bool hyperspace) : bHyperspace(hyperspace ? 1 : 0) {
    // 1.5707964 is a quarter turn in radians, so the offset grows almost only along y until the
    // angle is changed.
    scrollAngle.set(1.5707964f);
    // Variant 0 picks the plain tile, or the hyperspace tile when bHyperspace is set.
    setVariant(0);
}

Starfield::~Starfield() = default;

void Starfield::setVariant(int32_t newVariant) {
    variant = newVariant;
    static const wchar_t* const kTiles[] = {L"starfield:0", L"starfieldRed:0", L"starfieldGreen:0", L"starfieldCyan:0"};
    // Hyperspace ignores the variant; an unknown variant keeps the current skin although variant
    // is still updated.
    const wchar_t* name = bHyperspace ? L"starfieldHyperspace:0" : (variant >= 0 && variant < 4 ? kTiles[variant] : nullptr);
    if (!name) return;
    Skin* tile = static_cast<Skin*>(theEngine->resourceManager->find(name, true));
    // updateVisuals runs only when the skin actually changes.
    if (tile != pSkin) {
        pSkin = tile;
        updateVisuals();
    }
}

float Starfield::wrapOffset(float value, float tile) {
    // fmod keeps the sign of value, so a negative result is shifted up by one tile: -10 with tile
    // 64 gives 54.
    float r = std::fmod(value, tile);
    if (value < 0.0f) r += tile;
    return r;
}

float Starfield::gridStart(float edge, float tile, float offset) {
    // trunc rounds toward zero, so negative edges step one cell lower: edge 100, tile 64, offset
    // 10 gives 64 - 10 = 54; edge -100 gives (-1 - 1) * 64 - 10 = -138.
    const float cells = std::trunc(edge / tile);
    return (edge < 0.0f ? cells - 1.0f : cells) * tile - offset;
}

void Starfield::tick(double total, double dt) {
    // Both animated values advance even without a skin, so they keep time while nothing scrolls.
    scrollSpeed.update(total, dt);
    scrollAngle.update(total, dt);
    if (!pSkin || pSkin->width <= 0 || pSkin->height <= 0) return;
    // The distance for this frame is split by the angle: speed 60 at angle 0 with dt 0.5 adds 30
    // to the x offset.
    const float step = static_cast<float>(scrollSpeed.value * dt);
    const float a = scrollAngle.value;
    scrollOffset[0] = wrapOffset(scrollOffset[0] + std::cos(a) * step, static_cast<float>(pSkin->width));
    scrollOffset[1] = wrapOffset(scrollOffset[1] + std::sin(a) * step, static_cast<float>(pSkin->height));
}

void Starfield::coverRolledView(float roll, float& left, float& top, float& right, float& bottom) {
    // A zero or non-finite roll leaves the rectangle as it is.
    if (roll == 0.0f || !std::isfinite(roll)) return;
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    const float hw = std::fabs(right - left) * 0.5f, hh = std::fabs(top - bottom) * 0.5f;
    const float c = std::fabs(std::cos(roll)), s = std::fabs(std::sin(roll));
    // These are the half-extents of the turned rectangle's bounding box: half-sizes 200 by 120
    // rolled 90 degrees become 120 by 200.
    const float w = hw * c + hh * s, h = hw * s + hh * c;
    left = cx - w;
    right = cx + w;
    bottom = cy - h;
    top = cy + h;
}

bool Starfield::isBlackFrame() {
    const QelInput* in = theEngine->input;
    // This is true only in the frame F9 goes down while right Shift is held, so holding F9 gives a
    // single black frame.
    return in && in->keys[DIK_F9] && !in->previousKeys[DIK_F9] && in->keys[DIK_RSHIFT];
}

void Starfield::render() {
    // The hyperspace streaks are detail the low setting leaves out.
    if (bHyperspace && theApplication && theApplication->configuration.detail == 0) return;
    // A colour with alpha byte 0, or no skin, draws nothing.
    if ((color >> 24) == 0 || !pSkin) return;
    Context* context = theEngine->currentContext;
    if (!context || !context->camera) return;
    const Camera* cam = context->camera;
    float left = 0, top = 0, right = 0, bottom = 0;
    // This is the visible rectangle at depth 0 from the camera's own position.
    cam->getVisibleRect(0.0f, cam->position.x, cam->position.y, cam->position.z, left, top, right, bottom);
    // A shaking camera rolls about its centre; the tiles must reach the turned view's corners.
    coverRolledView(cam->roll, left, top, right, bottom);
    if (isBlackFrame()) {
        // The screenshot taken in this frame shows the picture without its starry background.
        fillRect(left, top, right, bottom, 0xFF000000u);
        return;
    }
    // The tile size on screen includes the renderable's scale; a zero or NaN size stops here,
    // which also keeps the loops below from running forever.
    const float tw = pSkin->width * scale.x, th = pSkin->height * scale.y;
    if (!(tw > 0.0f && th > 0.0f)) return;
    const float y0 = gridStart(bottom, th, scrollOffset[1]);
    // If the first row starts at or above the top, nothing is drawn.
    if (top <= y0) return;
    const float x0 = gridStart(left, tw, scrollOffset[0]);
    // Rows start at or below the bottom edge and columns at or left of the left edge, so partly
    // visible border tiles are covered.
    for (float y = y0; y < top; y += th)
        for (float x = x0; x < right; x += tw) {
            // position is overwritten for each tile, so after drawing it holds the last tile's
            // place.
            position = Vector(x, y, 0.0f);
            updateVisuals();
            Renderable::render();
        }
}
