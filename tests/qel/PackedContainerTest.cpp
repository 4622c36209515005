// Packed container: the exact file layout, reading back only under the same file name and
// version text, and every kind of damage giving a plain false without touching the player's data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <zlib.h>

#include "Digest.h"
#include "PackedContainer.h"
#include "PackedHeader.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

// The file of the record "ABC" written as test.hst with version text 4.22, byte by byte.
std::string abcFixture() {
    // Layout: 32 bytes of product id padded with zeros, 16 bytes of version text, a 16-byte digest
    // at offset 48, a 4-byte little-endian record length at 64, then the zlib stream from 68. That
    // makes 79 bytes in all.
    std::string file;
    file += std::string("KR7Vindledemo") + std::string(32 - 13, '\0');        // product id
    file += std::string("4.22") + std::string(16 - 4, '\0');                  // version text
    file += "\xDE\x16\x01\x74\x62\x26\x6D\x8C\x26\x87\xED\xF5\x35\x45\x0E\x87";  // seeded MD5
    file += std::string("\x03\x00\x00\x00", 4);                                 // record length
    file += std::string("\x78\x9C\x73\x74\x72\x06\x00\x01\x8D\x00\xC7", 11);  // zlib of "ABC"
    return file;
}

std::string folderOf(const qeltest::BareEngine& engine) {
    // userFolder ends with a slash; pop_back removes it.
    std::string folder = engine.home().userFolder();
    folder.pop_back();   // the container adds its own slash
    return folder;
}

// Signs damaged packed data again, as a file that was written wrongly but consistently would be.
void resign(std::string& file, int32_t seed) {
    // The digest covers every byte from kPackedDataField to the end and is stored at kDigestField.
    // The first 48 bytes lie outside it, which is why damage there is allowed further down.
    MD5Digest digest;
    md5Seeded(digest, seed, file.data() + PackedHeader::kPackedDataField,
              static_cast<int32_t>(file.size() - PackedHeader::kPackedDataField));
    std::memcpy(&file[PackedHeader::kDigestField], digest.bytes, sizeof digest.bytes);
}

// An expected length of -1 puts no limit on the record length. A non-negative value must equal the
// stored length, as the last bad-length case shows.
bool unpackBytes(PackedContainer& container, const std::string& file, int32_t seed, int32_t expected = -1) {
    return container.unpack(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size()), seed,
                            expected);
}

std::vector<uint8_t> sampleRecord(size_t size) {
    std::vector<uint8_t> record(size);
    // A varied pattern so the compressed stream is not trivial; for example, i = 13 gives 91 + 1 =
    // 92.
    for (size_t i = 0; i < size; ++i) record[i] = static_cast<uint8_t>((i * 7 + i / 13) & 0xFF);
    return record;
}

}  // namespace

TEST(PackedContainer, SeedDependsOnNameAndVersion) {
    // Saved files depend on these values: changing the derivation loses every player's records.
    EXPECT_EQ(PackedContainer::seedFor(L"test.hst", L"4.22"), 0x008D1A15);
    EXPECT_EQ(PackedContainer::seedFor(L"KR7Vindledemo.hst", L"4.22"), 0x18F7B770);
    EXPECT_EQ(PackedContainer::seedFor(L"KR7Vindledemo.pro", L"4.22"), 0x590D7997);
    EXPECT_EQ(PackedContainer::seedFor(L"KR7Vindledemo.hst", L"4.21"), 0x03416320);
    // Moving one character from the name to the version must change the seed, so the two are not
    // simply joined.
    EXPECT_NE(PackedContainer::seedFor(L"ab", L"c"), PackedContainer::seedFor(L"a", L"bc"));
}

