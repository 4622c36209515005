// The heads-up display and its pieces: the HUD follows the local player's record on the client
// (score rolling up and never beyond, lives, missiles, bonus popups stacking and scrolling), the
// heat gauge's segments, the overheat beep, the destruction meter, and the message characters'
// fly-in and stretch-out.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BonusPopup.h"
#include "ContextHud.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Global.h"
#include "FontQuad.h"
#include "Loader.h"
#include "MemoryImageFile.h"
#include "MessageGlyph.h"
#include "MessageLines.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PoultrySupport.h"
#include "Quad.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "TestSupport.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace hudtest {

using gametest::GameHarness;

namespace {

ContextHud* hudOf(GameHarness& game, NetRole* role) {
    GameController* gc = game.controller(role);
    return gc ? gc->hud : nullptr;
}

void hudOnServer(GameHarness& game, const std::function<void(PlayerInfo*)>& f) {
    THEROLE = game.server();
    f(game.playerOf(0, game.server()));
    THEROLE = nullptr;
}

}  // namespace

TEST(Hud, FollowsThePlayerRecordOnTheClient) {
    GameHarness game(1);
    ASSERT_TRUE(game.everyoneIn());
    ContextHud* hud = hudOf(game, game.client());
    ASSERT_NE(hud, nullptr);
    ContextHud* serverHud = hudOf(game, game.server());
    ASSERT_NE(serverHud, nullptr);

    hudOnServer(game, [](PlayerInfo* p) {
        p->addScore(1234);
        p->setLives(2);
        p->setMissiles(3);
        p->setMissileProgress(17);
    });
    game.runFor(0.4);
    EXPECT_EQ(hud->trueScore, 1234);
    const int32_t halfway = hud->getShownScore(hud->trueScore);
    EXPECT_GT(halfway, 0) << "the score rolls up";
    EXPECT_LT(halfway, 1234) << "over 0.8 seconds";
    game.runFor(0.6);
    EXPECT_EQ(hud->getShownScore(hud->trueScore), 1234) << "it reaches the score and stops there, never beyond";
    EXPECT_EQ(hud->shownLives, 2);
    EXPECT_EQ(hud->shownMissiles, 3);
    EXPECT_EQ(hud->shownMissileProgress, 17);
    EXPECT_EQ(serverHud->trueScore, 0) << "the server's HUD does nothing";
}

TEST(Hud, BonusPopupsStackAndScrollAway) {
    GameHarness game(1);
    ContextHud* hud = hudOf(game, game.client());
    ASSERT_NE(hud, nullptr);
    hudOnServer(game, [](PlayerInfo* p) {
        p->giveBonus(7, 0);
        p->giveBonus(8, 0);
        p->giveBonus(7, 0);
    });
    game.run(2);
    ASSERT_EQ(hud->bonusPopups.getCount(), 3u);
    std::vector<float> ys;
    for (BasicLink* l = hud->bonusPopups.firstChild; l; l = l->next) ys.push_back(static_cast<BonusPopup*>(l)->anchor.y);
    EXPECT_FLOAT_EQ(ys[0] - ys[1], 30.0f);
    EXPECT_FLOAT_EQ(ys[1] - ys[2], 30.0f);
    // One second after the first appeared the list scrolls; it leaves once it has moved 30 pixels.
    game.runFor(1.9);
    EXPECT_EQ(hud->bonusPopups.getCount(), 3u) << "it has not moved 30 pixels yet";
    game.runFor(0.2);
    EXPECT_EQ(hud->bonusPopups.getCount(), 2u);
    game.runFor(1.1);
    EXPECT_EQ(hud->bonusPopups.getCount(), 1u) << "the next one is already older than a second and scrolls at once";
}

TEST(Hud, HeatSegmentsFillInTurn) {
    struct Case { float heat; float fractions[5]; };
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0, 0}},
        {0.5f, {0.5f / 0.96f, 0.4f / 0.87f, 0.3f / 0.78f, 0.2f / 0.69f, 0.1f / 0.6f}},
        {1.0f, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_NEAR(ContextHud::heatFraction(i, c.heat), c.fractions[i], 1e-5) << c.heat << " bar " << i;
    EXPECT_NEAR(ContextHud::heatFraction(0, 0.5f), 0.52f, 0.005f);
    EXPECT_NEAR(ContextHud::heatFraction(4, 0.5f), 0.17f, 0.005f);
}

TEST(Hud, OverheatBeepsOncePerDip) {
    qeltest::BareEngine engine;
    ContextHud hud;
    struct Step { float energy; bool beep; };
    const Step steps[] = {
        {1.0f, false}, {0.2f, false}, {0.1f, true}, {0.05f, false}, {0.2f, false},
        {0.1f, false},  // not armed again until above 0.3
        {0.35f, false}, {0.14f, true},
    };
    int32_t i = 0;
    for (const Step& s : steps) EXPECT_EQ(hud.updateOverheatBeep(s.energy), s.beep) << "step " << i++;
}

