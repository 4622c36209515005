// Every picture of the built data archive as a texture on a real display, with the simulated 256
// limit on and with it off (a setting players can write): each loads whole into OpenGL, no texture
// with a cleared edge is larger than the engine allows, and each skin of a picture cut into tiles
// draws the same either way.
// Needs an X display with OpenGL and the built archive: tests/program/textures.sh runs these.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FileManager.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Renderable.h"
#include "Texture.h"
#include "WindowedEngine.h"

namespace {

namespace fs = std::filesystem;

std::vector<UString> shippedPictures(const fs::path& archive) {
    std::vector<UString> pictures;
    for (const WadEntry& entry : theEngine->fileManager->getWadContents(archive.wstring())) {
        const UString& n = entry.name;
        if (n.size() > 4 && (n.compare(n.size() - 4, 4, L".tga") == 0 || n.compare(n.size() - 4, 4, L".jpg") == 0))
            pictures.push_back(n);
    }
    return pictures;
}

// The OpenGL textures that hold the picture: its tiles, or itself.
std::vector<Texture*> glTexturesOf(Texture& t) {
    std::vector<Texture*> held = t.getTiles();
    if (held.empty()) held.push_back(&t);
    return held;
}

// How many pixels of the two frames differ (colour only: the window may have no alpha channel);
// the first one found goes into `first`.
int differingPixels(const GrabbedFrame& a, const GrabbedFrame& b, std::string& first) {
    int count = 0;
    const size_t n = std::min(a.pixels.size(), b.pixels.size());
    for (size_t i = 0; i < n; i += 4) {
        if (a.pixels[i] == b.pixels[i] && a.pixels[i + 1] == b.pixels[i + 1] && a.pixels[i + 2] == b.pixels[i + 2]) continue;
        if (count++ == 0) first = std::to_string(i / 4 % a.width) + "," + std::to_string(i / 4 / a.width);
    }
    return count;
}

TEST(ShippedPicturesDisplay, EveryPictureLoadsAndDrawsTheSameWithTheSimulatedLimitOnAndOff) {
    REQUIRE_DISPLAY_FROM("tests/program/textures.sh");
    qeltest::WindowedEngine display(false);
    theEngine->bEnableDelayedLoad = true;
    display.open();
    QelGraphics* g = display.g();
    ASSERT_TRUE(g->gl.isLoaded());
    theEngine->hq2x = 1;   // the shipped art's scale
    const fs::path archive = fs::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat";
    ASSERT_TRUE(fs::exists(archive)) << "the data archive is not built";
    theEngine->fileManager->useWad(archive.wstring());
    const std::vector<UString> pictures = shippedPictures(archive);
    ASSERT_GT(pictures.size(), 100u) << "the archive holds the game's pictures";

    int tiledWithoutTheLimit = 0;
    for (const UString& picture : pictures) {
        const std::string name = wideToUtf8(picture);
        std::unique_ptr<Texture> bySetting[2];
        for (const bool simulate : {true, false}) {
            const std::string what = name + (simulate ? " simulated 256" : " not simulated");
            g->bSimulate256x256TextureHW = simulate;
            auto& t = bySetting[simulate ? 0 : 1];
            t = std::make_unique<Texture>(picture, 0);
            t->ensureLoaded();
            EXPECT_TRUE(t->isLoadedInGL()) << what;
            for (Texture* held : glTexturesOf(*t)) {
                const bool edged = held->realWidth > held->requestedWidth || held->realHeight > held->requestedHeight;
                if (edged) {
                    EXPECT_TRUE(held->realWidth <= Texture::kEdgedLimit && held->realHeight <= Texture::kEdgedLimit)
                        << what << ": " << held->realWidth << "x" << held->realHeight;
                }
            }
            if (!simulate && !t->getTiles().empty()) ++tiledWithoutTheLimit;
        }
        EXPECT_EQ(g->frameGLError, 0) << name;
        ASSERT_EQ(bySetting[0]->skins.size(), bySetting[1]->skins.size()) << name;
        // Drawn where either setting cuts the picture into tiles (one quad a skin draws the same
        // from any texture size): each skin alone, centred, at one pixel a texel.
        if (bySetting[0]->getTiles().empty() && bySetting[1]->getTiles().empty()) continue;
        for (size_t i = 0; i < bySetting[0]->skins.size(); ++i) {
            std::unique_ptr<GrabbedFrame> frames[2];
            for (int k = 0; k < 2; ++k) {
                Renderable r;
                r.setTransform(bySetting[k]->skins[i], nullptr, nullptr, nullptr, nullptr);
                frames[k] = qeltest::drawAndGrab(g, [&] { r.render(); });
                ASSERT_TRUE(frames[k]) << name;
            }
            std::string first;
            EXPECT_EQ(differingPixels(*frames[0], *frames[1], first), 0)
                << name << " skin " << i << " draws differently with the limit off, first at " << first;
        }
    }
    // The wide and tall art is cut into tiles even without the simulated limit.
    EXPECT_GE(tiledWithoutTheLimit, 2);
    EXPECT_EQ(g->frameGLError, 0);
}

}  // namespace
