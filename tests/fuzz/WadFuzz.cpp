// Fuzz target: any bytes as a data archive. The file manager reads its directory and every entry
// it registered, stored or compressed, straight and through a memory file. The archive is data
// the game ships: the clean fatal report of a damaged one is a valid end, a crash is not.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileManager.h"
#include "FuzzSupport.h"
#include "MemoryFile.h"
#include "WadPacker.h"

namespace {

void run(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratchFile("data.wad", data, size);
    const UString archive = utf8ToWide(path);
    std::unique_ptr<FileManager> files(new FileManager());
    fuzz::EngineFiles scope(files.get());
    files->bForceDisk = false;
    files->useWad(archive);
    for (const WadEntry& entry : files->getWadContents(archive)) {
        files->verifyFile(entry.name);
        int32_t size = -1;
        Stream* stream = files->open(entry.name, &size);
        const std::string bytes = fuzz::drain(stream, size);
        if (static_cast<int32_t>(bytes.size()) != size) {   // the entry was checked to fit
            std::fprintf(stderr, "%s: %zu of %d bytes\n", wideToUtf8(entry.name).c_str(), bytes.size(), size);
            std::abort();
        }
        MemoryFile file(entry.name, 0);
        if (file.bytes.length != size) {
            std::fprintf(stderr, "%s: %d bytes through a memory file, %d straight\n", wideToUtf8(entry.name).c_str(), file.bytes.length, size);
            std::abort();
        }
    }
}

std::vector<FuzzSeed> seeds() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(fuzz::scratchFolder()) / "wad-seed";
    fs::remove_all(folder);
    auto put = [&](const std::string& name, const std::string& bytes) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    put("gfx/flat.tga", std::string(600, '\0') + "flat");                 // compresses
    std::string noise;
    uint32_t x = 12345;
    for (int i = 0; i < 200; ++i) noise += static_cast<char>((x = x * 214013u + 2531011u) >> 16);
    put("sfx/noise.bin", noise);                                        // stored as it is
    put("KR7Vindledemo.cfg.static", "[Qel]\ndebugLevel=0\n");
    put("empty", "");

    std::vector<FuzzSeed> out;
    WadPacker packer;
    std::string error;
    const fs::path archive = fs::path(fuzz::scratchFolder()) / "seed.wad";
    if (packer.pack(folder.string(), archive.string(), error)) {
        std::ifstream in(archive, std::ios::binary);
        out.push_back({"packed", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    out.push_back({"stored", fuzz::makeArchive({{"a.txt", "hello"}, {"b/c.bin", std::string("\0\1\2", 3)}})});
    out.push_back({"no-entries", fuzz::makeArchive({})});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"wad", true, nullptr, seeds, run};
