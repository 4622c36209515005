// qeldatagen: the project's stand-in data pipeline. Reads the resource table, draws every image
// itself with its skin description, makes every sound and music track from tones, and packs the
// archives beside the executable:
//   qeldatagen <resources.tsv> <staging folder> <output folder> <qelwad>
#include <cstdio>
#include <string>

#include "DataGenerator.h"
#include "ResourceTable.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: qeldatagen <resources.tsv> <staging folder> <output folder> <qelwad>\n");
        return 2;
    }
    ResourceTable table;
    std::string error;
    if (!table.load(argv[1], error)) {
        std::fprintf(stderr, "qeldatagen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    DataGenerator generator;
    if (!generator.run(table, argv[2], argv[3], argv[4], error)) {
        std::fprintf(stderr, "qeldatagen: %s\n", error.c_str());
        return 1;
    }
    std::printf("qeldatagen: %d images and %d sounds in %d archives\n", generator.imageCount, generator.soundCount,
                generator.archiveCount);
    return 0;
}
