// In-memory files: immediate and delayed loading, purge and reload, the global byte count, and
// files from disk and from the archive.
#include <memory>

#include "FileManager.h"
#include "MemoryFile.h"
#include "Qel.h"
#include "TestSupport.h"
#include "WadTestArchive.h"

using qeltest::BareEngine;
using qeltest::TempDir;
using qeltest::writeFileBytes;

namespace {

class MemoryFileTest : public testing::Test {
protected:
    UString diskFile(const std::string& name, const std::string& bytes) {
        writeFileBytes(dir.file(name), bytes);
        return utf8ToWide(dir.file(name));
    }
    std::string contents(const MemoryFile& file) {
        return std::string(reinterpret_cast<const char*>(file.bytes.data), static_cast<size_t>(file.bytes.length));
    }

    BareEngine engine;
    TempDir dir;
};

TEST_F(MemoryFileTest, AnswersWithTheClassOfItsBase) {
    MemoryFile file(L"", 0);
    EXPECT_EQ(file.getClass(), QelBase::staticClass());
}

TEST_F(MemoryFileTest, EmptyNameStaysEmpty) {
    const int32_t before = residentMemoryFileBytes;
    MemoryFile file(L"", 0);
    file.load();
    EXPECT_FALSE(file.isLoaded());
    EXPECT_EQ(file.bytes.data, nullptr);
    EXPECT_EQ(residentMemoryFileBytes, before);
}

TEST_F(MemoryFileTest, LoadsOnceAndPurgeGivesTheBytesBack) {
    const UString path = diskFile("a.bin", "hello, file");
    theEngine->fileManager->bForceDisk = true;
    const int32_t before = residentMemoryFileBytes;
    MemoryFile file(path, 0);
    EXPECT_EQ(contents(file), "hello, file");
    EXPECT_EQ(residentMemoryFileBytes, before + 11);

    // Loaded already: a changed file on disk is not read again.
    writeFileBytes(dir.file("a.bin"), "changed");
    file.load();
    EXPECT_EQ(contents(file), "hello, file");
    EXPECT_EQ(residentMemoryFileBytes, before + 11);

    file.purge();
    EXPECT_FALSE(file.isLoaded());
    EXPECT_EQ(file.bytes.data, nullptr);
    EXPECT_EQ(residentMemoryFileBytes, before);
    file.purge();
    EXPECT_EQ(residentMemoryFileBytes, before);

    file.load();
    EXPECT_EQ(contents(file), "changed");
    EXPECT_EQ(residentMemoryFileBytes, before + 7);
    theEngine->fileManager->bForceDisk = false;
}

TEST_F(MemoryFileTest, DelayedLoadingFollowsTheEngineSetting) {
    const UString path = diskFile("d.bin", std::string(100, 'd'));
    theEngine->fileManager->bForceDisk = true;
    const int32_t before = residentMemoryFileBytes;

    theEngine->bEnableDelayedLoad = true;
    MemoryFile delayed(path, MemoryFile::DELAYED_LOAD);
    EXPECT_FALSE(delayed.isLoaded());
    EXPECT_EQ(residentMemoryFileBytes, before);
    // Verified at construction: a missing file is fatal there, not at first use.
    EXPECT_QEL_FATAL(MemoryFile(utf8ToWide(dir.file("missing.bin")), MemoryFile::DELAYED_LOAD),
                     "verification failed");
    delayed.load();
    EXPECT_EQ(delayed.bytes.length, 100);
    EXPECT_EQ(residentMemoryFileBytes, before + 100);

    theEngine->bEnableDelayedLoad = false;
    MemoryFile immediate(path, MemoryFile::DELAYED_LOAD);
    EXPECT_TRUE(immediate.isLoaded());
    EXPECT_EQ(residentMemoryFileBytes, before + 200);
    theEngine->fileManager->bForceDisk = false;
}

TEST_F(MemoryFileTest, EmptyFileIsLoadedWithoutABlock) {
    const UString path = diskFile("empty.bin", "");
    theEngine->fileManager->bForceDisk = true;
    MemoryFile file(path, 0);
    EXPECT_TRUE(file.isLoaded());
    EXPECT_EQ(file.bytes.length, 0);
    // A second load does not read again: the file may be gone by now.
    std::remove(dir.file("empty.bin").c_str());
    file.load();
    EXPECT_TRUE(file.isLoaded());
    theEngine->fileManager->bForceDisk = false;
}

TEST_F(MemoryFileTest, CountsAllLoadedFilesTogether) {
    theEngine->fileManager->bForceDisk = true;
    const int32_t before = residentMemoryFileBytes;
    {
        MemoryFile a(diskFile("a.bin", std::string(1000, 'a')), 0);
        MemoryFile b(diskFile("b.bin", std::string(2048, 'b')), 0);
        EXPECT_EQ(residentMemoryFileBytes - before, 3048);
        EXPECT_EQ((residentMemoryFileBytes - before) / 1024, 2);
    }
    EXPECT_EQ(residentMemoryFileBytes, before);   // destruction purges
    theEngine->fileManager->bForceDisk = false;
}

TEST_F(MemoryFileTest, ReadsArchiveEntriesAndTheSourceIsChosenAtLoad) {
    const std::string big(5000, 'z');
    writeFileBytes(dir.file("main.wad"), wadtest::build({{"gfx/big.bin", big, true}, {"gfx/s.bin", "small", false}}));
    theEngine->fileManager->useWad(utf8ToWide(dir.file("main.wad")));

    MemoryFile packed(L"gfx/big.bin", 0);
    EXPECT_EQ(contents(packed), big);
    MemoryFile stored(L"gfx/s.bin", 0);
    EXPECT_EQ(contents(stored), "small");

    // Built in archive mode, loaded in disk mode: the switch at load decides.
    theEngine->bEnableDelayedLoad = true;
    MemoryFile later(L"gfx/s.bin", MemoryFile::DELAYED_LOAD);
    theEngine->fileManager->bForceDisk = true;
    EXPECT_QEL_FATAL(later.load(), "Failed to open file 'gfx/s.bin'");
    theEngine->fileManager->bForceDisk = false;
    later.load();
    EXPECT_EQ(contents(later), "small");
    EXPECT_QEL_FATAL(MemoryFile(L"gfx/none.bin", 0), "WAD entry gfx/none.bin not found.");
}

// A file that announces more bytes than it gives (a sysfs file reports a whole page) keeps only
// what was read: the unread tail of the block is never handed out.
TEST_F(MemoryFileTest, ShortReadKeepsOnlyTheBytesRead) {
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    if (!qeltest::pathExists(path)) GTEST_SKIP() << "no sysfs file to read short";
    theEngine->fileManager->bForceDisk = true;
    const int32_t before = residentMemoryFileBytes;
    MemoryFile file(utf8ToWide(path), 0);
    theEngine->fileManager->bForceDisk = false;
    const std::string expected = qeltest::readFileBytes(path);
    ASSERT_LT(expected.size(), 4096u);
    EXPECT_EQ(contents(file), expected);
    EXPECT_EQ(residentMemoryFileBytes, before + static_cast<int32_t>(expected.size()));
}

}  // namespace
