// Skin: what a Renderable draws: geometry in its own space (x right, y up, centred on `centre`)
// with a size and an origin that lands on the renderable's position. Owns its vertex buffer; the
// base class draws nothing, Quad and the effect skins fill the buffer and draw it.
#pragma once

#include <cstdint>

#include "Matrix.h"
#include "QelBase.h"
#include "Vector.h"
#include "VertexBuffer.h"

class Renderable;

class Skin : public QelBase {
    QEL_DECLARE_CLASS()
public:
    Skin();
    ~Skin() override;

    // Places the frame's point named by a keypad anchor (7 8 9 / 4 5 6 / 1 2 3, 0 as 5) on the
    // renderable's position; other codes leave the origin alone.
    void setOrigin(int32_t anchor);

    // m = m x translation by -origin.
    virtual void applyXform(Matrix& m);
    // Left and bottom edges inside, right and top edges outside.
    virtual bool isPointInside(float x, float y);
    virtual void draw(Renderable* renderable);
    virtual Vector boundingCorner();
    // Between the renderable's local frame and skin space; the same for every skin here.
    virtual Vector localToSkin(Vector p);
    virtual Vector skinToLocal(Vector p);
    virtual Vector localToSkinPrevious(Vector p);
    virtual Vector skinToLocalPrevious(Vector p);

    Vector origin;
    Vector centre;
    VertexBuffer vertexBuffer;
    float width = 0.0f;
    float height = 0.0f;
};
