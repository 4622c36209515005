// qeldatagen: the project's stand-in data pipeline. Reads the resource table, draws every image
// itself with its skin description, makes every sound and music track from tones, and packs the
// archives beside the executable, each with its double-resolution twin (".hq2x"):
//   qeldatagen <resources.tsv> <staging folder> <output folder> <qelwad> [fonts.tsv]
// The font faces are read from QEL_FONT_FACES, or else from the system's DejaVu folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ContactSheet.h"
#include "DataFiles.h"
#include "DataGenerator.h"
#include "JpegDecoder.h"
#include "TgaDecoder.h"
#include "FontTable.h"
#include "ResourceTable.h"

namespace {

// qeldatagen --png <picture.tga|picture.jpg> <out.png>: a picture through the engine's own
// decoders, as PNG, so that screenshots and textures can be looked at anywhere.
int toPng(const std::string& in, const std::string& out) {
    std::string bytes, error;
    if (!DataFiles::readFile(in, bytes)) {
        std::fprintf(stderr, "qeldatagen: cannot read '%s'\n", in.c_str());
        return 1;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    DecodedImage image = DataFiles::endsWith(in, ".tga") ? TgaDecoder::decode(data, bytes.size())
                                                         : JpegDecoder::decode(data, bytes.size());
    if (!image.ok) {
        std::fprintf(stderr, "qeldatagen: %s: %s\n", in.c_str(), wideToUtf8(image.error).c_str());
        return 1;
    }
    Canvas canvas(image.width, image.height, 0u);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) canvas.set(x, y, image.pixels[static_cast<size_t>(y) * image.width + x]);
    if (!ContactSheet::writePng(out, canvas, error)) {
        std::fprintf(stderr, "qeldatagen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--png") return toPng(argv[2], argv[3]);
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: qeldatagen <resources.tsv> <staging folder> <output folder> <qelwad> [fonts.tsv]\n");
        return 2;
    }
    ResourceTable table;
    std::string error;
    if (!table.load(argv[1], error)) {
        std::fprintf(stderr, "qeldatagen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    DataGenerator generator;
    generator.artFolder = std::filesystem::path(argv[1]).parent_path().string();
    generator.contactSheetPath = (std::filesystem::path(argv[2]).parent_path() / "contact-sheet.png").string();
    if (generator.artFolder.empty()) generator.artFolder = ".";
    FontTable fonts;
    if (argc == 6) {
        if (!fonts.load(argv[5], error)) {
            std::fprintf(stderr, "qeldatagen: %s: %s\n", argv[5], error.c_str());
            return 1;
        }
        generator.fonts = &fonts;
        if (const char* faces = std::getenv("QEL_FONT_FACES")) generator.faceFolder = faces;
    }
    if (!generator.run(table, argv[2], argv[3], argv[4], error)) {
        std::fprintf(stderr, "qeldatagen: %s\n", error.c_str());
        return 1;
    }
    std::printf("qeldatagen: %d images and %d sounds in %d archives and %d double-resolution twins\n",
                generator.imageCount, generator.soundCount, generator.archiveCount, generator.twinCount);
    if (generator.fonts) std::printf("qeldatagen: %d font glyph textures\n", generator.fontTextureCount);
    std::printf("qeldatagen: %.1f s drawing the normal art, %.1f s drawing its double-resolution twins, %.1f s packing\n",
                generator.seconds[0], generator.seconds[1], generator.packSeconds);
    return 0;
}
