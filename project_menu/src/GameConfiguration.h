// GameConfiguration: the player's settings, key bindings and high-score table in one record of
// 3,336 bytes whose memory image is the settings file's payload. Menus bind their items to the
// fields in place; the record is loaded when built, saved when destroyed and in between by the
// application object. Every ranged value read from the file is brought back into range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "HIGHSCOREENTRY.h"
#include "NetAddress.h"
#include "TextUtils.h"

class GameConfiguration {
public:
    static constexpr int32_t kSize = 3336;
    static constexpr int32_t kHighScoreCount = 10;
    // The version text the settings file is signed with.
    static constexpr const wchar_t* kFileVersion = L"4.22";

    // reset, isUpgradeAllowed, load.
    GameConfiguration();
    // save.
    ~GameConfiguration();
    GameConfiguration(const GameConfiguration&) = delete;
    GameConfiguration& operator=(const GameConfiguration&) = delete;

    // Every byte zero, then every default, the high-score table included.
    void reset();
    // False always; logs that a settings file exists when it does.
    bool isUpgradeAllowed();
    // Reads the settings file into the record. A file that is missing leaves the record as it
    // is; one that is damaged or foreign does too, with a log line and a copy kept beside it.
    // Draws randomId when it is 0. True when the file was read.
    bool load();
    // Writes the whole record through a temporary file; the old file stays on failure.
    bool save();
    // Takes a decoded payload: false (record unchanged) unless length is kSize; otherwise the
    // bytes become the record, out-of-range values take their defaults (logged) and a missing
    // randomId is drawn.
    bool loadFromBytes(const void* bytes, int32_t length);
    // Brings every ranged field into range: a value outside takes its default and is logged.
    // Returns the number of fields repaired.
    int32_t bringIntoRange();

    static UString getFileName();   // "KR7Vindledemo.hst"
    static UString getFilePath();   // in the user folder

    // Clears every key and joystick binding of both players that holds code.
    void unbindKey(int32_t code);

    // Fixed-width text fields: at most 31 or 15 bytes of UTF-8 and a NUL; whole characters are
    // removed from the end of text itself until it fits.
    static void storeText32(char* field, UString& text);
    static void storeText16(char* field, UString& text);
    // The text of a field up to its first NUL, never reading past the field.
    static UString loadText(const char* field, size_t fieldSize);
    template <size_t N>
    static UString loadText(const char (&field)[N]) {
        return loadText(field, N);
    }

    // The high-score table.
    void resetHighScores();
    // The first row whose score is strictly lower, or -1.
    int32_t getHighScoreRank(int32_t score) const;
    // Enters a row at getHighScoreRank(score), shifting the rows below down (the last drops out),
    // and returns its position; -1 and no change when the score does not enter. Signs the row
    // with seed when sign is set.
    int32_t insertHighScore(const UString& name, int32_t score, int32_t wave, int32_t difficulty, bool sign,
                            int32_t seed);

