// The settings record and its file: the byte layout and defaults, saving and loading, damaged and
// foreign files, values out of range, the text fields and unbinding keys.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Folders.h"
#include "GameConfiguration.h"
#include "PackedContainer.h"
#include "PackedHeader.h"
#include "RecordBytes.h"

using recordtest::bytesOf;
using recordtest::mutableBytesOf;
using recordtest::readLE;
using recordtest::writeLE;

namespace {

// The fixture owns a BareEngine whose home folder holds the settings file and the log read by
// log().
class GameConfigurationTest : public ::testing::Test {
protected:
    std::string settingsPath() const { return engine.home().userFolder() + "KR7Vindledemo.hst"; }
    std::string log() const { return recordtest::logText(engine.home()); }
    // Writes a payload as this version's settings file, whatever its length.
    void writePayload(const std::vector<uint8_t>& payload) {
        // Writes under version "4.22", the version the load accepts. The length is taken from the
        // payload as given, so sizes other than kSize can be tried.
        ASSERT_TRUE(PackedContainer::writePackedFile(getUserFolder(), L"KR7Vindledemo.hst", L"4.22", payload.data(),
                                                     static_cast<int32_t>(payload.size())));
    }
    // The image of a record as a start would build it; the file its destructor saves is removed.
    std::vector<uint8_t> defaultPayload() {
        std::vector<uint8_t> p;
        {
            GameConfiguration c;
            p.assign(bytesOf(c), bytesOf(c) + GameConfiguration::kSize);
        }
        std::remove(settingsPath().c_str());
        return p;
    }
    qeltest::BareEngine engine;
};

}  // namespace

// High scores start at 88 in 296-byte slots, with fields at +272, +276 and +280. Ten slots end at
// 88 + 10*296 = 3048, where the settings run begins. The word at 3180 holds the bits of -1.0f, the
// last of the three floats from 3172. Three reserved ranges must be zero.
TEST_F(GameConfigurationTest, DefaultsLieAtTheirOffsets) {
    auto c = std::make_unique<GameConfiguration>();
    const uint8_t* p = bytesOf(*c);
    EXPECT_EQ(recordtest::textAt(p, 0), "KR7Vindledemo");
    EXPECT_EQ(recordtest::textAt(p, 32), "4.22");
    EXPECT_EQ(recordtest::textAt(p, 84), "--");
    EXPECT_EQ(recordtest::textAt(p, 3100), "");
    EXPECT_NE(c->randomId, 0u) << "a first start draws the installation's id";
    struct Case { size_t offset; size_t width; int64_t value; };
    const Case cases[] = {
        {88 + 272, 4, 100000}, {88 + 276, 4, 10}, {88 + 280, 4, 0},       // best high score
        {88 + 9 * 296 + 272, 4, 10000}, {88 + 9 * 296 + 276, 4, 1},         // last high score
        {3048, 4, 1}, {3052, 4, 100}, {3056, 1, 1}, {3057, 1, 1}, {3058, 1, 1}, {3059, 1, 0}, {3060, 1, 0},
        {3064, 4, 1}, {3068, 4, 24}, {3072, 4, 15}, {3076, 1, 1}, {3077, 1, 0},
        {3080, 4, 2}, {3084, 4, 1}, {3088, 4, 1}, {3092, 4, 0}, {3096, 1, 0}, {3097, 1, 1}, {3098, 1, 1},
        {3099, 1, 0}, {3132, 1, 0}, {3136, 1, 0}, {3137, 1, 2}, {3138, 2, 0}, {3140, 4, 0},
        {3152, 4, 2}, {3156, 4, 4}, {3160, 4, 2}, {3164, 4, 0}, {3168, 4, 0},
        {3172, 4, 0}, {3176, 4, 0}, {3180, 4, static_cast<int32_t>(0xBF800000u)},   // (0, 0, -1)
        {3184, 4, 5}, {3188, 4, 203}, {3192, 4, 30}, {3196, 4, 205}, {3200, 4, 32}, {3204, 4, 200},
        {3208, 4, 17}, {3212, 4, 208}, {3216, 4, 31}, {3220, 4, 57}, {3224, 4, 42}, {3228, 4, 50},
        {3232, 4, 29}, {3236, 4, 28}, {3240, 4, 56}, {3244, 4, 20}, {3248, 4, 0}, {3252, 4, 1},
        {3256, 4, 272}, {3260, 4, 320}, {3264, 4, 273}, {3268, 4, 321}, {3272, 4, 274}, {3276, 4, 322},
        {3280, 4, 279}, {3284, 4, 327}, {3288, 4, 0}, {3292, 4, 1}, {3296, 4, 2}, {3316, 1, 1},
    };
    for (const Case& k : cases) EXPECT_EQ(readLE(p, k.offset, k.width), k.value) << "offset " << k.offset;
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(p[3300 + i], 0) << "reserved byte " << 3300 + i;
    for (size_t i = 3317; i < 3336; ++i) EXPECT_EQ(p[i], 0) << "reserved byte " << i;
    for (size_t i = 48; i < 80; ++i) EXPECT_EQ(p[i], 0) << "reserved byte " << i;
}

