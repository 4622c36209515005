// FontCodePage: which Unicode code point each glyph position of a quad font shows. Holds the five
// built-in Windows code-page tables, reads the code-point tables of the pages without one, and
// lists the composite characters (base glyph plus accent glyph) of the pages that build them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TextUtils.h"

class FontCodePage {
public:
    struct Table {
        std::vector<uint32_t> entries;   // entry i: the code point of glyph position i
        int32_t count() const { return static_cast<int32_t>(entries.size()); }
    };

    struct CompositeChar {
        uint32_t composite;
        uint32_t base;
        uint32_t accent;
        int32_t accentX;   // -999: computed from the glyph sizes
        int32_t accentY;
    };

    static constexpr int32_t kComputed = -999;

    // The table of a code-page text, compared exactly. "Korean" and "Japanese" read the resource
    // "<page>.codepointLUT"; any other unknown text is fatal.
    static Table chooseTable(const UString& codePage);
    // A built-in page's table; false for texts that have none.
    static bool builtInTable(const UString& codePage, Table& out);
    // A code-point table file: int32 (unused), int32 count N, N int32 code points, little-endian.
    // The count is held against the bytes that are really there.
    static Table readTable(const uint8_t* bytes, size_t size, int32_t* statedCount = nullptr);
    // The composites of a page when the language's composite text is exactly "Yes".
    static std::vector<CompositeChar> compositeList(const UString& codePage, const UString& compositeChars);

    // The LANGUAGECODEPAGE and LANGUAGECOMPOSITECHARS texts of the language in use:
    // Language::setLanguage sets them; tests of the fonts alone set them by hand.
    static UString languageCodePage;
    static UString languageCompositeChars;
};
