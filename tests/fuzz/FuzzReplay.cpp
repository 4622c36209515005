// Runs a fuzz target without libFuzzer over its seeds (--seeds) and over files and folders of
// inputs, e.g. the committed past crashers, so that the ordinary test suite replays them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

// Both come from FuzzSupport.cpp, so a replay sets up and runs inputs as libFuzzer would.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void runOne(const std::string& label, const std::string& bytes, int& count) {
    std::fprintf(stderr, "replaying %s (%zu bytes)\n", label.c_str(), bytes.size());
    // A fault aborts the process, so later inputs are not replayed.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++count;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    // This must come first: it builds the engine in a temporary HOME and runs the target's setUp.
    // With QEL_FUZZ_WRITE_SEEDS set, it writes the seeds and exits here.
    LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --seeds can stand among paths, and its seeds add to the count.
        if (arg == "--seeds") {
            for (const FuzzSeed& seed : kFuzzTarget.seeds()) runOne("seed " + seed.name, seed.bytes, count);
            continue;
        }
        const std::filesystem::path path(arg);
        // Only regular files directly inside the folder are read; subfolders are skipped.
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            // Sorting fixes the replay order, whatever order the directory lists its entries in.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) runOne(file.string(), readAll(file), count);
        } else if (std::filesystem::is_regular_file(path)) {
            runOne(arg, readAll(path), count);
        } else {
            // An unknown path fails the whole run with 1, even after earlier inputs have passed.
            std::fprintf(stderr, "no such input: %s\n", arg.c_str());
            return 1;
        }
    }
    // This is reached only when no input aborted.
    std::printf("%s: %d inputs replayed without a fault\n", kFuzzTarget.name, count);
    return 0;
}
