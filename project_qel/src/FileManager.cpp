// FileManager: the archive directory and the two roads to a file's bytes (archive entry or disk).
// Every count, offset and size of an archive is checked against the file before it is trusted.
#include "FileManager.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "ErrorManager.h"
#include "FileStream.h"
#include "Folders.h"
#include "Logger.h"
#include "MemoryStream.h"
#include "PackedContainer.h"
#include "Qel.h"
#include "WadHeader.h"
#include "WadRecord.h"

// Reports are raised with this file's name but with the function and line the caller passes in;
// the call never returns.
QEL_IMPLEMENT_NAMED_CLASS(FileManager, 0x8bade65b, nullptr, nullptr)

namespace {

// Builds "Damaged archive <archive>: <what>." and ends the program through ErrorManager::fatal.
[[noreturn]] void damagedArchive(const UString& archive, const UString& what, const char* function, int line) {
    ErrorManager::fatal(formatString(L"Damaged archive %s: %s.", archive.c_str(), what.c_str()), function, __FILE__,
                        line);
}

// Puts the entry's index and name before the problem, as in "Damaged archive a.wad: entry 3
// 'b.png': <what>."
[[noreturn]] void damagedEntry(const UString& archive, int32_t index, const UString& name, const UString& what,
                               const char* function, int line) {
    damagedArchive(archive, formatString(L"entry %d '%s': %s", index, name.c_str(), what.c_str()), function, line);
}

// The assertion report with the archive and entry it concerns after the statement.
[[noreturn]] void failedEntryAssertion(const wchar_t* statement, const UString& context, const char* function,
                                       int line) {
    // The statement is followed by its context in brackets, as in "wadVersion==WAD_VERSION
    // [archive a.wad has version 5]".
    const UString text = UString(statement) + L" [" + context + L"]";
    ErrorManager::assertFailed(text.c_str(), function, __FILE__, line);
}

// std::strerror gives narrow text, so it is widened to join the wide report.
UString errnoText(int err) { return utf8ToWide(std::strerror(err)); }

}  // namespace

// The directory starts with NameHash::kInitialBuckets buckets, and a maximum load factor of 1
// makes it rehash once it holds more entries than buckets.
FileManager::FileManager() : directory(NameHash::kInitialBuckets) {
    directory.max_load_factor(1.0f);
    QEL_LOG(L"Starting...");
    // The default member values satisfy both checks, so they end the program at start only if
    // those defaults are changed.
    QEL_ASSERT(!bCreateWad);
    QEL_ASSERT(bUseWad);
}

FileManager::~FileManager() = default;

// In hq2x mode 2 the ".hq2x" archive is used in place of the named one, and it becomes the current
// archive even if it is already registered.
void FileManager::useWad(const UString& archive) {
    UString path = archive;
    if (theEngine && theEngine->hq2x == 2) path += L".hq2x";
    currentWad = path;
    if (directory.find(path) != directory.end()) return;

    // The archive is entered under its own name, with itself as its archive, so a second useWad of
    // it returns early; archiveOf and getWadContents leave this entry out.
    WadEntry self;
    self.name = path;
    self.archive = path;
    directory.emplace(path, self);
    archives.push_back(path);
    readDirectory(path);
}

