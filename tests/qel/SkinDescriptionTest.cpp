// Skin descriptions: the preload record's bytes and its checks, the "Skin %d" sections of the ini
// file, and the same record from disk (image + ini) and from the archive (preload entry).
#include <unistd.h>

#include "FileManager.h"
#include "ImageFixtures.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "SkinDescription.h"
#include "TestSupport.h"
#include "TgaEncoder.h"
#include "WadTestArchive.h"

namespace {

// Copies exactly buffer.length bytes, zero bytes included, so records compare byte for byte and
// can be cut with substr.
std::string skinDescriptionBytesOf(const ByteBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data), static_cast<size_t>(buffer.length));
}

// The four bytes of v, lowest first, as each record field is stored: le32(64) is 0x40 followed by
// three zero bytes.
std::string le32(int32_t v) {
    std::string out(4, '\0');
    writeLittleEndian32(reinterpret_cast<uint8_t*>(&out[0]), v);
    return out;
}

ByteBuffer bufferOf(const std::string& text) { return ByteBuffer(text.data(), static_cast<int32_t>(text.size())); }

// Traces the layout: a first field of 1, width, height, one alpha byte and three zero bytes of
// padding, the frame count, then six fields per frame. Five header fields and one frame make 20 +
// 24 = 44 bytes.
TEST(SkinDescriptionRecord, WritesTheRecordLayout) {
    SkinDescription d;
    d.width = 64;
    d.height = 32;
    d.bHasAlpha = true;
    d.frames.push_back({8, 4, 16, 16, 0, 0});
    const std::string expected = le32(1) + le32(64) + le32(32) + std::string("\x01\0\0\0", 4) + le32(1) + le32(8) +
                                 le32(4) + le32(16) + le32(16) + le32(0) + le32(0);
    const std::string record = skinDescriptionBytesOf(d.toRecord());
    ASSERT_EQ(record.size(), 44u);
    EXPECT_EQ(record, expected);

    SkinDescription back;
    ASSERT_TRUE(SkinDescription::read(reinterpret_cast<const uint8_t*>(record.data()), record.size(), back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 32);
    EXPECT_TRUE(back.bHasAlpha);
    ASSERT_EQ(back.frames.size(), 1u);
    EXPECT_TRUE(back.frames[0] == d.frames[0]);
}

// Neither the first field (77 here) nor the three bytes after the alpha byte are checked. A zero
// alpha byte means no alpha, and a count of 0 with nothing after it is a whole 20-byte record.
TEST(SkinDescriptionRecord, IgnoresTheFirstFieldAndThePadding) {
    std::string record = le32(77) + le32(4) + le32(4) + std::string("\x00\xAA\xBB\xCC", 4) + le32(0);
    SkinDescription d;
    ASSERT_TRUE(SkinDescription::read(reinterpret_cast<const uint8_t*>(record.data()), record.size(), d));
    EXPECT_FALSE(d.bHasAlpha);
    EXPECT_TRUE(d.frames.empty());
}

// A record is accepted only when its length is exactly 20 + 24 × count and each image side is 1 to
// 65535. Traced: three frames claimed over two given is 68 bytes against 92, one claimed over two
// is 68 against 44, and a cut frame is 40 against 44. A negative count and a count of 0x7FFFFFFF
// are refused.
TEST(SkinDescriptionRecord, RefusesALengthThatDisagreesWithItsCount) {
    const std::string frame = le32(0) + le32(0) + le32(8) + le32(8) + le32(0) + le32(0);
    auto header = [](int32_t w, int32_t h, int32_t count) {
        return le32(1) + le32(w) + le32(h) + std::string(4, '\0') + le32(count);
    };
    struct Case { const char* what; std::string bytes; bool ok; };
    const Case cases[] = {
        {"two frames", header(8, 8, 2) + frame + frame, true},
        {"no frames", header(8, 8, 0), true},
        {"empty", "", false},
        {"header cut", header(8, 8, 0).substr(0, 19), false},
        {"count above the frames", header(8, 8, 3) + frame + frame, false},
        {"count below the frames", header(8, 8, 1) + frame + frame, false},
        {"frame cut", header(8, 8, 1) + frame.substr(0, 20), false},
        {"negative count", header(8, 8, -1), false},
        {"count that overflows", header(8, 8, 0x7FFFFFFF) + frame, false},
        {"zero width", header(0, 8, 0), false},
        {"negative height", header(8, -8, 0), false},
        {"largest image", header(65535, 65535, 0), true},
        {"wider than any image", header(65536, 8, 0), false},
        {"taller than any image", header(8, 0x7FFFFFFF, 0), false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> exact(c.bytes.begin(), c.bytes.end());
        SkinDescription d;
        // The empty case passes a null pointer with length 0, so read is also checked on no data
        // at all.
        EXPECT_EQ(SkinDescription::read(exact.empty() ? nullptr : exact.data(), exact.size(), d), c.ok) << c.what;
    }
}

// Each frame's right edge, left + width, and bottom edge, top + height, must fit an int32_t,
// though the frame may lie outside the 8×8 image. Traced: 2000000000 + 147483647 is exactly
// INT32_MAX and is accepted, and 0x7FFFFFF0 + 16 and 2 + 0x7FFFFFFE are both one past it.
// −0x7FFFFFFF − 2 is one below INT32_MIN, while −1 − 0x7FFFFFFF is INT32_MIN itself and is
// accepted.
TEST(SkinDescriptionRecord, RefusesFrameEdgesBeyondTheIntegerRange) {
    auto record = [](int32_t left, int32_t top, int32_t width, int32_t height) {
        return le32(1) + le32(8) + le32(8) + std::string(4, '\0') + le32(1) + le32(left) + le32(top) + le32(width) +
               le32(height) + le32(0) + le32(0);
    };
    struct Case { const char* what; std::string bytes; bool ok; };
    const Case cases[] = {
        {"inside", record(0, 0, 8, 8), true},
        {"outside but representable", record(-100, 2000000000, 50, 147483647), true},
        {"right edge past the range", record(0x7FFFFFF0, 0, 16, 8), false},
        {"bottom edge past the range", record(0, 2, 8, 0x7FFFFFFE), false},
        {"right edge below the range", record(-0x7FFFFFFF, 0, -2, 8), false},
        {"bottom edge at the range's end", record(0, -1, 8, -0x7FFFFFFF), true},
    };
    for (const Case& c : cases) {
        SkinDescription d;
        EXPECT_EQ(SkinDescription::read(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), d), c.ok)
            << c.what;
    }
}

class SkinIniTest : public testing::Test {
protected:
    qeltest::BareEngine engine;
};

// Frame i comes from section "Skin i", whatever order the sections have in the text: [Skin 1] is
// written first yet becomes frames[1]. An absent origin adjust reads as 0.
TEST_F(SkinIniTest, ReadsOneFramePerSectionInOrder) {
    MemoryIniFile ini(bufferOf("[Skin 1]\nleft=5\ntop=6\nwidth=7\nheight=8\norigin_adjust_x=-3\n\n"
                               "[Skin 0]\nleft=1\ntop=2\nwidth=3\nheight=4\norigin_adjust_x=9\norigin_adjust_y=-2\n"));
    SkinDescription d;
    d.readFrames(ini);
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_TRUE((d.frames[0] == SkinFrame{1, 2, 3, 4, 9, -2}));
    EXPECT_TRUE((d.frames[1] == SkinFrame{5, 6, 7, 8, -3, 0}));   // no origin_adjust_y: 0
}

TEST_F(SkinIniTest, WithoutSectionsThereAreNoFrames) {
    MemoryIniFile ini(bufferOf(""));
    SkinDescription d;
    d.frames.resize(3);
    d.readFrames(ini);
    EXPECT_TRUE(d.frames.empty());
}

// As many frames are asked for as the text has sections, with keys before the first header
// counting as one. Each is looked up as "Skin i", so [Skin 0] plus one other section makes
// readFrames ask for Skin 1, whose 'left' is missing. A missing required key is fatal with a
// message naming both the key and the section.
TEST_F(SkinIniTest, EverySectionCountsAndAMissingNumberIsFatal) {
    struct Case { const char* what; const char* text; const char* message; };
    const Case cases[] = {
        {"another section", "[Skin 0]\nleft=0\ntop=0\nwidth=1\nheight=1\n[Other]\nx=1\n",
         "Key 'left' could not be found in section 'Skin 1'."},
        {"keys before the first header", "stray=1\n[Skin 0]\nleft=0\ntop=0\nwidth=1\nheight=1\n",
         "Key 'left' could not be found in section 'Skin 1'."},
        {"required key missing", "[Skin 0]\nleft=0\ntop=0\nwidth=1\n", "Key 'height' could not be found in section 'Skin 0'."},
    };
    for (const Case& c : cases) {
        MemoryIniFile ini(bufferOf(c.text));
        SkinDescription d;
        EXPECT_QEL_FATAL(d.readFrames(ini), c.message) << c.what;
    }
}

// toIniText writes text that readFrames turns back into equal frames, negative adjusts included.
// An origin adjust of 0 is left out, since reading supplies 0 for it anyway.
TEST_F(SkinIniTest, IniTextReadsBackToTheSameFrames) {
    SkinDescription d;
    d.frames = {{0, 0, 16, 16, 0, 0}, {16, 0, 16, 16, 3, -2}, {32, 8, 1, 2, 0, 5}};
    const std::string text = d.toIniText();
    MemoryIniFile ini(bufferOf(text));
    SkinDescription back;
    back.readFrames(ini);
    ASSERT_EQ(back.frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(back.frames[i] == d.frames[i]) << i;
    EXPECT_EQ(text.find("origin_adjust_x=0"), std::string::npos);   // defaults stay out
}

// Disk and archive: the record built from an image and its ini file on disk equals the archive's
// preload entry, and a damaged preload entry is fatal.
class SkinSourceTest : public testing::Test {
protected:
    // Moves into the temporary folder because the tests pass relative names such as "a.tga".
    // TearDown moves back so later tests start in the folder they had.
    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        oldFolder = here;
        ASSERT_EQ(chdir(dir.path().c_str()), 0);   // disk names are relative, as the game passes them
    }
    void TearDown() override { EXPECT_EQ(chdir(oldFolder.c_str()), 0); }

    static std::string tgaFile(int w, int h) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, imagetest::rgba(1, 2, 3, 4));
        return TgaEncoder::encode(pixels.data(), w, h);
    }
    // Forces the file manager to disk so readSkinDescription builds the record from the image and
    // its ini file. It then checks that the flag is still set after the call, and clears it for
    // whatever runs next.
    std::string diskRecord(const UString& image) {
        theEngine->fileManager->bForceDisk = true;
        const std::string record = skinDescriptionBytesOf(SkinDescription::readSkinDescription(image));
        EXPECT_TRUE(theEngine->fileManager->bForceDisk);   // put back as it was
        theEngine->fileManager->bForceDisk = false;
        return record;
    }

    qeltest::BareEngine engine;
    qeltest::TempDir dir;
    std::string oldFolder;
};

