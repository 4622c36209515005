// The archive tool run as the build uses it: packing a folder, reading the archive back through
// the engine byte for byte, listing and extracting, and refusing what it cannot pack.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>

#include "FileManager.h"
#include "Qel.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"

using qeltest::BareEngine;
using qeltest::TempDir;
using qeltest::readFileBytes;
using qeltest::writeFileBytes;
using tooltest::ToolRun;
using tooltest::readEntry;

namespace {

// Every call in this file runs the archive tool, so only its arguments vary from test to test.
ToolRun runTool(const std::vector<std::string>& args) { return tooltest::runTool("qelwad", args); }

// A fixed seed makes std::mt19937 give the same sequence on every platform, so the noise entry is
// identical on each run. That is also why packing twice can be compared byte for byte. Only the
// low byte of each 32-bit draw is kept.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Each test gets fresh source and output folders. The map's byte-order keys give the order the
// archive directory is checked against: "Zeta.bin" sorts first because 'Z' is below 'g', then
// "gfx/noise.tga", "gfx/sub/deep.dat", "readme.txt" and "sfx/empty.ogg".
class WadToolTest : public testing::Test {
protected:
    // A failed assertion here stops the test before its body runs. The subfolders are made before
    // any nested file is written.
    void SetUp() override {
        const std::string tool = tooltest::toolPath("qelwad");
        ASSERT_TRUE(qeltest::pathExists(tool)) << tool;
        std::filesystem::create_directories(source.file("gfx/sub"));
        std::filesystem::create_directories(source.file("sfx"));
        files = {
            {"readme.txt", std::string(3000, 'r') + "end"},           // compresses
            {"gfx/noise.tga", randomBytes(2000, 7)},                   // does not: stored
            {"gfx/sub/deep.dat", "0123456789abcdef0123456789abcdef"},
            {"sfx/empty.ogg", ""},
            {"Zeta.bin", randomBytes(10, 3)},
        };
        for (const auto& f : files) writeFileBytes(source.file(f.first), f.second);
    }

