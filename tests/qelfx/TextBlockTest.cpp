// Text blocks: one label per coloured run, lines laid out downwards and aligned by the template's
// flags, the template's timing copied, labels following the block, and the block going when its
// labels have gone.
#include <gtest/gtest.h>

#include <vector>

#include "Qel.h"
#include "TextBlock.h"
#include "TextFont.h"
#include "TextLabel.h"

using fxtest::shown;

namespace {

// The mark that starts an inline colour code such as "{ff0000}"; shown prints it as "^".
const UString M = L"\x1E";

struct Placed {
    UString text;
    float x, y;
    UColor color;
};

// The text, position and colour of each child label, in order; every child is read as a TextLabel.
std::vector<Placed> labelsOf(const TextBlock& block) {
    std::vector<Placed> out;
    for (BasicLink* c = block.firstChild; c; c = c->next) {
        const TextLabel* l = static_cast<TextLabel*>(c);
        out.push_back({l->text, l->position.x, l->position.y, l->color});
    }
    return out;
}

class TextBlockTest : public ::testing::Test {
protected:
    TextLabel* makeTemplate(const UString& text, int32_t flags) {
        // The fixture keeps the template so it outlives the block, which reads it when built; the
        // template's position, (100, 50), becomes the block's.
        templ = std::make_unique<TextLabel>(text, tf.font, 0xff445566u, 100.0f, 50.0f, 0.0f);
        templ->flags = flags;
        return templ.get();
    }

    qeltest::BareEngine engine;
    fxtest::TextFont tf;
    std::unique_ptr<TextLabel> templ;
};

}  // namespace

TEST_F(TextBlockTest, LinesAreAlignedByTheTemplatesFlags) {
    // "aa bb" is 28 wide, "ccc" 18; two lines of height 20 with a 16-pixel font are 36 high.
    struct Case {
        int32_t flags;
        float x1, x2, y1;
    };
    // Flag 4 centres each line on x and 8 ends it there. 0x10 raises the first line by half the
    // block height, 18, and 0x20 by the full height, 36.
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0.0f},
        {4, -14.0f, -9.0f, 0.0f},     // each line centred on the block's x
        {8, -28.0f, -18.0f, 0.0f},
        {0x10, 0.0f, 0.0f, 18.0f},
        {0x20 | 4, -14.0f, -9.0f, 36.0f},
    };
    for (const Case& c : cases) {
        // '|' splits the lines; with 1000 as the width and 20 as the line height, the second line
        // sits 20 below the first.
        TextBlock block(makeTemplate(L"aa bb|ccc", c.flags), 1000, 20);
        EXPECT_EQ(block.width, 28.0f);
        EXPECT_EQ(block.height, 36.0f);
        const std::vector<Placed> labels = labelsOf(block);
        ASSERT_EQ(labels.size(), 2u) << c.flags;
        EXPECT_EQ(labels[0].text, L"aa bb");
        EXPECT_EQ(labels[0].x, c.x1) << c.flags;
        EXPECT_EQ(labels[0].y, c.y1) << c.flags;
        EXPECT_EQ(labels[1].text, L"ccc");
        EXPECT_EQ(labels[1].x, c.x2) << c.flags;
        EXPECT_EQ(labels[1].y, c.y1 - 20.0f) << c.flags;
        // Each label ends up with flags 3, whatever the template carried.
        for (BasicLink* l = block.firstChild; l; l = l->next) EXPECT_EQ(static_cast<TextLabel*>(l)->flags, 3);
    }
}

TEST_F(TextBlockTest, OneLabelPerColouredRunSideBySide) {
    TextBlock block(makeTemplate(L"a " + M + L"{ff0000}b" + M + L"{000001} c", 0), 1000, -1);
    const std::vector<Placed> labels = labelsOf(block);
    ASSERT_EQ(labels.size(), 3u);
    // Runs sit side by side: "b" starts after "a " at 6 + 4 = 10, and " c" starts after "b" at 16.
    // As the expected rows show, the last code gives back the template's colour.
    const Placed expected[] = {{L"a ", 0.0f, 0.0f, 0xff445566u}, {L"b", 10.0f, 0.0f, 0xff0000ffu},
                               {L" c", 16.0f, 0.0f, 0xff445566u}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i].text, expected[i].text) << i;
        EXPECT_EQ(labels[i].x, expected[i].x) << i;
        EXPECT_EQ(labels[i].color, expected[i].color) << i;
    }
}

