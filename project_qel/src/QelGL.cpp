// QelGL: looks up the engine's OpenGL entry points through SDL.
#include "QelGL.h"

// Each entry point is looked up by its full GL name. All entries are tried and only the first
// failure is named; on any failure the whole table is cleared, so isLoaded() stays false.
bool QelGL::load(std::string& missing) {
    missing.clear();
#define QEL_GL_LOAD_ENTRY(entry)                                                             \
    entry = reinterpret_cast<decltype(entry)>(SDL_GL_GetProcAddress("gl" #entry));           \
    if (!entry && missing.empty()) missing = "gl" #entry;
    QEL_GL_FUNCTIONS(QEL_GL_LOAD_ENTRY)
#undef QEL_GL_LOAD_ENTRY
    if (!missing.empty()) {
        clear();
        return false;
    }
    return true;
}

void QelGL::clear() {
#define QEL_GL_CLEAR_ENTRY(entry) entry = nullptr;
    QEL_GL_FUNCTIONS(QEL_GL_CLEAR_ENTRY)
#undef QEL_GL_CLEAR_ENTRY
}
