// The stand-in data pipeline: the archive the build generates holds the expected images with
// their skin descriptions and the stand-in sounds and music, the engine reads every one back, and
// the preload records equal what the engine builds from the same image and ini file on disk. The
// generator refuses bad tables.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "FileManager.h"
#include "MemoryImageFile.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "Qel.h"
#include "SkinDescription.h"
#include "Sound.h"
#include "Stream.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"

namespace fs = std::filesystem;

using tooltest::ToolRun;
using tooltest::binFolder;
using tooltest::readEntry;

using tooltest::endsWith;

namespace {

// The generator packs with the archive tool built beside it.
ToolRun runGenerator(const std::string& table, const std::string& stage, const std::string& out) {
    // The fourth argument is the path of the archive tool built beside the generator, which packs
    // each archive the table names.
    return tooltest::runTool("qeldatagen", {table, stage, out, tooltest::toolPath("qelwad")});
}

// Copies exactly length bytes from the buffer into a string, so two records can be compared byte
// for byte, zero bytes included.
std::string bytesOf(const ByteBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data), static_cast<size_t>(buffer.length));
}

// The engine member exists before SetUp runs, so useWad can go straight to theEngine; a missing
// archive stops each test in SetUp with a pointer to the build target.
class GeneratedArchiveTest : public testing::Test {
protected:
    void SetUp() override {
        archive = (binFolder() / "KR7Vindledemo.dat").string();
        ASSERT_TRUE(qeltest::pathExists(archive)) << archive << " (built by the qeldata target)";
        theEngine->fileManager->useWad(utf8ToWide(archive));
    }
    qeltest::BareEngine engine;
    std::string archive;
};

TEST_F(GeneratedArchiveTest, HoldsTheTestImagesWithTheirDescriptions) {
    struct Case { const char* name; int32_t width, height; bool alpha; size_t frames; bool ini; };
    const Case cases[] = {
        {"gfx/test/checker.tga", 64, 64, true, 1, false},
        {"gfx/test/gradient.jpg", 128, 64, false, 1, false},
        {"gfx/test/frames.tga", 128, 32, true, 4, true},
        {"gfx/test/odd.tga", 33, 17, true, 1, true},
        {"gfx/test/wide.tga", 300, 200, true, 1, false},
        {"gfx/test/grid.tga", 64, 64, true, 4, true},
        {"gfx/placeholder/background.jpg", 800, 480, false, 1, false},
    };
    FileManager& files = *theEngine->fileManager;
    for (const Case& c : cases) {
        const UString name = utf8ToWide(c.name);
        ASSERT_TRUE(files.fileExists(name)) << c.name;
        // The ini column says whether the archive holds a separate description next to the image;
        // SkinDescription::load still gives the size, alpha and frames either way.
        EXPECT_EQ(files.fileExists(SkinDescription::iniName(name)), c.ini) << c.name;
        const SkinDescription d = SkinDescription::load(name);
        EXPECT_EQ(d.width, c.width) << c.name;
        EXPECT_EQ(d.height, c.height) << c.name;
        EXPECT_EQ(d.bHasAlpha, c.alpha) << c.name;
        EXPECT_EQ(d.frames.size(), c.frames) << c.name;
    }
    const SkinDescription odd = SkinDescription::load(L"gfx/test/odd.tga");
    // The skin description stores odd.tga's single frame with origin adjustment (3, -2), which the
    // generator must carry through.
    EXPECT_TRUE((odd.frames[0] == SkinFrame{0, 0, 33, 17, 3, -2}));
    const SkinDescription grid = SkinDescription::load(L"gfx/test/grid.tga");
    // grid.tga is 64 x 64 in four frames of 32, so the last frame starts at (32, 32) and ends at
    // the picture's corner.
    EXPECT_TRUE((grid.frames[3] == SkinFrame{32, 32, 32, 32, 0, 0}));
}

