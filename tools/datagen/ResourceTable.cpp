// ResourceTable: strict parsing; a bad row is refused with its line number, never guessed at.
#include "ResourceTable.h"

#include <climits>
#include <set>
#include <sstream>

#include "DataFiles.h"

namespace {

// Takes whatever std::stol takes, such as a sign or leading blanks, but every character must be
// consumed: "12x" stops at 2 of 3 and fails. The range test matters where long is 64 bits, and
// stol's exceptions become false.
bool parseNumber(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        const long value = std::stol(text, &used, 10);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return false;
        out = static_cast<int32_t>(value);
        return true;
    } catch (...) {
        return false;
    }
}

// Exactly eight hex digits, read as RRGGBBAA, then reversed byte for byte so red lands in the low
// byte and alpha in the high one: "FF000080" reads as 0xFF000080 and leaves as 0x800000FF.
bool parseColour(const std::string& text, uint32_t& out) {
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const uint32_t value = static_cast<uint32_t>(std::stoul(text, nullptr, 16));   // RRGGBBAA
    out = (value >> 24 & 0xFF) | (value >> 16 & 0xFF) << 8 | (value >> 8 & 0xFF) << 16 | (value & 0xFF) << 24;
    return true;
}

// Splits at the first comma; "3,-2" gives 3 and -2, while "1,2,3" fails because "2,3" is not a
// whole number. x may already be written when y fails.
bool parsePair(const std::string& text, int32_t& x, int32_t& y) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && parseNumber(text.substr(0, comma), x) && parseNumber(text.substr(comma + 1), y);
}

// "CxR", "CxR@X,Y" (one origin adjustment for every frame) or "CxR@X,Y;X,Y;..." (one for each of the
// C x R frames, in frame order: pieces of one picture whose origins all point at one place).
bool parseFrames(const std::string& text, ResourceRow& row) {
    std::string grid = text, adjust;
    const size_t at = text.find('@');
    if (at != std::string::npos) {
        grid = text.substr(0, at);
        adjust = text.substr(at + 1);
    }
    // The grid splits at the first 'x' and both counts must be at least 1, so "0x2" and "4" fail.
    const size_t x = grid.find('x');
    if (x == std::string::npos || !parseNumber(grid.substr(0, x), row.columns) ||
        !parseNumber(grid.substr(x + 1), row.rows) || row.columns < 1 || row.rows < 1)
        return false;
    if (!adjust.empty()) {
        const std::vector<std::string> pairs = DataFiles::split(adjust, ';');
        // A single pair goes to originAdjustX/Y and leaves frameAdjusts empty; more pairs must
        // number exactly columns times rows, "2x2@0,0;1,0;0,1;1,1" giving four entries in frame
        // order. The product is taken in 64 bits so it cannot overflow.
        if (pairs.size() == 1) {
            if (!parsePair(pairs[0], row.originAdjustX, row.originAdjustY)) return false;
        } else {
            if (static_cast<int64_t>(pairs.size()) != static_cast<int64_t>(row.columns) * row.rows) return false;
            for (const std::string& one : pairs) {
                int32_t ax = 0, ay = 0;
                if (!parsePair(one, ax, ay)) return false;
                row.frameAdjusts.emplace_back(ax, ay);
            }
        }
    }
    row.bHasFrames = true;
    return true;
}

}  // namespace

