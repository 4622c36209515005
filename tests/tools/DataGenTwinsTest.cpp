// The double-resolution twins of the data archives: the build writes one beside every archive (main,
// language, each code page), holding the same entries, each picture twice the width and height of
// its counterpart with every frame doubled, the sounds and tables unchanged. A small table shows
// that a twin is drawn at twice the size, not merely scaled.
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
        struct Picture { int32_t width = 0, height = 0; std::vector<uint32_t> pixels; };
        Picture at[2];
        for (int32_t scale : {1, 2}) {
            qeltest::BareEngine engine;
            theEngine->hq2x = scale;
            theEngine->fileManager->useWad(utf8ToWide(dir.file("out/one.dat")));
            MemoryImageFile image(utf8ToWide(name), 0);
            Picture& p = at[scale - 1];
            p.width = image.width;
            p.height = image.height;
            p.pixels.assign(image.pImageData, image.pImageData + static_cast<size_t>(image.width) * image.height);
        }
        const Picture& normal = at[0];
        const Picture& twin = at[1];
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
