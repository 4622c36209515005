// The career record the career upload sends: every field at its offset from a fixture profile,
// reserved bytes zero, an empty or unterminated name, a damaged flight time, and a signature that
// any byte from 16 on, or the product check value, changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "CareerUploadData.h"
#include "Digest.h"
#include "GameConfiguration.h"
#include "ProfileData.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace careeruploaddatatest {

namespace {

int32_t at32(const std::array<uint8_t, CareerUploadData::kSize>& b, size_t offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[offset]) | static_cast<uint32_t>(b[offset + 1]) << 8 |
                                static_cast<uint32_t>(b[offset + 2]) << 16 | static_cast<uint32_t>(b[offset + 3]) << 24);
}

bool allZero(const std::array<uint8_t, CareerUploadData::kSize>& b, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (b[i] != 0) return false;
    return true;
}

struct Fixture {
    Fixture() {
        settings = std::make_unique<GameConfiguration>();
        std::memset(settings->productId, 0, sizeof settings->productId);
        std::memcpy(settings->productId, "KR7TEST", 7);
        std::memset(settings->version, 0, sizeof settings->version);
        std::memcpy(settings->version, "4.22", 4);
        settings->randomId = 0xA1B2C3D4u;
        std::memcpy(settings->countryCode, "SI\0", 4);
        profile = std::make_unique<ProfileData>();
        std::memset(profile->name, 0, sizeof profile->name);
        std::memcpy(profile->name, "Ann \xC3\xA9", 6);
        profile->id = 77;
        profile->productCrc = 0x12345678u;
        Stats& s = profile->careerStats;
        s.score.set(123456789);
        s.scoreBillions.set(2);
        s.playTime = 3661.9;
        s.missionsFlown.set(11);
        s.missionsCompleted.set(3);
        s.wavesFlown.set(240);
        s.shotsFired.set(50000);
        s.shotsImpacted.set(41000);
        s.missilesUsed.set(17);
        s.livesLost.set(21);
        s.powerupsSpawned.set(300);
        s.powerupsCollected.set(250);
        s.foodSpawned.set(900);
        s.foodCollected.set(800);
        s.coinsSpawned.set(120);
        s.coinsCollected.set(119);
        s.enemiesSpawned.set(40000);
        s.enemiesKilled.set(39000);
        s.damageTotal.set(700000);
        s.damageDone.set(650000);
        s.largestMultikill.set(33);
        s.keysCollected.set(64);
        for (int32_t i = 0; i < 15; ++i) profile->awards[1 + i].set(i * 3);
        profile->awards[0].set(999);   // keys owned: not part of the record
    }
    std::unique_ptr<GameConfiguration> settings;
    std::unique_ptr<ProfileData> profile;
};

}  // namespace

TEST(CareerUploadData, EveryFieldAtItsOffsetFromTheProfile) {
    Fixture f;
    const auto b = CareerUploadData::build(*f.profile, *f.settings).bytes();
    EXPECT_EQ(std::memcmp(b.data() + 16, "KR7TEST\0", 8), 0);
    EXPECT_TRUE(allZero(b, 23, 48));
    EXPECT_EQ(std::memcmp(b.data() + 48, "4.22\0", 5), 0);
    EXPECT_TRUE(allZero(b, 52, 96)) << "the version's tail and the reserved block are zero";
    EXPECT_EQ(static_cast<uint32_t>(at32(b, 96)), 0xA1B2C3D4u);
    EXPECT_EQ(std::memcmp(b.data() + 100, "SI\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(b.data() + 104, "Ann \xC3\xA9", 6), 0);
    EXPECT_TRUE(allZero(b, 110, 360));
    const struct { size_t offset; int32_t value; } fields[] = {
        {360, 77},     {364, 123456789}, {368, 2},     {372, 3661},   {376, 11},     {380, 3},
        {384, 240},    {388, 50000},     {392, 41000}, {396, 17},     {400, 21},     {404, 300},
        {408, 250},    {412, 900},       {416, 800},   {420, 120},    {424, 119},    {428, 40000},
        {432, 39000},  {436, 700000},    {440, 650000}, {444, 33},    {448, 64},
    };
    for (const auto& field : fields) EXPECT_EQ(at32(b, field.offset), field.value) << "offset " << field.offset;
    for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(at32(b, 452 + 4 * static_cast<size_t>(i)), i * 3) << "medal " << i;
    EXPECT_TRUE(allZero(b, 512, 520));

    // The signature: MD5 of the product check value (little-endian) and the record with its own
    // 16 bytes zero, recomputed here from the RFC's digest.
    std::array<uint8_t, 4 + CareerUploadData::kSize> signedBytes{};
    const uint32_t crc = f.profile->productCrc;
    for (int k = 0; k < 4; ++k) signedBytes[static_cast<size_t>(k)] = static_cast<uint8_t>(crc >> (8 * k));
    std::memcpy(signedBytes.data() + 4, b.data(), b.size());
    std::memset(signedBytes.data() + 4, 0, 16);
    MD5Digest expected;
    md5Block(expected, signedBytes.data(), static_cast<int32_t>(signedBytes.size()));
    EXPECT_EQ(std::memcmp(b.data(), expected.bytes, 16), 0);
}

TEST(CareerUploadData, EmptyDamagedAndMissingFields) {
    Fixture f;
    // An empty name is all zero; no country chosen reads "--".
    std::memset(f.profile->name, 0, sizeof f.profile->name);
    std::memset(f.settings->countryCode, 0, sizeof f.settings->countryCode);
    auto b = CareerUploadData::build(*f.profile, *f.settings).bytes();
    EXPECT_TRUE(allZero(b, 104, 360));
    EXPECT_EQ(std::memcmp(b.data() + 100, "--\0\0", 4), 0);
    // A name without its terminator (a damaged profile) is cut to stay inside its field.
    std::memset(f.profile->name, 'x', sizeof f.profile->name);
    b = CareerUploadData::build(*f.profile, *f.settings).bytes();
    EXPECT_EQ(b[104 + 254], 'x');
    EXPECT_EQ(b[104 + 255], 0);
    EXPECT_EQ(at32(b, 360), 77) << "the next field is untouched";
    // Flight times a damaged profile may hold.
    const struct { double seconds; int32_t stored; } times[] = {
        {-1.0, 0}, {std::nan(""), 0}, {1e300, 2147483647}, {59.99, 59},
    };
    for (const auto& t : times) {
        f.profile->careerStats.playTime = t.seconds;
        EXPECT_EQ(at32(CareerUploadData::build(*f.profile, *f.settings).bytes(), 372), t.stored) << t.seconds;
    }
}

TEST(CareerUploadData, AnyByteFromSixteenOnOrTheCheckValueChangesTheSignature) {
    Fixture f;
    const CareerUploadData d = CareerUploadData::build(*f.profile, *f.settings);
    const auto b = d.bytes();
    const auto base = CareerUploadData::signatureOf(b, f.profile->productCrc);
    EXPECT_EQ(std::memcmp(base.data(), b.data(), 16), 0);
    for (size_t i = 0; i < CareerUploadData::kSize; ++i) {
        auto changed = b;
        changed[i] ^= 0x01;
        const auto sig = CareerUploadData::signatureOf(changed, f.profile->productCrc);
        if (i < 16) EXPECT_EQ(sig, base) << "the signature never covers its own byte " << i;
        else EXPECT_NE(sig, base) << "byte " << i;
    }
    EXPECT_NE(CareerUploadData::signatureOf(b, f.profile->productCrc + 1), base);
}

}  // namespace careeruploaddatatest
