// The file manager: archive registration and lookup, stored and compressed entries, the disk
// switch, verification, and a table of damaged archives that must end in a clear fatal error.
#include <filesystem>
#include <functional>
#include <memory>

#include "FileManager.h"
#include "FileStream.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "MemoryStream.h"
#include "Qel.h"
#include "SkinDescription.h"
#include "TestSupport.h"
#include "WadTestArchive.h"

using qeltest::BareEngine;
using qeltest::TempDir;
using qeltest::writeFileBytes;

namespace {

// Four thousand identical bytes, so the compressed copy is far smaller than its recorded size of
// 4000 and the stored and recorded sizes of such an entry differ.
const std::string kCompressible(4000, 'q');

// Reads exactly size bytes and expects the stream to deliver all of them. For a size of 0 no read
// is made and an empty string comes back, as for empty.txt.
std::string readStream(Stream* stream, int32_t size) {
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0) {
        EXPECT_EQ(stream->read(&bytes[0], size), size);
    }
    return bytes;
}

// Opens a name through the engine's file manager, which writes the entry's size into size. The
// stream is deleted by unique_ptr once its bytes have been read.
std::string readEntry(const UString& name) {
    int32_t size = -1;
    std::unique_ptr<Stream> stream(theEngine->fileManager->open(name, &size));
    return readStream(stream.get(), size);
}

// Each test gets its own BareEngine and its own temporary folder, so archives registered in one
// test are not seen by another.
class FileManagerTest : public testing::Test {
protected:
    // Writes an archive into the temporary folder and returns its path.
    UString writeWad(const std::string& fileName, const std::string& bytes) {
        // The archive is written as plain bytes and its path is returned in the wide form that
        // useWad, open and fileExists take.
        writeFileBytes(dir.file(fileName), bytes);
        return utf8ToWide(dir.file(fileName));
    }

    BareEngine engine;
    TempDir dir;
};

// The FileManager class entry has no parent and no factory, so createObject gives null. A fresh
// engine starts in archive mode, with bForceDisk off.
TEST_F(FileManagerTest, IsARootClassWithoutFactory) {
    RuntimeClass* entry = FileManager::staticClass();
    EXPECT_EQ(entry->name, L"FileManager");
    EXPECT_EQ(entry->classId, 0x8bade65bu);
    EXPECT_EQ(entry->parent, nullptr);
    EXPECT_EQ(entry->createObject(), nullptr);
    EXPECT_EQ(theEngine->fileManager->getClass(), entry);
    EXPECT_FALSE(theEngine->fileManager->bForceDisk);
}

TEST_F(FileManagerTest, ServesStoredAndCompressedEntries) {
    // Three entries: a 10-byte stored one, a 4000-byte compressed one and an empty stored one, so
    // each read path is covered.
    const UString wad = writeWad("main.wad", wadtest::build({{"gfx/ten.bin", "0123456789", false},
                                                             {"sfx/big.ogg", kCompressible, true},
                                                             {"empty.txt", "", false}}));
    FileManager* files = theEngine->fileManager;
    files->useWad(wad);
    EXPECT_EQ(files->getCurrentWad(), wad);

    // Stored: the archive's own file stream at the entry, with the entry's size as the out size.
    int32_t size = -1;
    std::unique_ptr<Stream> stored(files->open(L"gfx/ten.bin", &size));
    // Stored entries come back as the archive's FileStream placed at the entry. Compressed entries
    // come back as a MemoryStream of decoded bytes.
    EXPECT_NE(dynamic_cast<FileStream*>(stored.get()), nullptr);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(readStream(stored.get(), size), "0123456789");

    // Compressed: a memory stream of exactly the recorded size.
    std::unique_ptr<Stream> packed(files->open(L"sfx/big.ogg", &size));
    EXPECT_NE(dynamic_cast<MemoryStream*>(packed.get()), nullptr);
    EXPECT_EQ(size, 4000);
    EXPECT_EQ(packed->size, 4000);
    EXPECT_EQ(readStream(packed.get(), size), kCompressible);

    // An empty entry gives a size of 0, so readStream returns "" without reading.
    EXPECT_EQ(readEntry(L"empty.txt"), "");
    // Every open reads afresh; a null out size is allowed.
    std::unique_ptr<Stream> again(files->openWad(L"sfx/big.ogg", nullptr));
    EXPECT_EQ(readStream(again.get(), 4000), kCompressible);
}

