// VertexBuffer: allocation, colour writes and the draw call with its texture, blending and debug
// views. Client-side arrays only; every GL call is checked and never fatal.
#include "VertexBuffer.h"

#include <vector>

#include "ErrorManager.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Texture.h"

QEL_IMPLEMENT_NAMED_CLASS(VertexBuffer, 0x92258818, QelBase::staticClass(), (qelFactory<VertexBuffer, BasicLink>))

VertexBuffer::VertexBuffer() = default;

VertexBuffer::VertexBuffer(int32_t n) { allocate(n); }

VertexBuffer::~VertexBuffer() {
    delete[] vertices;
    vertices = nullptr;
}

// Does not free an existing array, so callers must free it first. A count of zero or below leaves
// vertices null, and draw then returns at once because count <= 0.
void VertexBuffer::allocate(int32_t n) {
    count = n;
    vertices = n > 0 ? new Vertex[static_cast<size_t>(n)] : nullptr;
}

// The same count keeps the existing array and what it holds. Any other count frees the old array
// first, so allocate does not leak it.
void VertexBuffer::resize(int32_t n) {
    if (n == count) return;
    delete[] vertices;
    vertices = nullptr;
    allocate(n);
}

// Counts exactly one write, even for an empty buffer.
void VertexBuffer::setColor(UColor color) {
    for (int32_t i = 0; i < count; ++i) vertices[i].color = color;
    countWrite();
}

void VertexBuffer::countWrite() { ++theEngine->statVBufferWrites; }

void VertexBuffer::draw(Texture* texture, int32_t primitive, int32_t startAt, int32_t length) {
    if (count <= 0) return;
    // A negative length means "to the end": count 10, startAt 4 and length -1 give n = 6.
    const int32_t n = length >= 0 ? length : count - startAt;
    // A range past the array would make GL read beyond it.
    QEL_ASSERT(startAt >= 0 && n >= 0 && startAt <= count - n);
    theEngine->statVertices += n;

    QelGraphics* g = QelGraphics::live();
    // Only a texture without alpha turns blending off and replaces the vertex colour with the
    // texel. A texture with alpha keeps the current blend and texture-environment state.
    const bool opaque = texture && !texture->bHasAlpha;
    if (texture) {
        texture->useTexture();
        if (opaque) {
            if (g) {
                g->useAlphaBlend(false);
                g->gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
                QEL_GL_CHECK(g, "glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE)");
            }
        }
    } else if (g) {
        // An untextured draw turns texturing off so that only the vertex colours show. Texturing
        // is switched back on after the draw.
        g->gl.Disable(GL_TEXTURE_2D);
        QEL_GL_CHECK(g, "glDisable(GL_TEXTURE_2D)");
    }

    // An unrecognised primitive number leaves GL_POINTS in mode.
    GLenum mode = GL_POINTS;
    switch (primitive) {
        case PRIM_POINTS: mode = GL_POINTS; break;
        case PRIM_LINES: mode = GL_LINES; break;
        case PRIM_LINE_STRIP: mode = GL_LINE_STRIP; break;
        case PRIM_TRIANGLES: mode = GL_TRIANGLES; break;
        case PRIM_TRIANGLE_STRIP: mode = GL_TRIANGLE_STRIP; break;
        case PRIM_TRIANGLE_FAN: mode = GL_TRIANGLE_FAN; break;
        default: QEL_ERROR(formatString(L"Unknown primitive type %d", primitive));
    }

    // Without a live graphics device nothing reaches GL, but the vertex statistic is still counted
    // and the debug passes still recurse.
    if (g) {
        // What glInterleavedArrays(GL_T2F_C4UB_V3F) sets up, through the three array pointers.
        QelGL& gl = g->gl;
        const GLsizei stride = sizeof(Vertex);
        gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl.EnableClientState(GL_COLOR_ARRAY);
        gl.EnableClientState(GL_VERTEX_ARRAY);
        // The three pointers share the 24-byte stride and start at the offsets of u, color and x
        // in the first vertex. vertices is non-null here because count > 0.
        gl.TexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
        gl.ColorPointer(4, GL_UNSIGNED_BYTE, stride, &vertices[0].color);
        gl.VertexPointer(3, GL_FLOAT, stride, &vertices[0].x);
        QEL_GL_CHECK(g, "glInterleavedArrays(GL_T2F_C4UB_V3F,0,data)");
        // startAt counts vertices, not bytes, so the array pointers stay at vertex 0.
        gl.DrawArrays(mode, startAt, n);
        QEL_GL_CHECK(g, "glDrawArrays(glPrimitiveType,startAt,length)");
    }

    // The debug passes below draw with a null texture, so they stop here and never start further
    // overlays or outlines.
    if (!texture) {
        if (g) {
            g->gl.Enable(GL_TEXTURE_2D);
            QEL_GL_CHECK(g, "glEnable(GL_TEXTURE_2D)");
        }
        return;
    }
    // Restores blending and modulate, the state the opaque path turned off before drawing.
    if (opaque && g) {
        g->useAlphaBlend(true);
        g->gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        QEL_GL_CHECK(g, "glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE)");
    }

    const int32_t debugLevel = theEngine->debugLevel;
    // The overlay redraws the same range untextured in translucent white, with alpha 0x40 in the
    // top byte because red is the lowest. Every vertex colour is then put back.
    if (debugLevel & DEBUG_OVERLAY) {
        std::vector<UColor> saved(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) saved[static_cast<size_t>(i)] = vertices[i].color;
        setColor(0x40ffffffu);
        draw(nullptr, primitive, startAt, n);
        for (int32_t i = 0; i < count; ++i) vertices[i].color = saved[static_cast<size_t>(i)];
        // setColor counted one write, and this undoes it. statVertices still grows by n for the
        // overlay pass.
        --theEngine->statVBufferWrites;   // the overlay is not a rewrite of the geometry
    }
    // The outline draws the same range again, untextured, as one connected line strip in the
    // restored vertex colours.
    if (debugLevel & DEBUG_OUTLINE) draw(nullptr, PRIM_LINE_STRIP, startAt, n);
}
