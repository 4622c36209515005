// Framed panels and their themes: frame sizes and skins per style, the caption colour fading
// under the pointer, the disabled and pressed looks, and where the caption goes.
#include <memory>

#include "BoxSkin.h"
#include "EventManager.h"
#include "GUIitem.h"
#include "GUIthemeMinimal.h"
#include "GUIthemeStandard.h"
#include "Loader.h"
#include "MenuTestSupport.h"
#include "Quad.h"
#include "ResourceManifest.h"
#include "ResourceManager.h"

namespace {

// Twelve names, the count the fixture expects to find in the manifest. Which style picks which
// name is pinned by the StyleChooses test below.
const wchar_t* const kStyleTextures[] = {
    L"gui-invisible",        L"gui-minimal-generic",           L"gui-standard-generic",
    L"gui-standard-thickframe", L"gui-standard-thinframe",     L"gui-standard-groove",
    L"gui-standard-panel-bevelinner", L"gui-standard-editbox", L"gui-standard-button",
    L"gui-standard-button-nogroove", L"gui-standard-tab",      L"gui-standard-tab-selected",
};

// The menu fixture with every style texture registered from the game's own data, as loading
// leaves them, and an event manager whose hover and capture the test sets.
class GuiFixture : public menutest::MenuFixture {
public:
    // Registers a texture for every manifest extra whose name is in the list, counting the
    // matches.
    GuiFixture() {
        int32_t registered = 0;
        for (const ManifestExtra& extra : ResourceManifest::extras()) {
            for (const wchar_t* name : kStyleTextures) {
                if (UString(name) != extra.resource.name) continue;
                Loader::textureRes(name, new Texture(extra.resource.file, extra.resource.flags));
                ++registered;
            }
        }
        EXPECT_EQ(registered, 12) << "every style texture is registered while loading";
        // The test's own EventManager replaces the engine's. The destructor deletes it and nulls
        // the pointer so the next fixture starts clean.
        theEngine->eventManager = new EventManager();
        standard = std::make_unique<GUIthemeStandard>();
        minimal = std::make_unique<GUIthemeMinimal>();
    }
    ~GuiFixture() {
        delete theEngine->eventManager;
        theEngine->eventManager = nullptr;
    }
    Texture* texture(const wchar_t* name) {
        return static_cast<Texture*>(theEngine->resourceManager->find(name, true));
    }
    std::unique_ptr<GUIthemeStandard> standard;
    std::unique_ptr<GUIthemeMinimal> minimal;
};

// Standard uses caption spacing 3, frame width 1, borders of 5 and the small font. Minimal uses 1,
// 0, 3 and the tiny font. The last check makes the two font checks tell the themes apart.
TEST(GUItheme, ThemesCarryTheirMeasuresAndFonts) {
    GuiFixture f;
    EXPECT_EQ(f.standard->captionSpacing, 3);
    EXPECT_EQ(f.standard->frameWidth, 1);
    EXPECT_EQ(f.minimal->captionSpacing, 1);
    EXPECT_EQ(f.minimal->frameWidth, 0);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.standard->borders[i], 5);
        EXPECT_EQ(f.minimal->borders[i], 3);
    }
    EXPECT_EQ(f.standard->font, f.app.fontSmall);
    EXPECT_EQ(f.minimal->font, f.app.fontTiny);
    ASSERT_NE(f.app.fontSmall, f.app.fontTiny);
}

// The inner size is 100x20. Standard styles add 1 on each side (102x22), minimal styles add 0
// (100x20). Style 3's thick frame adds 2 on each side (104x24).
TEST(GUIitem, FrameSizeIsTheInnerSizePlusTheMarginOnEachSide) {
    GuiFixture f;
    struct Case { bool standard; uint32_t style; float w, h; };
    const Case cases[] = {
        {true, 2, 102, 22},
        {false, 2, 100, 20},
        {true, 3, 104, 24},    // the thick frame's wider margin
        {true, 4, 102, 22},    // and only that item's
        {false, 11, 100, 20},
        {true, 1, 102, 22},
    };
    for (const Case& c : cases) {
        GUItheme* theme = c.standard ? static_cast<GUItheme*>(f.standard.get()) : f.minimal.get();
        GUIitem item(theme, c.style);
        item.setSize(100, 20);
        // All three frames get the same size, and the item's current skin starts as the normal
        // frame.
        for (BoxSkin* frame : {item.frameNormal, item.framePressed, item.frameDisabled}) {
            ASSERT_NE(frame, nullptr) << "style " << c.style;
            EXPECT_FLOAT_EQ(frame->width, c.w) << "style " << c.style << " standard " << c.standard;
            EXPECT_FLOAT_EQ(frame->height, c.h) << "style " << c.style << " standard " << c.standard;
        }
        EXPECT_EQ(item.pSkin, item.frameNormal);
    }
    // Style 3's wider margin did not change the theme's frameWidth.
    EXPECT_EQ(f.standard->frameWidth, 1);
}

