// Fuzz target: any bytes as the code-point table of a font's code page, read directly and as the
// font loader reads it (the "Korean.codepointLUT" resource), then used to place glyphs where the
// loader starts its series and at the table's last position. Fonts are data the game ships: the
// clean fatal report of a table too short for its glyphs is a valid end.
#include <cstdlib>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "FontCodePage.h"
#include "FontQuad.h"
#include "FuzzSupport.h"
#include "LittleEndian.h"
#include "MemoryFile.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace {

MemoryFile* table = nullptr;   // the registered resource; its bytes change with every input

void setUp() {
    table = new MemoryFile(L"", 0);
    theEngine->resourceManager->addResource(L"Korean.codepointLUT", table);
    FontCodePage::languageCodePage = L"Korean";
}

void place(FontQuad* font, Texture* glyphs, int32_t position) {
    try {
        font->addSourceTexture(glyphs, position);
    } catch (const fuzz::FatalReport&) {
    }
}

void run(const uint8_t* data, size_t size) {
    int32_t stated = 0;
    const FontCodePage::Table direct = FontCodePage::readTable(data, size, &stated);
    const size_t room = size >= 8 ? (size - 8) / 4 : 0;
    if (static_cast<size_t>(direct.count()) > room) std::abort();   // read past the bytes

    table->bytes = ByteBuffer(data, static_cast<int32_t>(size));
    const FontCodePage::Table loaded = FontCodePage::chooseTable(L"Korean");
    if (loaded.entries != direct.entries) std::abort();

    FontQuad* font = new FontQuad();
    Texture* glyphs = new Texture(4, 4, 0);   // one glyph
    // Where the loader starts its series, and where the table's last entry is.
    place(font, glyphs, 0);
    place(font, glyphs, FontQuad::kContinue);
    place(font, glyphs, 256);
    if (loaded.count() > 0) place(font, glyphs, loaded.count() - 1);
    glyphs->destroy();
    font->destroy();
}

std::vector<FuzzSeed> seeds() {
    // As the data generator writes them: an unused int, the count, then the code points.
    auto file = [](const std::vector<uint32_t>& points) {
        std::vector<uint8_t> bytes(8 + 4 * points.size());
        writeLittleEndian32(&bytes[0], 0);
        writeLittleEndian32(&bytes[4], static_cast<int32_t>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) writeLittleEndian32(&bytes[8 + 4 * i], static_cast<int32_t>(points[i]));
        return std::string(bytes.begin(), bytes.end());
    };
    std::vector<uint32_t> korean;
    for (uint32_t i = 0; i < 256; ++i) korean.push_back(i);
    for (uint32_t i = 0; i < 8; ++i) korean.push_back(0xAC00 + i);
    std::vector<uint32_t> japanese;
    for (uint32_t i = 0; i < 256; ++i) japanese.push_back(i);
    japanese.push_back(0x3042);
    japanese.push_back(0x1F600);   // outside the plane the fonts address
    return {{"korean", file(korean)}, {"japanese", file(japanese)}, {"empty", file({})}};
}

}  // namespace

const FuzzTarget kFuzzTarget = {"codepoint", true, setUp, seeds, run};
