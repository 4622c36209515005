// JpegDecoder: libjpeg decompression from memory. Between setjmp and the last libjpeg call only
// plain locals live, so the error exit's longjmp skips no destructor.
#include "JpegDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "JpegErrorManager.h"

namespace {

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// The whole file is in the buffer from the start: asking for more means the data ended early.
boolean kb_fill_input_buffer(j_decompress_ptr cinfo) {
    JpegErrorManager::fail(reinterpret_cast<j_common_ptr>(cinfo), "kb_fill_input_buffer", "Should not ever be called.");
}

// A skip past the end stops at the end; the next read then reports the early end.
void skipInputData(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0) return;
    const size_t skip = static_cast<size_t>(count) < src->bytes_in_buffer ? static_cast<size_t>(count) : src->bytes_in_buffer;
    src->next_input_byte += skip;
    src->bytes_in_buffer -= skip;
}

enum class Outcome { Decoded, Failed, NotColour, TooLarge };

// libjpeg's own working memory; a baseline image of any size needs a few rows of it.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// Returns Failed after a libjpeg error (message in the error manager). The pixels grow row by row
// in `rows` (the caller's, so the error exit's longjmp skips no destructor): a header that claims
// more rows than the data holds costs no more than the rows really decoded.
Outcome run(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, jpeg_source_mgr& source, const uint8_t* data,
            size_t length, std::vector<uint32_t>& rows) {
    if (setjmp(errors.jump)) return Outcome::Failed;

    jpeg_create_decompress(&cinfo);
    // A progressive or multi-scan header of a few bytes would otherwise have libjpeg set aside
    // whole-image buffers for its claimed size; beyond this it fails with its own message.
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    source.next_input_byte = data;
    source.bytes_in_buffer = length;
    source.init_source = initSource;
    source.fill_input_buffer = kb_fill_input_buffer;
    source.skip_input_data = skipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;
    cinfo.src = &source;

    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // Greyscale, CMYK and the rest would leave pixels unwritten.
    if (cinfo.output_components != 3) return Outcome::NotColour;
    const uint64_t pixelCount = static_cast<uint64_t>(cinfo.output_width) * cinfo.output_height;
    if (pixelCount == 0 || pixelCount > INT32_MAX / 4) return Outcome::TooLarge;

    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, row, 1);
        const size_t rowStart = static_cast<size_t>(cinfo.output_scanline - 1) * cinfo.output_width;
        rows.resize(rowStart + cinfo.output_width);
        uint32_t* target = rows.data() + rowStart;
        const JSAMPLE* source = row[0];
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, source += 3)
            target[x] = static_cast<uint32_t>(source[0]) | static_cast<uint32_t>(source[1]) << 8 |
                        static_cast<uint32_t>(source[2]) << 16 | 0xFF000000u;
    }
    jpeg_finish_decompress(&cinfo);
    return Outcome::Decoded;
}

}  // namespace

DecodedImage JpegDecoder::decode(const uint8_t* data, size_t length) {
    DecodedImage out;
    jpeg_decompress_struct cinfo = {};
    JpegErrorManager errors;
    jpeg_source_mgr source = {};
    cinfo.err = errors.install();
    std::vector<uint32_t> rows;
    const Outcome outcome = run(cinfo, errors, source, data, length, rows);
    const int32_t width = static_cast<int32_t>(cinfo.output_width);
    const int32_t height = static_cast<int32_t>(cinfo.output_height);
    jpeg_destroy_decompress(&cinfo);
    switch (outcome) {
        case Outcome::Decoded:
            out.ok = true;
            out.width = width;
            out.height = height;
            out.pixels.reset(new uint32_t[rows.size()]);
            std::copy(rows.begin(), rows.end(), out.pixels.get());
            break;
        case Outcome::Failed: out.fail(errors.function, utf8ToWide(errors.message)); break;
        case Outcome::NotColour: out.fail("loadJPG", L"Not implemented."); break;
        case Outcome::TooLarge: out.fail("loadJPG", L"JPEG size is out of range."); break;
    }
    return out;
}