// No file exists while the first record lives. Only the second construction, which finds the saved
// file, logs the upgrade refusal.
TEST_F(GameConfigurationTest, NoFileUntilTheFirstSaveThenTheNextStartFindsIt) {
    {
        GameConfiguration c;
        EXPECT_FALSE(qeltest::pathExists(settingsPath()));
    }
    EXPECT_TRUE(qeltest::pathExists(settingsPath())) << "the destructor saves";
    EXPECT_EQ(log().find("Upgrade disallowed"), std::string::npos);
    GameConfiguration again;
    EXPECT_NE(log().find("isUpgradeAllowed(): Upgrade disallowed: Found existing HST file.\n"), std::string::npos);
}

// Fields are changed across the whole record, including reserved bytes and a high score's reserved
// bytes. A byte-for-byte compare then shows loading keeps everything, not only the named fields.
TEST_F(GameConfigurationTest, SaveThenLoadRestoresEveryByte) {
    std::vector<uint8_t> saved;
    {
        GameConfiguration c;
        c.maxFps = 55;
        c.soundVolume = 3;
        c.keyFire[1] = 300;
        c.bVSync = 1;
        c.location[0] = 0.6f;
        c.location[2] = -0.8f;
        UString name = L"Zo\u00eb";
        c.insertHighScore(name, 123456, 12, 2, true, 77);
        for (size_t i = 0; i < 16; ++i) c.reserved3300[i] = static_cast<uint8_t>(0xA0 + i);
        for (size_t i = 0; i < 19; ++i) c.reserved3317[i] = static_cast<uint8_t>(i + 1);
        c.highScores[3].reserved[2] = 9;
        saved.assign(bytesOf(c), bytesOf(c) + GameConfiguration::kSize);
    }
    GameConfiguration loaded;
    EXPECT_EQ(std::memcmp(bytesOf(loaded), saved.data(), saved.size()), 0);
}

// The header has the name at 0, the version at 32 and the record length at 64. Unpacking with the
// seed made from file name and version gives back the exact record image.
TEST_F(GameConfigurationTest, ThePayloadOnDiskIsTheRecordInItsContainer) {
    std::vector<uint8_t> image;
    {
        GameConfiguration c;
        image.assign(bytesOf(c), bytesOf(c) + GameConfiguration::kSize);
    }
    const std::string file = qeltest::readFileBytes(settingsPath());
    ASSERT_GT(file.size(), PackedHeader::kSize);
    EXPECT_EQ(std::string(file.c_str()), "KR7Vindledemo");
    EXPECT_EQ(std::string(file.c_str() + 32), "4.22");
    EXPECT_EQ(readLE(reinterpret_cast<const uint8_t*>(file.data()), 64, 4), GameConfiguration::kSize);
    PackedContainer box;
    ASSERT_TRUE(box.unpack(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size()),
                           PackedContainer::seedFor(L"KR7Vindledemo.hst", L"4.22"), GameConfiguration::kSize));
    EXPECT_EQ(std::memcmp(box.getData(), image.data(), image.size()), 0);
}

