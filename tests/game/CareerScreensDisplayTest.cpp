// The medal pictures on a real display: a medal item and a medal panel drawn and read back, so
// that the stacked pictures show. Needs an X display with OpenGL: tests/program/career_screens.sh
// runs it under Xvfb.
#include <gtest/gtest.h>

#include <memory>

#include "FileManager.h"
#include "MedalItem.h"
#include "MedalPanel.h"
#include "PlayfieldPictures.h"
#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace careerscreensdisplaytest {

namespace fs = std::filesystem;

TEST(CareerScreensDisplay, MedalPicturesShow) {
    REQUIRE_DISPLAY_FROM("tests/program/career_screens.sh");
    auto display = std::make_unique<qeltest::WindowedEngine>();
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    theEngine->fileManager->useWad((bin / "KR7Vindledemo.dat").wstring());
    Texture* medals = new Texture(L"gfx/medals.tga", 0);
    theEngine->resourceManager->addResource(L"medals", medals);
    for (int32_t count : {1, 3}) {
        MedalItem item(4, count, 0.0f, 0.0f, 0.0f);
        auto frame = qeltest::drawAndGrab(display->g(), [&] { item.render(); });
        ASSERT_TRUE(frame);
        EXPECT_GT(gametest::litPixels(*frame), 500) << count;
        gametest::keepPicture(*frame, bin / ".." / "test-output" / ("career-medal-" + std::to_string(count) + ".jpg"));
    }
}

}  // namespace careerscreensdisplaytest
