// The medal cabinet and the medal strip: pictures by times won, the cabinet's order and places,
// the hover fade, the strip's panels in reading order, its slide into place, the page buttons at
// either end, the drag clamp and a glide that outlives the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ContextMedals.h"
#include "ContextMedalsCareer.h"
#include "FontQuad.h"
#include "Global.h"
#include "GameText.h"
#include "Language.h"
#include "MedalItem.h"
#include "MedalPanel.h"
#include "MenuItemButton.h"
#include "ScreensTestSupport.h"
#include "Loader.h"
#include "Quad.h"
#include "Skin.h"
#include "TextBlock.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace medalscreenstest {

namespace {

constexpr int32_t kHebrew = 6;

template <class T>
std::vector<T*> childrenOf(QelBase* parent) {
    std::vector<T*> out;
    for (BasicLink* l = parent->firstChild; l; l = l->next)
        if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(l))) out.push_back(t);
    return out;
}

// The plain pictures among an item's or panel's children, in drawing order.
std::vector<Renderable*> pictures(QelBase* owner) {
    std::vector<Renderable*> out;
    for (BasicLink* l = owner->firstChild; l; l = l->next) {
        QelBase* o = static_cast<QelBase*>(l);
        if (typeid(*o) == typeid(Renderable)) out.push_back(static_cast<Renderable*>(o));
    }
    return out;
}

class MedalScreensTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    MedalScreensTest() { Loader::textureRes(L"medals", new Texture(L"gfx/medals.tga", 0)); }
    ~MedalScreensTest() override {
        theEngine->language->setLanguage(0);
        ContextMedalsCareer::medalGlideSpeed = 0.0f;
    }
    void setCount(int32_t medal, int32_t count) { app.profileManager.getCurrentProfile().awards[1 + medal].set(count); }
    template <class T>
    T* open() {
        T* screen = new T();
        stack->push(screen);
        step();
        return screen;
    }
    void close(MenuScreen* screen) {
        screen->bDone = 1;
        step();
    }
    // The strip takes a page button's click on the frame after it.
    void clickItem(MenuItem* item) {
        click(item->getPointerTarget(0));
        step();
    }
};

}  // namespace

TEST_F(MedalScreensTest, PicturesStackByTimesWon) {
    struct Case { int32_t count; size_t pictures; UColor front; UColor back; };
    const Case cases[] = {
        {0, 1, 0xffffffffu, 0xffffffffu},   // a silhouette, faded below
        {1, 1, 0xffffffffu, 0xffffffffu},
        {2, 2, 0xffffffffu, 0xffb2b2b2u},
        {3, 3, 0xffffffffu, 0xff666666u},
        {4, 3, 0xffffffffu, 0xff666666u},
        {9, 3, 0xffffffffu, 0xff666666u},
    };
    for (const Case& c : cases) {
        MedalItem item(4, c.count, 10.0f, 100.0f, 0.0f);
        EXPECT_FLOAT_EQ(item.position.y, 80.0f) << "the cabinet squeezes heights";
        const std::vector<Renderable*> p = pictures(&item);
        ASSERT_EQ(p.size(), c.pictures) << c.count;
        ASSERT_NE(p[0]->pSkin, nullptr) << "the medal's picture is found";
        EXPECT_EQ(p[0]->pSkin, MedalItem::picture(4));
        // Each picture behind the front one sits a quarter of the picture's radius aside.
        const float quarter = MedalItem::pictureRadius(MedalItem::picture(4)) / 4.0f;
        EXPECT_GT(quarter, 4.0f);
        if (p.size() > 1) {
            EXPECT_FLOAT_EQ(p[p.size() - 2]->position.x, quarter);
        }
        // The smaller, darker pictures are drawn first, behind the front one.
        EXPECT_EQ(p.back()->color, c.front) << c.count;
        EXPECT_EQ(p.front()->color, c.back) << c.count;
        for (size_t d = 0; d < p.size(); ++d)
            EXPECT_FLOAT_EQ(p[p.size() - 1 - d]->scale.x, 1.0f - 0.25f * static_cast<float>(d)) << c.count;
        EXPECT_EQ(item.name, GameText::get(TXT_MEDALWAVE30MULTIKILL + 4));
        EXPECT_EQ(item.description, GameText::get(TXT_MEDALWAVE30MULTIKILLHINT + 4));

        MedalPanel panel(L"name", L"hint", 4, c.count, 500.0f, 0.0f, 0.0f);
        const std::vector<Renderable*> q = pictures(&panel);
        ASSERT_EQ(q.size(), c.pictures) << c.count;
        if (c.count == 0) {
            EXPECT_EQ(q[0]->color, 0x40000000u) << "a never-won medal is a faint picture";
        } else {
            EXPECT_FLOAT_EQ(q.back()->scale.x, 0.75f) << c.count;
        }
        // Name, description, and the times won from two on.
        EXPECT_EQ(childrenOf<TextBlock>(&panel).size(), c.count > 1 ? 3u : 2u) << c.count;
    }
}

