// QuadStrip: a strip of quads over one frame of a texture that curls into an arc of a circle (a
// boss's limb or tentacle). Maps points between its straight and its bent shape, also with the
// bend of the previous frame, so that attached things and collisions follow it.
#pragma once

#include <cstdint>

#include "Quad.h"

class QuadStrip : public Quad {
public:
    QuadStrip();

    // Takes the source's texture and frame; then the size and the vertices.
    void setSkin(Quad* source);
    // After a change of pairCount: 2 x pairCount vertices, white, z 0, laid out again.
    virtual void rebuild();
    virtual void layoutVertices();
    // Size and texture coordinates from the frame, then the positions; nothing without a texture.
    void updateGeometry() override;
    // A bend below 0.001 in size counts as straight; the previous shape is kept once a frame.
    void setBend(float b);
    // The origin from a keypad anchor, taken through the current bend; codes outside 0..9 do nothing.
    void setBentOrigin(int32_t anchor);

    Vector boundingCorner() override;
    Vector localToSkin(Vector p) override;
    Vector skinToLocal(Vector p) override;
    Vector localToSkinPrevious(Vector p) override;
    Vector skinToLocalPrevious(Vector p) override;

    int32_t pairCount = 2;
    float bend = 0.0f;
    float radius = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool bRotated = false;        // the frame's v axis runs along the strip
    int32_t bendFrame = -1;       // engine frame at which the previous shape was saved
    float previousBend = 0.0f;
    float previousRadius = 0.0f;

private:
    int32_t pairs() const { return vertexBuffer.count / 2; }
    float pairFraction(int32_t i) const;
    Vector bendPoint(Vector p, float withBend, float withRadius) const;
    Vector unbendPoint(Vector p, float withBend, float withRadius) const;
};
