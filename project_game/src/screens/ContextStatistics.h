// ContextStatistics: the current player's career statistics, twelve rows of caption and value
// read from the profile once, when the screen is built (nothing changes them while it is open).
#pragma once

#include <cstdint>

#include "MenuScreen.h"
#include "TextUtils.h"

class ContextStatistics : public MenuScreen {
public:
    ContextStatistics();
    ~ContextStatistics() override;

    // A caption ending 5 pixels before x and a value starting 5 pixels after it, mirrored in
    // right-to-left languages.
    void addRow(const UString& caption, const UString& value, float x, float y, float depth);

    // The career score: the low part grouped as usual, or, from a billion on, the billions
    // followed by all nine lower digits with their separators.
    static UString formatCareerScore(int32_t low, int32_t billions);
    // Hours (any number of digits), minutes and seconds of the whole seconds.
    static UString formatPlayTime(double seconds);
    // numerator / denominator as a percentage with two decimals; 0 when nothing was counted.
    static UString formatRatio(int32_t numerator, int32_t denominator);
};
