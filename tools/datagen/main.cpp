// qeldatagen: the project's stand-in data pipeline. Reads the resource table, draws every image
// itself with its skin description, makes every sound and music track from tones, and packs the
// archives beside the executable:
//   qeldatagen <resources.tsv> <staging folder> <output folder> <qelwad> [fonts.tsv]
// The font faces are read from QEL_FONT_FACES, or else from the system's DejaVu folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DataGenerator.h"
#include "FontTable.h"
#include "ResourceTable.h"

int main(int argc, char** argv) {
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
    std::printf("qeldatagen: %d images and %d sounds in %d archives\n", generator.imageCount, generator.soundCount,
                generator.archiveCount);
    if (generator.fonts) std::printf("qeldatagen: %d font glyph textures\n", generator.fontTextureCount);
    return 0;
}