TEST_F(FileManagerTest, FirstArchiveKeepsANameAndRegisteringTwiceReadsOnce) {
    // Both archives hold gfx/a.tga. The first archive registered keeps the name, and the second
    // adds only gfx/b.tga.
    const UString first = writeWad("first.wad", wadtest::build({{"gfx/a.tga", "first", false}}));
    const UString second = writeWad("second.wad", wadtest::build({{"gfx/a.tga", "second", false},
                                                                  {"gfx/b.tga", "only", false}}));
    FileManager* files = theEngine->fileManager;
    files->useWad(first);
    files->useWad(second);
    EXPECT_EQ(readEntry(L"gfx/a.tga"), "first");
    EXPECT_EQ(readEntry(L"gfx/b.tga"), "only");

    // Registered already: not read again (the file is gone), only made current once more.
    std::remove(wideToUtf8(first).c_str());
    files->useWad(first);
    EXPECT_EQ(files->getCurrentWad(), first);
    // The second archive's copy of gfx/a.tga was never entered.
    const std::vector<WadEntry> secondContents = files->getWadContents(second);
    ASSERT_EQ(secondContents.size(), 1u);
    EXPECT_EQ(secondContents[0].name, L"gfx/b.tga");
}

TEST_F(FileManagerTest, HighResolutionArchiveReplacesTheNormalOne) {
    // Only the ".hq2x" file exists. With hq2x set to 2, useWad on the plain name registers the
    // high-resolution archive and makes it current.
    const UString hq = writeWad("KR7Vindledemo.dat.hq2x", wadtest::build({{"gfx/a.tga", "double", false}}));
    theEngine->hq2x = 2;
    FileManager* files = theEngine->fileManager;
    files->useWad(utf8ToWide(dir.file("KR7Vindledemo.dat")));
    EXPECT_EQ(files->getCurrentWad(), hq);
    EXPECT_TRUE(files->fileExists(hq));
    EXPECT_EQ(readEntry(L"gfx/a.tga"), "double");
    theEngine->hq2x = 0;
}

// With bForceDisk on, names are read from disk. When hq2x is 2, a copy under override.hq2x wins,
// and names missing there fall back to the normal folder.
TEST_F(FileManagerTest, HighResolutionOverrideFolderWinsOnDisk) {
    std::filesystem::create_directories(dir.file("override.hq2x/gfx"));
    std::filesystem::create_directories(dir.file("gfx"));
    writeFileBytes(dir.file("override.hq2x/gfx/a.tga"), "double");
    writeFileBytes(dir.file("gfx/a.tga"), "normal");
    writeFileBytes(dir.file("gfx/b.tga"), "only normal");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The override folder is looked up relative to the current folder, so the test moves into the
    // temporary folder and restores the previous one at the end.
    std::filesystem::current_path(dir.path());   // the override folder is relative to the current one
    FileManager* files = theEngine->fileManager;
    files->bForceDisk = true;
    EXPECT_EQ(readEntry(L"gfx/a.tga"), "normal");
    theEngine->hq2x = 2;
    EXPECT_EQ(readEntry(L"gfx/a.tga"), "double");
    EXPECT_EQ(readEntry(L"gfx/b.tga"), "only normal");
    theEngine->hq2x = 0;
    files->bForceDisk = false;
    std::filesystem::current_path(previous);
}

TEST_F(FileManagerTest, DiskSwitchDecidesWhereNamesAreLookedUp) {
    const UString wad = writeWad("main.wad", wadtest::build({{"gfx/a.tga", "packed", false}}));
    writeFileBytes(dir.file("loose.txt"), "loose bytes");
    const UString loose = utf8ToWide(dir.file("loose.txt"));
    FileManager* files = theEngine->fileManager;
    files->useWad(wad);

    // In archive mode only registered names exist, so a loose file on disk is not found even
    // though it is there.
    EXPECT_FALSE(files->fileExists(loose));
    EXPECT_TRUE(files->fileExists(wad));   // an archive is entered under its own path
    EXPECT_TRUE(files->fileExists(L"gfx/a.tga"));
    files->verifyFile(L"gfx/a.tga");

    // Disk mode turns the lookup around: the disk file is found and the archive entry is not.
    files->bForceDisk = true;
    EXPECT_TRUE(files->fileExists(loose));
    EXPECT_FALSE(files->fileExists(L"gfx/a.tga"));
    files->verifyFile(loose);
    EXPECT_EQ(readEntry(loose), "loose bytes");
    files->bForceDisk = false;
}