// On disk the record is built from the image's size and the ".ini" file beside it. a.tga gives
// 64×32 with alpha and the frame (8, 4, 16, 16) from its one section. b.jpg has no ini file, so
// its single frame covers all of 24×8 and bHasAlpha stays false.
TEST_F(SkinSourceTest, DiskBuildsTheRecordFromImageAndIni) {
    qeltest::writeFileBytes(dir.file("a.tga"), tgaFile(64, 32));
    qeltest::writeFileBytes(dir.file("a.tga.ini"), "[Skin 0]\nleft=8\ntop=4\nwidth=16\nheight=16\n");
    qeltest::writeFileBytes(dir.file("b.jpg"), imagetest::rgbJpeg(24, 8, 1, 2, 3));
    SkinDescription a;
    a.width = 64;
    a.height = 32;
    a.bHasAlpha = true;
    a.frames = {{8, 4, 16, 16, 0, 0}};
    SkinDescription b;   // no ini file: one frame over the whole image, and a JPEG has no alpha
    b.width = 24;
    b.height = 8;
    b.frames = {{0, 0, 24, 8, 0, 0}};
    EXPECT_EQ(diskRecord(L"a.tga"), skinDescriptionBytesOf(a.toRecord()));
    EXPECT_EQ(diskRecord(L"b.jpg"), skinDescriptionBytesOf(b.toRecord()));
}

