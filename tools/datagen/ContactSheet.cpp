// ContactSheet: nearest-pixel scaling keeps small sprites crisp; the PNG is one IDAT of zlib data.
#include "ContactSheet.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "DataFiles.h"

namespace {

// Appends v as four bytes, most significant first, the byte order PNG uses for lengths, sizes and
// checksums.
void put32(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16 & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

// Writes the data's length, then the four-letter type and the data, then a CRC-32 over type and
// data together (the length is left out), which is why body is built before the checksum.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

// k fits the picture into the cell minus 8 pixels (120 at kCell 128) and is capped at 4, so that
// tiny sprites grow at most fourfold. For example, 480 x 240 gives k 0.25 and a 120 x 60
// thumbnail, and 16 x 16 gives k 7.5, capped to 64 x 64. Each thumbnail pixel copies the source
// pixel at the proportional position, clamped to the last row and column.
Canvas ContactSheet::thumbnail(const Canvas& picture) {
    const int32_t inner = kCell - 8;
    const double k = std::min(1.0 * inner / picture.width(), 1.0 * inner / picture.height());
    const int32_t w = std::max(1, static_cast<int32_t>(picture.width() * std::min(k, 4.0)));
    const int32_t h = std::max(1, static_cast<int32_t>(picture.height() * std::min(k, 4.0)));
    Canvas thumb(w, h, 0u);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            thumb.set(x, y, picture.at(std::min(picture.width() - 1, x * picture.width() / w),
                                       std::min(picture.height() - 1, y * picture.height() / h)));
    return thumb;
}

void ContactSheet::addThumbnail(const std::string& name, const Canvas& thumb) { entries.push_back({name, thumb}); }

// Cells run left to right, kColumns to a row, each kCell square with a kLabel strip beneath; an
// empty sheet still has one row. Each thumbnail is centred in its cell.
Canvas ContactSheet::compose() const {
    const int32_t rows = static_cast<int32_t>((entries.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, std::max(1, rows) * (kCell + kLabel), Canvas::rgba(24, 24, 32, 255));
    for (size_t i = 0; i < entries.size(); ++i) {
        const int32_t cx = static_cast<int32_t>(i % kColumns) * kCell;
        const int32_t cy = static_cast<int32_t>(i / kColumns) * (kCell + kLabel);
        const Canvas& t = entries[i].thumbnail;
        const int32_t ox = cx + (kCell - t.width()) / 2, oy = cy + (kCell - t.height()) / 2;
        for (int32_t y = 0; y < t.height(); ++y)
            for (int32_t x = 0; x < t.width(); ++x) {
                // The thumbnail pixel is blended over an 8-pixel checkerboard by its own alpha,
                // with its colour made opaque, so the sheet pixel comes out opaque.
                const uint32_t back = ((x / 8 + y / 8) % 2) ? Canvas::rgba(90, 90, 100, 255) : Canvas::rgba(60, 60, 70, 255);
                const uint32_t p = t.at(x, y);
                sheet.set(ox + x, oy + y, Canvas::mix(back, p | 0xFF000000u, (p >> 24) / 255.0));
            }
        // The name's tail when it is too long: the file's own name matters most.
        std::string label = entries[i].name;
        // At 128-pixel cells this allows 31 characters; a longer name keeps its last 31.
        const size_t fits = static_cast<size_t>(kCell / 4 - 1);
        if (label.size() > fits) label = label.substr(label.size() - fits);
        sheet.text(cx + 2, cy + kCell + 4, 1, label, Canvas::rgba(230, 230, 230, 255));
    }
    return sheet;
}

bool ContactSheet::writePng(const std::string& path, const Canvas& picture, std::string& error) {
    std::string raw;
    raw.reserve(static_cast<size_t>(picture.height()) * (picture.width() * 4 + 1));
    for (int32_t y = 0; y < picture.height(); ++y) {
        // Each PNG row starts with a zero filter byte, then R, G, B, A taken from the lowest byte
        // of each pixel up; the reserve counts that extra byte.
        raw += '\0';
        for (int32_t x = 0; x < picture.width(); ++x) {
            const uint32_t p = picture.at(x, y);
            raw += static_cast<char>(p & 0xFF);
            raw += static_cast<char>(p >> 8 & 0xFF);
            raw += static_cast<char>(p >> 16 & 0xFF);
            raw += static_cast<char>(p >> 24);
        }
    }
    // compressBound is the worst case, so one compress2 call at level 6 is enough; packedSize
    // comes back as the real length and the string is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = path + ": cannot compress";
        return false;
    }
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    put32(header, static_cast<uint32_t>(picture.width()));
    put32(header, static_cast<uint32_t>(picture.height()));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return DataFiles::writeFile(path, png.data(), png.size(), error);
}
