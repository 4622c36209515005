// TextParagraph: a text with colour tags and forced breaks ('|') wrapped into TextLine objects no
// wider than a given width, in either reading order; a tag colours what follows it in the text. Owns
// its lines (children, top line first).
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "TextUtils.h"

class FontQuad;

class TextParagraph : public QelBase {
public:
    // A negative line height takes the font's. rightToLeft: the current language's reading order
    // (the caller passes it; the first line then holds the end of the text).
    TextParagraph(const UString& text, FontQuad* font, float maxWidth, float lineHeight, bool rightToLeft = false);

    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;

private:
    void appendLine(const UString& text, FontQuad* font, UColor startColor);
};
