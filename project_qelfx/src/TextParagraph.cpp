// TextParagraph: the line breaking. Widths are whole font pixels of the drawn characters (tags
// skipped), summed once over the whole text, so a long text costs one pass per line, not one
// measure per word.
#include "TextParagraph.h"

#include <vector>

#include "FontQuad.h"
#include "TextLine.h"
#include "TextSpan.h"

TextParagraph::TextParagraph(const UString& sourceText, FontQuad* font, float maxWidth, float newLineHeight,
                             bool rightToLeft) {
    lineHeight = newLineHeight;
    if (lineHeight < 0.0f) lineHeight = font ? static_cast<float>(font->fontHeight) : 0.0f;
    if (sourceText.empty()) {
        addTail(new TextLine(sourceText, font, TextSpan::kDefaultColor));
        return;
    }
    const UString text = rightToLeft ? L" " + sourceText : sourceText + L" ";
    const size_t n = text.size();

    // before[i]: raw width of text[0, i).
    std::vector<bool> drawn;
    TextLine::findDrawnCharacters(text, drawn);
    std::vector<int64_t> before(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
        before[i + 1] = before[i] + (drawn[i] && font ? font->getAdvance(static_cast<uint32_t>(text[i])) : 0);
    const auto tooWide = [&](size_t from, size_t to) {
        return static_cast<float>(before[to] - before[from]) > maxWidth;
    };
    const auto isBreak = [&](size_t i) { return text[i] == L' ' || text[i] == L'|'; };
    // A colour tag acts on what follows it in the text, whichever line comes first on screen:
    // each line starts in the colour in force where its part of the text begins.
    std::vector<UColor> colorBefore(n + 1, TextSpan::kDefaultColor);
    for (size_t i = 0; i < n; ++i) {
        UColor tagColor = colorBefore[i];
        if (text[i] == FontQuad::kMarkup && TextLine::readColorTag(text, i, tagColor)) {
            for (size_t k = i + 1; k <= i + 1 + FontQuad::kMarkupLength; ++k) colorBefore[k] = tagColor;
            i += FontQuad::kMarkupLength;
        } else {
            colorBefore[i + 1] = colorBefore[i];
        }
    }

    if (!rightToLeft) {
        size_t start = 0;
        while (start < n) {
            size_t last = UString::npos;   // the last space that still fits
            size_t breakAt = n - 1;
            for (size_t from = start;;) {
                size_t candidate = from;
                while (candidate < n && !isBreak(candidate)) ++candidate;
                if (candidate >= n) break;   // no further break: the text's last character
                if (tooWide(start, candidate)) {
                    breakAt = last != UString::npos && last > start ? last : candidate;
                    break;
                }
                if (text[candidate] == L'|') {
                    breakAt = candidate;
                    break;
                }
                last = candidate;
                from = candidate + 1;
            }
            appendLine(text.substr(start, breakAt - start), font, colorBefore[start]);
            start = breakAt + 1;
        }
    } else {
        size_t end = n;   // the text still to cut is text[0, end)
        while (end > 0) {
            size_t last = end;   // none yet
            size_t breakAt = 0;
            for (size_t below = end; below > 0;) {
                size_t candidate = below;
                while (candidate > 0 && !isBreak(candidate - 1)) --candidate;
                if (candidate == 0) break;   // none left: position 0
                --candidate;
                if (tooWide(candidate + 1, end)) {
                    breakAt = last + 1 < end ? last : candidate;
                    break;
                }
                if (text[candidate] == L'|' || candidate == 0) {
                    breakAt = candidate;
                    break;
                }
                last = candidate;
                below = candidate;
            }
            appendLine(text.substr(breakAt + 1, end - breakAt - 1), font, colorBefore[breakAt + 1]);
            end = breakAt;
        }
    }

    int32_t lines = 0;
    for (BasicLink* l = firstChild; l; l = l->next) {
        const float w = static_cast<TextLine*>(l)->width;
        if (w > width) width = w;
        ++lines;
    }
    const float fontLineHeight = font ? static_cast<float>(font->fontHeight) : 0.0f;
    height = static_cast<float>(lines) * lineHeight - (lineHeight - fontLineHeight);
}

void TextParagraph::appendLine(const UString& text, FontQuad* font, UColor startColor) {
    addTail(new TextLine(text, font, startColor));
}
