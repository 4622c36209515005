// langgen: checks the language data files and writes the generated C++ tables into the build
// folder. Usage: langgen <data folder> <output folder>. Prints the pending rows per language.
#include <cstdio>
#include <string>

#include "TextTableSource.h"
#include "TextTableWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: langgen <data folder> <output folder>\n");
        return 2;
    }
    const std::string dataDir = argv[1];
    const std::string outDir = argv[2];
    TextTableSource source;
    if (!source.load(dataDir)) {
        for (const std::string& e : source.errors()) std::fprintf(stderr, "langgen: %s/%s\n", dataDir.c_str(), e.c_str());
        std::fprintf(stderr, "langgen: %zu error(s) in the language data\n", source.errors().size());
        return 1;
    }
    TextTableWriter writer(source);
    if (!TextTableWriter::writeFile(outDir + "/TextIds.h", writer.idsHeader()) ||
        !TextTableWriter::writeFile(outDir + "/TextTables.cpp", writer.tablesSource())) {
        std::fprintf(stderr, "langgen: cannot write into %s\n", outDir.c_str());
        return 1;
    }
    std::string line = "langgen: pending rows:";
    for (int32_t l = 0; l < TextTableSource::kNumLanguages; ++l)
        line += std::string(" ") + TextTableSource::kIsoCodes[l] + " " + std::to_string(writer.pendingCount(l));
    std::printf("%s\n", line.c_str());
    return 0;
}