TEST_F(MedalScreensTest, TheCabinetKeepsItsOrderPlacesAndHoverRules) {
    setCount(12, 1);
    ContextMedals* cabinet = open<ContextMedals>();
    const std::vector<MedalItem*> items = childrenOf<MedalItem>(cabinet);
    ASSERT_EQ(items.size(), 15u);
    const int32_t order[15] = {12, 13, 14, 0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 9, 11};
    for (size_t k = 0; k < 15; ++k) {
        EXPECT_EQ(items[k]->medalIndex, order[k]) << k;
        const Vector at = ContextMedals::cabinetPosition(order[k]);
        EXPECT_FLOAT_EQ(items[k]->position.x, at.x) << k;
        EXPECT_FLOAT_EQ(items[k]->position.y, 0.8f * at.y) << k;
    }
    EXPECT_EQ(items[0]->count, 1);
    EXPECT_EQ(items[1]->count, 0);
    // Away from the pointer the hover fades in a quarter second and the medal shrinks to 0.75;
    // the unwon one darkens into a half-transparent silhouette within half a second.
    moveMouse(Vector(5.0f, 470.0f, 0.0f));
    stepFor(0.5);
    for (MedalItem* m : items) {
        EXPECT_DOUBLE_EQ(m->hover, 0.0) << m->medalIndex;
        EXPECT_FLOAT_EQ(m->scale.x, 0.75f) << m->medalIndex;
    }
    EXPECT_EQ(pictures(items[1])[0]->color, 0x80000000u);
    // DETAILSDOTS opens the strip above the cabinet.
    clickItem(cabinet->detailsButton);
    EXPECT_NE(dynamic_cast<ContextMedalsCareer*>(stack->getTop()), nullptr);
}