void FileManager::readDirectory(const UString& archive) {
    int32_t fileLength = 0;
    // openDisk ends the program if the file cannot be opened, so the stream is never null here and
    // fileLength is filled in.
    std::unique_ptr<FileStream> stream(openDisk(archive, &fileLength));

    uint8_t head[WadHeader::kSize];
    const int32_t headRead = stream->read(head, static_cast<int32_t>(sizeof head));
    WadHeader header;
    if (headRead != static_cast<int32_t>(sizeof head) || !WadHeader::read(head, sizeof head, header))
        damagedArchive(archive, formatString(L"%d bytes, too short for the header", fileLength), "useWad", __LINE__);

    const int32_t wadVersion = header.version;
    if (!(wadVersion == WAD_VERSION))
        failedEntryAssertion(L"wadVersion==WAD_VERSION",
                             formatString(L"archive %s has version %d", archive.c_str(), wadVersion), "useWad",
                             __LINE__);
    // A negative count is rejected before it is used as a size, and directoryEnd is an int64_t, so
    // a huge count cannot wrap; both checks run before the record buffer is allocated.
    if (header.count < 0)
        damagedArchive(archive, formatString(L"negative entry count %d", header.count), "useWad", __LINE__);
    const int64_t directoryEnd = WadHeader::directoryEnd(header.count);
    if (directoryEnd > fileLength)
        damagedArchive(archive,
                       formatString(L"a directory of %d entries does not fit in %d bytes", header.count, fileLength),
                       "useWad", __LINE__);

    const size_t recordBytes = static_cast<size_t>(header.count) * WadRecord::kSize;
    std::vector<uint8_t> records(recordBytes);
    // With no entries there is nothing to read and the buffer stays empty.
    if (recordBytes > 0) {
        const int32_t got = stream->read(records.data(), static_cast<int32_t>(recordBytes));
        if (got != static_cast<int32_t>(recordBytes))
            damagedArchive(archive, formatString(L"directory cut short (%d of %d bytes)", got,
                                                 static_cast<int32_t>(recordBytes)),
                           "useWad", __LINE__);
    }

    // Every record is checked before any is entered, so a damaged archive registers nothing.
    std::vector<WadRecord> entries(static_cast<size_t>(header.count));
    std::unordered_map<std::string, int32_t> firstIndex;
    for (int32_t i = 0; i < header.count; ++i) {
        const uint8_t* p = records.data() + static_cast<size_t>(i) * WadRecord::kSize;
        WadRecord& record = entries[static_cast<size_t>(i)];
        std::string problem;
        // Each record is handed the bytes that remain from its start; on failure the report uses
        // whatever name the record had read.
        if (!WadRecord::read(p, records.size() - static_cast<size_t>(i) * WadRecord::kSize, record, &problem))
            damagedEntry(archive, i, utf8ToWide(record.name), utf8ToWide(problem), "useWad", __LINE__);
        const UString name = utf8ToWide(record.name);
        // The data must start after the directory and end inside the file, with the sum taken in
        // 64 bits: offset 100 with 50 stored bytes in a 120-byte file ends at 150 and is rejected.
        if (record.offset < directoryEnd || static_cast<int64_t>(record.offset) + record.storedSize > fileLength)
            damagedEntry(archive, i, name,
                         formatString(L"data at %d (%d bytes) outside the file's data area (%d bytes)", record.offset,
                                      record.storedSize, fileLength),
                         "useWad", __LINE__);
        // Keyed by the raw name bytes, so a name repeated within one archive is damage, and the
        // report gives the index where it first appeared; across archives a repeat is allowed.
        const auto seen = firstIndex.emplace(record.name, i);
        if (!seen.second)
            damagedEntry(archive, i, name, formatString(L"the name of entry %d again", seen.first->second), "useWad",
                         __LINE__);
    }
    // No two entries share bytes: a changed offset or stored size shows as an overlap.
    std::vector<int32_t> byOffset;
    // Zero-sized entries hold no bytes and cannot overlap, so they are left out.
    for (int32_t i = 0; i < header.count; ++i)
        if (entries[static_cast<size_t>(i)].storedSize > 0) byOffset.push_back(i);
    // Once the entries are sorted by offset, checking neighbours is enough: A at 100 with 40 bytes
    // ends at 140, past B at 130, so B is reported; equal offsets are always caught because every
    // size here is above zero.
    std::sort(byOffset.begin(), byOffset.end(), [&](int32_t a, int32_t b) {
        return entries[static_cast<size_t>(a)].offset < entries[static_cast<size_t>(b)].offset;
    });
    for (size_t k = 1; k < byOffset.size(); ++k) {
        const WadRecord& before = entries[static_cast<size_t>(byOffset[k - 1])];
        const WadRecord& after = entries[static_cast<size_t>(byOffset[k])];
        if (static_cast<int64_t>(before.offset) + before.storedSize > after.offset)
            damagedEntry(archive, byOffset[k], utf8ToWide(after.name),
                         formatString(L"data at %d overlaps entry %d '%s' (%d bytes at %d)", after.offset,
                                      byOffset[k - 1], utf8ToWide(before.name).c_str(), before.storedSize,
                                      before.offset),
                         "useWad", __LINE__);
    }

    // The contents are listed only outside release mode.
    const bool logContents = theEngine && !theEngine->bReleaseMode;
    for (const WadRecord& record : entries) {
        const UString name = utf8ToWide(record.name);
        if (logContents)
            qelLog("useWad", L"%s WAD contents: %s @ %d (%d/%d bytes) %s", archive.c_str(), name.c_str(),
                   record.offset, record.storedSize, record.size, record.isCompressed() ? L"COMPRESSED" : L"OK");

        WadEntry entry;
        entry.name = name;
        entry.archive = archive;
        entry.offset = record.offset;
        entry.size = record.size;
        entry.storedSize = record.storedSize;
        // emplace leaves an existing key alone, so a name that an earlier archive or the archive's
        // own entry already holds is skipped without a report.
        directory.emplace(name, std::move(entry));   // the first archive to hold a name keeps it
    }
    stream->close();
}

