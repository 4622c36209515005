// Every number key of the engine's settings and of the installation's configuration, at the ends
// of its range, just beyond them and at the values a player's hand can leave there: each reads into
// the range the engine works in, a value it cannot use is logged with its key, the user's file
// keeps the player's text and the installation's file is never written.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DiskSwitchScope.h"
#include "FontCache.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "TestSupport.h"

namespace {

// The values that used to hang, stop or hide the game, as the file holds them.
const std::string kLongNumber(70000, '9');
const char* const kEdges[] = {"0", "-1", "99999999999999999999", "", "text", kLongNumber.c_str()};

// A key with its range and default, and how the engine reads it: the reader builds the owner in
// the running engine and returns the value it took.
struct Key {
    const char* section;
    const char* key;
    bool wholeNumber;
    double lowest, highest, fallback;
    std::function<double()> read;
};

double readFontCache() {
    FontCache cache(L"c", 10, false);
    return cache.cacheTTLframes;
}

template <typename Field>
std::function<double()> readAudio(Field QelAudio::*field) {
    return [field] {
        QelAudio* audio = new QelAudio();   // opens the dummy device: a rate SDL refuses stops here
        const double value = audio->*field;
        delete audio;
        return value;
    };
}

std::function<double()> readInput(double QelInput::*field) {
    return [field] {
        QelInput input;
        return input.*field;
    };
}

std::function<double()> readEngine(double Qel::*field) {
    return [field] { return theEngine->*field; };
}

std::function<double()> readEngineInt(int32_t Qel::*field) {
    return [field] { return theEngine->*field; };
}

// The graphics read the window's size as they open the window, which a headless test has none of:
// the same read of the engine's settings, with the smallest and largest sizes the graphics take.
std::function<double()> readWindow(const wchar_t* key, int32_t lowest) {
    return [key, lowest] {
        return theEngine->userConfig->getOrAddInt(L"QelGraphics", key, -1, lowest, QelGraphics::kMaxModeSize);
    };
}

// The engine keeps only whether the code is the developer's: the number it went on with is the
// file's, or the default where its log says the file's text was not used.
double readDebugCode() {
    if (qeltest::engineLog().find("readSetting(): [Qel] debugCode=") != std::string::npos) return 1;
    return std::stod(wideToUtf8(theEngine->userConfig->getString(L"Qel", L"debugCode")));
}

const Key kUserKeys[] = {
    {"Qel", "debugLevel", true, 0, 0xFFFF, 0, readEngineInt(&Qel::debugLevel)},   // debugCode=60413 keeps it
    {"Qel", "debugCode", true, 0, 999999, 1, readDebugCode},
    {"Qel", "maxFrameDuration", false, 0.05, 1.0, 0.5, readEngine(&Qel::maxFrameDuration)},
    {"Qel", "defaultLanguage", true, -2, 10, -2, readEngineInt(&Qel::defaultLanguage)},
    {"QelAudio", "frequency", true, 11025, 48000, 22050, readAudio(&QelAudio::frequency)},
    {"QelAudio", "mixBufferDuration", false, 0.01, 1.0, 0.1, readAudio(&QelAudio::mixBufferDuration)},
    {"FontCache", "cacheTTLframes", true, 1, 100, 2, readFontCache},
    {"QelInput", "joystickDeadZone", false, 0, 1, 0.2, readInput(&QelInput::joystickDeadZone)},
    {"QelInput", "repeatRate", false, 0, 3600, 0.1, readInput(&QelInput::repeatRate)},
    {"QelInput", "repeatDelay", false, 0, 3600, 0.25, readInput(&QelInput::repeatDelay)},
    // -1, the default, is the desktop's size; below 400 x 240 a window shows too little.
    {"QelGraphics", "videoModeWidth", true, 400, 16384, -1, readWindow(L"videoModeWidth", QelGraphics::kMinModeWidth)},
    {"QelGraphics", "videoModeHeight", true, 240, 16384, -1, readWindow(L"videoModeHeight", QelGraphics::kMinModeHeight)},
};

// A text the file holds for a key: whether the engine takes its number as it is (otherwise the
// default, with a log line).
struct Row {
    std::string text;
    bool bTaken;
    double number;
};

std::string numberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The far-out texts, then each end of the key's range and the number just beyond it (a whole step,
// or a thousandth).
std::vector<Row> rowsOf(const Key& k) {
    const auto taken = [&k](double number) { return (number >= k.lowest && number <= k.highest) || number == k.fallback; };
    std::vector<Row> rows;
    for (const char* edge : kEdges) {
        const std::string text = edge;
        const bool bNumber = text == "0" || text == "-1";
        const double number = text == "-1" ? -1.0 : 0.0;
        rows.push_back({text, bNumber && taken(number), number});
    }
    const double step = k.wholeNumber ? 1.0 : 0.001;
    for (double number : {k.lowest, k.lowest - step, k.highest, k.highest + step})
        rows.push_back({numberText(number), taken(number), number});
    return rows;
}

// The start of the line that tells a key's text was not used (the text as far as it is shown).
std::string logLineStart(const char* section, const char* key, const std::string& text) {
    return std::string("readSetting(): [") + section + "] " + key + "=\"" + text.substr(0, 40);
}

using qeltest::engineLog;

// What the log says of a key whose text was not used, and the value it names.
void expectReading(const Key& k, const Row& row, double used, const std::string& log, const std::string& name) {
    EXPECT_DOUBLE_EQ(used, row.bTaken ? row.number : k.fallback) << name;
    EXPECT_EQ(log.find(logLineStart(k.section, k.key, row.text)) != std::string::npos, !row.bTaken) << name;
    if (row.bTaken) return;
    const UString usedText = k.wholeNumber ? MemoryIniFile::formatInt(static_cast<int32_t>(k.fallback))
                                           : MemoryIniFile::formatDouble(k.fallback);
    EXPECT_NE(log.find("; using " + wideToUtf8(usedText) + ".\n"), std::string::npos) << name;
}

}  // namespace