// In archive mode the record is the entry named image + ".ini.preload", returned as stored, and
// load parses it. The damaged entry lacks its last four bytes, 68 − 4 = 64, which no longer equals
// 20 + 24 × its count of 2. So load is fatal and reports that length, and an image with no entry
// is fatal naming the entry looked for.
TEST_F(SkinSourceTest, ArchiveGivesThePreloadEntryUnchanged) {
    SkinDescription d;
    d.width = 32;
    d.height = 16;
    d.bHasAlpha = true;
    d.frames = {{0, 0, 16, 16, 0, 0}, {16, 0, 16, 16, 1, 1}};
    const std::string record = skinDescriptionBytesOf(d.toRecord());
    const std::string damaged = record.substr(0, record.size() - 4);
    qeltest::writeFileBytes(dir.file("data.wad"), wadtest::build({{"gfx/s.tga.ini.preload", record},
                                                                   {"gfx/bad.tga.ini.preload", damaged}}));
    theEngine->fileManager->useWad(L"data.wad");
    // Neither the image nor the ini is needed in archive mode.
    EXPECT_EQ(skinDescriptionBytesOf(SkinDescription::readSkinDescription(L"gfx/s.tga")), record);
    const SkinDescription loaded = SkinDescription::load(L"gfx/s.tga");
    ASSERT_EQ(loaded.frames.size(), 2u);
    EXPECT_TRUE(loaded.frames[1] == d.frames[1]);
    EXPECT_QEL_FATAL(SkinDescription::load(L"gfx/bad.tga"), "Skin description of gfx/bad.tga is damaged (64 bytes).");
    EXPECT_QEL_FATAL(SkinDescription::load(L"gfx/none.tga"), "WAD entry gfx/none.tga.ini.preload not found.");
}

}  // namespace