TEST(Hud, DestructionMeterJumpsAndFallsBack) {
    qeltest::BareEngine engine;
    ContextHud hud;
    const double dt = 1.0 / 64.0;
    double t = 0.0;
    for (int i = 0; i < 32; ++i) hud.updateDestruction(t += dt, dt, 0.0f);
    EXPECT_NEAR(hud.destructionValue.value, 0.025f, 1e-4) << "at rest";
    hud.updateDestruction(t += dt, dt, 2000.0f);
    EXPECT_FLOAT_EQ(hud.destructionValue.value, 1.0f) << "a burst of 2,000 in a quarter second fills it at once";
    for (int i = 0; i < 14; ++i) hud.updateDestruction(t += dt, dt, 0.0f);
    EXPECT_FLOAT_EQ(hud.destructionValue.value, 1.0f) << "it holds while the burst is in the window";
    for (int i = 0; i < 24; ++i) hud.updateDestruction(t += dt, dt, 0.0f);
    EXPECT_NEAR(hud.destructionValue.value, 0.025f, 1e-4) << "and falls back within a further quarter second";
    EXPECT_EQ(hud.damageRate, 0.0f);
}

TEST(MessageGlyphPose, FliesInStaysAndStretchesAway) {
    struct Case { const char* what; double age, start, duration; bool gone; float dx, scaleX; int32_t alpha; };
    const float w = 10.0f;
    const Case cases[] = {
        {"before its start: far right, wide, invisible", 0.0, 0.5, 2.0, false, 64.0f, 8.0f, 0},
        {"half way in", 0.625, 0.5, 2.0, false, 16.0f, 2.75f, 191},
        {"in place", 1.5, 0.5, 2.0, false, 0.0f, 1.0f, 255},
        {"at its end: stretched left, invisible", 2.5, 0.5, 2.0, false, -64.0f - 7.0f * w, 8.0f, 0},
        {"past its end", 2.51, 0.5, 2.0, true, 0.0f, 1.0f, 255},
        {"a short message still flies in first", 0.2, 0.0, 0.3, false, 64.0f * 0.04f, 8.0f - 7.0f * 0.96f, 244},
    };
    for (const Case& c : cases) {
        const MessageGlyph::Pose p = MessageGlyph::poseAt(c.age, c.start, c.duration, w);
        EXPECT_EQ(p.bGone, c.gone) << c.what;
        if (c.gone) continue;
        EXPECT_NEAR(p.dx, c.dx, 1e-3) << c.what;
        EXPECT_NEAR(p.scaleX, c.scaleX, 1e-3) << c.what;
        EXPECT_EQ(p.alpha, c.alpha) << c.what;
    }
}

// A glyph skin is anchored at its top-left corner (as the font loader sets it): the character's
// box lies right of and below its place, stretched rightwards from its left edge.
TEST(MessageGlyphPose, DrawsTheCharacterBelowAndRightOfItsPlace) {
    qeltest::BareEngine engine;
    Quad glyph;
    glyph.setSize(10.0f, 20.0f);
    glyph.setOrigin(7);
    struct Case { const char* what; double age; float left, right; };
    const Case cases[] = {
        {"flying in: 64 to the right, eight times as wide", 0.0, 164.0f, 244.0f},
        {"in place", 1.0, 100.0f, 110.0f},
        {"at its end: stretched to the left of its place", 2.0, 100.0f - 64.0f - 70.0f, 110.0f - 64.0f},
    };
    for (const Case& c : cases) {
        MessageGlyph g(100.0f, 50.0f, 0.0f, 0.0, 2.0);
        g.pSkin = &glyph;
        g.tick(0.0, c.age);
        const Vector topLeft = g.local2world(Vector(-5.0f, 10.0f, 0.0f));
        const Vector bottomRight = g.local2world(Vector(5.0f, -10.0f, 0.0f));
        EXPECT_NEAR(topLeft.x, c.left, 1e-3) << c.what;
        EXPECT_NEAR(bottomRight.x, c.right, 1e-3) << c.what;
        EXPECT_NEAR(topLeft.y, 50.0f, 1e-3) << c.what << ": the line's top";
        EXPECT_NEAR(bottomRight.y, 30.0f, 1e-3) << c.what << ": the whole cell below it";
        g.pSkin = nullptr;
    }
}