// Every medal won three times (the widest stack, its count beneath it) and shown at its hovered
// size: no medal's pictures or count reach into another's, and all stay on the screen.
TEST_F(MedalScreensTest, TheCabinetsMedalsStandApart) {
    Loader::applyOrigins(L"medals");   // centred, as the loader leaves them
    for (int32_t i = 0; i < MedalItem::kMedals; ++i) setCount(i, 3);
    ContextMedals* cabinet = open<ContextMedals>();
    struct Box {
        float left, right, bottom, top;
        bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    auto grow = [](Box& b, const Vector& p) {
        b = {std::min(b.left, p.x), std::max(b.right, p.x), std::min(b.bottom, p.y), std::max(b.top, p.y)};
    };
    FontQuad* font = theApplication->fontMedium;
    ASSERT_NE(font, nullptr);
    struct Medal { int32_t index; Box pictures, count; };
    std::vector<Medal> medals;
    for (MedalItem* item : childrenOf<MedalItem>(cabinet)) {
        item->setScaleXY(1.0f);
        item->updateVisuals();
        Medal m{item->medalIndex, {1e9f, -1e9f, 1e9f, -1e9f}, {}};
        for (Renderable* r : pictures(item)) {
            ASSERT_NE(r->pSkin, nullptr);
            const Skin* k = r->pSkin;
            for (const float dx : {-0.5f, 0.5f})
                for (const float dy : {-0.5f, 0.5f})
                    grow(m.pictures, r->local2world(Vector(k->centre.x + dx * k->width, k->centre.y + dy * k->height, 0.0f)));
        }
        float w = 0.0f, h = 0.0f;
        font->measureText(formatString(L"\f %d", item->count), false, nullptr, w, h);
        const Vector c(item->position.x, item->position.y - 0.8f * item->boundsRadius, 0.0f);
        m.count = {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2};
        medals.push_back(m);
    }
    ASSERT_EQ(medals.size(), 15u);
    for (const Medal& a : medals) {
        EXPECT_TRUE(a.pictures.left >= -400.0f && a.pictures.right <= 400.0f && a.pictures.bottom >= -240.0f &&
                    a.pictures.top <= 240.0f)
            << "medal " << a.index << " leaves the screen";
        for (const Medal& b : medals) {
            if (a.index == b.index) continue;
            EXPECT_FALSE(a.pictures.meets(b.pictures)) << "medals " << a.index << " and " << b.index;
            EXPECT_FALSE(a.count.meets(b.pictures)) << "medal " << a.index << "'s count on medal " << b.index;
        }
    }
}

TEST_F(MedalScreensTest, TheStripPagesSlidesAndStopsAtItsEnds) {
    struct Case { int32_t language; int32_t firstMedal; int32_t startSlot; float jump; };
    const Case cases[] = {{0, 0, 1, -250.0f}, {kHebrew, 14, 13, 3750.0f}};
    for (const Case& c : cases) {
        theEngine->language->setLanguage(c.language);
        setCount(0, 2);
        ContextMedalsCareer* strip = new ContextMedalsCareer();
        EXPECT_FLOAT_EQ(strip->scroll.value, c.jump) << c.language;
        stack->push(strip);
        step();
        const std::vector<MedalPanel*> panels = childrenOf<MedalPanel>(strip->strip);
        ASSERT_EQ(panels.size(), 15u);
        EXPECT_FLOAT_EQ(panels[0]->position.x, 0.0f);
        EXPECT_FLOAT_EQ(panels[14]->position.x, 3500.0f);
        // The panel in slot 0 shows the first medal of the reading order.
        EXPECT_EQ(panels[0]->count, c.firstMedal == 0 ? 2 : 0) << c.language;
        EXPECT_EQ(panels[14]->count, c.firstMedal == 0 ? 0 : 2) << c.language;
        EXPECT_EQ(strip->centreSlot, c.startSlot);
        stepFor(1.0);
        EXPECT_FLOAT_EQ(strip->scroll.value, 250.0f * static_cast<float>(c.startSlot)) << c.language;
        EXPECT_FLOAT_EQ(strip->strip->camera->position.x, strip->scroll.value);
        // The page buttons keep their sides in both reading orders.
        EXPECT_LT(strip->prevButton->position.x, strip->nextButton->position.x) << c.language;
        EXPECT_EQ(strip->prevButton->bDisabled, c.startSlot < 2 ? 1 : 0);
        EXPECT_EQ(strip->nextButton->bDisabled, c.startSlot > 12 ? 1 : 0);
        close(strip);
    }
    theEngine->language->setLanguage(0);

    // Paging to the last slot and back to the first.
    ContextMedalsCareer* strip = open<ContextMedalsCareer>();
    for (int32_t k = 2; k <= 13; ++k) {
        clickItem(strip->nextButton);
        EXPECT_EQ(strip->centreSlot, k);
    }
    EXPECT_EQ(strip->nextButton->bDisabled, 1);
    clickItem(strip->nextButton);
    EXPECT_EQ(strip->centreSlot, 13) << "a disabled button pages no further";
    stepFor(1.0);
    EXPECT_FLOAT_EQ(strip->scroll.value, 3250.0f);
    EXPECT_EQ(strip->prevButton->bDisabled, 0);
    close(strip);
}

TEST_F(MedalScreensTest, ADragIsClampedAndAFlickGlidesOnAfterReopening) {
    ContextMedalsCareer* strip = open<ContextMedalsCareer>();
    stepFor(1.0);
    // A drag to the right (towards the first slot) cannot pass the left end.
    Vector at(300.0f, 240.0f, 0.0f);
    moveMouse(at);
    step();
    input()->handleMouseButtonDown(StackHarness::windowX(at), StackHarness::windowY(at), 0);
    step();
    for (int32_t i = 0; i < 10; ++i) {
        at.x += 40.0f;
        moveMouse(at);
        step();
    }
    EXPECT_FLOAT_EQ(strip->scroll.value, 250.0f);
    EXPECT_EQ(strip->centreSlot, 1);
    // A flick to the left: released while moving fast, the strip glides on towards the far end.
    for (int32_t i = 0; i < 8; ++i) {
        at.x -= 60.0f;
        moveMouse(at);
        step();
    }
    input()->handleMouseButtonUp(StackHarness::windowX(at), StackHarness::windowY(at), 0);
    step();
    const float released = strip->scroll.value;
    EXPECT_LT(ContextMedalsCareer::medalGlideSpeed, 0.0f);
    stepFor(0.25);
    EXPECT_GT(strip->scroll.value, released) << "the strip glides after the release";
    close(strip);
    // The glide is the program's: a new strip glides on to its end.
    ContextMedalsCareer* again = open<ContextMedalsCareer>();
    stepFor(30.0);
    EXPECT_FLOAT_EQ(again->scroll.value, 3250.0f);
    EXPECT_EQ(again->centreSlot, 13);
    EXPECT_EQ(again->nextButton->bDisabled, 1);
    // A new press stops it.
    input()->handleMouseButtonDown(400, 240, 0);
    step();
    EXPECT_EQ(ContextMedalsCareer::medalGlideSpeed, 0.0f);
    input()->handleMouseButtonUp(400, 240, 0);
    step();
    close(again);
}

}  // namespace medalscreenstest
