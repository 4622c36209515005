// TextLine: one line of text with inline colour tags, cut into TextSpan runs of one colour each
// and measured. Owns its spans (children, left to right). Text may come from other players, so a
// malformed tag is shown as plain text and logged, never fatal.
#pragma once

#include <cstddef>
#include <vector>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "TextUtils.h"

class FontQuad;

class TextLine : public QelBase {
public:
    TextLine(const UString& text, FontQuad* font, UColor startColor);

    // The well-formed tag after the mark at `mark`: a brace, six hexadecimal digits, a brace.
    // False (colour untouched) when the tag is cut short or malformed.
    static bool readColorTag(const UString& text, size_t mark, UColor& color);
    // The colour a tag value selects: opaque red, green, blue, or the default-colour marker for 1.
    static UColor tagValueToColor(uint32_t value);
    // Per character of the text, whether it is drawn: false for well-formed tags with their marks
    // and for stray marks (a malformed tag's characters are drawn as text).
    static void findDrawnCharacters(const UString& text, std::vector<bool>& drawn);

    float width = 0.0f;
    UColor endColor = 0x00010000u;
};
