// TextTableWriter: turns the checked language data into C++: TextIds.h (the identifier enum and the
// two counts) and the definitions of TextTables (one pointer table per language, every distinct
// text stored once, the identifier names, which rows are still pending and how many per language).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TextTableSource.h"

class TextTableWriter {
public:
    explicit TextTableWriter(const TextTableSource& source);

    // The text that a row shows: its own, the English one for {english} and {pending}, "[NAME]"
    // for a pending English row.
    std::u32string resolvedText(int32_t language, int32_t index) const;
    bool isPending(int32_t language, int32_t index) const;
    int32_t pendingCount(int32_t language) const;

    std::string idsHeader() const;
    std::string tablesSource() const;

    // A C++ wide string literal of the text: printable ASCII as it stands, the rest as escapes.
    static std::string wideLiteral(const std::u32string& text);

    // Writes through a temporary file, so a failed run never leaves half a table behind.
    static bool writeFile(const std::string& path, const std::string& bytes);

private:
    const TextTableSource& source;
};