TEST_F(TextBlockTest, CopiesTheTemplatesTimingAndPlacement) {
    TextLabel* t = makeTemplate(L"ab cd", 0);
    t->bShadow = false;
    t->delay = 0.25;
    t->lifetime = 2.0;
    t->fadeInTime = 0.5;
    t->fadeOutTime = 0.75;
    t->bAutoDelete = false;
    TextBlock block(t, 1000, -1);
    // The block takes bAutoDelete and position from the template, and each label copies its
    // shadow, timing and font.
    EXPECT_FALSE(block.bAutoDelete);
    EXPECT_EQ(block.position, Vector(100.0f, 50.0f, 0.0f));
    const TextLabel* l = static_cast<TextLabel*>(block.firstChild);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->bShadow);
    EXPECT_FALSE(l->bAutoDelete);
    EXPECT_EQ(l->delay, 0.25);
    EXPECT_EQ(l->lifetime, 2.0);
    EXPECT_EQ(l->fadeInTime, 0.5);
    EXPECT_EQ(l->fadeOutTime, 0.75);
    EXPECT_EQ(l->pFont, tf.font);
    EXPECT_EQ(t->text, L"ab cd") << "the template is only read";
}

TEST_F(TextBlockTest, LabelsMoveWithTheBlock) {
    TextBlock block(makeTemplate(L"aa|bb", 0), 1000, 20);
    TextLabel* second = static_cast<TextLabel*>(block.lastChild);
    // The second line lies 20 below the block's origin; after the move to (-10, 0) and a scale of
    // 2, that offset doubles to -40.
    EXPECT_EQ(second->local2world(Vector()), Vector(100.0f, 30.0f, 0.0f));
    block.position = Vector(-10.0f, 0.0f, 0.0f);
    block.setScaleXY(2.0f);
    EXPECT_EQ(second->local2world(Vector()), Vector(-10.0f, -40.0f, 0.0f));
}

TEST_F(TextBlockTest, DrawsEveryLabel) {
    TextBlock block(makeTemplate(L"ab " + M + L"{ff0000}cd|e", 0), 1000, -1);
    const int32_t before = theEngine->statVertices;
    block.render();
    // Each glyph adds four vertices, so a, b, c, d and e give 20.
    EXPECT_EQ((theEngine->statVertices - before) / 4, 5) << "five glyphs, the space draws none";
}

TEST_F(TextBlockTest, AutoDeletingBlockGoesAfterItsLabels) {
    TextLabel* t = makeTemplate(L"ab|cd", 0);
    t->lifetime = 0.5;
    QelBase layer;
    TextBlock* block = new TextBlock(t, 1000, -1);
    layer.addTail(block);
    // One tick of 0.5 only brings the elapsed time up to the lifetime, so the block still holds
    // both labels.
    layer.tick(0.0, 0.5);   // elapsed reaches the lifetime
    ASSERT_EQ(layer.firstChild, block);
    EXPECT_EQ(block->getCount(), 2u);
    layer.tick(0.0, 0.5);   // the labels mark themselves and go; then the block finds itself empty
    EXPECT_EQ(layer.firstChild, nullptr);

    // The template is read only when a block is built, so this change affects only the next block;
    // without auto-delete, the block and its labels outlive the lifetime.
    t->bAutoDelete = false;
    TextBlock* kept = new TextBlock(t, 1000, -1);
    layer.addTail(kept);
    for (int i = 0; i < 4; ++i) layer.tick(0.0, 0.5);
    EXPECT_EQ(layer.firstChild, kept);
    EXPECT_EQ(kept->getCount(), 2u);
}

TEST_F(TextBlockTest, OutsideTextAndSillySizesDoNotCrash) {
    UString longText;
    // Five thousand repetitions, each with two colour codes, the second invalid, so each gives at
    // most three runs.
    for (int i = 0; i < 5000; ++i) longText += L"w" + M + L"{00ff00}x" + M + L"{zz} ";
    const UString texts[] = {L"", L" ", L"|", M, longText};
    const int32_t widths[] = {-100, 0, 1, 1000000};
    const int32_t lineHeights[] = {-1, 0, 20, 2000000000};
    for (const UString& text : texts)
        for (int32_t w : widths)
            for (int32_t h : lineHeights) {
                // Every alignment flag at once, across negative, zero and huge sizes; the bound
                // keeps the label count within three per repetition.
                TextBlock block(makeTemplate(text, 0x20 | 0x10 | 8 | 4), w, h);
                block.tick(0.0, 0.1);
                block.render();
                EXPECT_LE(block.getCount(), 3u * 5000u) << shown(text.substr(0, 20)) << " " << w << " " << h;
            }
}
