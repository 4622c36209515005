// The double-resolution twins of the data archives: the build writes one beside every archive (main,
// language, each code page), holding the same entries, each picture twice the width and height of
// its counterpart with every frame doubled, the sounds and tables unchanged. A small table shows
// that a twin is drawn at twice the size, not merely scaled; the built drawings and glyph pages
// show that their twins are drawn again from the sources, not the normal pictures pixel-doubled.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FileManager.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "SkinDescription.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"

namespace fs = std::filesystem;

using tooltest::endsWith;

namespace {

bool isPicture(const std::string& name) { return endsWith(name, ".tga") || endsWith(name, ".jpg"); }

struct Entry {
    int32_t width = 0, height = 0;   // pictures: decoded size
    SkinDescription record;          // pictures: their skin description
    std::string bytes;               // the other entries (sounds, tables), except the ini texts
};

// Every entry of the archive as an engine with that art scale reads it: at scale 2 the file manager
// opens the archive's twin in its place.
std::map<std::string, Entry> entriesOf(const fs::path& archive, int32_t scale, std::string& opened) {
    std::map<std::string, Entry> entries;
    qeltest::BareEngine engine;
    theEngine->hq2x = scale;
    FileManager& files = *theEngine->fileManager;
    files.useWad(utf8ToWide(archive.string()));
    opened = wideToUtf8(files.getCurrentWad());
    for (const WadEntry& wad : files.getWadContents(files.getCurrentWad())) {
        const std::string name = wideToUtf8(wad.name);
        Entry& e = entries[name];
        if (isPicture(name)) {
            MemoryImageFile image(wad.name, 0);
            e.width = image.width;
            e.height = image.height;
            e.record = SkinDescription::load(wad.name);
        } else if (!endsWith(name, ".ini") && !endsWith(name, ".preload")) {
            e.bytes = tooltest::readEntry(wad.name);
        }
    }
    return entries;
}

// One picture's pixels as an engine with that art scale reads it from the archive (or its twin).
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

Picture pictureOf(const std::string& archive, const std::string& name, int32_t scale) {
    qeltest::BareEngine engine;
    theEngine->hq2x = scale;
    theEngine->fileManager->useWad(utf8ToWide(archive));
    MemoryImageFile image(utf8ToWide(name), 0);
    Picture p;
    p.width = image.width;
    p.height = image.height;
    if (image.pImageData)
        p.pixels.assign(image.pImageData, image.pImageData + static_cast<size_t>(image.width) * image.height);
    return p;
}

SkinFrame doubled(const SkinFrame& f) {
    return {2 * f.left, 2 * f.top, 2 * f.width, 2 * f.height, 2 * f.originAdjustX, 2 * f.originAdjustY};
}

// Each picture of the twin twice its counterpart's size, with the same frames doubled; the other
// entries the same bytes; the same names in both.
void expectTwin(const std::map<std::string, Entry>& normal, const std::map<std::string, Entry>& twin,
                const std::string& archive) {
    for (const auto& [name, n] : normal) {
        const auto found = twin.find(name);
        if (found == twin.end()) {
            ADD_FAILURE() << archive << ": the twin lacks " << name;
            continue;
        }
        const Entry& t = found->second;
        if (!isPicture(name)) {
            EXPECT_EQ(t.bytes, n.bytes) << archive << ": " << name;
            continue;
        }
        EXPECT_EQ(t.width, 2 * n.width) << archive << ": " << name;
        EXPECT_EQ(t.height, 2 * n.height) << archive << ": " << name;
        EXPECT_EQ(t.record.width, t.width) << archive << ": " << name;
        EXPECT_EQ(t.record.height, t.height) << archive << ": " << name;
        EXPECT_EQ(t.record.bHasAlpha, n.record.bHasAlpha) << archive << ": " << name;
        ASSERT_EQ(t.record.frames.size(), n.record.frames.size()) << archive << ": " << name;
        for (size_t i = 0; i < n.record.frames.size(); ++i)
            EXPECT_TRUE(t.record.frames[i] == doubled(n.record.frames[i])) << archive << ": " << name << " frame " << i;
    }
    for (const auto& entry : twin)
        EXPECT_TRUE(normal.count(entry.first)) << archive << ": only the twin holds " << entry.first;
}

}  // namespace

TEST(GeneratedTwins, EveryArchiveHasItsTwinWithEachPictureTwiceTheSize) {
    std::vector<fs::path> archives;
    for (const fs::directory_entry& e : fs::directory_iterator(tooltest::binFolder())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("KR7Vindledemo.dat", 0) == 0 && !endsWith(name, ".hq2x")) archives.push_back(e.path());
    }
    // The main archive, the language archive and the code pages' glyph archives.
    ASSERT_GE(archives.size(), 3u) << "built by the qeldata target";
    int pictures = 0;
    for (const fs::path& archive : archives) {
        SCOPED_TRACE(archive.filename().string());
        ASSERT_TRUE(fs::exists(archive.string() + ".hq2x")) << "no twin of " << archive;
        std::string normalName, twinName;
        const std::map<std::string, Entry> normal = entriesOf(archive, 1, normalName);
        const std::map<std::string, Entry> twin = entriesOf(archive, 2, twinName);
        EXPECT_EQ(twinName, normalName + ".hq2x");
        expectTwin(normal, twin, archive.filename().string());
        for (const auto& entry : normal) pictures += isPicture(entry.first);
    }
    EXPECT_GE(pictures, 250);   // the images of the table and the glyph pages
}

