// MessageLines: wrapping, placing the labels or the characters, and the tick that empties it.
#include "MessageLines.h"

#include "FontQuad.h"
#include "Language.h"
#include "MessageGlyph.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Quad.h"
#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

namespace {
// Without an engine or graphics, 800 is used as the screen width.
int32_t screenWidth() { return theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 800; }
bool rightToLeft() { return theEngine && theEngine->language && theEngine->language->readingOrder() != 0; }
}  // namespace

// The wrap width is taken from the screen once, at construction.
MessageLines::MessageLines(FontQuad* font_, bool glyphAnimation_, int32_t alignment_, float x_, float y_, float depth_)
    : wrapWidth(static_cast<float>(screenWidth())),
      font(font_),
      x(x_),
      y(y_),
      depth(depth_),
      glyphAnimation(glyphAnimation_ ? 1 : 0),
      alignment(alignment_) {}

MessageLines::~MessageLines() = default;

void MessageLines::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // Once no child is left after the children have ticked, the lines mark themselves for
    // deletion. So lines that never got any text go at their first tick, unless deleteWhenEmpty is
    // cleared.
    if (deleteWhenEmpty && !firstChild) bMarkedForDeletion = 1;
}

// The clearing loop relies on destroy unlinking the child at once. The old text is gone before the
// new one is laid out, even when the new text is empty.
void MessageLines::addText(const UString& newText, double duration) {
    while (firstChild) firstChild->destroy();
    text = newText;
    if (newText.empty()) return;
    const float lineHeight = font ? static_cast<float>(font->fontHeight) * 1.25f : 0.0f;
    // Hebrew is stored last line first: the paragraph takes its lines from the end of the text.
    const bool backwards = rightToLeft();
    TextParagraph paragraph(newText, font, wrapWidth, lineHeight, backwards);
    float py = y;
    // Lines go downward from py, so 0x10 lifts the start by half the block's height, cut to whole
    // units (75 gives 37), and 0x20 lifts it by all of it.
    if (alignment & 0x10) py += static_cast<float>(static_cast<int32_t>(paragraph.height * 0.5f));
    else if (alignment & 0x20) py += paragraph.height;
    // Right-to-left text always uses whole labels.
    const bool animated = glyphAnimation && !backwards;
    // n counts every character of the given text and k only those placed, so the starts spread
    // over the first second: four characters start at 0, 0.25, 0.5 and 0.75.
    const int32_t n = static_cast<int32_t>(newText.size());
    int32_t k = 0;
    for (BasicLink* l = paragraph.firstChild; l; l = l->next) {
        TextLine* line = static_cast<TextLine*>(l);
        float px = x;
        if (alignment & 4) px -= static_cast<float>(static_cast<int32_t>(line->width * 0.5f));
        else if (alignment & 8) px -= line->width;
        for (BasicLink* s = line->firstChild; s; s = s->next) {
            TextSpan* span = static_cast<TextSpan*>(s);
            // A span left at the default colour gets a fixed colour in place of the marker value.
            const UColor colour = span->color == TextSpan::kDefaultColor ? 0xffffffffu : span->color;
            if (!animated) {
                TextLabel* label = new TextLabel(span->text, font, colour, px, py, depth);
                label->flags = 3;
                // Each label lives for the message's duration, with one second of fade in and one
                // of fade out.
                label->lifetime = duration;
                label->fadeInTime = 1.0;
                label->fadeOutTime = 1.0;
                label->bShadow = false;
                addTail(label);
                px += span->width;
                continue;
            }
            for (wchar_t c : span->text) {
                const double start = n > 0 ? static_cast<double>(k) / n : 0.0;
                ++k;
                FontSymbol* symbol = font ? font->getSymbol(static_cast<uint32_t>(c)) : nullptr;
                MessageGlyph* glyph = new MessageGlyph(px, py, depth, start, duration);
                glyph->pSkin = symbol ? symbol->pBaseQuad : nullptr;
                glyph->color = colour;
                addTail(glyph);
                // An accented character adds a second glyph for the accent, moved by the symbol's
                // accent offset and timed like its base.
                if (symbol && symbol->pAccentQuad) {
                    MessageGlyph* accent = new MessageGlyph(px + static_cast<float>(symbol->accentX),
                                                            py + static_cast<float>(symbol->accentY), depth, start,
                                                            duration);
                    accent->pSkin = symbol->pAccentQuad;
                    accent->color = colour;
                    addTail(accent);
                }
                // Without a font, every character stays at the line's start.
                px += font ? static_cast<float>(font->getAdvance(static_cast<uint32_t>(c))) : 0.0f;
            }
        }
        // Each following line is placed one paragraph line height lower.
        py -= paragraph.lineHeight;
    }
}