// Each picture is decoded for real and checked against its own record, and every frame must lie
// inside it: a frame at left 32, width 32 ends at 64, which a 64-wide picture allows.
TEST_F(GeneratedArchiveTest, EveryImageDecodesAndAgreesWithItsRecord) {
    int images = 0;
    for (const WadEntry& entry : theEngine->fileManager->getWadContents(utf8ToWide(archive))) {
        const std::string name = wideToUtf8(entry.name);
        if (!endsWith(name, ".tga") && !endsWith(name, ".jpg")) continue;
        ++images;
        MemoryImageFile image(entry.name, 0);
        const SkinDescription d = SkinDescription::load(entry.name);
        EXPECT_EQ(image.width, d.width) << name;
        EXPECT_EQ(image.height, d.height) << name;
        EXPECT_EQ(image.bHasAlpha, d.bHasAlpha) << name;
        for (const SkinFrame& f : d.frames) {
            EXPECT_TRUE(f.left >= 0 && f.top >= 0 && f.width > 0 && f.height > 0) << name;
            EXPECT_TRUE(f.left + f.width <= d.width && f.top + f.height <= d.height) << name;
        }
    }
    // At least the seven pictures named in HoldsTheTestImagesWithTheirDescriptions.
    EXPECT_GE(images, 7);
}

TEST_F(GeneratedArchiveTest, PicturesThatEffectsRepeatJoinWithoutPetalsOrSeams) {
    // A ring mesh wraps its frame round itself several times, and a beam bar repeats its picture
    // along its length. A ring's frame is a cross-section (the same in every column), or the ring
    // shows petals; a beam's last column joins its first, or the beam shows a seam at each repeat.
    struct Case {
        const char* name;
        bool ring;   // else a beam
    };
    const Case cases[] = {
        {"vindle-edition/gfx/ringA.tga", true}, {"gfx/ringB.tga", true},          {"gfx/ringC.tga", true},
        {"gfx/warningBeam.tga", false},         {"gfx/electroBeam1.tga", false},   {"gfx/laser-thick-red.tga", false},
        {"gfx/crazyBeam.tga", false},           {"gfx/lightning-redone.tga", false},
    };
    // Byte 3 of a pixel serves as the weight of the other three.
    auto byteAt = [](uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 0xffu); };
    for (const Case& c : cases) {
        const UString name = utf8ToWide(c.name);
        MemoryImageFile image(name, 0);
        // Pixels are read only after unpurge(), and the assertion stops the case if none are
        // there.
        image.unpurge();
        ASSERT_NE(image.pImageData, nullptr) << c.name;
        for (const SkinFrame& f : SkinDescription::load(name).frames) {
            // The largest difference of a byte (weighted by alpha) between a column and the one it meets.
            int worst = 0;
            for (int32_t y = f.top; y < f.top + f.height; ++y) {
                const uint32_t* row = image.pImageData + static_cast<size_t>(y) * image.width;
                const uint32_t first = row[f.left];
                // A ring compares every column after the first with the first; a beam compares
                // only its last column with the first.
                for (int32_t x = c.ring ? f.left + 1 : f.left + f.width - 1; x < f.left + f.width; ++x)
                    for (int k = 0; k < 4; ++k) {
                        // Colour bytes are scaled by their alpha so that transparent pixels do not
                        // count: a byte of 200 at alpha 128 becomes 200 * 128 / 255 = 100. Alpha
                        // itself is compared as it stands.
                        const int a = byteAt(first, k) * (k == 3 ? 255 : byteAt(first, 3)) / 255;
                        const int b = byteAt(row[x], k) * (k == 3 ? 255 : byteAt(row[x], 3)) / 255;
                        worst = std::max(worst, std::abs(a - b));
                    }
            }
            // At most 48 out of 255 on any byte, in any row of the frame.
            EXPECT_LE(worst, 48) << c.name << " frame at " << f.left << "," << f.top;
        }
    }
}

// Each record is built twice, once through the archive and once from the unpacked files. The
// working folder is moved to the unpacked copy so that the relative names reach those files when
// the disk is forced.
TEST_F(GeneratedArchiveTest, PreloadRecordsEqualWhatTheDiskBuilds) {
    // Unpack the archive into a folder and let the engine build each record from disk there.
    qeltest::TempDir dir;
    std::vector<UString> images;
    for (const WadEntry& entry : theEngine->fileManager->getWadContents(utf8ToWide(archive))) {
        // Entry names carry their subfolders, so each one's parent folders are created before it
        // is written.
        const fs::path target = fs::path(dir.path()) / wideToUtf8(entry.name);
        fs::create_directories(target.parent_path());
        qeltest::writeFileBytes(target.string(), readEntry(entry.name));
        const std::string name = wideToUtf8(entry.name);
        if (endsWith(name, ".tga") || endsWith(name, ".jpg")) images.push_back(entry.name);
    }
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // Between the two chdir calls only EXPECT checks run, so the working folder is always restored
    // before TempDir removes the copy.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    FileManager& files = *theEngine->fileManager;
    for (const UString& image : images) {
        const std::string fromArchive = bytesOf(SkinDescription::readSkinDescription(image));
        // The disk is forced for the second read only, and released before the next image so that
        // its first read again comes from the archive.
        files.bForceDisk = true;
        const std::string fromDisk = bytesOf(SkinDescription::readSkinDescription(image));
        files.bForceDisk = false;
        EXPECT_EQ(fromArchive, fromDisk) << wideToUtf8(image);
    }
    EXPECT_EQ(chdir(here), 0);
}