// Rows are cleared first and kept as they pass, so a failure leaves the earlier rows in place.
// Names are keyed by archive and name joined with a tab, so one name may appear in two archives
// but not twice in one.
bool ResourceTable::parse(const std::string& text, std::string& error) {
    static const std::set<std::string> kPatterns = {"solid", "checker", "gradient", "vgradient",
                                                    "stripes", "disc", "ring", "frames", "glow", "panel", "arrow", "svg"};
    rows.clear();
    std::set<std::string> names;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::vector<std::string> f = DataFiles::split(line, '\t');
        if (f.size() != 9) {
            error = where + "expected 9 tab-separated columns, found " + std::to_string(f.size());
            return false;
        }
        ResourceRow row;
        row.line = number;
        row.archive = f[0];
        row.name = f[1];
        row.kind = f[2];
        // An archive of "-" is refused like an empty one, as is any archive with a slash.
        if (row.archive.empty() || row.archive == "-" || row.archive.find('/') != std::string::npos) {
            error = where + "bad archive name '" + row.archive + "'";
            return false;
        }
        if (row.kind != "image" && row.kind != "sound" && row.kind != "music") {
            error = where + "unknown kind '" + row.kind + "'";
            return false;
        }
        const bool image = row.isImage();
        const bool nameFits = image ? DataFiles::endsWith(row.name, ".tga") || DataFiles::endsWith(row.name, ".jpg")
                                    : DataFiles::endsWith(row.name, ".ogg");
        // Besides the extension, a name may not start with a slash, contain ".." anywhere (so
        // "a..b.ogg" fails too), or reach 70 characters.
        if (!nameFits || row.name[0] == '/' || row.name.find("..") != std::string::npos || row.name.size() >= 70) {
            error = where + (image ? "bad image name '" + row.name + "' (a relative .tga or .jpg path)"
                                   : "bad " + row.kind + " name '" + row.name + "' (a relative .ogg path)");
            return false;
        }
        if (!names.insert(row.archive + "\t" + row.name).second) {
            error = where + "'" + row.name + "' is listed twice";
            return false;
        }
        // Sounds and music stop here: column 6 is once or loop, and columns 4, 5, 7, 8 and 9 must
        // each be "-"; the error names them counted from 1.
        if (!image) {
            if (f[5] != "once" && f[5] != "loop") {
                error = where + "bad " + row.kind + " pattern '" + f[5] + "' (once or loop)";
                return false;
            }
            for (size_t column : {3, 4, 6, 7, 8}) {
                if (f[column] != "-") {
                    error = where + "a " + row.kind + " takes - in column " + std::to_string(column + 1) + ", not '" +
                            f[column] + "'";
                    return false;
                }
            }
            row.pattern = f[5];
            row.bLoop = f[5] == "loop";
            rows.push_back(row);
            continue;
        }
        // Both sides must lie in 1 to 4096; the error echoes the two raw columns, e.g. 'abcx64'.
        if (!parseNumber(f[3], row.width) || !parseNumber(f[4], row.height) || row.width < 1 || row.height < 1 ||
            row.width > 4096 || row.height > 4096) {
            error = where + "bad size '" + f[3] + "x" + f[4] + "' (1 to 4096)";
            return false;
        }
        row.pattern = f[5];
        if (!kPatterns.count(row.pattern)) {
            error = where + "unknown pattern '" + row.pattern + "'";
            return false;
        }
        // The frame layout column, the same for drawn and computed pictures.
        auto readFrames = [&]() {
            // Captures row by reference, so parseFrames fills its grid and adjustments directly;
            // the evenness check refuses 100 pixels across 3 columns, while 256 by 64 in 4x1 gives
            // 64 by 64 frames.
            if (f[7] != "-" && !parseFrames(f[7], row)) {
                error = where + "bad frames '" + f[7] + "' (- or CxR or CxR@X,Y or CxR@X,Y;X,Y;...)";
                return false;
            }
            if (row.bHasFrames && (row.width % row.columns != 0 || row.height % row.rows != 0)) {
                error = where + "the frames do not divide the image evenly";
                return false;
            }
            return true;
        };
        // A drawn picture: its SVG file, relative to the table's folder, stands in the label column.
        if (row.pattern == "svg") {
            // An svg row needs "-" for colours and a relative .svg path as label, with no leading
            // slash or ".."; its frames column is still read.
            if (f[6] != "-" || f[8] == "-" || !DataFiles::endsWith(f[8], ".svg") || f[8].find("..") != std::string::npos ||
                f[8][0] == '/') {
                error = where + "an svg row takes no colours and the picture's file (a relative .svg path) as its label";
                return false;
            }
            if (!readFrames()) return false;
            row.label = f[8];
            rows.push_back(row);
            continue;
        }
        // Any other image needs real colours: a "-" here fails as a bad colour. Each
        // comma-separated entry must be RRGGBBAA.
        std::istringstream colours(f[6]);
        std::string colour;
        while (std::getline(colours, colour, ',')) {
            uint32_t value = 0;
            if (!parseColour(colour, value)) {
                error = where + "bad colour '" + colour + "' (RRGGBBAA)";
                return false;
            }
            row.colours.push_back(value);
        }
        // A panel takes a border and a fill colour for each of its frames.
        const bool pairs = row.pattern == "panel";
        // A panel needs a positive even count (2, 4, ...) of colours, read as border then fill;
        // other patterns take one or two.
        if (row.colours.empty() || (!pairs && row.colours.size() > 2) || (pairs && row.colours.size() % 2 != 0)) {
            error = where + (pairs ? "border and fill colour pairs expected" : "one or two colours expected");
            return false;
        }
        if (!readFrames()) return false;
        // A label of "-" becomes empty; any other text is kept as written.
        row.label = f[8] == "-" ? std::string() : f[8];
        rows.push_back(row);
    }
    return true;
}

// Unlike the font table's load, the read error names the path.
bool ResourceTable::load(const std::string& path, std::string& error) {
    std::string text;
    if (!DataFiles::readFile(path, text)) {
        error = "cannot read '" + path + "'";
        return false;
    }
    return parse(text, error);
}
