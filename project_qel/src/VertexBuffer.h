// VertexBuffer: a fixed number of vertices in OpenGL's interleaved T2F_C4UB_V3F layout, drawn as
// one primitive range with or without a texture. Owns its vertex array; counts the engine's vertex
// and vertex-write statistics and draws the overlay and outline debug views.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "Vertex.h"

class Texture;

class VertexBuffer : public QelBase {
    QEL_DECLARE_CLASS()
public:
    // The program's primitive numbers.
    enum Primitive : int32_t {
        PRIM_POINTS = 0,
        PRIM_LINES = 1,
        PRIM_LINE_STRIP = 2,
        PRIM_TRIANGLES = 3,
        PRIM_TRIANGLE_STRIP = 4,
        PRIM_TRIANGLE_FAN = 5,
    };
    // Debug bits of the engine's debugLevel that textured draws obey.
    static constexpr int32_t DEBUG_OVERLAY = 0x40;
    static constexpr int32_t DEBUG_OUTLINE = 0x08;

    VertexBuffer();
    explicit VertexBuffer(int32_t n);   // contents undefined until written
    ~VertexBuffer() override;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // A new count drops the contents; the same count keeps them.
    void resize(int32_t n);
    // Every vertex's colour; one vertex-buffer write.
    void setColor(UColor color);
    // One rewrite of the vertex data, for the statistics.
    void countWrite();
    // Draws vertices startAt .. startAt + n - 1, n = length, or count - startAt when length < 0.
    // The range must lie within the buffer.
    void draw(Texture* texture, int32_t primitive, int32_t startAt, int32_t length);

    Vertex* vertices = nullptr;   // count records, owned
    int32_t count = 0;

private:
    void allocate(int32_t n);
};
