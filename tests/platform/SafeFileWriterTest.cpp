// SafeFileWriter: a save either replaces the file with the complete new content or leaves the old
// file exactly as it was, and never leaves its temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "FileSizeLimit.h"
#include "SafeFileWriter.h"
#include "TestSupport.h"

namespace {

// Lists a folder's entry names, sorted so the result does not depend on directory order; a
// temporary file left behind appears as an extra name.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

UString safeFileWriterWide(const std::string& path) {
    return utf8ToWide(path);
}

using qeltest::FileSizeLimit;

}  // namespace

TEST(SafeFileWriter, CreatesAndReplacesFiles) {
    qeltest::TempDir dir;
    const std::string target = dir.file("settings.cfg");

    // writeFile creates the file with the given bytes in a single call.
    ASSERT_TRUE(SafeFileWriter::writeFile(safeFileWriterWide(target), "first", 5));
    EXPECT_EQ(qeltest::readFileBytes(target), "first");

    // The writer opens its temporary file when it is constructed, and all writes go there.
    SafeFileWriter writer(safeFileWriterWide(target));
    ASSERT_TRUE(writer.isOpen());
    EXPECT_TRUE(writer.writeString("line one"));
    // writeLine stores the wide text as UTF-8 followed by "\n", as the expected bytes show.
    EXPECT_TRUE(writer.writeLine(L"\u00E9t\u00E9"));
    // Until the commit the old content stays in place.
    EXPECT_EQ(qeltest::readFileBytes(target), "first");
    // Commit puts the new content in place of the target; afterwards the target is the only entry
    // left in the folder.
    EXPECT_TRUE(writer.commit());
    EXPECT_EQ(qeltest::readFileBytes(target), "line one\xC3\xA9t\xC3\xA9\n");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"settings.cfg"});
}

TEST(SafeFileWriter, EmptyContentGivesEmptyFile) {
    qeltest::TempDir dir;
    const std::string target = dir.file("empty");
    qeltest::writeFileBytes(target, "old");
    // A null buffer with length 0 is accepted and leaves an existing, empty file.
    ASSERT_TRUE(SafeFileWriter::writeFile(safeFileWriterWide(target), nullptr, 0));
    EXPECT_TRUE(qeltest::pathExists(target));
    EXPECT_EQ(qeltest::readFileBytes(target), "");
}

TEST(SafeFileWriter, FailureKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        std::string relativeTarget;
        bool targetIsFolder;
    };
    const Case cases[] = {
        {"target is a folder", "profiles.pro", true},
        {"folder is missing", "missing/profiles.pro", false},
    };
    for (const Case& c : cases) {
        qeltest::TempDir dir;
        const std::string target = dir.file(c.relativeTarget);
        // A folder at the target path cannot be replaced by a file, and a missing parent folder
        // gives the writer nowhere to write; both must fail with a nonzero error code.
        if (c.targetIsFolder) std::filesystem::create_directory(target);
        const std::vector<std::string> before = folderEntries(dir.path());

        int error = 0;
        EXPECT_FALSE(SafeFileWriter::writeFile(safeFileWriterWide(target), "new", 3, &error)) << c.name;
        EXPECT_NE(error, 0) << c.name;
        // The folder must match the snapshot: no temporary file left, and a folder target still a
        // folder.
        EXPECT_EQ(folderEntries(dir.path()), before) << c.name;
        if (c.targetIsFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(target)) << c.name;
        }
    }
}

TEST(SafeFileWriter, EmptyPathFails) {
    // An empty path opens nothing, so write and commit both report failure.
    SafeFileWriter writer(L"");
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.write("x", 1));
    EXPECT_FALSE(writer.commit());
}

TEST(SafeFileWriter, FullDiskKeepsTheOldFile) {
    qeltest::TempDir dir;
    const std::string target = dir.file("scores.hst");
    qeltest::writeFileBytes(target, "the player's old scores");
    const std::string big(64 * 1024, 'x');
    bool committed = true;
    int error = 0;
    {
        // FileSizeLimit caps file size at 1024 bytes for this scope, so the 64 KiB write goes past
        // the limit.
        FileSizeLimit limit(1024);
        SafeFileWriter writer(safeFileWriterWide(target));
        ASSERT_TRUE(writer.isOpen());
        // The result of write is ignored; the failure must still show at commit, with errorNumber
        // holding EFBIG.
        writer.write(big.data(), big.size());
        committed = writer.commit();
        error = writer.errorNumber();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(qeltest::readFileBytes(target), "the player's old scores");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"scores.hst"});
}

TEST(SafeFileWriter, DroppedWriterLeavesTargetAlone) {
    qeltest::TempDir dir;
    const std::string target = dir.file("a.cfg");
    qeltest::writeFileBytes(target, "keep");
    {
        // A writer destroyed without a commit removes its temporary file and leaves the target as
        // it was.
        SafeFileWriter writer(safeFileWriterWide(target));
        ASSERT_TRUE(writer.isOpen());
        writer.writeString("half a save");
        EXPECT_TRUE(qeltest::pathExists(writer.temporaryPath()));
    }
    EXPECT_EQ(qeltest::readFileBytes(target), "keep");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"a.cfg"});
}
