// CareerUploadData: the signed 520-byte summary of a player's career that the career upload
// sends: the installation, the player's name and id, the career statistics and the fifteen medal
// counts, little-endian, text fields NUL-terminated and zero-filled. The first 16 bytes are the
// MD5 of the profile's product check value followed by the whole record with those 16 bytes zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class GameConfiguration;
class ProfileData;

struct CareerUploadData {
    static constexpr size_t kSize = 520;
    static constexpr int32_t kMedals = 15;

    uint8_t signature[16];
    char productId[32];
    char version[16];
    uint8_t reserved64[32];
    uint32_t installationId;
    char countryCode[4];          // two letters, "--" when none was chosen
    char playerName[256];
    uint32_t profileId;
    int32_t score;
    int32_t scoreBillions;
    int32_t playTime;             // whole seconds
    int32_t missionsFlown;
    int32_t missionsCompleted;
    int32_t wavesFlown;
    int32_t shotsFired;
    int32_t shotsImpacted;
    int32_t missilesUsed;
    int32_t livesLost;
    int32_t powerupsSpawned;
    int32_t powerupsCollected;
    int32_t foodSpawned;
    int32_t foodCollected;
    int32_t coinsSpawned;
    int32_t coinsCollected;
    int32_t enemiesSpawned;
    int32_t enemiesKilled;
    int32_t damageTotal;
    int32_t damageDone;
    int32_t largestMultikill;
    int32_t keysCollected;
    int32_t medals[kMedals];
    uint8_t reserved512[8];

    // The record of the profile and settings, signed.
    static CareerUploadData build(const ProfileData& profile, const GameConfiguration& settings);
    // The bytes as sent (the machine's order is the record's: little-endian).
    std::array<uint8_t, kSize> bytes() const;
    // The signature the record's bytes call for with the given product check value.
    static std::array<uint8_t, 16> signatureOf(std::array<uint8_t, kSize> bytes, uint32_t productCrc);
};

static_assert(sizeof(CareerUploadData) == CareerUploadData::kSize && CareerUploadData::kSize % 8 == 0,
              "the career record is 520 bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the record's integers are sent in the machine's order");
static_assert(std::is_standard_layout<CareerUploadData>::value && std::is_trivially_copyable<CareerUploadData>::value,
              "the career record is sent as bytes");
static_assert(offsetof(CareerUploadData, productId) == 16 && offsetof(CareerUploadData, version) == 48 &&
                  offsetof(CareerUploadData, reserved64) == 64 && offsetof(CareerUploadData, installationId) == 96 &&
                  offsetof(CareerUploadData, countryCode) == 100 && offsetof(CareerUploadData, playerName) == 104 &&
                  offsetof(CareerUploadData, profileId) == 360 && offsetof(CareerUploadData, score) == 364 &&
                  offsetof(CareerUploadData, playTime) == 372 && offsetof(CareerUploadData, wavesFlown) == 384 &&
                  offsetof(CareerUploadData, livesLost) == 400 && offsetof(CareerUploadData, coinsCollected) == 424 &&
                  offsetof(CareerUploadData, damageTotal) == 436 && offsetof(CareerUploadData, keysCollected) == 448 &&
                  offsetof(CareerUploadData, medals) == 452 && offsetof(CareerUploadData, reserved512) == 512,
              "the career record's offsets are what the web service reads");
