// Text labels: defaults, the delay, fades and end of life, drawing only while shown, fitting a
// width, and the drifting, fading score label.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FadingTextLabel.h"
#include "Qel.h"
#include "TextFont.h"
#include "TextLabel.h"

namespace {

// The alpha sits in the top byte of the packed colour, so shifting right by 24 leaves only it.
uint32_t alphaOf(const TextLabel& l) { return l.color >> 24; }

class TextLabelTest : public ::testing::Test {
protected:
    // Glyph quads drawn by one render of the label (a space draws none).
    int32_t glyphsDrawn(TextLabel& label) {
        // Counts the vertices the engine reports as drawn during this one render and divides by
        // four, one quad per glyph. For example, "abc" adds 12 vertices and gives 3.
        const int32_t before = theEngine->statVertices;
        label.render();
        return (theEngine->statVertices - before) / 4;
    }

    qeltest::BareEngine engine;
    fxtest::TextFont tf;
};

}  // namespace

TEST_F(TextLabelTest, StartsWithItsDefaultsAndShowsUntilRemoved) {
    // The colour's alpha is 0x80, so the later check can show that the alpha is never touched
    // without fades.
    TextLabel label(L"abc", tf.font, 0x80ffffffu, 10.0f, 20.0f, 0.5f);
    EXPECT_TRUE(label.bAutoDelete);
    EXPECT_TRUE(label.bShadow);
    EXPECT_EQ(label.delay, 0.0);
    EXPECT_EQ(label.lifetime, 999999.0);
    EXPECT_EQ(label.flags, 5);
    EXPECT_EQ(label.position, Vector(10.0f, 20.0f, 0.5f));
    // The origin mapping to the position shows that the constructor already set up the transform,
    // before any tick.
    EXPECT_EQ(label.local2world(Vector()), Vector(10.0f, 20.0f, 0.5f)) << "the transform is up to date";
    // One hundred 1 s ticks come to 100 s, far short of the default lifetime, so the label must
    // still be alive.
    for (int i = 0; i < 100; ++i) label.tick(0.0, 1.0);
    EXPECT_EQ(label.color, 0x80ffffffu) << "no fades: the alpha is never touched";
    EXPECT_EQ(label.bMarkedForDeletion, 0);
    EXPECT_EQ(glyphsDrawn(label), 3);
}

TEST_F(TextLabelTest, FadesInAndOutAndGoesTheFrameAfterItsLifetime) {
    QelBase layer;
    // The label is created with new because the layer deletes it when it ends. Its alpha starts at
    // zero, so each expected alpha comes from the fades alone.
    TextLabel* label = new TextLabel(L"abc", tf.font, 0x00336699u, 0.0f, 0.0f, 0.0f);
    label->fadeInTime = 1.0;
    label->fadeOutTime = 1.0;
    label->lifetime = 3.0;
    layer.addTail(label);
    // With a 1 s fade each way over a 3 s life, ticks of 0.5 s give 0.5 × 255 = 127.5, cut to 127.
    // The alpha is 255 from 1 s to 2 s, and 0.5 s left gives 127 again. At 3 s the alpha is 0.
    const uint32_t expected[] = {127, 255, 255, 255, 127, 0};   // every 0.5 s
    for (int i = 0; i < 6; ++i) {
        layer.tick(0.0, 0.5);
        ASSERT_EQ(layer.firstChild, label) << i;
        EXPECT_EQ(alphaOf(*label), expected[i]) << "after " << (i + 1) * 0.5 << " s";
        EXPECT_EQ(label->color & 0x00ffffffu, 0x00336699u);
    }
    EXPECT_EQ(label->elapsed, 3.0);
    EXPECT_EQ(glyphsDrawn(*label), 0) << "the lifetime is over";
    // The label still exists at exactly its lifetime; only the tick after that removes it.
    layer.tick(0.0, 0.5);
    EXPECT_EQ(layer.firstChild, nullptr);
}

