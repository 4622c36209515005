// CareerUploadData: filled field by field from the profile and the settings, then signed.
#include "CareerUploadData.h"

#include <algorithm>
#include <cstring>

#include "Digest.h"
#include "GameConfiguration.h"
#include "ProfileData.h"

namespace {

// Up to the source's first NUL, always terminated, the rest zero: a damaged source never runs
// past its own field.
template <size_t N, size_t M>
void copyText(char (&to)[N], const char (&from)[M]) {
    const size_t n = std::min(N - 1, static_cast<size_t>(std::find(from, from + M, '\0') - from));
    std::memset(to, 0, N);
    std::memcpy(to, from, n);
}

}  // namespace

CareerUploadData CareerUploadData::build(const ProfileData& profile, const GameConfiguration& settings) {
    CareerUploadData d;
    std::memset(&d, 0, sizeof d);
    copyText(d.productId, settings.productId);
    copyText(d.version, settings.version);
    d.installationId = settings.randomId;
    copyText(d.countryCode, settings.countryCode);
    if (d.countryCode[0] == '\0') std::memcpy(d.countryCode, "--", 2);
    copyText(d.playerName, profile.name);
    d.profileId = profile.id;

    const Stats& s = profile.careerStats;
    d.score = s.score.get();
    d.scoreBillions = s.scoreBillions.get();
    // A damaged profile may hold any double: no time is negative or beyond the counter.
    d.playTime = s.playTime >= 0.0 ? static_cast<int32_t>(std::min(s.playTime, 2147483647.0)) : 0;
    d.missionsFlown = s.missionsFlown.get();
    d.missionsCompleted = s.missionsCompleted.get();
    d.wavesFlown = s.wavesFlown.get();
    d.shotsFired = s.shotsFired.get();
    d.shotsImpacted = s.shotsImpacted.get();
    d.missilesUsed = s.missilesUsed.get();
    d.livesLost = s.livesLost.get();
    d.powerupsSpawned = s.powerupsSpawned.get();
    d.powerupsCollected = s.powerupsCollected.get();
    d.foodSpawned = s.foodSpawned.get();
    d.foodCollected = s.foodCollected.get();
    d.coinsSpawned = s.coinsSpawned.get();
    d.coinsCollected = s.coinsCollected.get();
    d.enemiesSpawned = s.enemiesSpawned.get();
    d.enemiesKilled = s.enemiesKilled.get();
    d.damageTotal = s.damageTotal.get();
    d.damageDone = s.damageDone.get();
    d.largestMultikill = s.largestMultikill.get();
    d.keysCollected = s.keysCollected.get();
    for (int32_t i = 0; i < kMedals; ++i) d.medals[i] = profile.awards[1 + i].get();

    const std::array<uint8_t, 16> sig = signatureOf(d.bytes(), profile.productCrc);
    std::memcpy(d.signature, sig.data(), sig.size());
    return d;
}

std::array<uint8_t, CareerUploadData::kSize> CareerUploadData::bytes() const {
    std::array<uint8_t, kSize> out{};
    std::memcpy(out.data(), this, kSize);
    return out;
}

std::array<uint8_t, 16> CareerUploadData::signatureOf(std::array<uint8_t, kSize> bytes, uint32_t productCrc) {
    // The signature never covers its own bytes.
    std::fill(bytes.begin(), bytes.begin() + 16, 0);
    MD5Digest digest;
    md5Seeded(digest, static_cast<int32_t>(productCrc), bytes.data(), static_cast<int32_t>(kSize));
    std::array<uint8_t, 16> out{};
    std::memcpy(out.data(), digest.bytes, out.size());
    return out;
}
