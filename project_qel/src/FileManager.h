// FileManager: serves every data file by name, from the registered archives or, for one access at
// a time, from disk. Archives are read once into a directory; entries are opened fresh on each use.
// Also the entry point to the packed container of the user records.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "NameHash.h"
#include "RuntimeClass.h"
#include "TextUtils.h"
#include "WadEntry.h"

class Stream;
class FileStream;

class FileManager {
    QEL_DECLARE_ROOT_CLASS()
public:
    FileManager();
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Registers every entry of the archive; the first archive to register a name keeps it.
    void useWad(const UString& archive);

    // A stream at the start of the file's data and its size; the caller reads exactly that many
    // bytes and deletes the stream. Missing files are fatal.
    Stream* open(const UString& name, int32_t* outSize);
    FileStream* openDisk(const UString& name, int32_t* outSize);
    Stream* openWad(const UString& name, int32_t* outSize);

    bool fileExists(const UString& name);
    bool fileExistsDisk(const UString& name);
    void verifyFile(const UString& name);
    void verifyFileDisk(const UString& name);
    void verifyFileWad(const UString& name);

    // The packed container of the user records, read and written straight from disk.
    bool writePackedFile(const UString& folder, const UString& fileName, const UString& version, const void* bytes,
                         int32_t length);
    bool readPackedFile(const UString& folder, const UString& fileName, const UString& version, void* buffer,
                        int32_t length);

    // The registered entries of one archive in the order of their data; for the archive tool.
    std::vector<WadEntry> getWadContents(const UString& archive) const;
    const UString& getCurrentWad() const { return currentWad; }
    // The archive that serves the name; empty when no archive holds it.
    UString archiveOf(const UString& name) const;

    bool bForceDisk = false;   // per access, never a mode: callers set it and restore it
    bool bCreateWad = false;   // archives are never created by the engine
    bool bUseWad = true;

private:
    // The disk path of a name: the high-resolution override when there is one.
    UString getDiskPath(const UString& name) const;
    void readDirectory(const UString& archive);

    std::unordered_map<UString, WadEntry, NameHash> directory;
    UString currentWad;
    std::vector<UString> archives;   // in the order they were registered, for reports
};
