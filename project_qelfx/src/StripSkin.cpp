// StripSkin: cropping by moving the own corners between the source's corners.
#include "StripSkin.h"

#include <algorithm>

namespace {

// amount / size within [0, 1]; 0 for a zero size and for NaN.
float cutFraction(float amount, float size) {
    // A zero size returns before the division. A NaN or negative fraction fails f > 0 and becomes
    // 0. Amount 30 of size 120 gives 0.25.
    if (size == 0.0f) return 0.0f;
    const float f = amount / size;
    return f > 0.0f ? std::min(f, 1.0f) : 0.0f;
}

// Both quads need corners 0 to 3 (top left, top right, bottom left, bottom right).
bool hasCorners(const Quad* q) { return q && q->vertexBuffer.count >= 4; }

}  // namespace

StripSkin::StripSkin() = default;

void StripSkin::copySkin(Quad* from) {
    // The source is stored even when null, so later crops then do nothing.
    source = from;
    if (!from) return;
    pTexture = from->pTexture;
    uvTopLeft = from->uvTopLeft;
    uvBottomRight = from->uvBottomRight;
    // The base quad's four-corner layout is rebuilt from the frame before any crop moves the
    // corners.
    Quad::updateGeometry();
    setOrigin(6);
}

void StripSkin::cropHorizontal(float left, float right) {
    if (!hasCorners(source) || !hasCorners(this)) return;
    // Left and right are independent fractions of the source width. With width 100, left 20 and
    // right 30, the left edge moves 20% in from the source's left and the right edge 30% in from
    // its right. x and u move together, so the texture is cut, not squeezed.
    const float fl = cutFraction(left, source->width), fr = cutFraction(right, source->width);
    const Vertex& TL = source->vertexBuffer.vertices[0];
    const Vertex& TR = source->vertexBuffer.vertices[1];
    Vertex* v = vertexBuffer.vertices;
    for (int i : {0, 2}) {
        v[i].x = TL.x + fl * (TR.x - TL.x);
        v[i].u = TL.u + fl * (TR.u - TL.u);
    }
    for (int i : {1, 3}) {
        v[i].x = TR.x + fr * (TL.x - TR.x);
        v[i].u = TR.u + fr * (TL.u - TR.u);
    }
    vertexBuffer.countWrite();
}

void StripSkin::cropVertical(float top, float bottom) {
    if (!hasCorners(source) || !hasCorners(this)) return;
    // Works from the source's corners, not its own, so repeated crops do not add up. Only y and v
    // change, so a horizontal crop stays in place.
    const float ft = cutFraction(top, source->height), fb = cutFraction(bottom, source->height);
    const Vertex& TL = source->vertexBuffer.vertices[0];
    const Vertex& BL = source->vertexBuffer.vertices[2];
    Vertex* v = vertexBuffer.vertices;
    for (int i : {0, 1}) {
        v[i].y = TL.y + ft * (BL.y - TL.y);
        v[i].v = TL.v + ft * (BL.v - TL.v);
    }
    for (int i : {2, 3}) {
        v[i].y = BL.y + fb * (TL.y - BL.y);
        v[i].v = BL.v + fb * (TL.v - BL.v);
    }
    vertexBuffer.countWrite();
}