TEST_F(GeneratedArchiveTest, HoldsTheStandInSoundsAndMusic) {
    // Frames: music 6 s when it loops, 3 s otherwise; a looping sound 1 s; a one-shot 0.12 to 0.6 s.
    struct Case { const char* name; bool music; int32_t minFrames, maxFrames; bool silent; };
    // Music must match exactly, KR7Theme being 6 * 22050 = 132300 frames; a sound need only fall
    // within its range.
    const Case cases[] = {
        {"sfx/music/KR7Theme.ogg", true, 6 * 22050, 6 * 22050, false},
        {"sfx/music/KR7GameOver.ogg", true, 3 * 22050, 3 * 22050, false},
        {"sfx/silence.ogg", false, 2646, 13230, true},
        {"sfx/pop.ogg", false, 2646, 13230, false},
        {"sfx/(eggsplat,dopplered).ogg", false, 2646, 13230, false},
        {"sfx/rumble.ogg", false, 22050, 22050, false},
        {"vindle-edition/sfx/impactFur1.ogg", false, 2646, 13230, false},
    };
    for (const Case& c : cases) {
        const UString name = utf8ToWide(c.name);
        ASSERT_TRUE(theEngine->fileManager->fileExists(name)) << c.name;
        const std::string bytes = readEntry(name);
        const ByteBuffer file(bytes.data(), static_cast<int32_t>(bytes.size()));
        // Music is opened as a stream and only its format and length are checked, while a sound is
        // decoded whole so its samples can be measured.
        if (c.music) {
            MixerOGGstream stream(&file, true, 1);
            EXPECT_EQ(stream.sampleRate, 22050) << c.name;
            EXPECT_EQ(stream.channels, 2) << c.name;
            EXPECT_EQ(stream.totalFrames, c.minFrames) << c.name;
            continue;
        }
        MixerOGGstatic sound(&file, false, 1);
        EXPECT_EQ(sound.sampleRate, 22050) << c.name;
        EXPECT_TRUE(sound.totalFrames >= c.minFrames && sound.totalFrames <= c.maxFrames) << c.name << " " << sound.totalFrames;
        // Two stored values per frame: the decoded sound holds two interleaved channels.
        EXPECT_EQ(sound.bufferValues, 2 * sound.totalFrames) << c.name;
        float loudest = 0.0f;
        for (int32_t i = 0; i < sound.bufferValues; ++i) loudest = std::max(loudest, std::abs(sound.buffer[i]));
        // silence.ogg must stay below 0.001 at its loudest, while every other sound must pass 0.1.
        if (c.silent) EXPECT_LT(loudest, 0.001f) << c.name;
        else EXPECT_GT(loudest, 0.1f) << c.name;
    }
    int sounds = 0;
    for (const WadEntry& entry : theEngine->fileManager->getWadContents(utf8ToWide(archive)))
        sounds += endsWith(wideToUtf8(entry.name), ".ogg");
    // The count covers every .ogg in the archive, not only the seven listed above.
    EXPECT_GE(sounds, 160);
}

