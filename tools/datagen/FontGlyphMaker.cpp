// FontGlyphMaker: FreeType rendering into per-glyph cells of one line height, with an optional
// black outline, packed row by row into glyph textures written as TGA with their skin frames.
#include "FontGlyphMaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "DataFiles.h"
#include "FontCodePage.h"
#include "LittleEndian.h"
#include "PixelFont.h"
#include "SkinDescription.h"
#include "Stopwatch.h"
#include "TgaEncoder.h"

namespace fs = std::filesystem;

namespace {

const uint32_t kKoreanExtras[] = {0xAC00, 0xB098, 0xB2E4, 0xB77C, 0xB9C8, 0xBC14, 0xC0AC, 0xC544};
const uint32_t kJapaneseExtras[] = {0x3042, 0x3044, 0x3046, 0x3048, 0x304A, 0x304B, 0x304D, 0x304F};

// One glyph: coverage of width x height, and the rows its frame takes.
struct Cell {
    int32_t width = 1;
    int32_t frameTop = 0;
    int32_t frameHeight = 0;
    std::vector<uint8_t> ink;       // coverage
    std::vector<uint8_t> outline;   // dilated coverage, outline style only
};

// A box with the code point's last two hex digits: the faces the project ships have no Hangul or
// kana, and a handful of marked boxes is enough to exercise the loaded tables.
void drawPlaceholder(Cell& cell, int32_t lineHeight, uint32_t codePoint, int32_t pad) {
    const int32_t size = std::max(6, lineHeight - 2 - 2 * pad);
    cell.width = size + 1 + 2 * pad;
    cell.ink.assign(static_cast<size_t>(cell.width) * lineHeight, 0);
    auto set = [&](int32_t x, int32_t y) {
        if (x >= 0 && x < cell.width && y >= 0 && y < lineHeight) cell.ink[static_cast<size_t>(y) * cell.width + x] = 255;
    };
    const int32_t x0 = pad, y0 = 1 + pad;
    for (int32_t i = 0; i < size; ++i) {
        set(x0 + i, y0);
        set(x0 + i, y0 + size - 1);
        set(x0, y0 + i);
        set(x0 + size - 1, y0 + i);
    }
    const char hex[] = "0123456789ABCDEF";
    const std::string label = {hex[(codePoint >> 4) & 15], hex[codePoint & 15]};
    if (size >= 2 * PixelFont::kAdvance + 2)
        for (size_t k = 0; k < label.size(); ++k)
            for (int32_t y = 0; y < PixelFont::kGlyphHeight; ++y)
                for (int32_t x = 0; x < PixelFont::kGlyphWidth; ++x)
                    if (PixelFont::isSet(label[k], x, y))
                        set(x0 + 2 + static_cast<int32_t>(k) * PixelFont::kAdvance + x, y0 + 2 + y);
}

// The help button's icon: a disc with a question mark cut out of it, a third taller than the capitals
// high and centred on the capitals' middle (no face the project ships has a circled question mark).
// The mark is rendered at a size that leaves a rim around it, then the face goes back to its size.
void drawHelpBadge(Cell& cell, FT_Face face, int32_t pixelSize, int32_t lineHeight, int32_t baseline, int32_t capTop,
                   int32_t pad) {
    const int32_t d = std::max(7, std::min(lineHeight - 2, capTop * 4 / 3 + 1));
    cell.width = d + 2 + 2 * pad;
    cell.ink.assign(static_cast<size_t>(cell.width) * lineHeight, 0);
    const int32_t left = pad + 1;
    const int32_t top = std::clamp(baseline - capTop / 2 - d / 2, 0, lineHeight - d);
    // The disc, its edge smoothed by 4 x 4 samples a pixel.
    const float r = d / 2.0f;
    for (int32_t y = 0; y < d; ++y)
        for (int32_t x = 0; x < d; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = x + (sx + 0.5f) / 4.0f - r, dy = y + (sy + 0.5f) / 4.0f - r;
                    inside += dx * dx + dy * dy <= r * r;
                }
            cell.ink[static_cast<size_t>(top + y) * cell.width + left + x] = static_cast<uint8_t>(inside * 255 / 16);
        }
    // The mark, its ink box centred on the disc, takes its coverage out of the disc.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(6, d * 4 / 5)));
    if (FT_Load_Char(face, '?', FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& b = face->glyph->bitmap;
        const int32_t ox = left + (d - static_cast<int32_t>(b.width)) / 2;
        const int32_t oy = top + (d - static_cast<int32_t>(b.rows) + 1) / 2;
        for (uint32_t y = 0; y < b.rows; ++y)
            for (uint32_t x = 0; x < b.width; ++x) {
                const int32_t cx = ox + static_cast<int32_t>(x), cy = oy + static_cast<int32_t>(y);
                if (cx < 0 || cx >= cell.width || cy < 0 || cy >= lineHeight) continue;
                uint8_t& p = cell.ink[static_cast<size_t>(cy) * cell.width + cx];
                p = static_cast<uint8_t>(p * (255 - b.buffer[static_cast<size_t>(y) * static_cast<size_t>(b.pitch) + x]) / 255);
            }
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
}

// The cell kept at the given width: cut on the right, or widened with clear columns.
void fitWidth(Cell& cell, int32_t width, int32_t lineHeight) {
    std::vector<uint8_t> ink(static_cast<size_t>(width) * lineHeight, 0);
    for (int32_t y = 0; y < lineHeight; ++y)
        for (int32_t x = 0; x < std::min(width, cell.width); ++x)
            ink[static_cast<size_t>(y) * width + x] = cell.ink[static_cast<size_t>(y) * cell.width + x];
    cell.width = width;
    cell.ink = ink;
}

// Each pixel of the cell (lineHeight rows) as s x s pixels; the outline is made again afterwards.
Cell scaledUp(const Cell& from, int32_t s, int32_t lineHeight) {
    Cell cell = from;
    cell.width = from.width * s;
    cell.ink.assign(static_cast<size_t>(cell.width) * lineHeight * s, 0);
    for (int32_t y = 0; y < lineHeight * s; ++y)
        for (int32_t x = 0; x < cell.width; ++x)
            cell.ink[static_cast<size_t>(y) * cell.width + x] = from.ink[static_cast<size_t>(y / s) * from.width + x / s];
    cell.outline.clear();
    return cell;
}

// Debian's small CJK faces: Japanese from the IPA Gothic face, Korean from Baekmuk Gulim.
const char* const kFallbackFaces[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                      "/usr/share/fonts/truetype/baekmuk/gulim.ttf"};

}  // namespace

FontGlyphMaker::FontGlyphMaker(const std::string& faceFolder) : folder(faceFolder) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library = lib;
}

