// GameConfiguration: defaults, loading with range checks, saving, bindings, text fields and the
// high-score table of the settings record.
#include "GameConfiguration.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "Digest.h"
#include "FixedText.h"
#include "Folders.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "PackedContainer.h"
#include "Qel.h"

// The file holds the record's raw bytes, so its multi-byte fields read back correctly only in this
// byte order; the assertion stops the build on any other.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the settings record is stored in memory order");

namespace {

// A four-byte setting with its range and default; values between are allowed in steps of step
// counted from min.
struct RangedInt {
    const wchar_t* name;
    int32_t GameConfiguration::*field;
    int32_t min, max, step, fallback;
};

// Each row drives both reset (fallback) and bringIntoRange (min, max, step). For maxFps, 25 to 125
// in steps of 5 accepts 25, 30 and so on; 27 fails since (27 - 25) % 5 = 2, so it becomes 100.
const RangedInt kRangedInts[] = {
    {L"detail", &GameConfiguration::detail, 0, 1, 1, 1},
    {L"maxFps", &GameConfiguration::maxFps, 25, 125, 5, 100},
    {L"soundQuality", &GameConfiguration::soundQuality, 0, 2, 1, 1},
    {L"soundVolume", &GameConfiguration::soundVolume, 0, 24, 1, 24},
    {L"musicVolume", &GameConfiguration::musicVolume, 0, 24, 1, 15},
    {L"keyboardSensitivity", &GameConfiguration::keyboardSensitivity, 0, 4, 1, 2},
    {L"dragSensitivity", &GameConfiguration::dragSensitivity, 0, 4, 1, 1},
    {L"controlMethod", &GameConfiguration::controlMethod, 0, 1, 1, 1},
    {L"firingMethod", &GameConfiguration::firingMethod, 0, 3, 1, 0},
    {L"connectionType", &GameConfiguration::connectionType, 0, 3, 1, 2},
    {L"maxPlayers", &GameConfiguration::maxPlayers, 2, 4, 1, 4},
    {L"searchRange", &GameConfiguration::searchRange, 0, 2, 1, 2},
    {L"serverPort", &GameConfiguration::serverPort, 0, 65535, 1, 0},
    {L"country", &GameConfiguration::country, 0, 240, 1, 0},
    {L"joystickDeadZone", &GameConfiguration::joystickDeadZone, 0, 24, 1, 5},
};

struct Flag {
    const wchar_t* name;
    uint8_t GameConfiguration::*field;
    uint8_t fallback;
};

// Flags are stored as single bytes; bringIntoRange accepts only 0 and 1 and gives anything larger
// the fallback.
const Flag kFlags[] = {
    {L"bFullscreen", &GameConfiguration::bFullscreen, 1},
    {L"bLetterbox", &GameConfiguration::bLetterbox, 1},
    {L"bBilinearFilter", &GameConfiguration::bBilinearFilter, 1},
    {L"bVSync", &GameConfiguration::bVSync, 0},
    {L"bShowFps", &GameConfiguration::bShowFps, 0},
    {L"bInGameMusic", &GameConfiguration::bInGameMusic, 1},
    {L"bMuteAudio", &GameConfiguration::bMuteAudio, 0},
    {L"bAllowCheats", &GameConfiguration::bAllowCheats, 0},
    {L"bTutorial", &GameConfiguration::bTutorial, 1},
    {L"bAllowWingman", &GameConfiguration::bAllowWingman, 1},
    {L"bSatelliteAutoFire", &GameConfiguration::bSatelliteAutoFire, 0},
    {L"bNetworkConfigured", &GameConfiguration::bNetworkConfigured, 0},
    {L"bNeedPlayerName", &GameConfiguration::bNeedPlayerName, 1},
};

// A binding of both players: player 1's value first.
struct BindingPair {
    const wchar_t* name;
    int32_t (GameConfiguration::*field)[2];
    int32_t fallback[2];
};

// reset, bringIntoRange and unbindKey all walk this table, so a binding left out of it is neither
// defaulted, checked nor cleared.
const BindingPair kBindings[] = {
    {L"keyLeft", &GameConfiguration::keyLeft, {203, 30}},
    {L"keyRight", &GameConfiguration::keyRight, {205, 32}},
    {L"keyUp", &GameConfiguration::keyUp, {200, 17}},
    {L"keyDown", &GameConfiguration::keyDown, {208, 31}},
    {L"keyFire", &GameConfiguration::keyFire, {57, 42}},
    {L"keyAltFire", &GameConfiguration::keyAltFire, {50, 29}},
    {L"keyMissile", &GameConfiguration::keyMissile, {28, 56}},
    {L"joyFire", &GameConfiguration::joyFire, {272, 320}},
    {L"joyAltFire", &GameConfiguration::joyAltFire, {273, 321}},
    {L"joyMissile", &GameConfiguration::joyMissile, {274, 322}},
    {L"joyMenu", &GameConfiguration::joyMenu, {279, 327}},
};
// Defaults for the fields outside the tables, shared by reset and bringIntoRange.
constexpr int32_t kKeyChatDefault = 20;
constexpr int32_t kJoystickIndexDefault[2] = {0, 1};
constexpr int32_t kMouseDefault[3] = {0, 1, 2};
constexpr float kLocationDefault[3] = {0.0f, 0.0f, -1.0f};
const wchar_t* const kCountryCodeDefault = L"--";

// 0 (unbound) or an input code other than 1 (Escape, never bound).
bool isBindingCode(int32_t code) { return code == 0 || (code >= 2 && code < KeyCodes::KEY_COUNT); }

// A field counts as text only when a NUL lies inside its own bytes; otherwise reading it as a C
// string would run into the next field.
bool hasTerminator(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

void storeConstant(char* field, size_t size, const wchar_t* text) {
    // storeFixedText takes a modifiable string and may shorten it, so the constant is copied
    // first.
    UString copy = text;
    storeFixedText(field, size, copy);
}

void logRepaired(const wchar_t* name, int32_t value, int32_t fallback) {
    QEL_LOG(L"Setting %s held %d, out of range; using %d.", name, value, fallback);
}

}  // namespace

GameConfiguration::GameConfiguration() {
    // Defaults come first, so a missing or damaged file still leaves a complete record; load
    // overwrites it only when the file reads cleanly. isUpgradeAllowed is called for its log line
    // alone.
    reset();
    isUpgradeAllowed();
    load();
}

// Each destruction writes the file, so changes made through menus bound to the fields persist.
GameConfiguration::~GameConfiguration() { save(); }

void GameConfiguration::reset() {
    // Zeroing the whole record first leaves the reserved bytes at zero and fills the text fields
    // with NULs before the constants are stored.
    std::memset(static_cast<void*>(this), 0, kSize);
    storeConstant(productId, sizeof productId, kProductId);
    storeConstant(version, sizeof version, kProductVersion);
    storeConstant(countryCode, sizeof countryCode, kCountryCodeDefault);
    resetHighScores();
    for (const RangedInt& r : kRangedInts) this->*r.field = r.fallback;
    for (const Flag& f : kFlags) this->*f.field = f.fallback;
    for (const BindingPair& b : kBindings) {
        (this->*b.field)[0] = b.fallback[0];
        (this->*b.field)[1] = b.fallback[1];
    }
    keyChat = kKeyChatDefault;
    joystickIndex[0] = kJoystickIndexDefault[0];
    joystickIndex[1] = kJoystickIndexDefault[1];
    mouseFire = kMouseDefault[0];
    mouseAltFire = kMouseDefault[1];
    mouseMissile = kMouseDefault[2];
    masterServer = NetAddress();
    std::memcpy(location, kLocationDefault, sizeof location);
}

bool GameConfiguration::isUpgradeAllowed() {
    if (fileExists(getFilePath())) QEL_LOG(L"Upgrade disallowed: Found existing HST file.");
    return false;
}

UString GameConfiguration::getFileName() { return UString(kProductId) + L".hst"; }

UString GameConfiguration::getFilePath() { return getUserFolder() + getFileName(); }

bool GameConfiguration::load() {
    bool loaded = false;
    const UString path = getFilePath();
    if (fileExists(path)) {
        // The reader leaves the record untouched unless the whole file checks out.
        if (PackedContainer::readPackedFile(getUserFolder(), getFileName(), kFileVersion, this, kSize)) {
            // A file that reads cleanly may still hold values outside this build's ranges, so they
            // are checked here too.
            bringIntoRange();
            loaded = true;
        } else {
            // The damaged file is overwritten at the next save; keep a copy for whoever wants it.
            const UString copy = path + L".bad";
            copyFile(path, copy);
            QEL_LOG(L"Settings file %s is damaged or not this version's; using the defaults (copy kept as %s).",
                    path.c_str(), copy.c_str());
        }
    }
    // randomId 0 means none has been drawn: reset leaves it 0, so a first run or a file holding 0
    // gets a fresh one, kept by the next save.
    if (randomId == 0) drawRandomId();
    return loaded;
}

bool GameConfiguration::loadFromBytes(const void* bytes, int32_t length) {
    // Only a buffer of exactly kSize bytes is taken; a rejected one leaves the record unchanged,
    // with no log line.
    if (bytes == nullptr || length != kSize) return false;
    std::memcpy(static_cast<void*>(this), bytes, kSize);
    bringIntoRange();
    if (randomId == 0) drawRandomId();
    return true;
}

int32_t GameConfiguration::bringIntoRange() {
    int32_t repaired = 0;
    for (const RangedInt& r : kRangedInts) {
        const int32_t v = this->*r.field;
        if (v < r.min || v > r.max || (v - r.min) % r.step != 0) {
            logRepaired(r.name, v, r.fallback);
            this->*r.field = r.fallback;
            ++repaired;
        }
    }
    for (const Flag& f : kFlags) {
        const uint8_t v = this->*f.field;
        if (v > 1) {
            logRepaired(f.name, v, f.fallback);
            this->*f.field = f.fallback;
            ++repaired;
        }
    }
    for (const BindingPair& b : kBindings) {
        for (int player = 0; player < 2; ++player) {
            int32_t& v = (this->*b.field)[player];
            // Each player's value is checked on its own, so one bad value resets only that
            // player's binding to its fallback.
            if (!isBindingCode(v)) {
                logRepaired(b.name, v, b.fallback[player]);
                v = b.fallback[player];
                ++repaired;
            }
        }
    }
    // keyChat is a single binding outside the table, checked with the same rule.
    if (!isBindingCode(keyChat)) {
        logRepaired(L"keyChat", keyChat, kKeyChatDefault);
        keyChat = kKeyChatDefault;
        ++repaired;
    }
    for (int player = 0; player < 2; ++player) {
        if (joystickIndex[player] < 0 || joystickIndex[player] >= KeyCodes::JOYSTICK_COUNT) {
            logRepaired(L"joystickIndex", joystickIndex[player], kJoystickIndexDefault[player]);
            joystickIndex[player] = kJoystickIndexDefault[player];
            ++repaired;
        }
    }
    // The three mouse buttons are always 0, 1 and 2 in some order.
    const int32_t mouse[3] = {mouseFire, mouseAltFire, mouseMissile};
    bool seen[3] = {false, false, false};
    bool mouseValid = true;
    // seen is indexed only after the 0 to 2 check, and a repeat fails the set: 0, 2, 2 fails on
    // the second 2, and all three go back to 0, 1, 2.
    for (int32_t m : mouse) {
        if (m < 0 || m > 2 || seen[m]) mouseValid = false;
        else seen[m] = true;
    }
    if (!mouseValid) {
        QEL_LOG(L"Setting mouse buttons held %d, %d, %d; using 0, 1, 2.", mouse[0], mouse[1], mouse[2]);
        mouseFire = kMouseDefault[0];
        mouseAltFire = kMouseDefault[1];
        mouseMissile = kMouseDefault[2];
        ++repaired;
    }
    // location must be finite with a length of at least 0.5, tested on the squared length against
    // 0.25: 0, 0, 0.4 gives 0.16 and is replaced by 0, 0, -1.
    if (!std::isfinite(location[0]) || !std::isfinite(location[1]) || !std::isfinite(location[2]) ||
        location[0] * location[0] + location[1] * location[1] + location[2] * location[2] < 0.25f) {
        QEL_LOG(L"Setting location is not a direction; using the default.");
        std::memcpy(location, kLocationDefault, sizeof location);
        ++repaired;
    }
    // Any masterServer that is not of the IPv4 family with length 0 is cleared to a default
    // NetAddress.
    if (masterServer.family != NetAddress::kFamilyInet || masterServer.length != 0) {
        QEL_LOG(L"Setting masterServer is not an IPv4 address; using the default.");
        masterServer = NetAddress();
        ++repaired;
    }
    struct TextField {
        const wchar_t* name;
        char* field;
        size_t size;
        const wchar_t* fallback;
    };
    const TextField texts[] = {
        {L"productId", productId, sizeof productId, kProductId},
        {L"version", version, sizeof version, kProductVersion},
        {L"countryCode", countryCode, sizeof countryCode, kCountryCodeDefault},
        {L"gameKeyword", gameKeyword, sizeof gameKeyword, L""},
    };
    for (const TextField& t : texts) {
        if (!hasTerminator(t.field, t.size)) {
            QEL_LOG(L"Setting %s is not a text; using the default.", t.name);
            storeConstant(t.field, t.size, t.fallback);
            ++repaired;
        }
    }
    for (int i = 0; i < kHighScoreCount; ++i) {
        HIGHSCOREENTRY& e = highScores[i];
        // An unterminated name is cut by writing a NUL into its last byte, keeping the rest of the
        // name.
        if (!hasTerminator(e.name, sizeof e.name)) {
            QEL_LOG(L"High score %d has no name ending; cut.", i);
            e.name[sizeof e.name - 1] = 0;
            ++repaired;
        }
        // Difficulty must be 0, 1 or 2; any other value becomes 0.
        if (e.difficulty < 0 || e.difficulty > 2) {
            QEL_LOG(L"High score %d held difficulty %d; using 0.", i, e.difficulty);
            e.difficulty = 0;
            ++repaired;
        }
    }
    return repaired;
}

bool GameConfiguration::save() {
    // The record's raw bytes are the payload, so the header's layout asserts fix the file format.
    return PackedContainer::writePackedFile(getUserFolder(), getFileName(), kFileVersion, this, kSize);
}

void GameConfiguration::drawRandomId() {
    const uint32_t low = nextRandom();
    const uint32_t high = nextRandom();
    // The two draws are combined in 32-bit unsigned arithmetic: high 3 and low 5 give 3 * 65536 +
    // 5 = 196613. A result of 0 is drawn again at the next load or loadFromBytes.
    randomId = high * 65536u + low;
}

void GameConfiguration::unbindKey(int32_t code) {
    // Setting 0 leaves the binding valid, since isBindingCode accepts 0 as unbound. Mouse buttons
    // and joystickIndex are not touched.
    for (const BindingPair& b : kBindings)
        for (int32_t& v : this->*b.field)
            if (v == code) v = 0;
    if (keyChat == code) keyChat = 0;
}

// The field must hold at least 32 bytes (16 for storeText16); the text is shortened in place until
// it fits.
void GameConfiguration::storeText32(char* field, UString& text) { storeFixedText(field, 32, text); }

void GameConfiguration::storeText16(char* field, UString& text) { storeFixedText(field, 16, text); }

UString GameConfiguration::loadText(const char* field, size_t fieldSize) {
    const void* end = std::memchr(field, 0, fieldSize);
    // Without a NUL the whole field is taken: a 16-byte field with no NUL yields all 16 bytes,
    // converted from UTF-8.
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : fieldSize;
    return utf8ToWide(std::string(field, length));
}

void GameConfiguration::resetHighScores() {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (int i = 0; i < kHighScoreCount; ++i) {
        HIGHSCOREENTRY& e = highScores[i];
        std::memset(e.signature, 0, sizeof e.signature);
        e.name[0] = 0;
        // Rows run from 100000 down to 10000 in steps of 10000, with waves 10 down to 1, empty
        // names, zero signatures and the current time.
        e.score = 100000 - 10000 * i;
        e.wave = 10 - i;
        e.difficulty = 0;
        e.time = now;
    }
}

// Strictly lower means a tie ranks below the existing row: with the reset table, 90000 gives rank
// 2, below the 90000 already at 1.
int32_t GameConfiguration::getHighScoreRank(int32_t score) const {
    for (int i = 0; i < kHighScoreCount; ++i)
        if (highScores[i].score < score) return i;
    return -1;
}

int32_t GameConfiguration::insertHighScore(const UString& name, int32_t score, int32_t wave, int32_t difficulty,
                                           bool sign, int32_t seed) {
    const int32_t rank = getHighScoreRank(score);
    if (rank < 0) return -1;
    // Rows from rank on move down one, copied from the bottom up so that none is overwritten
    // before it moves; the last row drops out.
    for (int i = kHighScoreCount - 1; i > rank; --i) highScores[i] = highScores[i - 1];
    HIGHSCOREENTRY& e = highScores[rank];
    // The signature is zeroed before the digest, so the hash covers the row with a zero signature
    // and the new time.
    std::memset(e.signature, 0, sizeof e.signature);
    UString copy = name;
    storeFixedText(e.name, sizeof e.name, copy);
    e.score = score;
    e.wave = wave;
    e.difficulty = difficulty;
    e.time = static_cast<int64_t>(std::time(nullptr));
    if (sign) {
        MD5Digest digest;
        md5Seeded(digest, seed, &e, static_cast<int32_t>(sizeof e));
        std::memcpy(e.signature, digest.bytes, sizeof e.signature);
    } else {
        // An unsigned row has a first signature byte of 1 and the rest zero.
        e.signature[0] = 1;
    }
    return rank;
}
