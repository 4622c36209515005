// MessageLines: one short message at a time, word-wrapped and laid out around a point: either
// whole text labels that fade in and out, or single characters that pop in one after another
// within the first second, stay for the message's time and stretch away at its end. The text
// lives in its children; a new text replaces the old one at once.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "TextUtils.h"

class FontQuad;

class MessageLines : public QelBase {
public:
    // Alignment flags: 4 centre horizontally, 8 right edge on the point, 0x10 centre the block
    // vertically, 0x20 the block's bottom on the point.
    MessageLines(FontQuad* font, bool glyphAnimation, int32_t alignment, float x, float y, float depth);
    ~MessageLines() override;

    void tick(double total, double dt) override;
    // Replaces the shown text; an empty text only clears it.
    void addText(const UString& text, double duration);

    float wrapWidth = 0.0f;
    bool deleteWhenEmpty = true;
    FontQuad* font = nullptr;   // not owned
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    int32_t glyphAnimation = 0;
    int32_t alignment = 0;
    // The text last given (for the log and the tests).
    UString text;
};
