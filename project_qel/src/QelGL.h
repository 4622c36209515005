// QelGL: the fixed-function OpenGL entry points the engine calls, resolved through SDL from the
// driver that SDL loaded for the window. The engine thus needs no OpenGL library at link time,
// and the unit tests (no display) never load one. Owned by the graphics device as its `gl`.
#pragma once

#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

// Every entry point the engine uses, by its name without the "gl" prefix.
#define QEL_GL_FUNCTIONS(X)                                                                       \
    X(GetError) X(GetString) X(GetIntegerv) X(GetFloatv) X(IsEnabled) X(Flush) X(Finish) X(Clear) \
    X(ClearColor) X(Viewport) X(MatrixMode) X(LoadIdentity) X(Frustum) X(MultMatrixf)             \
    X(Translatef) X(LoadMatrixf) X(Enable) X(Disable) X(BlendFunc) X(AlphaFunc) X(Hint) X(TexEnvf) \
    X(TexParameteri) X(GetTexParameteriv) X(PixelStorei) X(ReadPixels) X(GenTextures)             \
    X(DeleteTextures) X(BindTexture) X(IsTexture) X(TexImage2D) X(TexSubImage2D)                  \
    X(EnableClientState) X(VertexPointer) X(ColorPointer) X(TexCoordPointer) X(DrawArrays)        \
    X(Begin) X(End) X(Vertex3f) X(Color4ub)

struct QelGL {
#define QEL_GL_DECLARE_ENTRY(name) decltype(&::gl##name) name = nullptr;
    QEL_GL_FUNCTIONS(QEL_GL_DECLARE_ENTRY)
#undef QEL_GL_DECLARE_ENTRY

    // Resolves every entry; needs SDL's OpenGL library loaded (a window with SDL_WINDOW_OPENGL).
    // False with the first missing name in `missing`; the table is then cleared.
    bool load(std::string& missing);
    void clear();
    bool isLoaded() const { return GetError != nullptr; }
};