TEST(PackedContainer, WritesTheExactBytes) {
    qeltest::BareEngine engine;
    ASSERT_TRUE(PackedContainer::writePackedFile(utf8ToWide(folderOf(engine)), L"test.hst", L"4.22", "ABC", 3));
    EXPECT_EQ(qeltest::readFileBytes(engine.home().userFolder() + "test.hst"), abcFixture());

    // The header names the product's own version whatever version text signs the file.
    ASSERT_TRUE(PackedContainer::writePackedFile(utf8ToWide(folderOf(engine)), L"old.hst", L"4.21", "ABC", 3));
    const std::string old = qeltest::readFileBytes(engine.home().userFolder() + "old.hst");
    ASSERT_EQ(old.size(), abcFixture().size());
    EXPECT_EQ(old.substr(0, 48), abcFixture().substr(0, 48));
    EXPECT_NE(old.substr(48, 16), abcFixture().substr(48, 16));
}

TEST(PackedContainer, ReadsTheHandMadeFixture) {
    qeltest::BareEngine engine;
    qeltest::writeFileBytes(engine.home().userFolder() + "test.hst", abcFixture());
    char record[3] = {};
    ASSERT_TRUE(PackedContainer::readPackedFile(utf8ToWide(folderOf(engine)), L"test.hst", L"4.22", record, 3));
    EXPECT_EQ(std::string(record, 3), "ABC");
}

TEST(PackedContainer, FileIsTheStreamPlus68Bytes) {
    // The file is the 68-byte header followed by exactly what zlib's compress() produces. The
    // record length is stored little-endian at 64; for example, 100000 is stored as A0 86 01 00.
    for (size_t size : {size_t(1), size_t(3336), size_t(100000)}) {
        const std::vector<uint8_t> record = sampleRecord(size);
        PackedContainer container;
        ASSERT_TRUE(container.pack(record.data(), static_cast<int32_t>(size), 42)) << size;
        const uint8_t* file = container.getData();
        uLongf streamLength = compressBound(static_cast<uLong>(size));
        std::vector<uint8_t> stream(streamLength);
        ASSERT_EQ(compress(stream.data(), &streamLength, record.data(), static_cast<uLong>(size)), Z_OK);
        EXPECT_EQ(container.getLength(), static_cast<int32_t>(streamLength + 68)) << size;
        EXPECT_EQ(std::memcmp(file + 68, stream.data(), streamLength), 0) << size;
        const int32_t stored = static_cast<int32_t>(file[64] | file[65] << 8 | file[66] << 16 | file[67] << 24);
        EXPECT_EQ(stored, static_cast<int32_t>(size));
    }
}

