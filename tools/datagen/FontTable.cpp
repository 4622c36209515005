// FontTable: strict parsing of the font rows; a bad row is refused with its line number.
#include "FontTable.h"

#include <set>
#include <sstream>

#include "DataFiles.h"

namespace {

// Accepts only one to six decimal digits, so signs and spaces are refused and stol can neither
// throw nor overflow; the range is inclusive, and out is left untouched on failure.
bool number(const std::string& text, int32_t low, int32_t high, int32_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return false;
    const long v = std::stol(text);
    if (v < low || v > high) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// Rows are cleared first and appended as they pass, so after a failure rows still holds the rows
// before the bad one. The counter n counts every line, comments and blanks included, so the
// reported number matches the file.
bool FontTable::parse(const std::string& text, std::string& error) {
    static const std::set<std::string> kPages = {"1250", "1251", "1252", "1253", "1255", "Korean", "Japanese"};
    rows.clear();
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Dropping a trailing carriage return lets files with CRLF line ends parse, and makes a
        // line holding only one count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(n) + ": ";
        const std::vector<std::string> f = DataFiles::split(line, '\t');
        if (f.size() != 8) {
            error = where + "expected 8 tab-separated columns, found " + std::to_string(f.size());
            return false;
        }
        FontRow row;
        row.line = n;
        row.archive = f[0];
        row.base = f[1];
        row.face = f[2];
        row.style = f[4];
        if (row.archive.empty() || row.archive.find('/') != std::string::npos || row.base.empty() ||
            row.base.find('/') != std::string::npos || row.face.empty() || row.face.find('/') != std::string::npos) {
            error = where + "bad archive, base or face name";
            return false;
        }
        // Pixel size must lie in 4 to 64, capital line in 0 to 32 and first position in 0 to 255;
        // "08" passes as 8, "-1" fails.
        if (!number(f[3], 4, 64, row.pixelSize) || !number(f[5], 0, 32, row.capitalLine) ||
            !number(f[6], 0, 255, row.firstPosition)) {
            error = where + "bad pixel size, capital line or first position";
            return false;
        }
        if (row.style != "regular" && row.style != "outline") {
            error = where + "unknown style '" + row.style + "' (regular or outline)";
            return false;
        }
        // Each comma-separated name must match one of kPages exactly, so "korean" is refused; the
        // pages keep the order they are written in.
        for (const std::string& page : DataFiles::split(f[7], ',')) {
            if (!kPages.count(page)) {
                error = where + "unknown code page '" + page + "'";
                return false;
            }
            row.codePages.push_back(page);
        }
        rows.push_back(row);
    }
    return true;
}

bool FontTable::load(const std::string& path, std::string& error) {
    std::string text;
    if (!DataFiles::readFile(path, text)) {
        error = "cannot read the table";
        return false;
    }
    return parse(text, error);
}
