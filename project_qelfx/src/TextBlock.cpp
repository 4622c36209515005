// TextBlock: the layout of the labels below the block's origin, line by line. Offsets are cut to
// whole units the way integer halves would be, without converting huge sizes to integers.
#include "TextBlock.h"

#include <cmath>

#include "FontQuad.h"
#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

TextBlock::TextBlock(const TextLabel* t, int32_t maxWidth, int32_t lineHeight, bool rightToLeft) {
    // A negative line height means the font's own height, or 0 without a font.
    if (lineHeight < 0) lineHeight = t->pFont ? t->pFont->fontHeight : 0;
    bAutoDelete = t->bAutoDelete;
    // The paragraph exists only in this constructor; everything the labels need is taken from it
    // here.
    TextParagraph paragraph(t->text, t->pFont, static_cast<float>(maxWidth), static_cast<float>(lineHeight),
                            rightToLeft);
    width = paragraph.width;
    height = paragraph.height;

    float y = 0.0f;
    // The two flags add up. A height of 25 moves the block 12 for centring and 25 for the bottom.
    if (t->flags & FontQuad::ALIGN_CENTER_Y) y += std::trunc(height / 2.0f);
    if (t->flags & FontQuad::ALIGN_BOTTOM) y += std::trunc(height);
    for (BasicLink* l = paragraph.firstChild; l; l = l->next) {
        const TextLine* line = static_cast<TextLine*>(l);
        float x = 0.0f;
        if (t->flags & FontQuad::ALIGN_CENTER_X) x = -std::trunc(line->width / 2.0f);
        // When both horizontal flags are set, right alignment wins because it is applied second.
        if (t->flags & FontQuad::ALIGN_RIGHT) x = -std::trunc(line->width);
        for (BasicLink* s = line->firstChild; s; s = s->next) {
            const TextSpan* span = static_cast<TextSpan*>(s);
            // Spans with the default colour take the label's own colour.
            const UColor c = span->color == TextSpan::kDefaultColor ? t->color : span->color;
            TextLabel* label = new TextLabel(span->text, t->pFont, c, x, y, 0.0f);
            label->flags = 3;
            // Each label copies the timing, so it expires on its own and the block's child list
            // can empty.
            label->bAutoDelete = t->bAutoDelete;
            label->bShadow = t->bShadow;
            label->delay = t->delay;
            label->lifetime = t->lifetime;
            label->fadeInTime = t->fadeInTime;
            label->fadeOutTime = t->fadeOutTime;
            addTail(label);
            x += span->width;
        }
        // Each line sits lineHeight below the one before.
        y -= static_cast<float>(lineHeight);
    }
    position = t->position;
    // Builds the block's transform from its position and hands it to the labels.
    updateVisuals();
}

void TextBlock::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // Only an auto-deleting block removes itself once its last label is gone.
    if (bAutoDelete && firstChild == nullptr) bMarkedForDeletion = 1;
}

// The block draws before its labels, so the labels lie on top.
void TextBlock::render() {
    Renderable::render();
    QelBase::render();
}

void TextBlock::updateVisuals() {
    Renderable::updateVisuals();
    // Every Renderable child gets the block's transform, so the labels move with the block; other
    // children are skipped.
    for (BasicLink* c = firstChild; c; c = c->next)
        if (Renderable* r = dynamic_cast<Renderable*>(c)) r->setPostXform(Xform);
}