    TempDir source;
    TempDir out;
    std::map<std::string, std::string> files;
};

TEST_F(WadToolTest, PackedFolderReadsBackByteForByte) {
    const std::string wad = out.file("data.wad");
    const ToolRun pack = runTool({"pack", source.path(), wad});
    ASSERT_EQ(pack.status, 0) << pack.output;

    BareEngine engine;
    FileManager* manager = theEngine->fileManager;
    manager->useWad(utf8ToWide(wad));
    // The entry is read back through the engine's file manager, with this archive in use. The
    // empty entry must come back as an empty string.
    for (const auto& f : files) EXPECT_EQ(readEntry(utf8ToWide(f.first)), f.second) << f.first;

    // Sorted names, data in the same order, the smaller form of each entry.
    const std::vector<WadEntry> entries = manager->getWadContents(utf8ToWide(wad));
    // The directory lists exactly the five packed files. The walk below advances the map iterator
    // in step with the entries.
    ASSERT_EQ(entries.size(), files.size());
    auto expected = files.begin();
    for (const WadEntry& entry : entries) {
        EXPECT_EQ(wideToUtf8(entry.name), (expected++)->first);
        // Repeated text must shrink, while random bytes gain nothing and must be kept at their
        // full size.
        if (entry.name == L"readme.txt") {
            EXPECT_LT(entry.storedSize, entry.size);
        }
        if (entry.name == L"gfx/noise.tga") {
            EXPECT_EQ(entry.storedSize, entry.size);
        }
    }
    EXPECT_EQ(readFileBytes(wad).substr(0, 4), std::string("\x02\0\0\0", 4));

    // Packing again gives the same bytes.
    const std::string again = out.file("again.wad");
    ASSERT_EQ(runTool({"pack", source.path(), again}).status, 0);
    EXPECT_EQ(readFileBytes(again), readFileBytes(wad));
}

TEST_F(WadToolTest, ListsAndExtracts) {
    const std::string wad = out.file("data.wad");
    ASSERT_EQ(runTool({"pack", source.path(), wad}).status, 0);

    const ToolRun list = runTool({"list", wad});
    ASSERT_EQ(list.status, 0) << list.output;
    // Each listing row is the name, the full size and the stored size, separated by tabs. Only
    // readme's full 3003 bytes are pinned, not its stored size.
    EXPECT_THAT(list.output, testing::HasSubstr("gfx/noise.tga\t2000\t2000\n"));
    EXPECT_THAT(list.output, testing::HasSubstr("sfx/empty.ogg\t0\t0\n"));
    EXPECT_THAT(list.output, testing::HasSubstr("readme.txt\t3003\t"));

    // Every entry is extracted to the same target, overwriting the one before. The empty entry is
    // included.
    for (const std::string name : {"readme.txt", "gfx/noise.tga", "sfx/empty.ogg"}) {
        const std::string target = out.file("extracted");
        const ToolRun extract = runTool({"extract", wad, name, target});
        ASSERT_EQ(extract.status, 0) << extract.output;
        EXPECT_EQ(readFileBytes(target), files[name]) << name;
    }
    const ToolRun missing = runTool({"extract", wad, "nothing", out.file("x")});
    // A missing entry ends with status 255, not the 1 that packing errors give.
    EXPECT_EQ(missing.status, 255);
    EXPECT_THAT(missing.output, testing::HasSubstr("WAD entry nothing not found."));
}

TEST_F(WadToolTest, DamagedArchiveIsReportedByTheEngineReader) {
    const std::string wad = out.file("data.wad");
    ASSERT_EQ(runTool({"pack", source.path(), wad}).status, 0);
    const std::string bytes = readFileBytes(wad);
    // Keeping only 192 bytes leaves fewer directory records than the header announces. The listing
    // must report that rather than read past the end of the file.
    writeFileBytes(wad, bytes.substr(0, 8 + 92 * 2));   // directory of 5 entries cut after two
    const ToolRun list = runTool({"list", wad});
    EXPECT_EQ(list.status, 255);
    EXPECT_THAT(list.output, testing::HasSubstr("Damaged archive " + wad + ": a directory of 5 entries"));
}

TEST_F(WadToolTest, RefusesWhatItCannotPack) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    TempDir longName;
    // The 80-character name cannot fit an archive record, and the name with 'é' starts with a
    // non-ASCII byte.
    writeFileBytes(longName.file(std::string(80, 'n')), "x");
    TempDir foreign;
    writeFileBytes(foreign.file("\xC3\xA9t\xC3\xA9.txt"), "x");
    const std::string wad = out.file("refused.wad");
    const Case cases[] = {
        {"name too long", {"pack", longName.path(), wad}, "does not fit an archive record"},
        {"name read as scrambled", {"pack", foreign.path(), wad}, "starting with an ASCII character"},
        {"no such folder", {"pack", source.file("missing"), wad}, "is not a folder"},
        {"unknown command", {"unpack", wad}, "usage: qelwad"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_THAT(run.output, testing::HasSubstr(c.message)) << c.what;
        // A refused pack must leave no archive behind. The output folder is fresh, so any file
        // found there came from this run.
        EXPECT_FALSE(qeltest::pathExists(wad)) << c.what;
    }
}

TEST_F(WadToolTest, UnreadableFileIsAPackingError) {
    struct Case {
        const char* what;
        std::string file;
        bool withoutPermission;   // root passes permission checks: those rows run for others only
    };
    const Case cases[] = {
        // Opens for everyone, root included, and fails on the first read.
        {"opens but cannot be read", "gfx/memory.bin", false},
        {"no read permission", "readme.txt", true},
    };
    // The link is placed in the shared source folder so the whole-folder pack at the end meets it
    // too. copy_symlinks below copies the link itself rather than what it points to.
    ASSERT_EQ(symlink("/proc/self/mem", source.file("gfx/memory.bin").c_str()), 0);
    const std::string wad = out.file("data.wad");
    // An existing archive lets each case check that a failed pack leaves it as it was, with no
    // temporary file remaining.
    writeFileBytes(wad, "previous archive");
    for (const Case& c : cases) {
        if (c.withoutPermission && geteuid() == 0) continue;
        TempDir single;
        std::filesystem::copy(source.file(c.file), single.file("entry"),
                              std::filesystem::copy_options::copy_symlinks);
        if (c.withoutPermission) chmod(single.file("entry").c_str(), 0);
        const ToolRun run = runTool({"pack", single.path(), wad});
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
        EXPECT_THAT(run.output, testing::HasSubstr("cannot read file '" + single.file("entry") + "': ")) << c.what;
        EXPECT_EQ(readFileBytes(wad), "previous archive") << c.what;
        EXPECT_FALSE(qeltest::pathExists(wad + ".tmp")) << c.what;
    }
    // The whole folder, with the unreadable file among readable ones.
    const ToolRun run = runTool({"pack", source.path(), wad});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("cannot read file '" + source.file("gfx/memory.bin") + "': "));
    EXPECT_EQ(readFileBytes(wad), "previous archive");
}

}  // namespace
