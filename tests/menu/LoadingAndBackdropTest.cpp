// The whole manifest run against the generated archives, step by step as the loader runs it, and
// what it leaves behind; the language choice's flags; the starfield's tile grid and the snow's
// frames and flake counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Context.h"
#include "ContextLanguageSelect.h"
#include "GameLogo.h"
#include "Global.h"
#include "KeyCodes.h"
#include "LanguageFlag.h"
#include "Loader.h"
#include "MenuTestSupport.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "ResourceManifest.h"
#include "Skin.h"
#include "SnowField.h"
#include "Sound.h"
#include "SoundStream.h"
#include "Starfield.h"
#include "TestSupport.h"
#include "Texture.h"

namespace {

// A loader whose steps can be run one by one without a screen stack.
class StepLoader : public Loader {
public:
    using Loader::runStep;
};

Texture* texture(const wchar_t* name) { return static_cast<Texture*>(theEngine->resourceManager->find(name, true)); }

}  // namespace

TEST(FullManifest, EveryStepFindsItsFilesAndLeavesItsNames) {
    menutest::MenuFixture fixture(false);
    theEngine->singleLanguage = -1;
    theEngine->defaultLanguage = 2;   // chosen before: no detection, no flags screen
    StepLoader loader;
    EXPECT_EQ(loader.loadStuff(true), 328);
    for (int32_t k = 1; k <= 326; ++k) {
        if (k == 2 || k == 3) continue;   // settings and music need the full application
        if (k == 14 || k == 29 || k == 30 || k == 153 || k == 154) continue;   // the fixture has them already
        loader.runStep(k);
    }
    ResourceManager* r = theEngine->resourceManager;
    // Skins by texture name and index; riders registered too.
    struct Case { const wchar_t* name; };
    for (const Case& c : {Case{L"sparkB:1"}, Case{L"hud:3"}, Case{L"languageFlags:14"}, Case{L"starfieldCyan:0"},
                          Case{L"supernova:8"}, Case{L"food:9"}, Case{L"gui-invisible:2"}, Case{L"musicWin"},
                          Case{L"supernovaBlast"}, Case{L"fontLarge"}, Case{L"zoravarPlucks"}})
        EXPECT_NE(r->find(c.name, false), nullptr) << wideToUtf8(c.name);
    EXPECT_EQ(r->find(L"languageFlags:15", false), nullptr);
    // Two separate streams of one file.
    EXPECT_NE(r->find(L"musicMenu", false), r->find(L"musicTheme", false));
    // Intervals: the sound's own, and a group's given to its members.
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(r->find(L"vanish", true))->minRepeatInterval, 0.5);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(r->find(L"eggShellBreak", true))->minRepeatInterval, 0.2);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(r->find(L"skid", true))->minRepeatInterval, 0.0);
    for (const wchar_t* rock : {L"rock1", L"rock4"})
        EXPECT_DOUBLE_EQ(static_cast<Sound*>(r->find(rock, true))->minRepeatInterval, 0.25) << wideToUtf8(rock);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(r->find(L"ricochet2", true))->minRepeatInterval, 0.1);
    // Origins moved after registration (keypad anchors, relative to the frame's centre).
    for (Skin* m : texture(L"medals")->skins) {
        EXPECT_FLOAT_EQ(m->origin.x, m->centre.x);
        EXPECT_FLOAT_EQ(m->origin.y, m->centre.y);
    }
    struct Anchor { const wchar_t* texture; size_t skin; float dx, dy; };
    const Anchor anchors[] = {
        {L"hud", 0, -1, 1}, {L"hud", 1, -1, -1}, {L"hud", 2, 1, -1}, {L"hud", 3, -1, 0},
        {L"starfield", 0, -1, -1}, {L"starfieldRed", 0, -1, -1}, {L"earth", 0, 0, -1}, {L"spark", 0, 1, 0},
        {L"energyPull", 0, 1, 0}, {L"energyPull", 1, 0, 0}, {L"coin", 0, 0, 0},
    };
    for (const Anchor& a : anchors) {
        Skin* k = texture(a.texture)->skins.at(a.skin);
        EXPECT_FLOAT_EQ(k->origin.x, k->centre.x + a.dx * k->width / 2) << wideToUtf8(a.texture) << ":" << a.skin;
        EXPECT_FLOAT_EQ(k->origin.y, k->centre.y + a.dy * k->height / 2) << wideToUtf8(a.texture) << ":" << a.skin;
    }
    // The flags came from the language archive, the rest from the main one, and it is current again.
    EXPECT_EQ(theEngine->fileManager->getCurrentWad(), Global::getDataFilePath());
}