// In every style the texture's skins are used as 0 for disabled, 1 for normal and 2 for pressed.
// Style 1 takes the invisible texture with the theme's borders (5 standard, 3 minimal). The tab
// styles use 10, 5, 5, 10 in left, top, right, bottom order.
TEST(GUIitem, StyleChoosesTheTextureAndItsSkinsMakeTheThreeLooks) {
    GuiFixture f;
    struct Case { bool standard; uint32_t style; const wchar_t* texture; int32_t borderLeft, borderTop, borderRight, borderBottom; };
    const Case cases[] = {
        {true, 1, L"gui-invisible", 5, 5, 5, 5},
        {false, 1, L"gui-invisible", 3, 3, 3, 3},
        {false, 7, L"gui-minimal-generic", 3, 3, 3, 3},
        {true, 2, L"gui-standard-generic", 5, 5, 5, 5},
        {true, 6, L"gui-standard-panel-bevelinner", 5, 5, 5, 5},
        {true, 9, L"gui-standard-button-nogroove", 5, 5, 5, 5},
        {true, 10, L"gui-standard-tab", 10, 5, 5, 10},
        {true, 11, L"gui-standard-tab-selected", 10, 5, 5, 10},
    };
    for (const Case& c : cases) {
        GUItheme* theme = c.standard ? static_cast<GUItheme*>(f.standard.get()) : f.minimal.get();
        GUIitem item(theme, c.style);
        Texture* t = f.texture(c.texture);
        ASSERT_GE(t->skins.size(), 3u);
        EXPECT_EQ(item.frameNormal->source, t->skins[1]) << "style " << c.style;
        EXPECT_EQ(item.frameDisabled->source, t->skins[0]) << "style " << c.style;
        EXPECT_EQ(item.framePressed->source, t->skins[2]) << "style " << c.style;
        EXPECT_EQ(item.frameNormal->borderLeft, c.borderLeft) << "style " << c.style;
        EXPECT_EQ(item.frameNormal->borderTop, c.borderTop) << "style " << c.style;
        EXPECT_EQ(item.frameNormal->borderRight, c.borderRight) << "style " << c.style;
        EXPECT_EQ(item.frameNormal->borderBottom, c.borderBottom) << "style " << c.style;
    }
}

// Style 0 makes no frames, so pSkin stays null and render() draws nothing. applyTheme(8) then
// builds button frames at 50 + 2 = 52 wide. A later applyTheme(0) leaves those frames in place.
TEST(GUIitem, StyleZeroKeepsNoFramesAndRestylingReplacesThem) {
    GuiFixture f;
    GUIitem item(f.standard.get(), 0);
    item.setSize(50, 10);
    EXPECT_EQ(item.frameNormal, nullptr);
    EXPECT_EQ(item.pSkin, nullptr);
    item.render();   // nothing to draw, no crash
    item.applyTheme(8);
    ASSERT_NE(item.frameNormal, nullptr);
    EXPECT_EQ(item.frameNormal->source, f.texture(L"gui-standard-button")->skins[1]);
    EXPECT_FLOAT_EQ(item.frameNormal->width, 52.0f);
    item.applyTheme(0);   // a style without frames keeps the previous ones
    EXPECT_EQ(item.frameNormal->source, f.texture(L"gui-standard-button")->skins[1]);
}

// The highlight moves at 4 per second: 0.125 s gives 0.5, and another second clamps it at 1. The
// colour blends byte by byte and truncates: 0x80/0x00 gives 0x40, 0x7a/0x8b (122/139) gives 130 =
// 0x82, and 0x74/0xcc (116/204) gives 160 = 0xa0.
TEST(GUIitem, HoverFadesTheCaptionColourAtFourPerSecond) {
    GuiFixture f;
    GUIitem item(f.standard.get(), 2);
    theEngine->eventManager->hoverLink.set(&item);
    item.tick(0.0, 0.125);
    EXPECT_EQ(item.bHovered, 1);
    EXPECT_DOUBLE_EQ(item.highlight, 0.5);
    UColor halfway = 0;
    lerpColor(halfway, 0xff807a74u, 0xff008bccu, 0.5f);
    EXPECT_EQ(item.currentColour, halfway);
    EXPECT_EQ(item.currentColour, 0xff4082a0u);   // byte by byte, truncated
    item.tick(0.0, 1.0);
    EXPECT_DOUBLE_EQ(item.highlight, 1.0);        // clamped
    EXPECT_EQ(item.currentColour, 0xff008bccu);
    theEngine->eventManager->hoverLink.set(nullptr);
    // Without hover the highlight falls at the same rate: 1.0 - 0.5 = 0.5, then 0 after clamping.
    item.tick(0.0, 0.125);
    EXPECT_EQ(item.bHovered, 0);
    EXPECT_DOUBLE_EQ(item.highlight, 0.5);
    item.tick(0.0, 1.0);
    EXPECT_DOUBLE_EQ(item.highlight, 0.0);
    EXPECT_EQ(item.currentColour, 0xff807a74u);
}

