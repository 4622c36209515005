// Every number key of the engine's settings and of the installation's configuration, at the values
// a player's hand can leave there: each reads into the range the engine works in, a value it
// cannot use is logged with its key, and the file keeps the player's text.
#include <filesystem>
#include <functional>
#include <string>

#include "FontCache.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelAudio.h"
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

const Key kUserKeys[] = {
    {"Qel", "debugLevel", true, 0, 0xFFFF, 0, readEngineInt(&Qel::debugLevel)},   // debugCode=60413 keeps it
    {"Qel", "maxFrameDuration", false, 0.05, 1.0, 0.5, readEngine(&Qel::maxFrameDuration)},
    {"Qel", "defaultLanguage", true, -2, 10, -2, readEngineInt(&Qel::defaultLanguage)},
    {"QelAudio", "frequency", true, 11025, 48000, 22050, readAudio(&QelAudio::frequency)},
    {"QelAudio", "mixBufferDuration", false, 0.01, 1.0, 0.1, readAudio(&QelAudio::mixBufferDuration)},
    {"FontCache", "cacheTTLframes", true, 1, 100, 2, readFontCache},
    {"QelInput", "joystickDeadZone", false, 0, 1, 0.2, readInput(&QelInput::joystickDeadZone)},
    {"QelInput", "repeatRate", false, 0, 3600, 0.1, readInput(&QelInput::repeatRate)},
    {"QelInput", "repeatDelay", false, 0, 3600, 0.25, readInput(&QelInput::repeatDelay)},
};

// What a reading should make of the edge text: the number when it is one the key can take,
// otherwise the default; and whether that needs a log line.
double expectedValue(const Key& k, const std::string& text, bool& logged) {
    double number = 0;
    bool bNumber = text == "0" || text == "-1";
    if (bNumber) number = text == "0" ? 0 : -1;
    logged = !(bNumber && ((number >= k.lowest && number <= k.highest) || number == k.fallback));
    return logged ? k.fallback : number;
}

// The start of the line that tells a key's text was not used (the text as far as it is shown).
std::string logLineStart(const char* section, const char* key, const std::string& text) {
    return std::string("readSetting(): [") + section + "] " + key + "=\"" + text.substr(0, 40);
}

using qeltest::engineLog;

}  // namespace

TEST(SettingRanges, EveryUserKeyReadsItsEdgesIntoItsRangeAndKeepsThePlayersText) {
    for (const Key& k : kUserKeys) {
        for (const char* edge : kEdges) {
            const std::string text = edge;
            const std::string name = std::string(k.key) + "=" + text.substr(0, 24);
            qeltest::TempHome home;
            std::filesystem::create_directories(home.userFolder());
            const std::string cfg = home.userFolder() + "KR7Vindledemo.cfg";
            std::string file = "[Qel]\ndebugCode=60413\n";
            file = std::string(k.section) == "Qel" ? file + k.key + "=" + text + "\n"
                                                   : file + "[" + k.section + "]\n" + k.key + "=" + text + "\n";
            qeltest::writeFileBytes(cfg, file);

            Qel* engine = new Qel(QelBare{});
            bool logged = false;
            const double expected = expectedValue(k, text, logged);
            const double used = k.read();
            EXPECT_DOUBLE_EQ(used, expected) << name;
            const std::string log = engineLog();
            EXPECT_EQ(log.find(logLineStart(k.section, k.key, text)) != std::string::npos, logged) << name;
            const UString usedText = k.wholeNumber ? MemoryIniFile::formatInt(static_cast<int32_t>(k.fallback))
                                                   : MemoryIniFile::formatDouble(k.fallback);
            if (logged) {
                EXPECT_NE(log.find("; using " + wideToUtf8(usedText) + ".\n"), std::string::npos) << name;
            }
            delete engine;   // saves the file, with the keys that the engine writes back
            const std::string saved = qeltest::readFileBytes(cfg);
            EXPECT_NE(saved.find(std::string("\n") + k.key + "=" + text + "\n"), std::string::npos)
                << name << " keeps its text";
        }
    }
}

TEST(SettingRanges, TheInstallationsKeysReadTheirEdgesIntoTheirRanges) {
    struct StaticKey {
        const char* section;
        const char* key;
        int32_t lowest, highest, fallback;
        int32_t Qel::*field;
    };
    const StaticKey keys[] = {
        {"Language", "singleLanguage", -1, 10, -1, &Qel::singleLanguage},
        {"Graphics", "ditherDepth", 0, 32, 0, &Qel::ditherDepth},
        {"Graphics", "hq2x", 1, 2, 1, &Qel::hq2x},
    };
    qeltest::BareEngine engine;
    for (const StaticKey& k : keys) {
        for (const char* edge : kEdges) {
            const std::string text = edge;
            const std::string name = std::string(k.key) + "=" + text.substr(0, 24);
            std::string file = "[Edition]\nbHoliday=No\n[Language]\nlanguageMask=\n";
            file += std::string("singleLanguage=") + (std::string(k.key) == "singleLanguage" ? text : "-1") + "\n";
            file += std::string("[Graphics]\nditherDepth=") + (std::string(k.key) == "ditherDepth" ? text : "0") + "\n";
            file += std::string("hq2x=") + (std::string(k.key) == "hq2x" ? text : "1") + "\n";
            MemoryIniFile ini(ByteBuffer(file.data(), static_cast<int32_t>(file.size())));
            const size_t logBefore = engineLog().size();
            theEngine->readStaticKeys(ini);
            const int32_t used = theEngine->*k.field;
            const bool bZero = text == "0", bMinusOne = text == "-1";
            const int32_t number = bMinusOne ? -1 : 0;
            const bool ok = (bZero || bMinusOne) && ((number >= k.lowest && number <= k.highest) || number == k.fallback);
            EXPECT_EQ(used, ok ? number : k.fallback) << name;
            EXPECT_TRUE(used >= k.lowest && used <= k.highest) << name;
            EXPECT_EQ(engineLog().find(logLineStart(k.section, k.key, text), logBefore) != std::string::npos, !ok) << name;
            EXPECT_NE(ini.toBytes().find(std::string("\n") + k.key + "=" + text + "\n"), std::string::npos) << name;
        }
    }
}
