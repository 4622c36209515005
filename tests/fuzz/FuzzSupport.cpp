// The libFuzzer entry points shared by every target, the fatal seam, and the file helpers.
// QEL_FUZZ_WRITE_SEEDS=<folder> makes a target write its seeds there and exit.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ErrorManager.h"
#include "FileManager.h"
#include "FileStream.h"
#include "Logger.h"
#include "Qel.h"
#include "Stream.h"
#include "WadHeader.h"
#include "WadRecord.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an AddressSanitizer build with __SANITIZE_ADDRESS__, Clang through __has_feature;
// either build has the LeakSanitizer interface.
#define QEL_FUZZ_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_FUZZ_HAS_LSAN 1
#endif
#endif
#ifndef QEL_FUZZ_HAS_LSAN
// Without it, the leak hooks below do nothing.
#define QEL_FUZZ_HAS_LSAN 0
#endif
#if QEL_FUZZ_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace fuzz {

namespace {

// This is set once in LLVMFuzzerInitialize; while it is empty, removeHome does nothing.
std::string homeFolder;

// Installed as the fatal handler, so a fatal report unwinds to runCatchingFatal instead of ending
// the process.
[[noreturn]] void throwFatalReport(const UString& report) { throw FatalReport{wideToUtf8(report)}; }

void removeHome() {
    std::error_code ec;
    // The error_code overload keeps the cleanup at exit from throwing.
    if (!homeFolder.empty()) std::filesystem::remove_all(homeFolder, ec);
}

// Each seed becomes a file named after the seed; any failed write ends the process with status 1.
void writeSeeds(const char* folder) {
    std::filesystem::create_directories(folder);
    for (const FuzzSeed& seed : kFuzzTarget.seeds()) {
        std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary | std::ios::trunc);
        out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write the seed %s into %s\n", seed.name.c_str(), folder);
            std::exit(1);
        }
    }
}

}  // namespace

// The path is fixed at the first call, so homeFolder must be set by then.
const std::string& scratchFolder() {
    static const std::string folder = [] {
        const std::string path = homeFolder + "/scratch/";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void writeFileAt(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed write aborts rather than letting the target run without its file.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

void writeFileAt(const std::string& path, const std::string& bytes) {
    writeFileAt(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The name may hold subfolders; their parents are created first.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeFileAt(path, data, size);
    return path;
}

std::string writeScratchFile(const std::string& name, const std::string& bytes) {
    return writeScratchFile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string makeArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    WadHeader header;
    header.count = static_cast<int32_t>(entries.size());
    // The string starts as a zeroed header and directory for every entry; each entry's bytes are
    // then appended in order.
    std::string file(static_cast<size_t>(WadHeader::directoryEnd(header.count)), '\0');
    header.write(reinterpret_cast<uint8_t*>(&file[0]));
    for (size_t i = 0; i < entries.size(); ++i) {
        WadRecord record;
        record.name = entries[i].first;
        // Each offset is the string's size so far. Example: with entries of 3 and 5 bytes, they
        // start at directoryEnd(2) and directoryEnd(2) + 3.
        record.offset = static_cast<int32_t>(file.size());
        record.size = record.storedSize = static_cast<int32_t>(entries[i].second.size());
        // The records follow the header directly, one per entry, in order.
        record.write(reinterpret_cast<uint8_t*>(&file[WadHeader::kSize + i * WadRecord::kSize]));
        file += entries[i].second;
    }
    return file;
}

// Swaps the engine's file manager for the object's lifetime; the destructor puts the previous one
// back.
EngineFiles::EngineFiles(FileManager* files) : previous(theEngine->fileManager) { theEngine->fileManager = files; }

EngineFiles::~EngineFiles() { theEngine->fileManager = previous; }

// Takes ownership of the stream and deletes it on return. Reading stops at the first read that
// returns 0 or less, and the result keeps only what was read: size 10 with reads of 6 then 0 gives
// 6 bytes. A negative size gives an empty string.
std::string drain(Stream* stream, int32_t size) {
    std::unique_ptr<Stream> owned(stream);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    int32_t got = 0;
    while (got < size) {
        const int32_t n = owned->read(&bytes[static_cast<size_t>(got)], size - got);
        if (n <= 0) break;
        got += n;
    }
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

}  // namespace fuzz

namespace {

#if QEL_FUZZ_HAS_LSAN
// Allocations made while LeakSanitizer is disabled are not reported as leaks.
void lsanDisable() { __lsan_disable(); }
void lsanEnable() { __lsan_enable(); }
#else
void lsanDisable() {}
void lsanEnable() {}
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qelfuzz.XXXXXX").string();
    // mkdtemp fills in the XXXXXX and creates the folder, which becomes the game's HOME for this
    // process.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    fuzz::homeFolder = pattern;
    std::atexit(fuzz::removeHome);
    // HOME and the headless and dummy-audio settings are in place before the engine is made.
    setenv("HOME", pattern.c_str(), 1);
    setenv("QEL_HEADLESS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    new Qel(QelBare{});
    // Every line still goes through the formatting; none reaches a disk.
    theEngine->logger->stream.reset(new FileStream(L"/dev/null", FileStream::WRITE));
    // From here on, any fatal report throws FatalReport.
    ErrorManager::setFatalHandler(fuzz::throwFatalReport);
    if (kFuzzTarget.setUp) kFuzzTarget.setUp();
    // The seeds are written after setUp, and the process exits without running any input.
    if (const char* folder = std::getenv("QEL_FUZZ_WRITE_SEEDS")) {
        fuzz::writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}

// Runs the input; true when it ended in a fatal report.
static bool runCatchingFatal(const uint8_t* data, size_t size) {
    try {
        kFuzzTarget.run(data, size);
    } catch (const fuzz::FatalReport& report) {
        // For targets whose inputs come from outside the game, a fatal report counts as a fault.
        if (!kFuzzTarget.fatalReportIsValid) {
            // Bytes from outside the game must never end it.
            std::fprintf(stderr, "fatal report on outside bytes: %s\n", report.text.c_str());
            std::abort();
        }
        return true;
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Such a target runs once with leak checking on; a fatal report has already aborted inside
    // runCatchingFatal.
    if (!kFuzzTarget.fatalReportIsValid) {
        runCatchingFatal(data, size);
        return 0;
    }
    // A fatal report ends the game, so what it leaves allocated is no leak: the first run's
    // allocations are kept from the leak checker, and only a run that ends normally runs again
    // under its eyes.
    lsanDisable();
    // Allocations left by a fatal report are kept from the leak checker.
    const bool fatal = runCatchingFatal(data, size);
    lsanEnable();
    // An input that ends normally runs a second time, now with leak checking, so the target must
    // accept the same input twice.
    if (!fatal) runCatchingFatal(data, size);
    return 0;
}