TEST(SettingRanges, EveryUserKeyReadsItsEdgesIntoItsRangeAndKeepsThePlayersText) {
    for (const Key& k : kUserKeys) {
        for (const Row& row : rowsOf(k)) {
            const std::string name = std::string(k.key) + "=" + row.text.substr(0, 24);
            qeltest::TempHome home;
            std::filesystem::create_directories(home.userFolder());
            const std::string cfg = home.userFolder() + "KR7Vindledemo.cfg";
            std::string file = std::string(k.key) == "debugCode" ? "[Qel]\n" : "[Qel]\ndebugCode=60413\n";
            file = std::string(k.section) == "Qel" ? file + k.key + "=" + row.text + "\n"
                                                   : file + "[" + k.section + "]\n" + k.key + "=" + row.text + "\n";
            qeltest::writeFileBytes(cfg, file);

            Qel* engine = new Qel(QelBare{});
            const double used = k.read();
            expectReading(k, row, used, engineLog(), name);
            delete engine;   // saves the file, with the keys that the engine writes back
            const std::string saved = qeltest::readFileBytes(cfg);
            EXPECT_NE(saved.find(std::string("\n") + k.key + "=" + row.text + "\n"), std::string::npos)
                << name << " keeps its text";
        }
    }
}

// The installation's file is read from disk as the engine reads it at start; the engine never
// writes it, whatever it holds.
TEST(SettingRanges, TheInstallationsKeysReadTheirEdgesIntoTheirRangesAndTheFileStaysAsInstalled) {
    const Key keys[] = {
        {"Language", "singleLanguage", true, -1, 10, -1, readEngineInt(&Qel::singleLanguage)},
        {"Graphics", "ditherDepth", true, 0, 32, 0, readEngineInt(&Qel::ditherDepth)},
        {"Graphics", "hq2x", true, 1, 2, 1, readEngineInt(&Qel::hq2x)},
    };
    qeltest::BareEngine engine;
    qeltest::TempDir installation;
    const std::string path = installation.file("KR7Vindledemo.cfg.static");
    for (const Key& k : keys) {
        for (const Row& row : rowsOf(k)) {
            const std::string name = std::string(k.key) + "=" + row.text.substr(0, 24);
            const auto value = [&](const char* key, const char* otherwise) {
                return std::string(k.key) == key ? row.text : std::string(otherwise);
            };
            const std::string file = "[Edition]\nbHoliday=No\n[Language]\nlanguageMask=\nsingleLanguage=" +
                                     value("singleLanguage", "-1") + "\n[Graphics]\nditherDepth=" + value("ditherDepth", "0") +
                                     "\nhq2x=" + value("hq2x", "1") + "\n";
            qeltest::writeFileBytes(path, file);
            const size_t logBefore = engineLog().size();
            {
                const DiskSwitchScope fromDisk(true);   // as at the engine's start, before any archive
                theEngine->readStaticConfiguration(utf8ToWide(path));
            }
            const double used = k.read();
            expectReading(k, row, used, engineLog().substr(logBefore), name);
            EXPECT_TRUE(used >= k.lowest && used <= k.highest) << name;
            EXPECT_EQ(qeltest::readFileBytes(path), file) << name << ": the installation's file was written";
        }
    }
}