TEST_F(GeneratedArchiveTest, TheEngineLoadsAndPlaysASoundFromTheArchive) {
    SDL_AudioSpec spec;
    SDL_zero(spec);
    spec.freq = 22050;
    spec.format = AUDIO_S16LSB;
    spec.channels = 2;
    spec.samples = 512;
    // 512 frames of two 16-bit channels make 512 * 2 * 2 = 2048 bytes, the size that mix() is
    // given below.
    spec.size = 512 * 4;
    Mixer mixer(spec);
    // The Sound is created while this mixer is active, and it sits in an inner block so that it is
    // destroyed before the active mixer is cleared.
    Mixer::setActive(&mixer);
    // Delayed loading is turned off because the source and the loaded size are checked straight
    // after construction.
    theEngine->bEnableDelayedLoad = false;
    theEngine->fileManager->bForceDisk = false;
    {
        Sound pop(L"sfx/pop.ogg", 0, 1);
        ASSERT_NE(pop.source, nullptr);
        EXPECT_EQ(pop.loadedBytes, static_cast<int32_t>(readEntry(L"sfx/pop.ogg").size()));
        pop.play();
        std::vector<int16_t> out(512 * 2, 0);
        mixer.mix(reinterpret_cast<uint8_t*>(out.data()), 512 * 4);
        // Out of 1024 samples from one block, more than a quarter must be non-zero for the sound
        // to count as playing.
        EXPECT_GT(std::count_if(out.begin(), out.end(), [](int16_t v) { return v != 0; }), 256);
    }
    Mixer::setActive(nullptr);
}

