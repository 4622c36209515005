// ListRowText: a label made, drawn and dropped in one go.
#include "ListRowText.h"

#include "TextLabel.h"

void ListRowText::draw(FontQuad* font, const UString& text, UColor colour, float x, float y, int32_t flags,
                       int32_t maxWidth) {
    if (!font || text.empty()) return;
    TextLabel label(text, font, colour, x, y, 0.0f);
    label.flags = flags;
    label.bShadow = false;
    label.fitWidth(maxWidth, false);
    label.updateVisuals();
    label.render();
}
