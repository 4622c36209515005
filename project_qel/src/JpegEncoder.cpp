// JpegEncoder: libjpeg compression into a growing memory block. Between setjmp and the last
// libjpeg call only plain locals live, so the error exit's longjmp skips no destructor.
#include "JpegEncoder.h"

#include <cerrno>
#include <cstring>

#include <jpeglib.h>

#include "JpegErrorManager.h"
#include "SafeFileWriter.h"

namespace {

// Output grows by whole chunks of this size, plus the used part of the last chunk at the end.
constexpr size_t kChunk = 16384;

// The destination: libjpeg fills `chunk`, each full chunk is appended to the output.
struct MemoryDestination {
    jpeg_destination_mgr pub;   // first, so cinfo->dest is also ours
    std::string* out;
    JOCTET chunk[kChunk];
};

// libjpeg calls this from jpeg_start_compress. It hands over the whole chunk.
void initDestination(j_compress_ptr cinfo) {
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->chunk;
    dest->pub.free_in_buffer = kChunk;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // libjpeg wants the whole buffer taken, whatever free_in_buffer says.
    dest->out->append(reinterpret_cast<const char*>(dest->chunk), kChunk);
    dest->pub.next_output_byte = dest->chunk;
    dest->pub.free_in_buffer = kChunk;
    // TRUE tells libjpeg the buffer is empty again, so it carries on without suspending.
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // Only the used part is taken. For a 40000-byte file, two full chunks (32768 bytes) went out
    // through emptyOutputBuffer and the last 7232 bytes go here.
    dest->out->append(reinterpret_cast<const char*>(dest->chunk), kChunk - dest->pub.free_in_buffer);
}

bool run(jpeg_compress_struct& cinfo, JpegErrorManager& errors, MemoryDestination& dest, const uint8_t* pixels,
         int32_t width, int32_t height, int32_t bytesPerPixel, bool bBottomUp, int32_t quality) {
    // setjmp returns nonzero when JpegErrorManager longjmps back. encode then destroys cinfo and
    // reports the message.
    if (setjmp(errors.jump)) return false;

    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = emptyOutputBuffer;
    dest.pub.term_destination = termDestination;
    cinfo.dest = &dest.pub;

    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // Always three RGB components; alpha is dropped in the row copy below.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantization tables within baseline limits. libjpeg clamps quality to 1..100.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    // One row is allocated from libjpeg's image pool, which libjpeg frees itself.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(width) * 3, 1);
    const size_t stride = static_cast<size_t>(width) * bytesPerPixel;
    while (cinfo.next_scanline < cinfo.image_height) {
        // Bottom-up input is written last row first. With height 4, scanline 0 reads memory row 3.
        const JDIMENSION y = bBottomUp ? cinfo.image_height - 1 - cinfo.next_scanline : cinfo.next_scanline;
        const uint8_t* source = pixels + y * stride;
        JSAMPLE* target = row[0];
        // Only the first three bytes of each pixel are copied. With 4 bytes per pixel, the step
        // skips alpha.
        for (int32_t x = 0; x < width; ++x, source += bytesPerPixel) {
            *target++ = source[0];
            *target++ = source[1];
            *target++ = source[2];
        }
        jpeg_write_scanlines(&cinfo, row, 1);
    }
    // Flushing calls termDestination, which appends the final partial chunk.
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

bool JpegEncoder::encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, bool bBottomUp,
                         int32_t quality, std::string& out, UString& error) {
    out.clear();
    // Bad arguments are rejected before any libjpeg call, so no error manager is involved.
    if (pixels == nullptr || width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) {
        error = formatString(L"Cannot compress a %dx%d image of %d bytes per pixel.", width, height, bytesPerPixel);
        return false;
    }
    jpeg_compress_struct cinfo = {};
    JpegErrorManager errors;
    MemoryDestination dest = {};
    dest.out = &out;
    cinfo.err = errors.install();
    const bool done = run(cinfo, errors, dest, pixels, width, height, bytesPerPixel, bBottomUp, quality);
    // Destroyed on both outcomes, releasing libjpeg's memory after a failure too.
    jpeg_destroy_compress(&cinfo);
    if (!done) {
        error = utf8ToWide(errors.message);
        // A failure leaves no partial JPEG in out.
        out.clear();
    }
    return done;
}

bool JpegEncoder::writeFile(const UString& path, const uint8_t* pixels, int32_t width, int32_t height,
                            int32_t bytesPerPixel, bool bBottomUp, int32_t quality, UString& error) {
    std::string bytes;
    if (!encode(pixels, width, height, bytesPerPixel, bBottomUp, quality, bytes, error)) return false;
    int code = 0;
    // code receives the errno of the failed write.
    if (SafeFileWriter::writeFile(path, bytes.data(), bytes.size(), &code)) return true;
    error = formatString(L"Cannot write %s (errno %d:%s).", path.c_str(), code, utf8ToWide(std::strerror(code)).c_str());
    return false;
}