FontGlyphMaker::~FontGlyphMaker() {
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

std::vector<uint32_t> FontGlyphMaker::codePointTable(const std::string& page) {
    FontCodePage::Table table;
    if (FontCodePage::builtInTable(utf8ToWide(page), table)) return table.entries;
    std::vector<uint32_t> entries(256);
    for (uint32_t i = 0; i < 256; ++i) entries[i] = i;
    if (page == "Korean") entries.insert(entries.end(), std::begin(kKoreanExtras), std::end(kKoreanExtras));
    if (page == "Japanese") entries.insert(entries.end(), std::begin(kJapaneseExtras), std::end(kJapaneseExtras));
    return entries;
}

uint32_t FontGlyphMaker::drawnCodePoint(uint32_t codePoint, int32_t position) {
    // The key-name tables write the arrow keys as the control characters 3 to 6 (left, right, up,
    // down): those positions hold arrows, so that a bound arrow key shows in menus and tips.
    static const uint32_t kArrows[] = {0x2190, 0x2192, 0x2191, 0x2193};
    if (position >= 3 && position <= 6 && codePoint == static_cast<uint32_t>(position)) return kArrows[position - 3];
    // 7 and 8 are the value selectors' arrows (step down, step up).
    if (position == 7 && codePoint == 7) return 0x25C0;
    if (position == 8 && codePoint == 8) return 0x25B6;
    // Icons the menus and texts carry, solid enough to read at the small sizes: 1 marks a chosen
    // item (toggles, radio buttons, the current player), 2 opens Cancel and Quit (a cross), 9 opens
    // Back and 10 ends Next (heavy arrows), 11 marks a folded panel, 12 a medal count, 14 and 15 keys
    // (the unlock button, prices), 16 a new game (a heavy cross). 13, the help button's, is drawn
    // by hand (see isHelpIcon).
    if (static_cast<uint32_t>(position) == codePoint) {
        switch (position) {
            case 1: return 0x2714;
            case 2: return 0x2716;
            case 9: return 0x2B05;
            case 10: return 0x27A1;
            case 11: return 0x25BC;
            case 12: return 0x272A;
            case 14: case 15: return 0x26B7;
            case 16: return 0x271A;
            default: break;
        }
    }
    return position == 0x7F ? 0x131 : codePoint;
}

bool FontGlyphMaker::isHelpIcon(uint32_t codePoint, int32_t position) {
    return position == kHelpIcon && codePoint == static_cast<uint32_t>(kHelpIcon);
}

bool FontGlyphMaker::isTightAccent(uint32_t c) {
    switch (c) {
        case 0x0060: case 0x00B4: case 0x02C6: case 0x02DC: case 0x00A8: case 0x00B0: case 0x02D9:
            return true;
        default:
            return false;
    }
}

bool FontGlyphMaker::stage(const FontRow& row, const std::string& archiveFolder, const std::string& twinFolder,
                           std::string& error) {
    if (!library) {
        error = "FreeType did not start";
        return false;
    }
    // The faces at the row's size and at twice that size, for the twin's glyphs.
    struct Faces {
        FT_Face face = nullptr;
        std::vector<FT_Face> fallbacks;
    };
    Faces faces[2];
    auto closeFaces = [&]() {
        for (Faces& f : faces) {
            for (FT_Face extra : f.fallbacks) FT_Done_Face(extra);
            if (f.face) FT_Done_Face(f.face);
        }
    };
    const std::string facePath = (fs::path(folder) / row.face).string();
    for (int32_t k = 0; k < 2; ++k) {
        const FT_UInt size = static_cast<FT_UInt>(row.pixelSize * (k + 1));
        if (FT_New_Face(static_cast<FT_Library>(library), facePath.c_str(), 0, &faces[k].face) != 0) {
            faces[k].face = nullptr;
            closeFaces();
            error = "cannot open the face '" + facePath + "'";
            return false;
        }
        FT_Set_Pixel_Sizes(faces[k].face, 0, size);
        for (const char* fallback : kFallbackFaces) {
            FT_Face extra = nullptr;
            if (FT_New_Face(static_cast<FT_Library>(library), fallback, 0, &extra) != 0) continue;
            FT_Set_Pixel_Sizes(extra, 0, size);
            faces[k].fallbacks.push_back(extra);
        }
    }
    const FT_Face face = faces[0].face;
    const int32_t pad = row.style == "outline" ? 1 : 0;
    // The glyph of a code-page position rendered into its face's slot, or null when no face has it.
    auto load = [&](const Faces& set, uint32_t codePoint, int32_t position) -> FT_GlyphSlot {
        const uint32_t drawn = drawnCodePoint(codePoint, position);
        FT_Face from = set.face;
        FT_UInt index = drawn < 0x20 || (drawn >= 0x7F && drawn < 0xA0) ? 0 : FT_Get_Char_Index(set.face, drawn);
        // Letters the face lacks (Korean, Japanese) come from the first fallback face that has them.
        for (size_t k = 0; index == 0 && drawn >= 0x1100 && k < set.fallbacks.size(); ++k) {
            index = FT_Get_Char_Index(set.fallbacks[k], drawn);
            if (index != 0) from = set.fallbacks[k];
        }
        if (index == 0 || FT_Load_Glyph(from, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(from->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return nullptr;
        return from->glyph;
    };
    int32_t capTop = row.pixelSize * 3 / 4;
    if (FT_Load_Char(face, 'H', FT_LOAD_RENDER) == 0) capTop = face->glyph->bitmap_top;
    // The cell holds the whole ink of every glyph of the row's pages, with a clear row above the
    // tallest accent and below the deepest descender (so that filtering never cuts an edge), besides
    // the row's capital line and the face's own descent.
    int32_t inkTop = 0, inkBottom = 0;
    for (const std::string& page : row.codePages) {
        const std::vector<uint32_t> table = codePointTable(page);
        for (size_t p = static_cast<size_t>(std::max(row.firstPosition, 0)); p < table.size(); ++p) {
            const FT_GlyphSlot g = load(faces[0], table[p], static_cast<int32_t>(p));
            if (!g || g->bitmap.rows == 0) continue;
            inkTop = std::max(inkTop, g->bitmap_top);
            inkBottom = std::max(inkBottom, static_cast<int32_t>(g->bitmap.rows) - g->bitmap_top);
        }
    }
    const int32_t baseline = std::max(row.capitalLine + capTop, inkTop + pad + 1);
    const int32_t descent = std::max(static_cast<int32_t>((-face->size->metrics.descender + 63) >> 6), inkBottom + 1);
    const int32_t lineHeight = baseline + descent + pad;

    // A glyph's cell at scale 1, or, given the cell at scale 1 as its layout, the twin's cell: the
    // glyph rendered at twice the size into exactly twice the layout's cell, so that the font's
    // measures (glyph sizes over the art scale) are the same with either art.
    auto render = [&](uint32_t codePoint, int32_t position, bool placeholder, const Cell* layout) {
        const int32_t s = layout ? 2 : 1, lh = lineHeight * s, base = baseline * s, pd = pad * s;
        const Stopwatch watch(seconds[s - 1]);
        Cell cell;
        const bool help = isHelpIcon(codePoint, position);
        const FT_GlyphSlot loaded = help ? nullptr : load(faces[s - 1], codePoint, position);
        if (help) {
            drawHelpBadge(cell, faces[s - 1].face, row.pixelSize * s, lh, base, capTop * s, pd);
            cell.frameHeight = lh;
            if (layout) fitWidth(cell, layout->width * s, lh);
        } else if (!loaded) {
            // The placeholder's box and label are pixel art: the twin's is the same, scaled up.
            if (layout) cell = scaledUp(*layout, s, lineHeight);
            else if (placeholder) drawPlaceholder(cell, lineHeight, codePoint, pad);
            else cell.ink.assign(static_cast<size_t>(lineHeight), 0);   // one blank column
            cell.frameHeight = lh;
        } else {
            const FT_GlyphSlot g = loaded;
            const int32_t advance = static_cast<int32_t>((g->advance.x + 32) >> 6);
            cell.width = layout ? layout->width * s : std::max<int32_t>(1, advance) + 2 * pd;
            cell.ink.assign(static_cast<size_t>(cell.width) * lh, 0);
            const FT_Bitmap& b = g->bitmap;
            for (uint32_t y = 0; y < b.rows; ++y)
                for (uint32_t x = 0; x < b.width; ++x) {
                    const int32_t cx = pd + g->bitmap_left + static_cast<int32_t>(x);
                    const int32_t cy = base - g->bitmap_top + static_cast<int32_t>(y);
                    if (cx < 0 || cx >= cell.width || cy < 0 || cy >= lh) continue;
                    uint8_t& p = cell.ink[static_cast<size_t>(cy) * cell.width + cx];
                    p = std::max(p, b.buffer[static_cast<size_t>(y) * static_cast<size_t>(b.pitch) + x]);
                }
            cell.frameHeight = lh;
        }
        if (pd) {
            // The outline is one unit wide: s pixels.
            cell.outline.assign(cell.ink.size(), 0);
            for (int32_t y = 0; y < lh; ++y)
                for (int32_t x = 0; x < cell.width; ++x) {
                    uint8_t m = 0;
                    for (int32_t dy = -pd; dy <= pd; ++dy)
                        for (int32_t dx = -pd; dx <= pd; ++dx) {
                            const int32_t sx = x + dx, sy = y + dy;
                            if (sx >= 0 && sx < cell.width && sy >= 0 && sy < lh)
                                m = std::max(m, cell.ink[static_cast<size_t>(sy) * cell.width + sx]);
                        }
                    cell.outline[static_cast<size_t>(y) * cell.width + x] = m;
                }
        }
        if (layout) {
            cell.frameTop = layout->frameTop * s;
            cell.frameHeight = layout->frameHeight * s;
        } else if (isTightAccent(codePoint)) {
            const std::vector<uint8_t>& any = pad ? cell.outline : cell.ink;
            int32_t first = -1, last = -1;
            for (int32_t y = 0; y < lineHeight; ++y)
                for (int32_t x = 0; x < cell.width; ++x)
                    if (any[static_cast<size_t>(y) * cell.width + x]) {
                        if (first < 0) first = y;
                        last = y;
                    }
            if (first >= 0) {
                cell.frameTop = first;
                cell.frameHeight = last - first + 1;
            }
        }
        return cell;
    };

    // Writes one glyph texture of cells [from, to) at their placements, at scale s.
    auto writeTexture = [&](const std::vector<Cell>& cells, size_t from, size_t to,
                            const std::vector<std::pair<int32_t, int32_t>>& at, int32_t usedWidth, int32_t usedHeight,
                            int32_t s, const fs::path& file) {
        const Stopwatch watch(seconds[s - 1]);
        SkinDescription description;
        const int32_t w = usedWidth * s, h = usedHeight * s, lh = lineHeight * s;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0x00FFFFFFu);
        for (size_t i = from; i < to; ++i) {
            const Cell& c = cells[i];
            const int32_t ox = at[i - from].first * s, oy = at[i - from].second * s;
            SkinFrame frame;
            frame.left = ox;
            frame.top = oy + c.frameTop;
            frame.width = c.width;
            frame.height = c.frameHeight;
            description.frames.push_back(frame);
            for (int32_t cy = 0; cy < lh; ++cy)
                for (int32_t cx = 0; cx < c.width; ++cx) {
                    const size_t src = static_cast<size_t>(cy) * c.width + cx;
                    const uint32_t a = c.ink[src];
                    const uint32_t outA = pad ? std::max<uint32_t>(a, c.outline[src]) : a;
                    // White ink over a black outline; a plain glyph is white with its coverage.
                    const uint32_t grey = outA ? a * 255 / outA : 255;
                    pixels[static_cast<size_t>(oy + cy) * w + ox + cx] = grey | grey << 8 | grey << 16 | outA << 24;
                }
        }
        description.width = w;
        description.height = h;
        description.bHasAlpha = true;
        const std::string tga = TgaEncoder::encode(pixels.data(), w, h);
        return DataFiles::writeImage(file, tga, description, true, error);
    };

    // Packs the cells row by row into textures and writes them as prefix-1.tga, prefix-2.tga, ...,
    // and the twin's cells at the same places, twice as far apart, into the twin's textures.
    auto writeSeries = [&](const std::vector<Cell>& cells, const std::vector<Cell>& twins, const std::string& prefix) {
        size_t next = 0;
        for (int n = 1; next < cells.size(); ++n) {
            std::vector<std::pair<int32_t, int32_t>> at;   // cell placements
            int32_t x = 0, y = 0, usedWidth = 1, usedHeight = 1;
            size_t k = next;
            for (; k < cells.size(); ++k) {
                const Cell& c = cells[k];
                if (x + c.width > kMaxTextureSize) {
                    x = 0;
                    y += lineHeight + 1;
                }
                if (y + lineHeight > kMaxTextureSize) break;
                at.emplace_back(x, y);
                usedWidth = std::max(usedWidth, x + c.width);
                usedHeight = std::max(usedHeight, y + lineHeight);
                x += c.width + 1;   // a blank column between glyphs keeps filtering from mixing them
            }
            if (k == next) {
                error = row.base + ": a glyph does not fit a texture";
                return false;
            }
            const std::string file = prefix + std::to_string(n) + ".tga";
            if (!writeTexture(cells, next, k, at, usedWidth, usedHeight, 1, fs::path(archiveFolder) / file) ||
                !writeTexture(twins, next, k, at, usedWidth, usedHeight, 2, fs::path(twinFolder) / file))
                return false;
            textureCount += 2;
            next = k;
        }
        return true;
    };

    bool ok = true;
    for (const std::string& page : row.codePages) {
        const std::vector<uint32_t> table = codePointTable(page);
        std::vector<Cell> main, extra, mainTwins, extraTwins;
        for (int32_t p = row.firstPosition; p < 256; ++p) {
            main.push_back(render(table[static_cast<size_t>(p)], p, false, nullptr));
            mainTwins.push_back(render(table[static_cast<size_t>(p)], p, false, &main.back()));
        }
        for (size_t p = 256; p < table.size(); ++p) {
            extra.push_back(render(table[p], static_cast<int32_t>(p), true, nullptr));
            extraTwins.push_back(render(table[p], static_cast<int32_t>(p), true, &extra.back()));
        }
        const std::string dir = "gfx/font/" + page + "/";
        ok = writeSeries(main, mainTwins, dir + row.base + "-") &&
             writeSeries(extra, extraTwins, dir + "extra-" + row.base + "-");
        if (ok && table.size() > 256) {
            std::vector<int32_t> lut = {0, static_cast<int32_t>(table.size())};
            for (uint32_t c : table) lut.push_back(static_cast<int32_t>(c));
            std::vector<uint8_t> bytes(4 * lut.size());
            for (size_t i = 0; i < lut.size(); ++i) writeLittleEndian32(&bytes[4 * i], lut[i]);
            const fs::path name = dir + page + ".codepointLUT.bin";
            ok = DataFiles::writeFile(fs::path(archiveFolder) / name, bytes.data(), bytes.size(), error) &&
                 DataFiles::writeFile(fs::path(twinFolder) / name, bytes.data(), bytes.size(), error);
        }
        if (!ok) break;
    }
    closeFaces();
    return ok;
}
