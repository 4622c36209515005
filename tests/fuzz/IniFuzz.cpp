// Fuzz target: any bytes as an ini file (the user configuration is one the player may edit). The
// parse, the typed reads the engine makes of its settings and the saved form must never fail, and
// what is saved must read back as the same sections, keys and values.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "FuzzSupport.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "SkinDescription.h"

namespace {

using Structure = std::map<std::string, std::map<std::string, std::string>>;

// The sections, keys and values a saved form holds: a line with '=' is a key, any other a header.
Structure structureOf(const std::string& saved) {
    Structure out;
    std::string text = saved.compare(0, 3, "\xEF\xBB\xBF") == 0 ? saved.substr(3) : saved;
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            section = line.size() < 2 ? std::string() : line.substr(1, line.size() - 2);
            out[section];
        } else {
            out[section].emplace(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return out;
}

MemoryIniFile* parse(const std::string& bytes) {
    return new MemoryIniFile(ByteBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
}

void run(const uint8_t* data, size_t size) {
    std::unique_ptr<MemoryIniFile> ini(parse(std::string(reinterpret_cast<const char*>(data), size)));

    // The reads the engine makes of its user configuration, defaults written where keys are missing.
    const wchar_t* const section = L"Qel";
    ini->getOrAddString(section, L"warning", L"Do NOT modify this file");
    // Number settings read within their ranges, whatever the file holds.
    const auto inRange = [](double value, double lowest, double highest, double fallback, const char* key) {
        if ((value >= lowest && value <= highest) || value == fallback) return;
        std::fprintf(stderr, "%s read as %g, outside %g to %g\n", key, value, lowest, highest);
        std::abort();
    };
    inRange(ini->getOrAddInt(section, L"debugLevel", 0, 0, 0xFFFF), 0, 0xFFFF, 0, "debugLevel");
    inRange(ini->getOrAddInt(section, L"debugCode", 1, 0, 999999), 0, 999999, 1, "debugCode");
    inRange(ini->getOrAddDouble(section, L"maxFrameDuration", 0.5, 0.05, 1.0), 0.05, 1.0, 0.5, "maxFrameDuration");
    inRange(ini->getOrAddInt(section, L"defaultLanguage", -2, -2, 10), -2, 10, -2, "defaultLanguage");
    ini->getOrAddBool(section, L"bTickWhilePaused", false);
    ini->getOrAddBool(L"QelAudio", L"bNoAudio", false);
    inRange(ini->getOrAddInt(L"QelAudio", L"frequency", 22050, 11025, 48000), 11025, 48000, 22050, "frequency");
    inRange(ini->getOrAddDouble(L"QelAudio", L"mixBufferDuration", 0.1, 0.01, 1.0), 0.01, 1.0, 0.1,
            "mixBufferDuration");
    // The window's size within the range the graphics take.
    const int32_t largest = QelGraphics::kMaxModeSize;
    inRange(ini->getOrAddInt(L"QelGraphics", L"videoModeWidth", -1, QelGraphics::kMinModeWidth, largest),
            QelGraphics::kMinModeWidth, largest, -1, "videoModeWidth");
    inRange(ini->getOrAddInt(L"QelGraphics", L"videoModeHeight", -1, QelGraphics::kMinModeHeight, largest),
            QelGraphics::kMinModeHeight, largest, -1, "videoModeHeight");
    inRange(ini->getOrAddInt(L"FontCache", L"cacheTTLframes", 2, 1, 100), 1, 100, 2, "cacheTTLframes");

    const std::string saved = ini->toBytes();
    std::unique_ptr<MemoryIniFile> again(parse(saved));
    const std::string savedAgain = again->toBytes();
    if (structureOf(saved) != structureOf(savedAgain)) {
        std::fprintf(stderr, "the saved ini file reads back differently\n--- saved\n%s\n--- read back and saved\n%s\n",
                     saved.c_str(), savedAgain.c_str());
        std::abort();
    }
}

std::vector<FuzzSeed> seeds() {
    std::vector<FuzzSeed> out;
    out.push_back({"user-config", theEngine->userConfig->toBytes()});

    MemoryIniFile typed(ByteBuffer{});
    typed.setString(L"Player", L"name", L"Ann \u00e9\u20ac");
    typed.setInt(L"Player", L"score", -2147483647);
    typed.setDouble(L"Player", L"volume", 0.75);
    typed.setBool(L"Player", L"bFullScreen", true);
    typed.setString(L"", L"loose", L"before any header");
    out.push_back({"typed", typed.toBytes()});

    SkinDescription skins;
    skins.frames.resize(2);
    skins.frames[1].left = 16;
    skins.frames[1].width = 8;
    skins.frames[1].height = 8;
    skins.frames[1].originAdjustX = -3;
    out.push_back({"skins", skins.toIniText()});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"ini", false, nullptr, seeds, run};
