// FileStream and MemoryStream: open modes, counts of short reads, seeking, line writing, and the
// write/close results that let a save notice a full disk.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "FileStream.h"
#include "MemoryStream.h"
#include "TestSupport.h"

namespace {
UString streamWide(const std::string& path) { return utf8ToWide(path); }
}  // namespace

TEST(FileStream, ReadsWithShortCountsAndMeasuresSize) {
    qeltest::TempDir dir;
    qeltest::writeFileBytes(dir.file("ten"), "0123456789");
    // READ opens an existing file, and size is its length when opened.
    FileStream stream(streamWide(dir.file("ten")), FileStream::READ);
    ASSERT_TRUE(stream.open);
    EXPECT_EQ(stream.size, 10);
    char buffer[16];
    // read returns the number of bytes it actually got, 10 of the 16 asked for, and then 0 at end
    // of file.
    EXPECT_EQ(stream.read(buffer, 16), 10);
    EXPECT_EQ(std::memcmp(buffer, "0123456789", 10), 0);
    EXPECT_EQ(stream.read(buffer, 16), 0);
    // After seeking to 7, three bytes remain.
    stream.seek(7);
    EXPECT_EQ(stream.read(buffer, 16), 3);
    EXPECT_EQ(std::memcmp(buffer, "789", 3), 0);
    // A file stream has no memory block to offer, so getMemory returns null.
    EXPECT_EQ(stream.getMemory(), nullptr);
}

TEST(FileStream, OpenModes) {
    qeltest::TempDir dir;
    const std::string missing = dir.file("missing");
    {
        // With both flags the stream opens for reading, so a missing file fails to open and is not
        // created; after that, read returns -1, writes return false, and seek does nothing
        // harmful.
        FileStream both(streamWide(missing), FileStream::READ | FileStream::WRITE);   // reading wins
        EXPECT_FALSE(both.open);
        EXPECT_EQ(both.size, 0);
        char c;
        EXPECT_EQ(both.read(&c, 1), -1);
        EXPECT_FALSE(both.write("x", 1));
        EXPECT_FALSE(both.writeLine(L"x"));
        both.seek(3);
    }
    EXPECT_FALSE(qeltest::pathExists(missing));
    {
        // WRITE alone creates a missing file.
        FileStream writer(streamWide(missing), FileStream::WRITE);
        EXPECT_TRUE(writer.open);
        EXPECT_EQ(writer.size, 0);
    }
    EXPECT_TRUE(qeltest::pathExists(missing));

    qeltest::writeFileBytes(dir.file("old"), "old contents");
    { FileStream writer(streamWide(dir.file("old")), FileStream::WRITE); }
    EXPECT_EQ(qeltest::readFileBytes(dir.file("old")), "");

    // A folder cannot be opened for reading, and a file in a missing folder cannot be opened for
    // writing.
    FileStream folder(streamWide(dir.path()), FileStream::READ);
    EXPECT_FALSE(folder.open);
    FileStream inMissingFolder(streamWide(dir.file("nope/file")), FileStream::WRITE);
    EXPECT_FALSE(inMissingFolder.open);
}

TEST(FileStream, WritesBytesStringsAndLines) {
    qeltest::TempDir dir;
    const std::string path = dir.file("out.txt");
    {
        FileStream out(streamWide(path), FileStream::WRITE);
        ASSERT_TRUE(out.open);
        // writeString writes its bytes as given, here a UTF-8 byte order mark; writeLine writes
        // UTF-8 plus "\n", so an empty line is just "\n".
        EXPECT_TRUE(out.writeString("\xEF\xBB\xBF"));
        EXPECT_TRUE(out.writeLine(L""));
        EXPECT_TRUE(out.writeLine(L"\u00E9"));
        EXPECT_TRUE(out.write("ab", 2));
        EXPECT_TRUE(out.flush());
        // close returns true once everything written has reached the file; afterwards open is
        // false and failed stays false.
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.open);
        EXPECT_FALSE(out.failed);
    }
    EXPECT_EQ(qeltest::readFileBytes(path), "\xEF\xBB\xBF\n\xC3\xA9\nab");
}

TEST(FileStream, FullDiskIsReported) {
    if (!qeltest::pathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        FileStream out(L"/dev/full", FileStream::WRITE);
        ASSERT_TRUE(out.open);
        // A short line can stay buffered, so the full-disk error appears only at close, which
        // returns false and sets failed.
        out.writeLine(L"small enough to sit in the buffer");
        EXPECT_FALSE(out.close());
        EXPECT_TRUE(out.failed);
    }
    {
        FileStream out(L"/dev/full", FileStream::WRITE);
        ASSERT_TRUE(out.open);
        const std::string big(1 << 20, 'x');
        // A 1 MiB write fails at once and sets failed, and close then also returns false.
        EXPECT_FALSE(out.write(big.data(), static_cast<int32_t>(big.size())));
        EXPECT_TRUE(out.failed);
        EXPECT_FALSE(out.close());
    }
}

TEST(MemoryStream, ReadsInPiecesAndClampsSeeks) {
    // MemoryStream(5) gives a 5-byte buffer at data, with size 5 and position 0.
    MemoryStream stream(5);
    std::memcpy(stream.data, "abcde", 5);
    EXPECT_EQ(stream.size, 5);
    EXPECT_EQ(stream.position, 0);
    char buffer[8] = {};
    EXPECT_EQ(stream.read(buffer, 3), 3);
    // Reads stop at the end: the second 3-byte read gets only "de", and a third gets 0.
    EXPECT_EQ(stream.read(buffer, 3), 2);
    EXPECT_EQ(std::memcmp(buffer, "de", 2), 0);
    EXPECT_EQ(stream.read(buffer, 3), 0);

    struct Case { int32_t offset; int32_t position; int32_t readable; };
    // seek clamps the offset into 0..size: seek(1000) leaves position 5 with nothing to read, and
    // seek(-1) or INT32_MIN goes to 0 with all 5 bytes readable.
    const Case cases[] = {{0, 0, 5}, {2, 2, 3}, {5, 5, 0}, {6, 5, 0}, {1000, 5, 0}, {-1, 0, 5}, {INT32_MIN, 0, 5}};
    for (const Case& c : cases) {
        stream.seek(c.offset);
        EXPECT_EQ(stream.position, c.position) << c.offset;
        EXPECT_EQ(stream.read(buffer, 8), c.readable) << c.offset;
    }
    // A negative count reads nothing and returns 0.
    EXPECT_EQ(stream.read(buffer, -4), 0);
    EXPECT_EQ(stream.getMemory(), nullptr);
}

TEST(MemoryStream, DeletedThroughBase) {
    // Deleting a MemoryStream through a Stream pointer is well defined only if Stream's destructor
    // is virtual.
    std::unique_ptr<Stream> stream(new MemoryStream(0));
    char c;
    EXPECT_EQ(stream->size, 0);
    EXPECT_EQ(stream->read(&c, 1), 0);
    // A negative size gives an empty stream of size 0.
    MemoryStream negative(-3);
    EXPECT_EQ(negative.size, 0);
}