TEST(LanguageChoice, IsoCodesPickTheirFlags) {
    struct Case { const wchar_t* code; int32_t skin; };
    const Case cases[] = {{L"en", 0}, {L"fr", 1}, {L"de", 2}, {L"he", 6}, {L"pl", 8}, {L"ro", 9}, {L"pt", 10},
                          {L"ko", 12}, {L"nl", 14}};
    for (const Case& c : cases) EXPECT_EQ(ContextLanguageSelect::isoCode2skinIndex(c.code), c.skin) << wideToUtf8(c.code);
    qeltest::BareEngine engine;
    EXPECT_QEL_FATAL(ContextLanguageSelect::isoCode2skinIndex(L"EN"), "Could not find flag for ISO code 'EN'");
    EXPECT_QEL_FATAL(ContextLanguageSelect::isoCode2skinIndex(L""), "Could not find flag for ISO code ''");
    EXPECT_QEL_FATAL(ContextLanguageSelect::isoCode2skinIndex(L"de "), "Could not find flag for ISO code 'de '");
}

TEST(LanguageChoice, AFlagNeedsItsSkinAndKeepsItsSizeWithEitherArt) {
    menutest::MenuFixture fixture(false);
    theEngine->fileManager->useWad(Global::getDataFilePath() + L".language.v2");
    Loader::textureRes(L"languageFlags", new Texture(L"gfx/system/languageflags.tga", 0));
    ASSERT_EQ(texture(L"languageFlags")->skins.size(), 15u);
    LanguageFlag last(10, 14);
    EXPECT_EQ(last.pSkin, texture(L"languageFlags")->skins[14]);
    EXPECT_FLOAT_EQ(last.scale.x, 1.0f);
    EXPECT_QEL_FATAL(LanguageFlag(0, 15), "skinIndex>=0 && skinIndex<tex->skins.size()");
    EXPECT_QEL_FATAL(LanguageFlag(0, -1), "skinIndex>=0 && skinIndex<tex->skins.size()");
    // The double-resolution sheet's skins count the same world size from twice the pixels: drawn
    // at scale 2 as well, its flags would be twice as large.
    theEngine->hq2x = 2;
    LanguageFlag twin(2, 2);
    EXPECT_FLOAT_EQ(twin.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(twin.scale.y, 1.0f);
}

TEST(Starfield, TilesStartOnTheShiftedGridAndOffsetsWrap) {
    struct Grid { float edge, tile, offset, start; };
    const Grid grid[] = {
        {-512.0f, 256.0f, 0.0f, -768.0f},   // left edge of a 1024-wide view: five columns from -768
        {-384.0f, 256.0f, 0.0f, -512.0f},   // bottom edge of a 768-high view: four rows from -512
        {0.0f, 256.0f, 0.0f, 0.0f},
        {100.0f, 256.0f, 10.0f, -10.0f},
        {-100.0f, 128.0f, 64.0f, -192.0f},
    };
    for (const Grid& g : grid)
        EXPECT_FLOAT_EQ(Starfield::gridStart(g.edge, g.tile, g.offset), g.start) << g.edge << " " << g.tile << " " << g.offset;
    struct Wrap { float value, tile, wrapped; };
    const Wrap wraps[] = {
        {-256.0f, 256.0f, 256.0f},   // exactly minus one tile becomes one tile, not 0
        {300.0f, 256.0f, 44.0f},
        {-10.0f, 256.0f, 246.0f},
        {0.0f, 256.0f, 0.0f},
        {255.5f, 256.0f, 255.5f},
    };
    for (const Wrap& w : wraps) EXPECT_FLOAT_EQ(Starfield::wrapOffset(w.value, w.tile), w.wrapped) << w.value;
}

TEST(Starfield, VariantsPickTheirTilesAndSpeedZeroKeepsTheOffset) {
    menutest::MenuFixture fixture(false);
    const wchar_t* names[] = {L"starfield", L"starfieldRed", L"starfieldGreen", L"starfieldCyan", L"starfieldHyperspace"};
    const wchar_t* files[] = {L"gfx/starfield4.jpg", L"gfx/starfield4-red.jpg", L"gfx/starfield4-green.jpg",
                              L"gfx/starfield4-cyan.jpg", L"gfx/starfield4-hyperspace.jpg"};
    for (int i = 0; i < 5; ++i) Loader::textureRes(names[i], new Texture(files[i], 0));
    Starfield plain(false);
    for (int32_t v = 0; v < 4; ++v) {
        plain.setVariant(v);
        EXPECT_EQ(plain.pSkin, texture(names[v])->skins[0]) << v;
    }
    plain.setVariant(7);
    EXPECT_EQ(plain.pSkin, texture(names[3])->skins[0]) << "an unknown variant keeps the tile";
    EXPECT_EQ(plain.variant, 7);
    Starfield hyper(true);
    for (int32_t v = 0; v < 4; ++v) {
        hyper.setVariant(v);
        EXPECT_EQ(hyper.pSkin, texture(names[4])->skins[0]) << v;
    }
    plain.scrollOffset[0] = 12.0f;
    plain.scrollOffset[1] = 34.0f;
    for (int i = 0; i < 10; ++i) plain.tick(i * 0.1, 0.1);
    EXPECT_FLOAT_EQ(plain.scrollOffset[0], 12.0f);
    EXPECT_FLOAT_EQ(plain.scrollOffset[1], 34.0f);
    plain.scrollSpeed.set(100.0f);   // straight up (pi/2) at 100 a second
    plain.tick(1.0, 0.5);
    EXPECT_NEAR(plain.scrollOffset[0], 12.0f, 1e-3);
    EXPECT_NEAR(plain.scrollOffset[1], 84.0f, 1e-3);
}

// The hyperspace streaks are left out at the low detail setting (plain stars are not); the frame in
// which F9 goes down while Right Shift is held draws a black fill instead of any tile.
TEST(Starfield, LowDetailHidesHyperspaceAndRightShiftF9BlacksTheFrame) {
    menutest::MenuFixture fixture(false);
    Loader::textureRes(L"starfield", new Texture(L"gfx/starfield4.jpg", 0));
    Loader::textureRes(L"starfieldHyperspace", new Texture(L"gfx/starfield4-hyperspace.jpg", 0));
    Context view;
    Context* saved = theEngine->currentContext;
    theEngine->currentContext = &view;
    QelInput* in = theEngine->input;
    struct Case {
        const char* what;
        bool hyperspace;
        int32_t detail;
        int32_t shiftKey;
        bool f9Now, f9Before;
        bool tiles;
    };
    const Case cases[] = {
        {"stars, low detail", false, 0, 0, false, false, true},
        {"hyperspace, low detail", true, 0, 0, false, false, false},
        {"hyperspace, high detail", true, 1, 0, false, false, true},
        {"Right Shift+F9 goes down", false, 1, DIK_RSHIFT, true, false, false},
        {"Right Shift+F9 held on", false, 1, DIK_RSHIFT, true, true, true},
        {"F9 alone", false, 1, 0, true, false, true},
        {"Left Shift+F9", false, 1, DIK_LSHIFT, true, false, true},
    };
    for (const Case& c : cases) {
        theApplication->configuration.detail = c.detail;
        for (uint8_t& k : in->keys) k = 0;
        for (uint8_t& k : in->previousKeys) k = 0;
        if (c.shiftKey) in->keys[c.shiftKey] = in->previousKeys[c.shiftKey] = 1;
        in->keys[DIK_F9] = c.f9Now ? 1 : 0;
        in->previousKeys[DIK_F9] = c.f9Before ? 1 : 0;
        Starfield stars(c.hyperspace);
        const int32_t before = theEngine->statRenderables;
        stars.render();
        EXPECT_EQ(theEngine->statRenderables > before, c.tiles) << c.what;
    }
    theEngine->currentContext = saved;
    theApplication->configuration.detail = 1;
}

// A shaking camera rolls the view about its centre; the stars must still reach every corner of the
// turned screen, or black wedges show at the corners.
TEST(Starfield, ARolledCameraStillSeesStarsInEveryCorner) {
    struct Case { float roll; };
    const Case cases[] = {{0.0f}, {0.2f}, {-0.2f}, {0.12f}, {1.5707964f}};
    const float hw = 512.0f, hh = 384.0f;
    for (const Case& c : cases) {
        float left = -hw, top = hh, right = hw, bottom = -hh;
        Starfield::coverRolledView(c.roll, left, top, right, bottom);
        for (const float sx : {-hw, hw})
            for (const float sy : {-hh, hh}) {
                // The screen corner in world space under the roll.
                const float x = sx * std::cos(c.roll) - sy * std::sin(c.roll);
                const float y = sx * std::sin(c.roll) + sy * std::cos(c.roll);
                EXPECT_LE(left, x + 1e-3f) << c.roll << " corner " << sx << "," << sy;
                EXPECT_GE(right, x - 1e-3f) << c.roll << " corner " << sx << "," << sy;
                EXPECT_LE(bottom, y + 1e-3f) << c.roll << " corner " << sx << "," << sy;
                EXPECT_GE(top, y - 1e-3f) << c.roll << " corner " << sx << "," << sy;
            }
        if (c.roll == 0.0f) {
            EXPECT_FLOAT_EQ(right, hw) << "no roll, no extra tiles";
        }
    }

    menutest::MenuFixture fixture(false);
    Loader::textureRes(L"starfield", new Texture(L"gfx/starfield4.jpg", 0));
    Context view;
    Context* saved = theEngine->currentContext;
    theEngine->currentContext = &view;
    Starfield stars(false);
    stars.scale = Vector(0.125f, 0.125f, 1.0f);   // small tiles: the count follows the covered area
    int32_t before = theEngine->statRenderables;
    stars.render();
    const int32_t level = theEngine->statRenderables - before;
    view.camera->roll = 0.2f;
    before = theEngine->statRenderables;
    stars.render();
    EXPECT_GT(theEngine->statRenderables - before, level) << "the rolled view takes in more tiles";
    theEngine->currentContext = saved;
}

TEST(Snow, FlakeCountsFollowTheDensityAndFramesTheSway) {
    menutest::MenuFixture fixture(false);
    Loader::textureRes(L"snowFlake", new Texture(L"vindle-edition/gfx/snowflake_magic.tga", 0));
    Camera camera;
    struct Count { float density; int32_t flakes; };
    for (const Count& c : {Count{1.0f, 128}, Count{0.5f, 64}, Count{1.0f / 256.0f, 0}}) {
        SnowField field(&camera, 1.0f, c.density);
        EXPECT_EQ(field.flakeCount, c.flakes) << c.density;
        field.tick(0.0, 0.016);   // nothing to do for none
        field.render();
    }
    struct Frame { float phase; int32_t skins, frame; };
    const Frame frames[] = {
        {0.0f, 5, 0},
        {3.1415927f, 5, 2},
        {6.2831850f, 5, 3},    // just under a turn: the next-to-last frame
        {6.2831855f, 5, 4},    // a whole turn: the last
        {1.0f, 1, 0},
        {-1.0f, 5, 0},
    };
    for (const Frame& f : frames) EXPECT_EQ(SnowField::frameOf(f.phase, f.skins), f.frame) << f.phase;
}

TEST(GameLogo, TheGlowGrowsInTheFourthSecondAfterTheDelay) {
    struct Case { double glowTime, delay; float share; };
    const Case cases[] = {
        {0.0, 0.0, 0.0f}, {3.0, 0.0, 0.0f}, {3.5, 0.0, 0.75f}, {4.0, 0.0, 1.0f}, {60.0, 0.0, 1.0f},
        {4.0, 1.0, 0.0f}, {4.5, 1.0, 0.75f}, {5.0, 1.0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameLogo::glowShare(c.glowTime, c.delay), c.share, 1e-6) << c.glowTime << " " << c.delay;
    // 255 x 0.75 truncates to 191 with the logo opaque.
    EXPECT_EQ(static_cast<int32_t>(1.0f * (255.0f * GameLogo::glowShare(3.5, 0.0))), 191);
}

TEST(GameLogo, TheLatePartsFollowTheGlowAndTheLogosOwnFade) {
    menutest::MenuFixture fixture(false);
    Loader::textureRes(L"logo", new Texture(L"vindle-edition/gfx/logo4.tga", 0));
    Loader::textureRes(L"godcorona1", new Texture(L"gfx/godcorona1.tga", 6));
    Loader::textureRes(L"godcorona2", new Texture(L"gfx/godcorona2.tga", 6));
    GameLogo logo;
    // The glows' colours, as the renderer reads them (bytes red, green, blue in memory; the alpha
    // is the fade's).
    auto rgb = [](UColor c) {
        uint8_t b[4];
        std::memcpy(b, &c, 4);
        return std::vector<int>{b[0], b[1], b[2]};
    };
    EXPECT_EQ(rgb(logo.backCorona.color), (std::vector<int>{64, 128, 0})) << "the back glow, a dark green";
    EXPECT_EQ(rgb(logo.frontCorona.color), (std::vector<int>{255, 255, 0})) << "the front glow, yellow";
    EXPECT_EQ(logo.logoPart.pSkin, texture(L"logo")->skins[0]);
    EXPECT_EQ(logo.lateLogoPart.pSkin, texture(L"logo")->skins[1]);
    for (int i = 0; i < 30; ++i) logo.tick(i * 0.1, 0.1);   // 3.0 s
    EXPECT_EQ(logo.lateLogoPart.color >> 24, 0u);
    for (int i = 0; i < 15; ++i) logo.tick(3.0 + i * 0.1, 0.1);   // 4.5 s
    EXPECT_EQ(logo.lateLogoPart.color >> 24, 255u);
    EXPECT_EQ(logo.backCorona.color >> 24, 255u);
    EXPECT_FLOAT_EQ(logo.backCorona.postScale.x, 3.0f);
    EXPECT_FLOAT_EQ(logo.backCorona.postScale.y, 2.0f);
    EXPECT_FLOAT_EQ(logo.frontCorona.postScale.x, 2.4f);
    EXPECT_FLOAT_EQ(logo.frontCorona.postScale.y, 1.6f);
}
