// The poultry on a real display: every enemy and shot drawn in its frames across the window and
// read back, so that each sprite lands where it stands and shows something; the picture is kept
// in the test output (QEL_TEST_OUTPUT) for a look. Needs an X display with OpenGL:
// tests/program/poultry.sh runs these under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Astronaut.h"
#include "BubbleShield.h"
#include "BulletTaperBlue.h"
#include "BulletTaperElectro.h"
#include "BulletTaperGold.h"
#include "BulletTaperRings.h"
#include "BulletDroppings.h"
#include "BulletInvader.h"
#include "Chick.h"
#include "Devirov.h"
#include "EffectWarningBeam.h"
#include "Egg.h"
#include "Eggshell.h"
#include "FoodBubble.h"
#include "Invader.h"
#include "JpegEncoder.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "QelGraphics.h"
#include "Skin.h"
#include "TaperMeshQuad.h"
#include "Texture.h"
#include "UfoSaucerAlien.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerChickVariant.h"
#include "UfoSaucerWreck.h"
#include "UfoSaucerZoravar.h"
#include "WindowedEngine.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace poultrydisplaytest {

namespace {

// Ties this file's display requirement to the script named in the file's header, which runs these
// tests under Xvfb.
#define REQUIRE_DISPLAY() REQUIRE_DISPLAY_FROM("tests/program/poultry.sh")

// The colour the grabbed frame holds wherever nothing was drawn. Any other pixel value counts as
// drawn.
constexpr uint32_t kBlack = 0xff000000u;

// Looks up a texture by its resource name and treats the result as a Texture without checking its
// type.
Texture* texture(const wchar_t* name) { return static_cast<Texture*>(theEngine->resourceManager->find(name, true)); }
// Wraps the index around the skin list, so frame numbers past the end reuse earlier skins. For
// example, index 5 with 4 skins gives skin 1. A texture with no skins gives null.
Skin* skinOf(Texture* t, int32_t i) {
    if (t->skins.empty()) return nullptr;
    return t->skins[static_cast<size_t>(i % static_cast<int32_t>(t->skins.size()))];
}

// One cell of the sheet: what to draw at a world point.
struct Cell {
    std::string what;
    float x, y;
    std::function<void(float, float)> draw;
};

// Places a renderable in the world plane at (x, y) with no rotation. It scales x and y by sx and
// leaves depth at 1. bSkipVisibility is set before the transform on every renderable placed here.
void place(Renderable& r, Skin* skin, float x, float y, float sx = 1.0f) {
    const Vector at(x, y, 0.0f), rot(0, 0, 0), s(sx, sx, 1.0f);
    r.bSkipVisibility = 1;
    r.setTransform(skin, &at, &rot, &s, nullptr);
}

// A saucer of a pilot class in a damage stage: the pilot, the body over it, and any overlay.
template <class T>
void drawSaucer(int32_t stage, float x, float y) {
    // Draws a saucer built by its default constructor: the stage skin selects the pilot, and the
    // body sprite goes over it. Only the chicken pilot's saucer adds its overlay sprite. That case
    // is settled at compile time by if constexpr, so the other saucer types need no overlaySprite
    // member.
    T saucer;
    place(saucer, saucer.stageSkins[stage], x, y);
    place(saucer.bodySprite, skinOf(saucer.bodyTexture, 0), x, y);
    if constexpr (std::is_same_v<T, UfoSaucerZoravar>) place(saucer.overlaySprite, saucer.overlaySprite.pSkin, x, y);
    saucer.render();
}

// A taper beam's mesh, opened to a short wedge from its start at the cell's left.
template <class T>
void drawTaper(float x, float y) {
    // Draws a beam as a short wedge on a fresh 32 by 4 mesh that copies the beam's own quad skin.
    // The lengths are divided by beamScale because place scales the beam back up by beamScale. On
    // screen the wedge is therefore 56 units long and widens from startWidth to startWidth + 24.
    // Placing it 28 units left of the cell starts it at the cell's left edge.
    T beam;
    TaperMeshQuad* mesh = new TaperMeshQuad(32, 4);
    mesh->copySkin(beam.pRefQuad);
    mesh->bTiled = true;
    mesh->setShape(56.0f / beam.beamScale, beam.startWidth / beam.beamScale, (beam.startWidth + 24.0f) / beam.beamScale);
    mesh->setOrigin(4);
    place(beam, mesh, x - 28.0f, y, beam.beamScale);
    beam.render();
}

// Checks a square of (2 * reach + 1) pixels on each side around a world point. World (0, 0) maps
// to pixel (400, 240), and y is flipped, so (-360, 190) maps to pixel (40, 50). Pixels that fall
// outside the frame are skipped rather than read.
bool anythingNear(const GrabbedFrame& f, float x, float y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = 400 + static_cast<int>(x) + dx, py = 240 - static_cast<int>(y) + dy;
            if (px < 0 || py < 0 || px >= f.width || py >= f.height) continue;
            if (qeltest::pixelAt(f, px, py) != kBlack) return true;
        }
    return false;
}

}  // namespace

