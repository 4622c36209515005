// SvgPicture: librsvg draws onto a Cairo image surface; the surface's premultiplied BGRA words are
// turned back into the canvas's straight RGBA.
#include "SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

// Returns false with error set on a bad file or a failed draw; on success out is replaced with a
// width × height canvas.
bool SvgPicture::render(const std::string& path, int32_t width, int32_t height, Canvas& out, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = path + ": " + (gerror ? gerror->message : "cannot read the picture");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // Both guards release the handle and surface on every return below, including the draw
    // failure. The Cairo context is destroyed by hand right after drawing.
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> keep(handle, g_object_unref);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> keepSurface(surface, cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface);
    // The viewport covers the whole surface, so the document is scaled into exactly width × height
    // pixels.
    const RsvgRectangle viewport = {0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (!drawn) {
        error = path + ": " + (gerror ? gerror->message : "cannot draw the picture");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // Flushing makes any pending drawing reach the memory that is read directly below.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out = Canvas(width, height, 0u);
    for (int32_t y = 0; y < height; ++y) {
        // Rows are addressed by the surface's stride, which may exceed width × 4. Each
        // native-endian ARGB32 word holds alpha in the top byte and blue in the lowest.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Fully transparent pixels keep the 0u the canvas was made with, and the division
            // below never sees a zero alpha.
            if (a == 0) continue;
            // Undoes premultiplication with rounding and clamps to 255. For example, c = 64 and a
            // = 128 give (16320 + 64) / 128 = 128.
            auto straight = [a](uint32_t c) { return (c * 255 + a / 2) / a > 255 ? 255u : (c * 255 + a / 2) / a; };
            out.set(x, y, Canvas::rgba(straight(p >> 16 & 0xFF), straight(p >> 8 & 0xFF), straight(p & 0xFF), a));
        }
    }
    return true;
}