// A non-zero id read from the file is kept. A zero counts as unset, and a new id is drawn.
TEST_F(GameConfigurationTest, AStoredRandomIdStaysAndZeroIsDrawnAgain) {
    std::vector<uint8_t> payload = defaultPayload();
    writeLE(payload.data(), 80, 4, 0x12345678);
    writePayload(payload);
    {
        GameConfiguration c;
        EXPECT_EQ(c.randomId, 0x12345678u);
    }
    writeLE(payload.data(), 80, 4, 0);
    writePayload(payload);
    GameConfiguration c;
    EXPECT_NE(c.randomId, 0u);
}

// Each case saves defaults with soundVolume 7 and then damages the file. It flips bit 0x10 at
// offset 50, 64 or 80, changes the length by one, or writes it as 4.21. All must load the default
// 24, keep an exact .bad copy, and save the defaults over the file.
TEST_F(GameConfigurationTest, DamagedForeignOrMissizedFilesGiveTheDefaultsAndKeepACopy) {
    struct Case { const char* what; int flipAt; int sizeChange; const wchar_t* version; };
    const Case cases[] = {
        {"a flipped byte in the digest", 50, 0, L"4.22"},
        {"a flipped byte in the record length", 64, 0, L"4.22"},
        {"a flipped byte in the stream", 80, 0, L"4.22"},
        {"one byte short", -1, -1, L"4.22"},
        {"one byte long", -1, +1, L"4.22"},
        {"another version", -1, 0, L"4.21"},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> payload = defaultPayload();
        writeLE(payload.data(), 3068, 4, 7);   // soundVolume, so that a wrong load shows
        // A size change of -1 drops the last byte, and +1 appends a zero.
        payload.resize(payload.size() + k.sizeChange, 0);
        ASSERT_TRUE(PackedContainer::writePackedFile(getUserFolder(), L"KR7Vindledemo.hst", k.version, payload.data(),
                                                     static_cast<int32_t>(payload.size())));
        if (k.flipAt >= 0) {
            std::string file = qeltest::readFileBytes(settingsPath());
            file[k.flipAt] = static_cast<char>(file[k.flipAt] ^ 0x10);
            qeltest::writeFileBytes(settingsPath(), file);
        }
        const std::string damaged = qeltest::readFileBytes(settingsPath());
        {
            GameConfiguration c;
            EXPECT_EQ(c.soundVolume, 24) << k.what;
            EXPECT_NE(c.randomId, 0u) << k.what;
        }
        EXPECT_NE(log().find("is damaged or not this version's; using the defaults"), std::string::npos) << k.what;
        EXPECT_EQ(qeltest::readFileBytes(settingsPath() + ".bad"), damaged) << k.what;
        GameConfiguration reloaded;
        EXPECT_EQ(reloaded.soundVolume, 24) << k.what << ": the defaults were saved over the damaged file";
    }
}