// Every cell is laid out first, then all of them are drawn in a single grabbed frame, and then
// each cell is checked for at least one non-black pixel near its centre.
TEST(PoultryDisplay, EveryEnemyAndShotInItsFrames) {
    REQUIRE_DISPLAY();
    qeltest::WindowedEngine display;
    poultrytest::ArchiveResources resources;
    std::vector<Cell> cells;
    // next() moves one step before each cell, so the first cell sits at x = -288. The columns run
    // from -288 to 360 in steps of 72, which gives ten per row. A step past 360 wraps back to -288
    // and moves down 80 units.
    float x = -360.0f, y = 190.0f;
    auto next = [&]() {
        x += 72.0f;
        if (x > 360.0f) {
            x = -360.0f + 72.0f;
            y -= 80.0f;
        }
    };
    // Chickens: body frames, wing beat and gaze over the face grid.
    for (int32_t i = 0; i < 4; ++i) {
        next();
        // Each lambda captures its own index by value, because the draws run only after the loop
        // has finished. The four gazes cover the diagonals: i = 0 looks up-left, 1 up-right, 2
        // down-left and 3 down-right. The wing beat steps by a quarter for each chicken.
        cells.push_back({"chicken " + std::to_string(i), x, y, [i](float cx, float cy) {
                             Devirov hen;
                             place(hen, skinOf(texture(L"zoravarBodyStripes"), i), cx, cy, 0.8f);
                             const int32_t wingSkins = static_cast<int32_t>(hen.wingsTexture->skins.size());
                             place(hen.wings, skinOf(hen.wingsTexture, Devirov::wingFrame(0.25f * i, wingSkins)), cx, cy, 0.8f);
                             const Vector gaze(i % 2 ? 1.0f : -1.0f, i < 2 ? 1.0f : -1.0f, 0.0f);
                             place(hen.face,
                                   skinOf(hen.faceTexture,
                                          Devirov::faceFrame(gaze, static_cast<int32_t>(hen.faceTexture->skins.size()))),
                                   cx, cy, 0.8f);
                             hen.render();
                         }});
    }
    next();
    cells.push_back({"armoured chicken", x, y, [](float cx, float cy) {
                         ZoravarMetal hen;
                         // The art table has no metal body yet: the armoured one wears the stripes here.
                         place(hen, skinOf(texture(L"zoravarBodyStripes"), 1), cx, cy, 0.8f);
                         place(hen.wings, skinOf(hen.wingsTexture, 0), cx, cy, 0.8f);
                         place(hen.face, skinOf(hen.faceTexture, 0), cx, cy, 0.8f);
                         hen.render();
                     }});
    // Chick frames 0 to 3, each drawn at full scale.
    for (int32_t i = 0; i < 4; ++i) {
        next();
        cells.push_back({"chick " + std::to_string(i), x, y, [i](float cx, float cy) {
                             Chick chick;
                             place(chick, skinOf(chick.chickTexture, i), cx, cy);
                             chick.render();
                         }});
    }
    // Four invader kinds in two frames each. Invader::frameAt turns the kind and frame into the
    // skin index.
    for (int32_t v = 0; v < 4; ++v)
        for (int32_t f = 0; f < 2; ++f) {
            next();
            cells.push_back({"invader " + std::to_string(v) + "/" + std::to_string(f), x, y, [v, f](float cx, float cy) {
                                 Invader alien;
                                 place(alien, skinOf(alien.aliensTexture, Invader::frameAt(v, f)), cx, cy);
                                 alien.render();
                             }});
        }
    for (int32_t stage = 0; stage < 5; ++stage) {
        next();
        // The legs hang 8 units to each side and 14 units below the body. They are rendered first,
        // so the body is drawn after them.
        cells.push_back({"astronaut stage " + std::to_string(stage), x, y, [stage](float cx, float cy) {
                             Astronaut a;
                             const Astronaut::StageSkins s = Astronaut::skinsAt(stage);
                             Texture* t = texture(L"astronaut");
                             place(a.body, skinOf(t, s.body), cx, cy, 0.8f);
                             place(a.lowerLeftPart, skinOf(t, s.lowerLeft), cx - 8, cy - 14, 0.8f);
                             place(a.lowerRightPart, skinOf(t, s.lowerRight), cx + 8, cy - 14, 0.8f);
                             a.lowerLeftPart.render();
                             a.lowerRightPart.render();
                             a.body.render();
                         }});
    }
    next();
    cells.push_back({"eggshell", x, y, [](float cx, float cy) {
                         Eggshell shell;
                         place(shell, skinOf(shell.shellTexture, 0), cx, cy, 0.6f);
                         shell.render();
                     }});
    // The food sprite is drawn at full size with the bubble at 0.9 scale around it. Food types 0,
    // 5 and 9 sample the food sheet.
    for (int32_t food : {0, 5, 9}) {
        next();
        cells.push_back({"food bubble " + std::to_string(food), x, y, [food](float cx, float cy) {
                             FoodBubble bubble;
                             place(bubble.foodSprite, skinOf(texture(L"food"), food), cx, cy);
                             place(bubble, bubble.pSkin, cx, cy, 0.9f);
                             bubble.render();
                         }});
    }
    next();
    cells.push_back({"bubble shield", x, y, [](float cx, float cy) {
                         BubbleShield shield;
                         place(shield, shield.pSkin, cx, cy);
                         shield.render();
                     }});
    for (int32_t k = 0; k < 3; ++k) {
        next();
        cells.push_back({"egg " + std::to_string(k), x, y, [k](float cx, float cy) {
                             Egg egg;
                             place(egg, skinOf(texture(L"egg"), k), cx, cy, 1.5f);
                             egg.render();
                         }});
    }
    next();
    cells.push_back({"droppings", x, y, [](float cx, float cy) {
                         BulletDroppings d;
                         place(d, skinOf(d.frames, 0), cx, cy, 2.0f);
                         d.render();
                     }});
    next();
    cells.push_back({"invader shot", x, y, [](float cx, float cy) {
                         BulletInvader s;
                         place(s, s.pSkin, cx, cy, 2.0f);
                         s.render();
                     }});
    // Saucers: each pilot whole and cracked, the wreck, the beams and the warning.
    for (int32_t stage = 0; stage < 2; ++stage) {
        next();
        cells.push_back({"alien saucer " + std::to_string(stage), x, y, [stage](float cx, float cy) { drawSaucer<UfoSaucerAlien>(stage, cx, cy); }});
        next();
        cells.push_back({"chick saucer " + std::to_string(stage), x, y, [stage](float cx, float cy) { drawSaucer<UfoSaucerChick>(stage, cx, cy); }});
        next();
        cells.push_back({"chicken saucer " + std::to_string(stage), x, y, [stage](float cx, float cy) { drawSaucer<UfoSaucerZoravar>(stage, cx, cy); }});
    }
    next();
    cells.push_back({"saucer variant", x, y, [](float cx, float cy) { drawSaucer<UfoSaucerChickVariant>(0, cx, cy); }});
    next();
    cells.push_back({"saucer wreck", x, y, [](float cx, float cy) {
                         UfoSaucerWreck wreck;
                         place(wreck, skinOf(wreck.bodyTexture, 1), cx, cy);
                         wreck.render();
                     }});
    next();
    cells.push_back({"blue taper beam", x, y, [](float cx, float cy) { drawTaper<BulletTaperBlue>(cx, cy); }});
    next();
    cells.push_back({"gold taper beam", x, y, [](float cx, float cy) { drawTaper<BulletTaperGold>(cx, cy); }});
    next();
    cells.push_back({"electro taper beam", x, y, [](float cx, float cy) { drawTaper<BulletTaperElectro>(cx, cy); }});
    next();
    cells.push_back({"rings taper beam", x, y, [](float cx, float cy) { drawTaper<BulletTaperRings>(cx, cy); }});
    next();
    // The warning beam takes its quad from the resource manager and is set to 56 units long. Its
    // left end is placed 28 units left of the cell, so the beam covers the cell's centre.
    cells.push_back({"warning beam", x, y, [](float cx, float cy) {
                         EffectWarningBeam warning(static_cast<Quad*>(theEngine->resourceManager->find(L"warningBeam:0", true)), -0.25f);
                         warning.setLength(56.0f);
                         const Vector at(cx - 28.0f, cy, 0.0f);
                         warning.setTransform(nullptr, &at, nullptr, nullptr, nullptr);
                         warning.color = 0xffff8000u;
                         warning.render();
                     }});

    // All cells are drawn inside one grab, so the checks below read a single frame holding the
    // whole sheet.
    auto frame = qeltest::drawAndGrab(display.g(), [&] {
        for (const Cell& c : cells) c.draw(c.x, c.y);
    });
    ASSERT_NE(frame, nullptr);
    // A GL error raised anywhere during the sheet's frame fails the test, even if every cell still
    // shows something.
    EXPECT_EQ(display.g()->frameGLError, 0);
    // A reach of 12 pixels allows for small sprites and for sprites whose art leaves the very
    // centre empty, while staying far from the next cell 72 units away.
    for (const Cell& c : cells) EXPECT_TRUE(anythingNear(*frame, c.x, c.y, 12)) << c.what << " shows nothing";
    // Between the rows nothing is drawn.
    EXPECT_FALSE(anythingNear(*frame, -390.0f, -230.0f, 4));

    // Without QEL_TEST_OUTPUT, the picture goes into the window engine's user folder.
    const char* out = std::getenv("QEL_TEST_OUTPUT");
    const std::string folder = out ? out : display.userFolder();
    UString error;
    // The grabbed pixels are written as four-channel data at quality 90. Any failure message from
    // the encoder is appended to the test output.
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide(folder + "/poultry-sheet.jpg"), frame->pixels.data(), frame->width,
                                       frame->height, 4, false, 90, error))
        << wideToUtf8(error);
}

#undef REQUIRE_DISPLAY

}  // namespace poultrydisplaytest