TEST(GeneratedTwins, DrawTheSamePictureAtTwiceTheSize) {
    // A framed picture with a label, a panel and a checkerboard: in the twin the frames' borders are
    // two pixels wide, the panel's thick border six, the checker's cells twice as large, and every
    // pixel of the twin is its counterpart's pixel at half its place (the label's pixel font drawn
    // with each of its pixels 2 x 2).
    qeltest::TempDir dir;
    qeltest::writeFileBytes(dir.file("table.tsv"),
                            "one.dat\tgfx/a.tga\timage\t32\t16\tframes\tff0000ff,00000000\t2x1@1,2\tA\n"
                            "one.dat\tgfx/p.tga\timage\t16\t16\tpanel\t00ff00ff,0000ffff\t-\t-\n"
                            "one.dat\tgfx/c.tga\timage\t16\t16\tchecker\tffffffff,000000ff\t-\t-\n");
    const tooltest::ToolRun run = tooltest::runTool(
        "qeldatagen", {dir.file("table.tsv"), dir.file("stage"), dir.file("out"), tooltest::toolPath("qelwad")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("in 1 archives and 1 double-resolution twins"));
    for (const char* name : {"gfx/a.tga", "gfx/p.tga", "gfx/c.tga"}) {
        const Picture normal = pictureOf(dir.file("out/one.dat"), name, 1);
        const Picture twin = pictureOf(dir.file("out/one.dat"), name, 2);
        ASSERT_EQ(twin.width, 2 * normal.width) << name;
        ASSERT_EQ(twin.height, 2 * normal.height) << name;
        int differ = 0;
        for (int32_t y = 0; y < twin.height; ++y)
            for (int32_t x = 0; x < twin.width; ++x)
                differ += twin.pixels[static_cast<size_t>(y) * twin.width + x] !=
                          normal.pixels[static_cast<size_t>(y / 2) * normal.width + x / 2];
        EXPECT_EQ(differ, 0) << name;
    }
}

TEST(GeneratedTwins, DrawingsAndGlyphPagesAreDrawnAgainNotPixelDoubled) {
    // A twin drawn again from its drawing or its face has more detail than its counterpart: along the
    // edges many of its 2 x 2 blocks hold more than one colour, where a copy with each pixel doubled
    // holds none. Measured against the edges of the normal picture (pixels unlike their right or
    // lower neighbour), the built drawings and pages give 0.5 to 0.7 mixed blocks per edge pixel;
    // half that leaves room for other drawings and faces. Only lossless pictures: a JPEG's noise
    // would mix the blocks of a doubled copy as well. Pixel art doubled on purpose (the pixel font's
    // labels, the boxes of missing glyphs, the help icon) has no row: on a page it is a few glyphs.
    struct Row {
        const char* archive;
        const char* picture;
    };
    const Row rows[] = {
        {"KR7Vindledemo.dat", "vindle-edition/gfx/spaceship.tga"},
        {"KR7Vindledemo.dat", "vindle-edition/gfx/logo4.tga"},
        {"KR7Vindledemo.dat", "gfx/medals.tga"},
        {"KR7Vindledemo.dat.language.v2", "gfx/system/languageflags.tga"},
        {"KR7Vindledemo.dat.1252", "gfx/font/1252/font-large-1.tga"},
        {"KR7Vindledemo.dat.1252", "gfx/font/1252/font-small-outline-1.tga"},
        {"KR7Vindledemo.dat.1251", "gfx/font/1251/font-tiny-1.tga"},
        {"KR7Vindledemo.dat.Japanese", "gfx/font/Japanese/font-medium-1.tga"},
    };
    constexpr double kLeastMixedPerEdge = 0.25;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.archive) + ": " + row.picture);
        const std::string archive = (tooltest::binFolder() / row.archive).string();
        const Picture normal = pictureOf(archive, row.picture, 1);
        const Picture twin = pictureOf(archive, row.picture, 2);
        ASSERT_GT(normal.width, 0) << "built by the qeldata target";
        ASSERT_EQ(twin.width, 2 * normal.width);
        ASSERT_EQ(twin.height, 2 * normal.height);
        auto at = [](const Picture& p, int32_t x, int32_t y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; };
        int edges = 0, mixed = 0;
        for (int32_t y = 0; y < normal.height; ++y)
            for (int32_t x = 0; x < normal.width; ++x) {
                const uint32_t p = at(normal, x, y);
                edges += (x + 1 < normal.width && at(normal, x + 1, y) != p) ||
                         (y + 1 < normal.height && at(normal, x, y + 1) != p);
                const uint32_t q = at(twin, 2 * x, 2 * y);
                mixed += at(twin, 2 * x + 1, 2 * y) != q || at(twin, 2 * x, 2 * y + 1) != q ||
                         at(twin, 2 * x + 1, 2 * y + 1) != q;
            }
        ASSERT_GE(edges, 500) << "a picture with little to draw says nothing";
        EXPECT_GE(mixed, kLeastMixedPerEdge * edges) << mixed << " mixed 2 x 2 blocks for " << edges << " edge pixels";
    }
}