TEST(MessageLinesLayout, CharactersStartOneAfterAnotherWithinASecond) {
    qeltest::BareEngine engine;
    MessageLines lines(nullptr, true, 20, 0.0f, 0.0f, 0.0f);
    lines.deleteWhenEmpty = false;
    lines.addText(L"abcdefghijklmnopqrst", 3.0);
    std::vector<double> starts;
    for (BasicLink* l = lines.firstChild; l; l = l->next) starts.push_back(static_cast<MessageGlyph*>(l)->start);
    ASSERT_EQ(starts.size(), 20u);
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 0.05 * i, 1e-9) << i;
    // Every character stays its full time after its own start.
    for (int i = 0; i < 64 * 3 + 1; ++i) lines.tick(0.0, 1.0 / 64.0);
    EXPECT_EQ(lines.getCount(), 19u) << "just after 3 s only the first has gone";
    for (int i = 0; i < 64; ++i) lines.tick(0.0, 1.0 / 64.0);
    EXPECT_EQ(lines.getCount(), 0u);
    lines.addText(L"again", 1.0);
    EXPECT_EQ(lines.getCount(), 5u);
    lines.addText(L"", 1.0);
    EXPECT_EQ(lines.getCount(), 0u) << "an empty text clears the message";
}

TEST(BonusPopupLayout, SlidesInAndSqueezesOnlyTheLabel) {
    struct Slide { double age; float left; };
    const Slide slides[] = {{0.0, 1.0f}, {0.25, 0.25f}, {0.5, 0.0f}, {2.0, 0.0f}};
    for (const Slide& s : slides) EXPECT_FLOAT_EQ(BonusPopup::slideAt(s.age), s.left) << s.age;
    struct Squeeze { float label, value, factor; };
    const Squeeze squeezes[] = {{100, 50, 1.0f}, {152, 50, 1.0f}, {304, 50, 0.5f}, {0, 50, 1.0f}};
    for (const Squeeze& q : squeezes)
        EXPECT_FLOAT_EQ(BonusPopup::labelSqueeze(q.label, q.value), q.factor) << q.label << " beside " << q.value;
}

namespace {

const wchar_t* const kHudFile = L"vindle-edition/gfx/gui/game/hud.tga";

// The HUD's art from the data archive with the origins the loader gives its skins.
void applyHudOrigins() { Loader::applyOrigins(L"hud"); }

struct Box {
    float left, right, bottom, top;
};

// Where a skin drawn at a place lands on the screen.
Box drawnBox(const wchar_t* skinName, const Vector& at, const Vector& scale) {
    Skin* skin = dynamic_cast<Skin*>(theEngine->resourceManager->find(skinName, false));
    if (!skin) return {0, 0, 0, 0};
    Renderable r;
    r.pSkin = skin;
    r.position = at;
    r.scale = scale;
    r.updateVisuals();
    const Vector a = r.local2world(Vector(skin->centre.x - skin->width / 2, skin->centre.y - skin->height / 2, 0.0f));
    const Vector b = r.local2world(Vector(skin->centre.x + skin->width / 2, skin->centre.y + skin->height / 2, 0.0f));
    r.pSkin = nullptr;
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

}  // namespace

// The score panel hangs from the top corner of its side and the lives panel stands on the bottom
// edge (its first 66 pixels beyond the screen edge): drawn from a frame's centre instead, most of
// each panel lies off screen and the numbers sit on the playfield.
TEST(HudPanels, LieInTheirCornersOnEitherSide) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    applyHudOrigins();
    const int32_t W = 800, H = 480;
    struct Case { int32_t side; const wchar_t* skin; bool score; Box box; };
    const Case cases[] = {
        {-1, L"hud:0", true, {-400.0f, -144.0f, 176.0f, 240.0f}},
        {1, L"hud:0", true, {144.0f, 400.0f, 176.0f, 240.0f}},
        {-1, L"hud:1", false, {-466.0f, -210.0f, -240.0f, -176.0f}},
        {1, L"hud:2", false, {210.0f, 466.0f, -240.0f, -176.0f}},
    };
    for (const Case& c : cases) {
        const ContextHud::Placement p =
            c.score ? ContextHud::scorePanelPlacement(c.side, W, H) : ContextHud::sidePanelPlacement(c.side, W, H);
        const Box b = drawnBox(c.skin, p.at, p.scale);
        const std::string what = wideToUtf8(c.skin) + (c.side < 0 ? " on the left" : " on the right");
        EXPECT_NEAR(b.left, c.box.left, 0.01f) << what;
        EXPECT_NEAR(b.right, c.box.right, 0.01f) << what;
        EXPECT_NEAR(b.bottom, c.box.bottom, 0.01f) << what;
        EXPECT_NEAR(b.top, c.box.top, 0.01f) << what;
    }
}