TEST_F(TextLabelTest, WaitsForItsDelayBeforeDrawingAndCounting) {
    TextLabel label(L"ab", tf.font, 0xffffffffu, 0.0f, 0.0f, 0.0f);
    label.delay = 0.5;
    label.lifetime = 1.0;
    // The first 0.25 s lies wholly inside the 0.5 s delay, so elapsed stays 0 and nothing is
    // drawn.
    label.tick(0.0, 0.25);
    EXPECT_EQ(glyphsDrawn(label), 0);
    EXPECT_EQ(label.elapsed, 0.0);
    label.tick(0.0, 0.25);
    EXPECT_EQ(label.elapsed, 0.25) << "the tick that ends the delay already counts";
    EXPECT_EQ(glyphsDrawn(label), 2);
    // Being hidden stops drawing even inside the lifetime.
    label.bHidden = true;
    EXPECT_EQ(glyphsDrawn(label), 0);
}

TEST_F(TextLabelTest, KeptWithoutAutoDeleteAndShownAgainWithNewText) {
    QelBase layer;
    TextLabel* label = new TextLabel(L"ab", tf.font, 0xffffffffu, 0.0f, 0.0f, 0.0f);
    label->bAutoDelete = false;
    label->lifetime = 0.5;
    layer.addTail(label);
    // Four 0.25 s ticks are twice the 0.5 s lifetime, yet without auto-delete the label stays in
    // the layer and only stops drawing.
    for (int i = 0; i < 4; ++i) layer.tick(0.0, 0.25);
    ASSERT_EQ(layer.firstChild, label);
    EXPECT_EQ(glyphsDrawn(*label), 0);
    // setText resets elapsed to zero, so the label draws again with four glyphs.
    label->setText(L"abcd", 2.0, 0.0);
    EXPECT_EQ(label->elapsed, 0.0);
    EXPECT_EQ(glyphsDrawn(*label), 4);
}

TEST_F(TextLabelTest, FadeOutStartsNow) {
    TextLabel label(L"ab", tf.font, 0xffffffffu, 0.0f, 0.0f, 0.0f);
    label.fadeOutTime = 1.0;
    label.delay = 3.0;
    // fadeOut sets the lifetime to elapsed plus the fade-out time, 2 + 1 = 3, and clears the
    // delay. Half a second later 0.5 s of the fade remains: 0.5 × 255 = 127.
    label.elapsed = 2.0;
    label.fadeOut();
    EXPECT_EQ(label.lifetime, 3.0);
    EXPECT_EQ(label.delay, 0.0);
    label.tick(0.0, 0.5);
    EXPECT_EQ(alphaOf(label), 127u);
    TextLabel empty(L"", tf.font, 0xffffffffu, 0.0f, 0.0f, 0.0f);
    empty.fadeOutTime = 1.0;
    empty.fadeOut();
    EXPECT_EQ(empty.lifetime, 999999.0) << "a label without text is left alone";
}