// Each expected message stops before the part that varies between runs, such as the current folder
// after "cwd ".
TEST_F(FileManagerTest, MissingFilesAreFatal) {
    writeFileBytes(dir.file("gfx.tga"), "on disk");
    const UString onDisk = utf8ToWide(dir.file("gfx.tga"));
    const UString missing = utf8ToWide(dir.file("nothing.here"));
    FileManager* files = theEngine->fileManager;

    // In archive mode a file on disk is not found.
    EXPECT_QEL_FATAL(files->open(onDisk, nullptr), "WAD entry " + dir.file("gfx.tga") + " not found.");
    EXPECT_QEL_FATAL(files->verifyFile(L"gfx/none.tga"), "File 'gfx/none.tga' does not exist.");
    EXPECT_QEL_FATAL(files->openDisk(missing, nullptr), "Failed to open file '" + dir.file("nothing.here") +
                                                            "' (errno 2:No such file or directory, cwd ");
    EXPECT_QEL_FATAL(files->verifyFileDisk(missing), "File " + dir.file("nothing.here") +
                                                         " verification failed (errno 2:No such file or directory");
    EXPECT_QEL_FATAL(files->useWad(missing), "Failed to open file '");
}

// Outside release mode, useWad logs every entry's offset and sizes. With an 8-byte header and
// 92-byte records, two records end at 8 + 2 × 92 = 192, so the first entry lies at 192 and the
// second at 192 + 10 = 202.
TEST_F(FileManagerTest, LogsTheContentsOutsideReleaseMode) {
    const UString wad = writeWad("main.wad", wadtest::build({{"gfx/a.tga", "0123456789", false},
                                                             {"sfx/b.ogg", kCompressible, true}}));
    theEngine->bReleaseMode = false;
    theEngine->fileManager->useWad(wad);
    theEngine->bReleaseMode = true;
    // The log is flushed so that the lines just written are in the file before it is read back.
    theEngine->logger->stream->flush();
    const std::string log = qeltest::readFileBytes(wideToUtf8(theEngine->logger->path));
    const std::string path = wideToUtf8(wad);
    EXPECT_THAT(log, testing::HasSubstr("useWad(): " + path + " WAD contents: gfx/a.tga @ 192 (10/10 bytes) OK"));
    // The compressed size is not predictable, so the line is checked in two pieces, before and
    // after it.
    EXPECT_THAT(log, testing::HasSubstr("useWad(): " + path + " WAD contents: sfx/b.ogg @ 202 ("));
    EXPECT_THAT(log, testing::HasSubstr("/4000 bytes) COMPRESSED"));
}

// Damaged archives: each ends in a fatal error naming the archive (and the entry), never a read
// outside the file or a huge allocation.
TEST_F(FileManagerTest, DamagedArchivesAreFatalWithAClearMessage) {
    // A sound two-entry archive: 8 header bytes plus two 92-byte records, with the data starting
    // at 192.
    const std::string sound = wadtest::build({{"gfx/a.tga", "0123456789", false}, {"b.bin", kCompressible, true}});
    using wadtest::put32;
    using wadtest::recordField;
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The put32 calls below patch cases by their index, so reordering this list changes which case
    // gets which damage.
    std::vector<Case> cases = {
        {"empty file", "", "too short for the header"},
        {"header cut", sound.substr(0, 6), "too short for the header"},
        {"version 1", wadtest::build({{"a", "x", false}}, 1), "wadVersion==WAD_VERSION"},
        {"version 3", wadtest::build({{"a", "x", false}}, 3), "wadVersion==WAD_VERSION"},
        {"negative count", sound, "negative entry count -1"},
        {"huge count", sound, "directory of 2147483647 entries does not fit"},
        {"directory cut", sound.substr(0, 8 + 92 + 50), "directory of 2 entries does not fit in 150 bytes"},
        {"entry past the end", sound, "entry 0 'gfx/a.tga': data at"},
        {"stored size past the end", sound, "entry 1 'b.bin': data at"},
        {"offset inside the directory", sound, "entry 0 'gfx/a.tga': data at 8 "},
        {"negative offset", sound, "entry 0 'gfx/a.tga': negative offset"},
        {"negative size", sound, "entry 1 'b.bin': negative size"},
        {"huge size", sound, "entry 1 'b.bin': size beyond the limit"},
        {"name without NUL", sound, "entry 0 'gfx/a.tgaxxxx"},
    };
    // Byte 4 of the header holds the entry count, as the "negative entry count -1" message shows.
    put32(cases[4].bytes, 4, -1);
    put32(cases[5].bytes, 4, 0x7FFFFFFF);
    // An offset 5 bytes before the end makes the 10-byte entry run 5 bytes past it.
    put32(cases[7].bytes, recordField(0, WadRecord::kOffsetField), static_cast<int32_t>(sound.size()) - 5);
    put32(cases[8].bytes, recordField(1, WadRecord::kStoredSizeField), static_cast<int32_t>(sound.size()));
    // An offset of 8 points just after the header, into the directory itself.
    put32(cases[9].bytes, recordField(0, WadRecord::kOffsetField), 8);
    put32(cases[10].bytes, recordField(0, WadRecord::kOffsetField), -200);
    put32(cases[11].bytes, recordField(1, WadRecord::kSizeField), -4000);
    put32(cases[12].bytes, recordField(1, WadRecord::kSizeField), 0x40000000);
    // "gfx/a.tga" is 9 characters long. Filling from byte 9 to the end of the name field removes
    // its terminating NUL.
    for (size_t i = 9; i < WadRecord::kNameSize; ++i) cases[13].bytes[recordField(0, i)] = 'x';

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const UString wad = writeWad("damaged" + std::to_string(i) + ".wad", cases[i].bytes);
        // Each damaged archive is registered twice. The second registration must also be fatal and
        // must carry the "Damaged archive <path>: " prefix.
        EXPECT_QEL_FATAL(theEngine->fileManager->useWad(wad), cases[i].message);
        // Version mismatches are reported by the "wadVersion==WAD_VERSION" check, not with the
        // damaged-archive prefix, so only other cases check that prefix.
        if (std::string(cases[i].what).find("version") == std::string::npos) {
            EXPECT_QEL_FATAL(theEngine->fileManager->useWad(wad), "Damaged archive " + wideToUtf8(wad) + ": ");
        }
    }
}