    // Header and high scores.
    char productId[32];
    char version[16];
    uint8_t reserved48[32];
    uint32_t randomId;
    char countryCode[4];
    HIGHSCOREENTRY highScores[kHighScoreCount];
    // Graphics.
    int32_t detail;
    int32_t maxFps;
    uint8_t bFullscreen;
    uint8_t bLetterbox;
    uint8_t bBilinearFilter;
    uint8_t bVSync;
    uint8_t bShowFps;
    uint8_t reserved3061[3];
    // Sound.
    int32_t soundQuality;
    int32_t soundVolume;
    int32_t musicVolume;
    uint8_t bInGameMusic;
    uint8_t bMuteAudio;
    uint8_t reserved3078[2];
    // Controls and gameplay.
    int32_t keyboardSensitivity;
    int32_t dragSensitivity;
    int32_t controlMethod;
    int32_t firingMethod;
    uint8_t bAllowCheats;
    uint8_t bTutorial;
    uint8_t bAllowWingman;
    uint8_t bSatelliteAutoFire;
    // Network.
    char gameKeyword[32];
    uint8_t bNetworkConfigured;
    uint8_t reserved3133[3];
    NetAddress masterServer;
    int32_t connectionType;
    int32_t maxPlayers;
    int32_t searchRange;
    int32_t serverPort;
    int32_t country;
    float location[3];
    // Joystick, bindings (player 1 first, then player 2) and the rest.
    int32_t joystickDeadZone;
    int32_t keyLeft[2];
    int32_t keyRight[2];
    int32_t keyUp[2];
    int32_t keyDown[2];
    int32_t keyFire[2];
    int32_t keyAltFire[2];
    int32_t keyMissile[2];
    int32_t keyChat;
    int32_t joystickIndex[2];
    int32_t joyFire[2];
    int32_t joyAltFire[2];
    int32_t joyMissile[2];
    int32_t joyMenu[2];
    int32_t mouseFire;
    int32_t mouseAltFire;
    int32_t mouseMissile;
    uint8_t reserved3300[16];
    uint8_t bNeedPlayerName;
    uint8_t reserved3317[19];

private:
    void drawRandomId();
};

static_assert(sizeof(GameConfiguration) == GameConfiguration::kSize, "the settings record is 3,336 bytes");
static_assert(std::is_standard_layout<GameConfiguration>::value, "the settings record is stored as bytes");
static_assert(offsetof(GameConfiguration, version) == 32 && offsetof(GameConfiguration, randomId) == 80 &&
                  offsetof(GameConfiguration, countryCode) == 84 && offsetof(GameConfiguration, highScores) == 88 &&
                  offsetof(GameConfiguration, detail) == 3048 && offsetof(GameConfiguration, maxFps) == 3052 &&
                  offsetof(GameConfiguration, bFullscreen) == 3056 && offsetof(GameConfiguration, bShowFps) == 3060 &&
                  offsetof(GameConfiguration, soundQuality) == 3064 &&
                  offsetof(GameConfiguration, musicVolume) == 3072 &&
                  offsetof(GameConfiguration, bInGameMusic) == 3076 && offsetof(GameConfiguration, bMuteAudio) == 3077 &&
                  offsetof(GameConfiguration, keyboardSensitivity) == 3080 &&
                  offsetof(GameConfiguration, firingMethod) == 3092 &&
                  offsetof(GameConfiguration, bAllowCheats) == 3096 &&
                  offsetof(GameConfiguration, bSatelliteAutoFire) == 3099 &&
                  offsetof(GameConfiguration, gameKeyword) == 3100 &&
                  offsetof(GameConfiguration, bNetworkConfigured) == 3132 &&
                  offsetof(GameConfiguration, masterServer) == 3136 &&
                  offsetof(GameConfiguration, connectionType) == 3152 &&
                  offsetof(GameConfiguration, serverPort) == 3164 && offsetof(GameConfiguration, country) == 3168 &&
                  offsetof(GameConfiguration, location) == 3172 &&
                  offsetof(GameConfiguration, joystickDeadZone) == 3184 &&
                  offsetof(GameConfiguration, keyLeft) == 3188 && offsetof(GameConfiguration, keyMissile) == 3236 &&
                  offsetof(GameConfiguration, keyChat) == 3244 && offsetof(GameConfiguration, joystickIndex) == 3248 &&
                  offsetof(GameConfiguration, joyFire) == 3256 && offsetof(GameConfiguration, joyMenu) == 3280 &&
                  offsetof(GameConfiguration, mouseFire) == 3288 &&
                  offsetof(GameConfiguration, mouseMissile) == 3296 &&
                  offsetof(GameConfiguration, reserved3300) == 3300 &&
                  offsetof(GameConfiguration, bNeedPlayerName) == 3316,
              "the settings record's offsets are the settings file's");