TEST_F(TextLabelTest, FitWidthShrinksOnlyTextsThatDoNotFit) {
    // "abcdefghij" is 10 glyphs: 59 wide without the last spacing.
    struct Case {
        int32_t maxWidth;
        bool uniform;
        Vector scale;
    };
    // For a width of 30, x shrinks by 30/59. Only the uniform case shrinks y as well, and z is
    // never changed.
    const Case cases[] = {
        {59, false, {1.0f, 1.0f, 1.0f}},
        {100, true, {1.0f, 1.0f, 1.0f}},
        {30, false, {30.0f / 59.0f, 1.0f, 1.0f}},
        {30, true, {30.0f / 59.0f, 30.0f / 59.0f, 1.0f}},
        {0, false, {1.0f, 1.0f, 1.0f}},    // no width to fit into: left alone
        {-5, true, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        TextLabel label(L"abcdefghij", tf.font, 0xffffffffu, 0.0f, 0.0f, 0.0f);
        label.fitWidth(c.maxWidth, c.uniform);
        EXPECT_EQ(label.scale, c.scale) << c.maxWidth << (c.uniform ? " uniform" : "");
        // Mapping the point at x = 59 checks that the new scale also reached the transform.
        EXPECT_FLOAT_EQ(label.local2world(Vector(59.0f, 0.0f, 0.0f)).x, 59.0f * c.scale.x) << c.maxWidth;
    }
}

TEST_F(TextLabelTest, OddTimingsGiveAKnownAlphaAndEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double lifetime, fadeIn, fadeOut, dt;
        std::vector<uint32_t> alphas;   // after each tick it lives through; gone at the next one
        bool stays;                     // never ends: alphas[0] at every tick
    };
    const Row rows[] = {
        {nan, 0, 0, 0.25, {}, false},                         // no lifetime: gone at once
        {1, nan, nan, 0.25, {255, 255, 255, 255}, false},     // fades that are no numbers: none
        {1, -1, -1, 0.25, {255, 255, 255, 255}, false},
        {0, 1, 1, 0.25, {}, false},
        {-3, 0, 0, 0.25, {}, false},
        {1, 0, 5, 0.25, {38, 25, 12, 0}, false},              // a fade-out longer than the life
        {1, inf, 0, 0.25, {0, 0, 0, 0}, false},               // a fade-in that never gets anywhere
        {1, 0, inf, 0.25, {0, 0, 0, 0}, false},
        {1e300, 1e-300, 0, 1e10, {255}, true},
        {2, 1, 1, -1, {0}, true},                              // time running backwards
    };
    for (const Row& row : rows) {
        const std::string name =
            testing::PrintToString(std::vector<double>{row.lifetime, row.fadeIn, row.fadeOut, row.dt});
        QelBase layer;
        TextLabel* label = new TextLabel(L"ab", tf.font, 0xffffffffu, 0.0f, 0.0f, 0.0f);
        label->lifetime = row.lifetime;
        label->fadeInTime = row.fadeIn;
        label->fadeOutTime = row.fadeOut;
        layer.addTail(label);
        // Labels that never end are checked over 30 ticks, all against the first alpha.
        const size_t ticks = row.stays ? 30 : row.alphas.size();
        for (size_t i = 0; i < ticks; ++i) {
            layer.tick(0.0, row.dt);
            ASSERT_EQ(layer.firstChild, label) << name << " tick " << i + 1;
            EXPECT_EQ(alphaOf(*label), row.alphas[row.stays ? 0 : i]) << name << " tick " << i + 1;
            EXPECT_EQ(label->color & 0x00ffffffu, 0x00ffffffu) << name;
            // Rendering after each tick also sends the odd timings through drawing.
            layer.render();
        }
        if (!row.stays) {
            layer.tick(0.0, row.dt);
            EXPECT_EQ(layer.firstChild, nullptr) << name << " outlived its time";
        }
    }
}

TEST_F(TextLabelTest, FadingLabelRisesAndFadesOverItsLastQuarterSecond) {
    QelBase layer;
    FadingTextLabel* label =
        new FadingTextLabel(tf.font, L"+100", 0xff00ff00u, 5.0f, 10.0f, 0.0f, 0.0f, 64.0f, 0.0f, 0.75);
    EXPECT_FALSE(label->bShadow);
    EXPECT_EQ(label->flags, 0x84);
    EXPECT_EQ(label->lifetime, 0.75);
    EXPECT_EQ(label->fadeOutTime, 0.25);
    layer.addTail(label);
    // Only the last 0.25 s of the 0.75 s life fades. At 0.625 s, 0.125 s remain: 0.125 / 0.25 ×
    // 255 = 127.5, cut to 127.
    const uint32_t expected[] = {255, 255, 255, 255, 127, 0};   // every 0.125 s
    for (int i = 0; i < 6; ++i) {
        layer.tick(0.0, 0.125);
        EXPECT_EQ(alphaOf(*label), expected[i]) << "after " << (i + 1) * 0.125 << " s";
    }
    EXPECT_EQ(label->position, Vector(5.0f, 10.0f + 48.0f, 0.0f));
    EXPECT_EQ(label->local2world(Vector()), label->position);
    EXPECT_EQ(alphaOf(*label), 0u);
    layer.tick(0.0, 0.125);
    EXPECT_EQ(layer.firstChild, nullptr);
}