// bForceDisk picks the source for this call only; a wad lookup never falls back to disk.
Stream* FileManager::open(const UString& name, int32_t* outSize) {
    if (bForceDisk) return openDisk(name, outSize);
    return openWad(name, outSize);
}

// The override folder is tried only in hq2x mode 2, and only when the file exists there; otherwise
// the name is used as the path.
UString FileManager::getDiskPath(const UString& name) const {
    if (theEngine && theEngine->hq2x == 2) {
        const UString overridePath = formatString(L"override.hq2x/%s", name.c_str());
        if (::fileExists(overridePath)) return overridePath;
    }
    return name;
}

FileStream* FileManager::openDisk(const UString& name, int32_t* outSize) {
    const UString path = getDiskPath(name);
    // errno is cleared first and saved at once, so the report shows the open's own error and not a
    // stale one or one set by the calls that build the report.
    errno = 0;
    auto stream = std::make_unique<FileStream>(path, FileStream::READ);
    if (!stream->open) {
        const int err = errno;
        QEL_ERROR(formatString(L"Failed to open file '%s' (errno %d:%s, cwd %s)", path.c_str(), err,
                               errnoText(err).c_str(), getCurrentFolder().c_str()));
    }
    if (outSize) *outSize = stream->size;
    // Ownership passes to the caller.
    return stream.release();
}

Stream* FileManager::openWad(const UString& name, int32_t* outSize) {
    const auto found = directory.find(name);
    if (found == directory.end()) {
        // A damaged name in an archive shows here: the report names the archives searched.
        UString searched;
        // The archives are listed in the order they were registered, separated by commas, or
        // "none".
        for (const UString& a : archives) searched += (searched.empty() ? L"" : L", ") + a;
        QEL_ERROR(formatString(L"WAD entry %s not found. Archives: %s.", name.c_str(),
                               searched.empty() ? L"none" : searched.c_str()));
    }
    const WadEntry& entry = found->second;

    // The archive may have changed on disk since its directory was read.
    int32_t archiveLength = 0;
    // The archive is opened again for every entry, and the bounds are checked again because the
    // file may have shrunk since its directory was read.
    std::unique_ptr<FileStream> archive(openDisk(entry.archive, &archiveLength));
    if (static_cast<int64_t>(entry.offset) + entry.storedSize > archiveLength)
        damagedArchive(entry.archive, formatString(L"entry '%s' lies beyond the end of the file", name.c_str()),
                       "openWad", __LINE__);
    archive->seek(entry.offset);

    // An uncompressed entry gets the archive stream itself, placed at the entry; that stream runs
    // on to the end of the archive, so the caller must stop after entry.size bytes.
    if (!entry.isCompressed()) {
        if (outSize) *outSize = entry.size;
        return archive.release();
    }

    // At least one byte, so data() points into a real buffer even for a zero stored size; the
    // archive is closed right after the read, before decompression.
    std::vector<uint8_t> block(static_cast<size_t>(std::max(entry.storedSize, 1)));
    const int32_t got = archive->read(block.data(), entry.storedSize);
    archive.reset();
    if (got != entry.storedSize)
        damagedArchive(entry.archive,
                       formatString(L"entry '%s' cut short (%d of %d bytes)", name.c_str(), got, entry.storedSize),
                       "openWad", __LINE__);

    auto result = std::make_unique<MemoryStream>(entry.size);
    Bytef* uncompressedData = result->data;
    uLongf uncompressedSize = static_cast<uLongf>(entry.size);
    const uLongf correctUncompressedSize = uncompressedSize;
    const Bytef* compressedData = block.data();
    const uLong compressedSize = static_cast<uLong>(entry.storedSize);
    const UString context = formatString(L"WAD entry %s in %s", name.c_str(), entry.archive.c_str());
    uLong consumed = compressedSize;
    // zlib's uncompress2 takes the source length in consumed and gives back how many bytes it
    // used, while uncompressedSize comes back as the size actually produced; both are checked
    // below.
    if (!(uncompress2(uncompressedData, &uncompressedSize, compressedData, &consumed) == Z_OK))
        failedEntryAssertion(L"uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK",
                             context, "openWad", __LINE__);
    if (!(correctUncompressedSize == uncompressedSize))
        failedEntryAssertion(L"correctUncompressedSize==uncompressedSize", context, "openWad", __LINE__);
    // The stream must end exactly at the stored size: a larger recorded size would pass otherwise.
    if (consumed != compressedSize)
        damagedArchive(entry.archive,
                       formatString(L"entry '%s': its compressed data ends after %d of its %d stored bytes", name.c_str(),
                                    static_cast<int32_t>(consumed), entry.storedSize),
                       "openWad", __LINE__);

    // The decompressed copy belongs to the caller, who deletes it.
    if (outSize) *outSize = entry.size;
    return result.release();
}

