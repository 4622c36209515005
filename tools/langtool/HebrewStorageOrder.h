// HebrewStorageOrder: turns a Hebrew text written in reading order into the order the game stores and
// draws it (display order, lines last first), so that nobody edits reversed text by hand. Drawing
// never reorders; everything right to left is settled here, once, when the table is written.
#pragma once

#include <string>

#include "TextUtils.h"

class HebrewStorageOrder {
public:
    // The stored form of a reading-order text. Lines ("|") come last first; within a line Hebrew,
    // spaces and punctuation are reversed, left-to-right runs (numbers, Latin words, placeholders,
    // fractions of placeholders) keep their order, parentheses mirror, colour codes stay whole around
    // their span, and a leading or trailing icon changes sides. False, with the reason, on a text
    // that cannot be stored faithfully (unbalanced parentheses or colour codes, a bad colour code).
    static bool store(const UString& reading, UString& stored, std::string& why);

    static bool isHebrewLetter(wchar_t c) { return c >= 0x05D0 && c <= 0x05EA; }

    static constexpr wchar_t kColourCode = 0x1E;        // followed by "{rrggbb}"
    static constexpr size_t kColourCodeLength = 9;
    static constexpr wchar_t kBackIcon = 0x09;          // the arrow that points back in English
    static constexpr wchar_t kNextIcon = 0x0A;
};