TEST(GUIitem, DisabledAndPressedLooks) {
    GuiFixture f;
    QelBase parent;
    GUIitem* item = new GUIitem(f.standard.get(), 2);
    // The item is made a child so that disabling the parent reaches it.
    parent.addChild(item);
    theEngine->eventManager->hoverLink.set(item);
    item->tick(0.0, 1.0);
    EXPECT_EQ(item->currentFrame(), item->frameNormal);
    theEngine->eventManager->captureLink.set(item);
    EXPECT_EQ(item->currentFrame(), item->framePressed);
    // While disabled, the colour is the base colour with alpha 0x80, though the highlight is still
    // above 0.9. A 0.01 s tick at 4 per second can move it by at most 0.04.
    parent.bDisabled = 1;   // disabled through a parent wins over pressed and over the highlight
    item->tick(0.0, 0.01);
    EXPECT_EQ(item->currentFrame(), item->frameDisabled);
    EXPECT_EQ(item->currentColour, 0x80807a74u);
    EXPECT_GT(item->highlight, 0.9);
    // Rendering with texts set takes the disabled frame as the current skin.
    item->setTexts(L"Caption", L"hint", L"not now");
    item->render();
    EXPECT_EQ(item->pSkin, item->frameDisabled);
    theEngine->eventManager->captureLink.set(nullptr);
    theEngine->eventManager->hoverLink.set(nullptr);
}

// The frame is 122x22, so half its width is 61. Outside positions 4 and 6 sit at 61 + 3 = 64 with
// no width limit. Inside positions -4 and -6 sit at 61 - 3 = 58 and are limited to 120 - 2*3 =
// 114. Position 8 is at 11 + 3 = 14 and -8 at 11 - 3 = 8. The flags are pinned values.
TEST(GUIitem, CaptionPlacementByLocation) {
    GuiFixture f;
    GUIitem item(f.standard.get(), 2);
    item.setSize(120, 20);   // frame 122 x 22, spacing 3
    struct Case { int32_t location; float x, y; int32_t flags, limit; };
    const Case cases[] = {
        {4, -64, 0, 0x18, 9999},
        {5, 0, 0, 0x14, 9999},
        {6, 64, 0, 0x12, 9999},
        {8, 0, 14, 0x24, 9999},
        {-4, -58, 0, 0x12, 114},
        {-6, 58, 0, 0x18, 114},
        {-8, 0, 8, 5, 114},
    };
    for (const Case& c : cases) {
        item.captionLocation = c.location;
        Vector where;
        int32_t flags = 0, limit = 0;
        item.captionPlacement(where, flags, limit);
        EXPECT_FLOAT_EQ(where.x, c.x) << "location " << c.location;
        EXPECT_FLOAT_EQ(where.y, c.y) << "location " << c.location;
        EXPECT_EQ(flags, c.flags) << "location " << c.location;
        EXPECT_EQ(limit, c.limit) << "location " << c.location;
    }
}

// The child's position is relative to the panel. After each updateVisuals its world x follows: 100
// + 5 = 105, then -10 + 5 = -5.
TEST(GUIitem, ChildrenMoveWithThePanel) {
    GuiFixture f;
    GUIitem item(f.standard.get(), 2);
    Renderable* child = new Renderable();
    child->position = Vector(5, 0, 0);
    item.position = Vector(100, 50, 0);
    item.updateVisuals();
    item.addChild(child);
    Vector p = child->local2world(Vector());
    EXPECT_FLOAT_EQ(p.x, 105.0f);
    EXPECT_FLOAT_EQ(p.y, 50.0f);
    item.position = Vector(-10, 0, 0);
    item.updateVisuals();
    p = child->local2world(Vector());
    EXPECT_FLOAT_EQ(p.x, -5.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST(GUIitemDeathTest, UnknownStylesAndCaptionLocationsAreFatal) {
    {
        GuiFixture f;
        EXPECT_QEL_FATAL(GUIitem(f.standard.get(), 12), "Unhandled style");
        EXPECT_QEL_FATAL(GUIitem(f.minimal.get(), 0xffffffffu), "Unhandled style");
    }
    GuiFixture f;
    GUIitem item(f.standard.get(), 2);
    item.setTexts(L"x", L"", L"");
    item.captionLocation = 7;
    EXPECT_QEL_FATAL(item.render(), "Invalid caption location.");
}

}  // namespace