// Each case breaks one field while soundVolume holds a valid 7. Only the broken field returns to
// its default, and the log records the repair.
TEST_F(GameConfigurationTest, ValuesOutOfRangeTakeTheirDefaultsAndTheRestIsKept) {
    struct Case { const char* what; size_t offset; size_t width; int64_t bad; int64_t fallback; };
    const Case cases[] = {
        {"maxFps 0 (a divisor)", 3052, 4, 0, 100},
        {"maxFps off its steps", 3052, 4, 33, 100},
        {"maxFps too high", 3052, 4, 130, 100},
        {"detail", 3048, 4, 7, 1},
        {"soundQuality above", 3064, 4, 3, 1},
        {"soundQuality negative", 3064, 4, -1, 1},
        {"musicVolume", 3072, 4, 25, 15},
        {"controlMethod", 3088, 4, 2, 1},
        {"firingMethod", 3092, 4, 4, 0},
        {"maxPlayers", 3156, 4, 1, 4},
        {"serverPort", 3164, 4, 65536, 0},
        {"country", 3168, 4, 241, 0},
        {"joystickDeadZone", 3184, 4, -3, 5},
        {"player 1's fire key is Escape", 3220, 4, 1, 57},
        {"player 1's fire key past the codes", 3220, 4, 456, 57},
        {"player 2's joystick menu button", 3284, 4, -5, 327},
        {"chat key", 3244, 4, 100000, 20},
        {"player 2's joystick index", 3252, 4, 4, 1},
        {"a flag holding 2", 3059, 1, 2, 0},
        {"the name prompt flag", 3316, 1, 255, 1},
        {"a high score's difficulty", 88 + 4 * 296 + 280, 4, 3, 0},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> payload = defaultPayload();
        writeLE(payload.data(), 3068, 4, 7);   // a valid soundVolume that must survive
        writeLE(payload.data(), k.offset, k.width, k.bad);
        writePayload(payload);
        GameConfiguration c;
        EXPECT_EQ(readLE(bytesOf(c), k.offset, k.width), k.fallback) << k.what;
        EXPECT_EQ(c.soundVolume, 7) << k.what;
        EXPECT_NE(log().find("out of range; using"), std::string::npos) << k.what;
    }
}

// Two actions on one mouse button reset all three to 0, 1, 2. An unterminated country code becomes
// "--" and an unterminated keyword is emptied. A 256-byte name is cut to 255 characters to fit its
// ending. A family byte of 10 becomes 2, and a NaN float becomes -1.
TEST_F(GameConfigurationTest, BrokenMouseButtonsTextsAndAddressesAreRepaired) {
    auto c = std::make_unique<GameConfiguration>();
    std::vector<uint8_t> payload(bytesOf(*c), bytesOf(*c) + GameConfiguration::kSize);
    writeLE(payload.data(), 3288, 4, 0);
    writeLE(payload.data(), 3292, 4, 0);   // two actions on the left button
    std::memset(payload.data() + 84, 'Z', 4);                   // country code without its ending
    std::memset(payload.data() + 3100, 'k', 32);                // keyword without its ending
    std::memset(payload.data() + 88 + 2 * 296 + 16, 'n', 256);  // high-score name without its ending
    payload[3137] = 10;                                         // not an IPv4 address
    const float nan = std::nanf("");
    std::memcpy(payload.data() + 3172, &nan, 4);
    ASSERT_TRUE(c->loadFromBytes(payload.data(), GameConfiguration::kSize));
    EXPECT_EQ(c->mouseFire, 0);
    EXPECT_EQ(c->mouseAltFire, 1);
    EXPECT_EQ(c->mouseMissile, 2);
    EXPECT_EQ(GameConfiguration::loadText(c->countryCode), L"--");
    EXPECT_EQ(GameConfiguration::loadText(c->gameKeyword), L"");
    EXPECT_EQ(GameConfiguration::loadText(c->highScores[2].name), UString(255, L'n'));
    EXPECT_EQ(c->masterServer.family, 2);
    EXPECT_EQ(c->location[2], -1.0f);
    // bringIntoRange returns 0 once there is nothing left to repair.
    EXPECT_EQ(c->bringIntoRange(), 0) << "a repaired record needs no more repairs";
}

