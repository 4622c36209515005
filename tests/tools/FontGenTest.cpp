// The data generator's fonts: a small font table rendered into an archive (glyph textures in
// code-page order with one frame per glyph, the extras and code-point table of a loaded page), and
// the refusal of bad font rows.
#include <algorithm>
#include <filesystem>
#include <string>

#include "FileManager.h"
#include "LittleEndian.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "SkinDescription.h"
#include "Stream.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs the generator on a one-image table and the given font table.
tooltest::ToolRun generate(const qeltest::TempDir& dir, const std::string& fonts) {
    qeltest::writeFileBytes(dir.file("table.tsv"), "one.dat\tgfx/a.tga\timage\t4\t4\tsolid\t00ff00ff\t-\t-\n");
    qeltest::writeFileBytes(dir.file("fonts.tsv"), fonts);
    return tooltest::runTool("qeldatagen", {dir.file("table.tsv"), dir.file("stage"), dir.file("out"),
                                            tooltest::toolPath("qelwad"), dir.file("fonts.tsv")});
}

int32_t int32At(const std::string& bytes, size_t offset) {
    return readLittleEndian32(reinterpret_cast<const uint8_t*>(bytes.data()) + offset);
}

}  // namespace

TEST(FontGenerator, RendersGlyphTexturesInCodePageOrder) {
    qeltest::TempDir dir;
    const tooltest::ToolRun run = generate(dir, "# fonts\none.dat\tfont-t\tDejaVuSans.ttf\t11\tregular\t2\t0\t1252,Korean\n"
                                  "one.dat\tfont-o\tDejaVuSans-Bold.ttf\t11\toutline\t3\t33\t1251\n"
                                  "one.dat\tfont-l\tDejaVuSans-Bold.ttf\t30\tregular\t5\t0\t1253\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("font glyph textures"));

    qeltest::BareEngine engine;
    FileManager& files = *theEngine->fileManager;
    files.useWad(utf8ToWide(dir.file("out/one.dat")));
    // Each code page's glyphs lie in an archive of their own, beside the main one.
    EXPECT_FALSE(files.fileExists(L"gfx/font/1252/font-t-1.tga"));
    for (const char* page : {"1252", "Korean", "1251", "1253"}) {
        ASSERT_TRUE(fs::exists(dir.file(std::string("out/one.dat.") + page))) << page;
        files.useWad(utf8ToWide(dir.file(std::string("out/one.dat.") + page)));
    }
    EXPECT_FALSE(fs::exists(dir.file("out/one.dat.1250"))) << "only the pages the table names";
    // 256 positions from 0, each a frame, in textures of at most 256 x 256 pixels.
    size_t frames = 0;
    int32_t lineHeight = 0;
    for (int n = 1; files.fileExists(utf8ToWide("gfx/font/1252/font-t-" + std::to_string(n) + ".tga")); ++n) {
        const SkinDescription d = SkinDescription::load(utf8ToWide("gfx/font/1252/font-t-" + std::to_string(n) + ".tga"));
        EXPECT_LE(d.width, 256);
        EXPECT_LE(d.height, 256);
        EXPECT_TRUE(d.bHasAlpha);
        if (n == 1) lineHeight = d.frames[65].height;
        frames += d.frames.size();
    }
    EXPECT_EQ(frames, 256u);
    EXPECT_GT(lineHeight, 9);
    const SkinDescription first = SkinDescription::load(L"gfx/font/1252/font-t-1.tga");
    EXPECT_GT(first.frames['W'].width, first.frames['i'].width);
    EXPECT_LT(first.frames[0xB4].height, lineHeight) << "an accent's frame is cut to its ink";
    EXPECT_EQ(first.frames[0xB8].height, lineHeight) << "the cedilla keeps the line";
    // The glyph of "A" holds white ink; the blank is transparent.
    MemoryImageFile image(L"gfx/font/1252/font-t-1.tga", 0);
    const SkinFrame& a = first.frames['A'];
    int ink = 0;
    for (int32_t y = a.top; y < a.top + a.height; ++y)
        for (int32_t x = a.left; x < a.left + a.width; ++x) {
            const uint32_t p = image.pImageData[static_cast<size_t>(y) * image.width + x];
            if ((p >> 24) > 128) {
                ++ink;
                EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
            }
        }
    EXPECT_GT(ink, 10);
    // The arrow keys' names are the characters 3 to 6, the value selectors' arrows 7 and 8; 1 is the
    // mark of a chosen item, 11 the fold marker, 12 the medal before a count, 13 the help button's
    // icon, 14 and 15 keys, 16 a new game: each position holds its icon, not a blank.
    for (int32_t arrow : {1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16}) {
        const SkinFrame& f = first.frames[static_cast<size_t>(arrow)];
        int arrowInk = 0;
        for (int32_t y = f.top; y < f.top + f.height; ++y)
            for (int32_t x = f.left; x < f.left + f.width; ++x)
                if ((image.pImageData[static_cast<size_t>(y) * image.width + x] >> 24) > 128) ++arrowInk;
        EXPECT_GT(f.width, 3) << arrow;
        EXPECT_GT(arrowInk, 5) << arrow;
    }
    // The help icon is a disc with a question mark cut out of it: its middle row has clear pixels
    // between inked ones.
    const SkinFrame& help = first.frames[13];
    int32_t inkTop = help.top + help.height, inkBottom = help.top;
    for (int32_t y = help.top; y < help.top + help.height; ++y)
        for (int32_t x = help.left; x < help.left + help.width; ++x)
            if ((image.pImageData[static_cast<size_t>(y) * image.width + x] >> 24) > 128) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    std::string middle;
    for (int32_t x = help.left; x < help.left + help.width; ++x)
        middle += (image.pImageData[static_cast<size_t>((inkTop + inkBottom) / 2) * image.width + x] >> 24) > 128 ? '#' : '.';
    EXPECT_THAT(middle, testing::MatchesRegex("\\.*#+\\.+#+\\.*")) << "the help icon's middle row: " << middle;

    // The tiny-style row from 33: 223 frames. The outline row's pixels are partly black.
    const SkinDescription o = SkinDescription::load(L"gfx/font/1251/font-o-1.tga");
    size_t outlineFrames = o.frames.size();
    if (files.fileExists(L"gfx/font/1251/font-o-2.tga"))
        outlineFrames += SkinDescription::load(L"gfx/font/1251/font-o-2.tga").frames.size();
    EXPECT_EQ(outlineFrames, 256u - 33u);
    // A large font takes several textures, none above 256 x 256.
    size_t largeFrames = 0;
    int largeTextures = 0;
    for (int n = 1; files.fileExists(utf8ToWide("gfx/font/1253/font-l-" + std::to_string(n) + ".tga")); ++n) {
        const SkinDescription d = SkinDescription::load(utf8ToWide("gfx/font/1253/font-l-" + std::to_string(n) + ".tga"));
        EXPECT_LE(d.width, 256) << n;
        EXPECT_LE(d.height, 256) << n;
        for (const SkinFrame& f : d.frames) EXPECT_LE(f.top + f.height, d.height) << n;
        largeFrames += d.frames.size();
        ++largeTextures;
    }
    EXPECT_EQ(largeFrames, 256u);
    EXPECT_GE(largeTextures, 2);

    // Korean: the main glyphs, the extras from position 256 on and the table of all positions.
    EXPECT_TRUE(files.fileExists(L"gfx/font/Korean/font-t-1.tga"));
    ASSERT_TRUE(files.fileExists(L"gfx/font/Korean/extra-font-t-1.tga"));
    EXPECT_EQ(SkinDescription::load(L"gfx/font/Korean/extra-font-t-1.tga").frames.size(), 8u);
    int32_t size = 0;
    std::unique_ptr<Stream> lut(files.open(L"gfx/font/Korean/Korean.codepointLUT.bin", &size));
    std::string bytes(static_cast<size_t>(size), '\0');
    ASSERT_EQ(lut->read(&bytes[0], size), size);
    ASSERT_EQ(size, 8 + 4 * 264);
    EXPECT_EQ(int32At(bytes, 4), 264);
    EXPECT_EQ(int32At(bytes, 8 + 4 * 'A'), 'A');
    EXPECT_EQ(int32At(bytes, 8 + 4 * 256), 0xAC00);
    EXPECT_FALSE(files.fileExists(L"gfx/font/1252/1252.codepointLUT.bin")) << "built-in pages need no table";
}

TEST(FontGenerator, RefusesBadFontRows) {
    struct Case { const char* row; const char* message; };
    const Case cases[] = {
        {"one.dat\tfont-t\tDejaVuSans.ttf\t11\tregular\t2\t0", "line 1: expected 8 tab-separated columns"},
        {"one.dat\tfont-t\tDejaVuSans.ttf\t11\titalic\t2\t0\t1252", "unknown style 'italic'"},
        {"one.dat\tfont-t\tDejaVuSans.ttf\t0\tregular\t2\t0\t1252", "bad pixel size"},
        {"one.dat\tfont-t\tDejaVuSans.ttf\t11\tregular\t2\t0\t1252,Klingon", "unknown code page 'Klingon'"},
        {"one.dat\tfont-t\tNoSuchFace.ttf\t11\tregular\t2\t0\t1252", "cannot open the face"},
        {"one.dat\t../font\tDejaVuSans.ttf\t11\tregular\t2\t0\t1252", "bad archive, base or face name"},
    };
    for (const Case& c : cases) {
        qeltest::TempDir dir;
        const tooltest::ToolRun run = generate(dir, std::string(c.row) + "\n");
        EXPECT_EQ(run.status, 1) << c.row;
        EXPECT_THAT(run.output, testing::HasSubstr(c.message)) << c.row;
    }
}

// The shipped fonts, as the data build left them beside this test: in every font and code page
// every glyph keeps its whole ink inside its cell, with a clear row above the tallest accent and
// below the deepest descender (a cut glyph has ink on its cell's edge row).
TEST(FontGenerator, ShippedGlyphsKeepTheirAccentsAndDescendersWhole) {
    qeltest::BareEngine engine;
    FileManager& files = *theEngine->fileManager;
    const fs::path main = tooltest::binFolder() / "KR7Vindledemo.dat";
    ASSERT_TRUE(fs::exists(main)) << main;
    files.useWad(utf8ToWide(main.string()));
    const char* const pages[] = {"1250", "1251", "1252", "1253", "1255", "Korean", "Japanese"};
    for (const char* page : pages)
        if (fs::exists(main.string() + "." + page)) files.useWad(utf8ToWide(main.string() + "." + page));
    const char* const fonts[] = {"font-tiny", "font-small", "font-small-outline", "font-medium", "font-large"};
    int checked = 0;
    for (const char* font : fonts)
        for (const char* page : pages)
            for (const char* prefix : {"", "extra-"}) {
                const std::string base = std::string("gfx/font/") + page + "/" + prefix + font + "-";
                // The cell: the tallest frame of the first texture (accent frames are cut to their ink).
                int32_t cell = 0;
                for (int n = 1; files.fileExists(utf8ToWide(base + std::to_string(n) + ".tga")); ++n) {
                    const UString name = utf8ToWide(base + std::to_string(n) + ".tga");
                    const SkinDescription d = SkinDescription::load(name);
                    for (const SkinFrame& f : d.frames) cell = std::max(cell, f.height);
                    MemoryImageFile image(name, 0);
                    for (size_t k = 0; k < d.frames.size(); ++k) {
                        const SkinFrame& f = d.frames[k];
                        if (f.height != cell) continue;
                        for (int32_t x = f.left; x < f.left + f.width; ++x)
                            for (int32_t y : {f.top, f.top + f.height - 1}) {
                                const uint32_t alpha = image.pImageData[static_cast<size_t>(y) * image.width + x] >> 24;
                                ASSERT_EQ(alpha, 0u) << font << " page " << page << " " << prefix << "texture " << n
                                                     << " glyph " << k << ": ink on the cell's "
                                                     << (y == f.top ? "top" : "bottom") << " row";
                            }
                        ++checked;
                    }
                }
            }
    EXPECT_GT(checked, 5 * 5 * 200) << "every font's pages were read";
}