// The network scoreboard hangs from the top corner that ends the reading order: for one to four
// players its board reaches above the screen's top edge and beyond its side edge, so that no
// border crosses the heading, and it holds the heading and every row with room to spare. A board
// only as tall as two rows crossed the heading with its top border and the first row with its own.
TEST(HudPanels, TheScoreboardHoldsItsHeadingAndRows) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    Loader::applyOrigins(L"gui-game-scoreboard");
    struct FontApplication : Global {
        void createMenus() override {}
    } app;
    theApplication = &app;
    app.resourceHolder = new QelBase();
    Loader::loadFonts(&app);
    ASSERT_NE(app.fontSmall, nullptr);
    const float lineHeight = static_cast<float>(app.fontSmall->fontHeight) * app.fontSmall->scale.y;
    constexpr float kBorder = 3.0f, kRoom = 2.0f;
    struct Screen { int32_t W, H; };
    for (const Screen screen : {Screen{800, 480}, Screen{1024, 768}})
        for (const int32_t g : {1, -1})
            for (int32_t n = 1; n <= 4; ++n) {
                const ContextHud::ScoreboardLayout l = ContextHud::scoreboardLayout(g, n, screen.W, screen.H);
                const Box b = drawnBox(L"gui-game-scoreboard:0", l.board.at, l.board.scale);
                const float top = static_cast<float>(screen.H / 2), outer = static_cast<float>(screen.W / 2);
                const float textBottom = l.firstRowY - static_cast<float>(n - 1) * l.rowStep - lineHeight;
                const std::string what = std::to_string(n) + " players, reading sign " + std::to_string(g) +
                                         " on " + std::to_string(screen.W) + " x " + std::to_string(screen.H);
                EXPECT_GE(b.top, top + kBorder) << what << ": its top border crosses the heading";
                EXPECT_LE(l.headingY, top) << what;
                EXPECT_LE(b.bottom + kBorder + kRoom, textBottom) << what << ": the last row sits on its bottom border";
                EXPECT_GE(l.headingY - lineHeight, l.firstRowY) << what << ": the heading overlaps the first row";
                EXPECT_GE(l.rowStep, lineHeight) << what << ": rows overlap";
                // Across: from its inner border to beyond the screen's side edge.
                const float inner = g > 0 ? b.left : -b.right, far = g > 0 ? b.right : -b.left;
                EXPECT_GE(far, outer + kBorder) << what << ": its side border shows at the screen edge";
                EXPECT_LE(inner + kBorder + kRoom, g * l.startX) << what << ": the texts start on its border";
            }
    theApplication = nullptr;
}

// A bonus popup's plate, slid in, starts at the screen edge on the HUD's side and is centred on the
// line its label and value stand on; the plate picture's strip lies across the frame's middle row
// (the popups stack 30 pixels apart), not in its lower half under the text.
TEST(HudPanels, ThePopupPlateCarriesItsTexts) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    applyHudOrigins();
    for (const int32_t side : {-1, 1}) {
        BonusPopup popup(L"Multi-kill", L"400", 0xffffffffu, side);
        ASSERT_NE(popup.pSkin, nullptr);
        popup.anchor = Vector(static_cast<float>(side * 400), 190.0f, 0.0f);
        popup.tick(0.0, 1.0);
        const Box b = drawnBox(L"hud:3", popup.position, popup.scale);
        if (side < 0) EXPECT_NEAR(b.left, -400.0f, 0.01f) << "it starts at the left edge";
        else EXPECT_NEAR(b.right, 400.0f, 0.01f) << "it starts at the right edge";
        EXPECT_NEAR((b.bottom + b.top) / 2, 190.0f, 0.01f) << side << ": centred on the text line";
    }
    MemoryImageFile picture(kHudFile, 0);
    picture.unpurge();
    ASSERT_NE(picture.pImageData, nullptr);
    const int32_t frameTop = 3 * picture.height / 4, frameHeight = picture.height / 4;
    auto alphaAt = [&](int32_t x, int32_t y) { return picture.pImageData[(frameTop + y) * picture.width + x] >> 24; };
    struct Spot { int32_t x, y; bool plate; const char* what; };
    const Spot spots[] = {
        {2, frameHeight / 2, true, "the label's start"},
        {100, frameHeight / 2, true, "the middle row"},
        {204, frameHeight / 2, true, "the value's end"},
        {100, frameHeight / 2 - 12, true, "just above the text line"},
        {100, frameHeight / 2 + 12, true, "just below it"},
        {100, 3, false, "the frame's top"},
        {100, frameHeight - 3, false, "the frame's bottom"},
        {240, frameHeight / 2, false, "beyond the value"},
    };
    for (const Spot& s : spots) EXPECT_EQ(alphaAt(s.x, s.y) > 0x40, s.plate) << s.what;
}

}  // namespace hudtest