// The table's columns are archive, name, kind, width, height, pattern, colours, frames and label.
// The comment and blank lines are skipped, and gfx/a.tga in two archives counts as two images,
// giving three images and two sounds.
TEST(DataGenerator, PacksASmallTable) {
    qeltest::TempDir dir;
    qeltest::writeFileBytes(dir.file("table.tsv"),
                            "# comment\n\n"
                            "one.dat\tgfx/a.tga\timage\t16\t8\tframes\tff0000ff,00000000\t2x1@1,2\tA\n"
                            "one.dat\tgfx/b.jpg\timage\t8\t8\tchecker\tffffffff,000000ff\t-\t-\n"
                            "two.dat\tgfx/a.tga\timage\t4\t4\tsolid\t00ff00ff\t-\t-\n"
                            "one.dat\tsfx/a.ogg\tsound\t-\t-\tonce\t-\t-\t-\n"
                            "one.dat\tsfx/music/m.ogg\tmusic\t-\t-\tloop\t-\t-\t-\n");
    const ToolRun run = runGenerator(dir.file("table.tsv"), dir.file("stage"), dir.file("out"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("3 images and 2 sounds in 2 archives"));
    ASSERT_TRUE(qeltest::pathExists(dir.file("out/one.dat")));
    ASSERT_TRUE(qeltest::pathExists(dir.file("out/two.dat")));

    qeltest::BareEngine engine;
    FileManager& files = *theEngine->fileManager;
    files.useWad(utf8ToWide(dir.file("out/one.dat")));
    std::vector<std::string> names;
    // Names are sorted so the comparison does not depend on the order the archive stores them in.
    for (const WadEntry& e : files.getWadContents(utf8ToWide(dir.file("out/one.dat")))) names.push_back(wideToUtf8(e.name));
    std::sort(names.begin(), names.end());
    // Only gfx/a.tga, which has frames and a label, gets an .ini beside its preload record, while
    // gfx/b.jpg, with '-' in both, gets a preload record alone.
    const std::vector<std::string> expected = {"gfx/a.tga", "gfx/a.tga.ini", "gfx/a.tga.ini.preload", "gfx/b.jpg",
                                               "gfx/b.jpg.ini.preload", "sfx/a.ogg", "sfx/music/m.ogg"};
    EXPECT_EQ(names, expected);
    const SkinDescription a = SkinDescription::load(L"gfx/a.tga");
    ASSERT_EQ(a.frames.size(), 2u);
    // 16 x 8 cut 2 x 1 gives two 8 x 8 frames; the second starts at x 8 and carries the table's
    // origin (1, 2).
    EXPECT_TRUE((a.frames[1] == SkinFrame{8, 0, 8, 8, 1, 2}));
    MemoryImageFile image(L"gfx/a.tga", 0);
    EXPECT_EQ(image.pImageData[0], 0xFF0000FFu);   // the frame's red border, opaque
}

TEST(DataGenerator, GivesEachFrameItsOwnOriginWhenTheTableListsOne) {
    qeltest::TempDir dir;
    qeltest::writeFileBytes(dir.file("table.tsv"),
                            "one.dat\tgfx/pieces.tga\timage\t24\t8\tframes\tff0000ff,00000000\t3x1@3,-4;0,0;-5,6\t-\n");
    const ToolRun run = runGenerator(dir.file("table.tsv"), dir.file("stage"), dir.file("out"));
    ASSERT_EQ(run.status, 0) << run.output;
    qeltest::BareEngine engine;
    theEngine->fileManager->useWad(utf8ToWide(dir.file("out/one.dat")));
    const SkinDescription d = SkinDescription::load(L"gfx/pieces.tga");
    ASSERT_EQ(d.frames.size(), 3u);
    EXPECT_TRUE((d.frames[0] == SkinFrame{0, 0, 8, 8, 3, -4}));
    EXPECT_TRUE((d.frames[1] == SkinFrame{8, 0, 8, 8, 0, 0}));
    EXPECT_TRUE((d.frames[2] == SkinFrame{16, 0, 8, 8, -5, 6}));
}

// "uneven frames" asks for 3 x 1 on a width of 8, which does not split evenly. "origins not one a
// frame" gives three pairs for two frames, and "origin not a pair" ends on a lone number.
TEST(DataGenerator, RefusesBadTables) {
    struct Case { const char* what; const char* row; const char* message; };
    const Case cases[] = {
        {"too few columns", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid", "line 2: expected 9 tab-separated columns"},
        {"unknown kind", "a.dat\tsfx/a.ogg\tvideo\t-\t-\tonce\t-\t-\t-", "unknown kind 'video'"},
        {"sound not ogg", "a.dat\tsfx/a.wav\tsound\t-\t-\tonce\t-\t-\t-", "bad sound name 'sfx/a.wav'"},
        {"music outside", "a.dat\t../a.ogg\tmusic\t-\t-\tloop\t-\t-\t-", "bad music name"},
        {"image named ogg", "a.dat\tsfx/a.ogg\timage\t8\t8\tsolid\tffffffff\t-\t-", "bad image name"},
        {"sound pattern", "a.dat\tsfx/a.ogg\tsound\t-\t-\ttwice\t-\t-\t-", "bad sound pattern 'twice' (once or loop)"},
        {"sound with size", "a.dat\tsfx/a.ogg\tsound\t8\t-\tonce\t-\t-\t-", "a sound takes - in column 4, not '8'"},
        {"music with label", "a.dat\tsfx/a.ogg\tmusic\t-\t-\tloop\t-\t-\ttheme", "a music takes - in column 9"},
        {"sound twice", "a.dat\tsfx/a.ogg\tsound\t-\t-\tonce\t-\t-\t-\n"
                        "a.dat\tsfx/a.ogg\tmusic\t-\t-\tloop\t-\t-\t-", "line 3: 'sfx/a.ogg' is listed twice"},
        {"unknown format", "a.dat\tgfx/a.png\timage\t8\t8\tsolid\tffffffff\t-\t-", "bad image name"},
        {"zero size", "a.dat\tgfx/a.tga\timage\t0\t8\tsolid\tffffffff\t-\t-", "bad size"},
        {"unknown pattern", "a.dat\tgfx/a.tga\timage\t8\t8\tplasma\tffffffff\t-\t-", "unknown pattern 'plasma'"},
        {"bad colour", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tfff\t-\t-", "bad colour 'fff'"},
        {"uneven frames", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tffffffff\t3x1\t-", "do not divide"},
        {"bad frames", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tffffffff\t2by2\t-", "bad frames '2by2'"},
        {"origins not one a frame", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tffffffff\t2x1@1,2;3,4;5,6\t-",
         "bad frames '2x1@1,2;3,4;5,6'"},
        {"origin not a pair", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tffffffff\t2x1@1,2;3\t-", "bad frames"},
        {"listed twice", "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tffffffff\t-\t-\n"
                         "a.dat\tgfx/a.tga\timage\t8\t8\tsolid\tffffffff\t-\t-", "line 3: 'gfx/a.tga' is listed twice"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so output left behind by one case cannot satisfy or spoil
        // the next.
        qeltest::TempDir dir;
        qeltest::writeFileBytes(dir.file("table.tsv"), std::string("# header\n") + c.row + "\n");
        const ToolRun run = runGenerator(dir.file("table.tsv"), dir.file("stage"), dir.file("out"));
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
        EXPECT_THAT(run.output, testing::HasSubstr(c.message)) << c.what;
        // A refused table must leave no archive behind, not even part of one.
        EXPECT_FALSE(qeltest::pathExists(dir.file("out/a.dat"))) << c.what;
    }
}

}  // namespace