// A copy under another name fails because the seed depends on the name. A wrong or empty version
// fails, and so does a missing file. The buffer, filled with 0xEE, must come back untouched
// whenever the read fails.
TEST(PackedContainer, ReadsOnlyUnderTheSameNameAndVersion) {
    qeltest::BareEngine engine;
    const UString folder = utf8ToWide(folderOf(engine));
    const std::vector<uint8_t> record = sampleRecord(3336);
    ASSERT_TRUE(PackedContainer::writePackedFile(folder, L"KR7Vindledemo.hst", L"4.22", record.data(), 3336));
    std::filesystem::copy_file(engine.home().userFolder() + "KR7Vindledemo.hst",
                               engine.home().userFolder() + "other.hst");
    struct Case {
        const wchar_t* name;
        const wchar_t* version;
        bool reads;
    };
    const Case cases[] = {
        {L"KR7Vindledemo.hst", L"4.22", true},
        {L"KR7Vindledemo.hst", L"4.21", false},
        {L"KR7Vindledemo.hst", L"", false},
        {L"other.hst", L"4.22", false},
        {L"absent.hst", L"4.22", false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(3336, 0xEE);
        EXPECT_EQ(PackedContainer::readPackedFile(folder, c.name, c.version, buffer.data(), 3336), c.reads)
            << wideToUtf8(c.name) << " " << wideToUtf8(c.version);
        EXPECT_EQ(buffer, c.reads ? record : std::vector<uint8_t>(3336, 0xEE)) << wideToUtf8(c.name);
    }
}

TEST(PackedContainer, OnlyTheFirst48BytesMayChange) {
    const std::string file = abcFixture();
    const int32_t seed = PackedContainer::seedFor(L"test.hst", L"4.22");
    // Flips bit 0 and bit 7 at each of the 79 offsets. Only offsets 0 to 47 are tolerated; every
    // later byte is either the digest or signed data.
    for (size_t offset = 0; offset < file.size(); ++offset) {
        for (int bit : {0, 7}) {
            std::string damaged = file;
            damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
            PackedContainer container;
            EXPECT_EQ(unpackBytes(container, damaged, seed, 3), offset < 48) << "offset " << offset << " bit " << bit;
        }
    }
}

TEST(PackedContainer, ShortFilesFail) {
    const std::string file = abcFixture();
    const int32_t seed = PackedContainer::seedFor(L"test.hst", L"4.22");
    // The cuts fall at the field edges: nothing, one byte, no digest at 48, no length at 64, part
    // of a length at 65 or 67, no stream at 68, and one byte short. The length stays 0 each time.
    for (size_t length : {size_t(0), size_t(1), size_t(48), size_t(64), size_t(65), size_t(67), size_t(68),
                          file.size() - 1}) {
        PackedContainer container;
        EXPECT_FALSE(unpackBytes(container, file.substr(0, length), seed)) << length;
        EXPECT_EQ(container.getLength(), 0) << length;
        // Even signed again, a cut file does not unpack.
        if (length > 64) {
            std::string signedCut = file.substr(0, length);
            resign(signedCut, seed);
            EXPECT_FALSE(unpackBytes(container, signedCut, seed)) << "signed " << length;
        }
    }
}

TEST(PackedContainer, BadRecordLengthsFailBeforeAllocating) {
    const int32_t seed = PackedContainer::seedFor(L"test.hst", L"4.22");
    struct Case {
        const char* name;
        std::string length;   // the four bytes at offset 64
        int32_t expected;
    };
    // Each file is signed again, so only the length check can refuse it. getData staying null
    // shows that nothing was allocated. 65536 is more than an 11-byte stream can inflate to, 2 and
    // 4 disagree with the 3 bytes stored, and an expected 4 disagrees with the stored 3.
    const Case cases[] = {
        {"largest positive", std::string("\xFF\xFF\xFF\x7F", 4), -1},
        {"negative", std::string("\xFF\xFF\xFF\xFF", 4), -1},
        {"zero", std::string("\x00\x00\x00\x00", 4), -1},
        {"beyond zlib's ratio", std::string("\x00\x00\x01\x00", 4), -1},
        {"one more than stored", std::string("\x04\x00\x00\x00", 4), -1},
        {"one less than stored", std::string("\x02\x00\x00\x00", 4), -1},
        {"sound file, other length asked", std::string("\x03\x00\x00\x00", 4), 4},
    };
    for (const Case& c : cases) {
        std::string file = abcFixture();
        file.replace(PackedHeader::kRecordLengthField, 4, c.length);
        resign(file, seed);
        PackedContainer container;
        EXPECT_FALSE(unpackBytes(container, file, seed, c.expected)) << c.name;
        EXPECT_EQ(container.getData(), nullptr) << c.name;
    }
}

TEST(PackedContainer, GarbageStreamFails) {
    const int32_t seed = 7;
    std::string file = abcFixture();
    // The stream is replaced with 11 bytes of 0x55 and signed again, so the digest passes and
    // inflating alone must reject it.
    file.replace(PackedHeader::kStreamField, std::string::npos, std::string(11, '\x55'));
    resign(file, seed);
    PackedContainer container;
    EXPECT_FALSE(unpackBytes(container, file, seed, 3));
}

TEST(PackedContainer, WrongBufferLengthLeavesTheBufferAlone) {
    qeltest::BareEngine engine;
    const UString folder = utf8ToWide(folderOf(engine));
    ASSERT_TRUE(PackedContainer::writePackedFile(folder, L"p.pro", L"4.22", "ABCDEF", 6));
    // The stored record is 6 bytes, so buffers of 5, 7 and 1000 are all refused and left full of
    // 'x'.
    for (int32_t length : {5, 7, 1000}) {
        std::vector<char> buffer(static_cast<size_t>(length), 'x');
        EXPECT_FALSE(PackedContainer::readPackedFile(folder, L"p.pro", L"4.22", buffer.data(), length)) << length;
        EXPECT_EQ(buffer, std::vector<char>(static_cast<size_t>(length), 'x')) << length;
    }
}

TEST(PackedContainer, ZeroLengthTouchesNoDisk) {
    qeltest::BareEngine engine;
    const UString folder = utf8ToWide(folderOf(engine));
    char buffer[1] = {'x'};
    // A length of 0 succeeds without the file being there, and a write of length 0 succeeds
    // without creating a file. Packing 0 bytes fails, and so does writing a container that holds
    // nothing.
    EXPECT_TRUE(PackedContainer::readPackedFile(folder, L"absent.hst", L"4.22", buffer, 0));
    EXPECT_TRUE(PackedContainer::writePackedFile(folder, L"empty.hst", L"4.22", "ABC", 0));
    EXPECT_FALSE(qeltest::pathExists(engine.home().userFolder() + "empty.hst"));
    PackedContainer container;
    EXPECT_FALSE(container.pack("ABC", 0, 1));
    EXPECT_FALSE(container.writeFile(utf8ToWide(engine.home().userFolder() + "nothing")));
    EXPECT_FALSE(qeltest::pathExists(engine.home().userFolder() + "nothing"));
}

TEST(PackedContainer, FailedWriteKeepsThePlayersFile) {
    qeltest::BareEngine engine;
    const std::string folder = engine.home().userFolder();
    const UString wideFolder = utf8ToWide(folderOf(engine));
    ASSERT_TRUE(PackedContainer::writePackedFile(wideFolder, L"KR7Vindledemo.pro", L"4.22", "old profile", 11));
    const std::string before = qeltest::readFileBytes(folder + "KR7Vindledemo.pro");

    // A folder where the new file would go, and a folder that is not there.
    std::filesystem::create_directory(folder + "blocked.pro");
    EXPECT_FALSE(PackedContainer::writePackedFile(wideFolder, L"blocked.pro", L"4.22", "new", 3));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "blocked.pro"));
    EXPECT_FALSE(PackedContainer::writePackedFile(wideFolder + L"/missing", L"KR7Vindledemo.pro", L"4.22", "new", 3));
    EXPECT_EQ(qeltest::readFileBytes(folder + "KR7Vindledemo.pro"), before);

    char record[11] = {};
    ASSERT_TRUE(PackedContainer::readPackedFile(wideFolder, L"KR7Vindledemo.pro", L"4.22", record, 11));
    EXPECT_EQ(std::string(record, 11), "old profile");
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(folder + "KR7Vindledemo.log");
    EXPECT_NE(log.find("Warning: could not save " + folder + "blocked.pro"), std::string::npos);
}

TEST(PackedContainer, DamagedFileIsNotOverwrittenByReading) {
    qeltest::BareEngine engine;
    const std::string path = engine.home().userFolder() + "KR7Vindledemo.hst";
    std::string damaged = abcFixture();
    // Offset 70 lies inside the zlib stream, which starts at 68, so the digest no longer matches.
    // Both the caller's buffer and the file on disk must stay as they were.
    damaged[70] = static_cast<char>(damaged[70] ^ 1);
    qeltest::writeFileBytes(path, damaged);
    char record[3] = {'x', 'y', 'z'};
    EXPECT_FALSE(PackedContainer::readPackedFile(utf8ToWide(folderOf(engine)), L"KR7Vindledemo.hst", L"4.22",
                                                 record, 3));
    EXPECT_EQ(std::string(record, 3), "xyz");
    EXPECT_EQ(qeltest::readFileBytes(path), damaged);
}