// Any length other than kSize is refused and the record is left untouched, so maxFps is still 100.
// An all-0xFF record of the right size is accepted, but every checked field falls back.
TEST_F(GameConfigurationTest, LoadFromBytesTakesOnlyWholeRecords) {
    auto c = std::make_unique<GameConfiguration>();
    std::vector<uint8_t> payload(GameConfiguration::kSize + 1, 0xFF);
    EXPECT_FALSE(c->loadFromBytes(payload.data(), GameConfiguration::kSize - 1));
    EXPECT_FALSE(c->loadFromBytes(payload.data(), GameConfiguration::kSize + 1));
    EXPECT_EQ(c->maxFps, 100);
    ASSERT_TRUE(c->loadFromBytes(payload.data(), GameConfiguration::kSize));
    EXPECT_EQ(c->maxFps, 100) << "all bytes 0xFF: every ranged field falls back";
    EXPECT_EQ(c->keyLeft[0], 203);
    EXPECT_EQ(c->bringIntoRange(), 0);
}

// storeText32 keeps at most 31 bytes plus the ending, and storeText16 keeps 15. UTF-8 characters
// are never split: 16 two-byte é would need 32 bytes, so 15 are kept, and 5 three-byte € fill 15
// bytes. The caller's string is cut to what was stored.
TEST(GameConfigurationText, FieldsKeepWholeCharactersAndShortenTheCallersText) {
    struct Case { UString text; bool wide; UString stored; };
    const Case cases[] = {
        {UString(40, L'a'), true, UString(31, L'a')},
        {UString(31, L'b'), true, UString(31, L'b')},
        {UString(20, L'\u00e9'), true, UString(15, L'\u00e9')},   // two bytes each
        {L"4.22", false, L"4.22"},
        {UString(16, L'c'), false, UString(15, L'c')},
        {UString(6, L'\u20ac'), false, UString(5, L'\u20ac')},    // three bytes each
    };
    for (const Case& k : cases) {
        char field[32];
        std::memset(field, 'x', sizeof field);
        UString text = k.text;
        if (k.wide) GameConfiguration::storeText32(field, text);
        else GameConfiguration::storeText16(field, text);
        EXPECT_EQ(text, k.stored);
        EXPECT_EQ(GameConfiguration::loadText(field, k.wide ? 32 : 16), k.stored);
        const size_t bytes = std::strlen(field);
        // The byte after the ending must still be 'x'. This is skipped when the text fills the
        // field, as 31 bytes do in 32.
        if (bytes + 1 < sizeof field) {
            EXPECT_EQ(field[bytes + 1], 'x') << "the rest of the field is left alone";
        }
    }
    // Reading stops at the first zero, so the bytes after it are ignored.
    char empty[16] = {0, 'a', 'b'};
    EXPECT_EQ(GameConfiguration::loadText(empty), L"");
}

// The default keyFire[0] of 57 is cleared while keyFire[1] keeps 42. Codes 2 and 1 touch neither
// mouse buttons nor joystick indexes. Code 320 clears joyFire[1] but not joyFire[0], which is 272.
TEST_F(GameConfigurationTest, UnbindKeyClearsEveryBindingOfTheCodeAndNothingElse) {
    auto c = std::make_unique<GameConfiguration>();
    c->unbindKey(57);
    EXPECT_EQ(c->keyFire[0], 0);
    EXPECT_EQ(c->keyFire[1], 42);
    c->keyFire[1] = 57;
    c->keyChat = 57;
    c->joyMenu[0] = 57;
    // 57 % 4 = 1, so the index holds 1 when unbindKey(1) runs below.
    c->joystickIndex[1] = 57 % 4;
    c->unbindKey(57);
    EXPECT_EQ(c->keyFire[1], 0);
    EXPECT_EQ(c->keyChat, 0);
    EXPECT_EQ(c->joyMenu[0], 0);
    c->unbindKey(2);
    EXPECT_EQ(c->mouseMissile, 2) << "mouse buttons are not codes";
    c->unbindKey(1);
    EXPECT_EQ(c->joystickIndex[1], 1) << "the joystick index is not a code";
    c->unbindKey(320);
    EXPECT_EQ(c->joyFire[1], 0);
    EXPECT_EQ(c->joyFire[0], 272);
}
