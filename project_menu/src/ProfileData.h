// ProfileData: everything remembered about one player (name, id, career and per-wave statistics,
// keys and medals, unlockables, difficulty, saved-game flags) in a flat record of 100,704 bytes
// that the profile file stores byte for byte. Also reads and writes the player's two saved games:
// files beside the profile file holding a seeded MD5 and the saved packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "AwardCounter.h"
#include "Stats.h"
#include "TextUtils.h"

class Packet;
class SavePacket;

class ProfileData {
public:
    static constexpr size_t kSize = 100704;
    static constexpr size_t kNameSize = 256;
    static constexpr int32_t kDifficulties = 3;
    static constexpr int32_t kWaveSlots = 121;
    static constexpr int32_t kAwards = 16;
    static constexpr int32_t kUnlockables = 20;
    // Saved-game kinds: after a wave inside a planet, and at the end of a planet.
    static constexpr int32_t WAVE = 0;
    static constexpr int32_t PLANET = 1;
    // No saved packet is larger than the packet the game writes it with.
    static constexpr int32_t kMaxSavedPacket = 262144;
    static constexpr int32_t kDigestSize = 16;

    ProfileData();
    // A new profile: empty name, a fresh random id, the product's CRC, every count zero.
    void reset();

    // At most 255 bytes of UTF-8 and a NUL; whole characters are removed from the end of text
    // itself until it fits.
    static void storeText256(char* field, UString& text);

    void clearWaveSave() { hasWaveSave = 0; }
    bool hasSavedGame() const { return hasWaveSave != 0 || hasPlanetSave != 0; }

    // The profile file's path: the saved games are named after it.
    static UString getSavegamePath();
    // "<profile file>.W%08x" (WAVE) or ".P%08x" (PLANET) with the profile's id; any other kind is
    // a programming error.
    UString getSavegameFile(int32_t kind) const;
    // Writes the packet's bytes behind their seeded digest through a temporary file and sets the
    // kind's flag; on failure the old file and the flag stay as they were. True when written.
    bool saveSavegame(int32_t kind, const Packet* packet);
    // The saved game of that kind as a packet ready for reading (the caller owns it), or null:
    // silently when the flag is clear or the file is missing; with a log line when the file is
    // too short, too long, or its digest does not match. A file that fails is discarded.
    SavePacket* loadSavegamePacket(int32_t kind);
    // For a saved game whose packet passed the digest but could not be read completely: logs it
    // and clears the kind's flag, so that the next start does not try it again.
    void discardSavegame(int32_t kind);
    // The digest seed of saved games: tied to the version and to the names of the registered
    // classes, whose registry indices the packets carry, so another build's files never pass.
    static int32_t getSavegameSeed();

    // Repairs the fields that are used as indices or flags (difficulty, the saved-game flags, the
    // name's ending, negative saved lives and power); every repair is logged with the slot number.
    // Returns the number of fields repaired.
    int32_t bringIntoRange(int32_t slot);

    char name[kNameSize];            // UTF-8, NUL-terminated; empty marks a free slot
    uint32_t id;                     // names the saved-game files
    uint32_t productCrc;             // CRC-32 of the product id
    Stats careerStats;
    Stats waveStats[kDifficulties][kWaveSlots];
    AwardCounter awards[kAwards];    // [0] keys owned, [1] to [15] medals won
    uint8_t unlocked[kUnlockables];
    int32_t unlockEnabled[kUnlockables];
    int32_t difficulty;              // 0 to 2
    uint8_t hasWaveSave;
    uint8_t hasPlanetSave;
    uint8_t gap100690[2];
    int32_t savedLives;
    int32_t savedPowerLevel;
    uint8_t gap100700[4];

private:
    uint8_t& saveFlag(int32_t kind);
};

static_assert(sizeof(ProfileData) == ProfileData::kSize, "a profile is 100,704 bytes");
static_assert(std::is_standard_layout<ProfileData>::value && std::is_trivially_copyable<ProfileData>::value,
              "profiles are copied, shifted and stored as bytes");
static_assert(offsetof(ProfileData, id) == 256 && offsetof(ProfileData, productCrc) == 260 &&
                  offsetof(ProfileData, careerStats) == 264 && offsetof(ProfileData, waveStats) == 528 &&
                  offsetof(ProfileData, awards) == 96360 && offsetof(ProfileData, unlocked) == 100584 &&
                  offsetof(ProfileData, unlockEnabled) == 100604 && offsetof(ProfileData, difficulty) == 100684 &&
                  offsetof(ProfileData, hasWaveSave) == 100688 && offsetof(ProfileData, hasPlanetSave) == 100689 &&
                  offsetof(ProfileData, savedLives) == 100692 && offsetof(ProfileData, savedPowerLevel) == 100696,
              "the profile's offsets are the profile file's");