// In archive mode this is only a directory lookup, so a registered archive's own name also counts
// as present.
bool FileManager::fileExists(const UString& name) {
    if (bForceDisk) return fileExistsDisk(name);
    return directory.find(name) != directory.end();
}

bool FileManager::fileExistsDisk(const UString& name) { return ::fileExists(getDiskPath(name)); }

void FileManager::verifyFile(const UString& name) {
    if (bForceDisk) verifyFileDisk(name);
    else verifyFileWad(name);
}

void FileManager::verifyFileDisk(const UString& name) {
    // Cleared so the report shows the errno left by the existence check, or 0 if it set none.
    errno = 0;
    if (fileExistsDisk(name)) return;
    const int err = errno;
    QEL_ERROR(formatString(L"File %s verification failed (errno %d:%s, cwd %s)", name.c_str(), err,
                           errnoText(err).c_str(), getCurrentFolder().c_str()));
}

// Nothing touches the disk here, so the report has no errno or folder.
void FileManager::verifyFileWad(const UString& name) {
    if (directory.find(name) != directory.end()) return;
    QEL_ERROR(L"File '" + name + L"' does not exist.");
}

// bForceDisk plays no part: the packed container is always read and written on disk.
bool FileManager::writePackedFile(const UString& folder, const UString& fileName, const UString& version,
                                  const void* bytes, int32_t length) {
    return PackedContainer::writePackedFile(folder, fileName, version, bytes, length);
}

bool FileManager::readPackedFile(const UString& folder, const UString& fileName, const UString& version, void* buffer,
                                 int32_t length) {
    return PackedContainer::readPackedFile(folder, fileName, version, buffer, length);
}

// Empty both for unknown names and for an archive's own entry.
UString FileManager::archiveOf(const UString& name) const {
    const auto found = directory.find(name);
    if (found == directory.end() || found->second.archive == name) return UString();
    return found->second.archive;
}

// A scan of the whole directory: only the names this archive won are listed, since names an
// earlier archive holds were never entered for it; the name breaks ties between entries at the
// same offset, which makes the order fixed.
std::vector<WadEntry> FileManager::getWadContents(const UString& archive) const {
    std::vector<WadEntry> entries;
    for (const auto& item : directory)
        if (item.second.archive == archive && item.second.name != archive) entries.push_back(item.second);
    std::sort(entries.begin(), entries.end(), [](const WadEntry& a, const WadEntry& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.name < b.name;
    });
    return entries;
}
