// TextSpan: one run of text in one colour, without markup, measured in its font when made. Spans
// are the pieces a TextLine cuts its text into; drawing objects walk them left to right.
#pragma once

#include "ColorMatrix.h"
#include "QelBase.h"
#include "TextUtils.h"

class FontQuad;

class TextSpan : public QelBase {
public:
    // A span in this colour is drawn in whatever colour its drawing object uses by default.
    static constexpr UColor kDefaultColor = 0x00010000u;

    // A null font measures nothing (width 0).
    TextSpan(const UString& spanText, FontQuad* font, UColor spanColor);

    UString text;
    float width = 0.0f;
    UColor color = kDefaultColor;
};
