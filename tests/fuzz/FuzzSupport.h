// What every fuzz target shares: a bare engine made once in a private HOME with a silent log, the
// fatal report turned into an exception (for a target that reads the game's own shipped data, a
// clean fatal report is a valid end; for any other it is a fault), temporary files, a small
// archive writer, and the seeds each target makes with the project's own writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TextUtils.h"

class FileManager;
class Stream;

struct FuzzSeed {
    std::string name;
    std::string bytes;
};

// Each target file defines exactly one of these, named kFuzzTarget.
struct FuzzTarget {
    const char* name;
    // The bytes are data the game ships: the game's clean fatal report is a valid outcome.
    bool fatalReportIsValid;
    void (*setUp)();                               // once, after the engine exists; may be null
    std::vector<FuzzSeed> (*seeds)();              // small valid inputs
    void (*run)(const uint8_t* data, size_t size); // one input
};
extern const FuzzTarget kFuzzTarget;

namespace fuzz {

// What the fatal handler throws: the formatted report.
struct FatalReport {
    std::string text;
};

// The folder (with its trailing slash) for this process's temporary files, inside its HOME.
const std::string& scratchFolder();
// Writes the bytes to a file of that name in the scratch folder; returns the whole path.
std::string writeScratchFile(const std::string& name, const std::string& bytes);
// Writes the bytes to a file where the reader under test expects it; a failed write ends the run.
void writeFileAt(const std::string& path, const uint8_t* data, size_t size);
void writeFileAt(const std::string& path, const std::string& bytes);
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

// An archive (the version the engine reads) holding the entries stored as they are, in order.
std::string makeArchive(const std::vector<std::pair<std::string, std::string>>& entries);

// Makes a file manager the engine's own for the lifetime of the object, and puts the old one back.
class EngineFiles {
public:
    explicit EngineFiles(FileManager* files);
    ~EngineFiles();
    EngineFiles(const EngineFiles&) = delete;
    EngineFiles& operator=(const EngineFiles&) = delete;

private:
    FileManager* previous;
};

// Reads every byte of a stream the file manager handed out, as a loader would; deletes it.
std::string drain(Stream* stream, int32_t size);

}  // namespace fuzz
