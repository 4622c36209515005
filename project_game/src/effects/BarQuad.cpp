// BarQuad: the bar's layout and its scroll.
#include "BarQuad.h"

#include "Texture.h"

BarQuad::BarQuad() = default;

// A null source clears sourceSkin but keeps the previous texture, rectangle and geometry;
// setLength then gives the bar a height of 0.
void BarQuad::setSkin(Quad* source) {
    sourceSkin = source;
    if (!source) return;
    pTexture = source->pTexture;
    // The quad takes the new texture's measure, then the frame's.
    updateGeometry();
    frameRect = source->frameRect;
    uvTopLeft = source->uvTopLeft;
    uvBottomRight = source->uvBottomRight;
    // The copied rectangle is in pixels; pixelToUV turns it into the texture coordinates that
    // setLength uses for the top and bottom edges.
    if (pTexture) pTexture->pixelToUV(frameRect, uvTopLeft, uvBottomRight);
    updateGeometry();
}

void BarQuad::setLength(float length) {
    const float L = length;
    const float h = sourceSkin ? sourceSkin->frameHeight() : 0.0f;
    // Each u is the vertex's x over the texture's pixel width, so the texture repeats rather than
    // stretches. With L 256, a 64-pixel texture and offset 0, u runs from -2 to 2, four repeats.
    const float tw = pTexture && pTexture->width > 0 ? static_cast<float>(pTexture->width) : 1.0f;
    const float ox = textureOffset.u;
    width = L;
    height = h;
    const float x[4] = {-L / 2.0f, L / 2.0f, -L / 2.0f, L / 2.0f};
    const float y[4] = {h / 2.0f, h / 2.0f, -h / 2.0f, -h / 2.0f};
    const float v[4] = {uvTopLeft.v, uvTopLeft.v, uvBottomRight.v, uvBottomRight.v};
    for (int i = 0; i < 4; ++i) vertexBuffer.vertices[i].set(x[i], y[i], 0.0f, (x[i] - ox) / tw, v[i], 0xffffffffu);
    vertexBuffer.countWrite();
}

// The scroll builds up in the vertices' u; a later setLength lays u out again from textureOffset
// and drops it.
void BarQuad::tick(double, double dt) {
    if (vertexBuffer.count <= 0) return;
    const float step = static_cast<float>(static_cast<double>(scrollSpeed) * dt);
    for (int32_t i = 0; i < vertexBuffer.count; ++i) vertexBuffer.vertices[i].u += step;
    vertexBuffer.countWrite();
}