// Here the directory is sound and registration succeeds. The damage shows only when open decodes
// the entry.
TEST_F(FileManagerTest, BadCompressedDataIsFatalWhenOpened) {
    const std::string uncompressOk =
        "uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK";
    struct Case {
        const char* what;
        int32_t recordedSize;   // 0: keep the true size
        bool garble;
        std::string message;
    };
    // With garbage, or with a recorded size of 3999 that is one short of the decoded 4000 bytes,
    // uncompress fails. With 4001 it succeeds, but 4000 differs from the recorded size.
    const Case cases[] = {
        {"garbage stream", 0, true, uncompressOk},
        {"recorded size too small", 3999, false, uncompressOk},
        {"recorded size too large", 4001, false, "correctUncompressedSize==uncompressedSize"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string name = "a" + std::to_string(i) + ".bin";
        std::string bytes = wadtest::build({{name, kCompressible, true}});
        const int32_t dataAt = wadtest::get32(bytes, wadtest::recordField(0, WadRecord::kOffsetField));
        if (c.garble)
            for (size_t at = static_cast<size_t>(dataAt) + 2; at < bytes.size(); ++at) bytes[at] = static_cast<char>(0x5A);
        if (c.recordedSize) wadtest::put32(bytes, wadtest::recordField(0, WadRecord::kSizeField), c.recordedSize);
        const UString wad = writeWad("bad" + std::to_string(i) + ".wad", bytes);
        theEngine->fileManager->useWad(wad);   // the directory itself is sound
        EXPECT_QEL_FATAL(theEngine->fileManager->open(utf8ToWide(name), nullptr), c.message);
        // A second open fails again, this time naming both the entry and the archive.
        EXPECT_QEL_FATAL(theEngine->fileManager->open(utf8ToWide(name), nullptr),
                         "WAD entry " + name + " in " + wideToUtf8(wad));
    }
}

// b.bin is the last entry, so cutting 10 bytes after registration puts only its data past the end.
// a.bin, which lies before it, still reads.
TEST_F(FileManagerTest, ArchiveCutShortAfterRegistrationIsFatalWhenOpened) {
    const std::string sound = wadtest::build({{"a.bin", "0123456789", false}, {"b.bin", kCompressible, true}});
    const UString wad = writeWad("main.wad", sound);
    theEngine->fileManager->useWad(wad);
    writeFileBytes(wideToUtf8(wad), sound.substr(0, sound.size() - 10));
    EXPECT_QEL_FATAL(theEngine->fileManager->open(L"b.bin", nullptr), "entry 'b.bin' lies beyond the end of the file");
    EXPECT_EQ(readEntry(L"a.bin"), "0123456789");
}

// A changed byte in the directory or in an entry: whether the directory's checks, the look-up or
// the decoder of the entry finds it, the report names the archive.
TEST_F(FileManagerTest, EveryDamagedArchiveReportNamesTheArchive) {
    using wadtest::put32;
    using wadtest::recordField;
    // The compressed entry comes first here, so its stored size can be grown into the stored entry
    // that follows.
    const std::string sound = wadtest::build({{"gfx/a.bin", kCompressible, true}, {"gfx/b.bin", "0123456789", false}});
    const int32_t storedA = wadtest::get32(sound, recordField(0, WadRecord::kStoredSizeField));
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void()> use;   // what reads the damaged part after registration
        std::string message;
    };
    // open builds a closure that opens a name and deletes the stream. image builds one that loads
    // a picture entry. Both run after registration.
    auto open = [](const wchar_t* name) { return [name] { delete theEngine->fileManager->open(name, nullptr); }; };
    auto image = [](const wchar_t* name) { return [name] { MemoryImageFile file(name, 0); }; };
    std::vector<Case> cases = {
        {"name byte beyond ASCII", sound, nullptr, "entry 0 'gfx/\xEF\xBF\xBD.bin': name not valid UTF-8"},
        {"name's end changed", sound, nullptr, "control character in the name"},
        {"name turned absolute", sound, nullptr, "entry 0 '/fx/a.bin': name not a relative path"},
        {"name changed into another", sound, open(L"gfx/a.bin"), "WAD entry gfx/a.bin not found. Archives: "},
        {"two entries of one name", wadtest::build({{"x", "1", false}, {"x", "2", false}}), nullptr,
         "entry 1 'x': the name of entry 0 again"},
        {"stored size grown into the next entry", sound, nullptr, "entry 1 'gfx/b.bin': data at"},
        {"offset moved into another entry", sound, nullptr, "overlaps entry 0 'gfx/a.bin'"},
        {"stored size grown over bytes after the stream",
         wadtest::build({{"gfx/a.bin", kCompressible, true}}) + "tail", open(L"gfx/a.bin"),
         "entry 'gfx/a.bin': its compressed data ends after"},
        {"picture damaged", wadtest::build({{"gfx/p.tga", std::string(40, '\x7f'), false}}), image(L"gfx/p.tga"),
         "entry gfx/p.tga"},
        {"skin description damaged", wadtest::build({{"gfx/p.tga.ini.preload", "xx", false}}),
         [] { SkinDescription::load(L"gfx/p.tga"); }, "entry gfx/p.tga.ini.preload"},
    };
    // Byte 4 is the 'a' of "gfx/a.bin". 0xE1 is a UTF-8 lead byte with no continuation, so the
    // name is invalid and is shown with a replacement character.
    cases[0].bytes[recordField(0, 4)] = static_cast<char>(0xE1);
    cases[1].bytes[recordField(0, 9)] = 1;   // the NUL after "gfx/a.bin"
    cases[2].bytes[recordField(0, 0)] = '/';
    // Changing 'a' to 'A' gives the entry the name gfx/A.bin, and the exact lookup of gfx/a.bin
    // then fails.
    cases[3].bytes[recordField(0, 4)] = 'A';
    // Four more stored bytes make entry 0 run into the data of entry 1.
    put32(cases[5].bytes, recordField(0, WadRecord::kStoredSizeField), storedA + 4);
    // Entry 1's data is made to start 2 bytes into entry 0's data.
    put32(cases[6].bytes, recordField(1, WadRecord::kOffsetField),
          wadtest::get32(sound, recordField(0, WadRecord::kOffsetField)) + 2);
    // Case 7's archive has one entry followed by "tail". Growing the stored size by 4 still fits
    // inside the file, so only decoding finds that the stream ends earlier.
    put32(cases[7].bytes, recordField(0, WadRecord::kStoredSizeField), storedA + 4);

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const UString wad = writeWad("names" + std::to_string(i) + ".wad", c.bytes);
        const std::string archive = wideToUtf8(wad);
        // run registers the archive and then reads the damaged part. It runs twice: once for the
        // specific message and once to check that the archive path is named.
        auto run = [&] {
            theEngine->fileManager->useWad(wad);
            if (c.use) c.use();
        };
        EXPECT_QEL_FATAL(run(), c.message);
        EXPECT_QEL_FATAL(run(), archive);
    }
}

TEST_F(FileManagerTest, PackedRecordsGoThroughTheFileManager) {
    FileManager* files = theEngine->fileManager;
    const UString folder = utf8ToWide(dir.path());
    // A record written for version "4.22" reads back under the same name and version. Asking for
    // "4.21" returns false.
    ASSERT_TRUE(files->writePackedFile(folder, L"KR7Vindledemo.hst", L"4.22", "record!", 7));
    char buffer[7] = {};
    EXPECT_TRUE(files->readPackedFile(folder, L"KR7Vindledemo.hst", L"4.22", buffer, 7));
    EXPECT_EQ(std::string(buffer, 7), "record!");
    EXPECT_FALSE(files->readPackedFile(folder, L"KR7Vindledemo.hst", L"4.21", buffer, 7));
}

}  // namespace
