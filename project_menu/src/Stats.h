// Stats: the game's statistics record (points, shots, hits, pick-ups, kills, flight time), the
// same 264 bytes for a wave, a planet, a game or a whole career. Records are added into one
// another with accumulate, which carries the score into billions, halves the damage pair before
// it overflows and keeps the largest multikill. Stored byte for byte inside the profile file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "StatCounter.h"

class Stats {
public:
    static constexpr size_t kSize = 264;
    static constexpr int32_t kScoreCarry = 1000000000;    // score above this moves into scoreBillions
    static constexpr int32_t kDamageLimit = 1000000000;   // damageTotal above this halves both damages

    Stats();
    // Every counter and value to zero; the alignment gap keeps its bytes.
    void reset();
    // Adds other into this record; other is not changed.
    void accumulate(const Stats& other);

    StatCounter score;
    StatCounter scoreBillions;
    StatCounter missionsFlown;
    StatCounter missionsCompleted;
    StatCounter wavesFlown;
    double playTime;                 // seconds
    StatCounter shotsFired;
    StatCounter shotsImpacted;
    StatCounter satelliteShotsFired;
    StatCounter missilesUsed;
    StatCounter livesLost;
    StatCounter powerupsSpawned;
    StatCounter powerupsCollected;
    StatCounter foodSpawned;
    StatCounter foodCollected;
    StatCounter coinsSpawned;
    StatCounter coinsCollected;
    StatCounter keysAvailable;
    StatCounter keysSpawned;
    StatCounter keysCollected;
    StatCounter enemiesSpawned;
    StatCounter enemiesKilled;
    StatCounter damageTotal;
    StatCounter damageDone;
    StatCounter largestMultikill;
    int32_t reservedCounts[11];
    uint8_t gap[4];
    double reservedValues[2];
};

static_assert(sizeof(Stats) == Stats::kSize, "the statistics record is 264 bytes");
static_assert(std::is_standard_layout<Stats>::value && std::is_trivially_copyable<Stats>::value,
              "statistics records are copied and stored as bytes");
static_assert(offsetof(Stats, score) == 0 && offsetof(Stats, scoreBillions) == 8 &&
                  offsetof(Stats, missionsFlown) == 16 && offsetof(Stats, missionsCompleted) == 24 &&
                  offsetof(Stats, wavesFlown) == 32 && offsetof(Stats, playTime) == 40 &&
                  offsetof(Stats, shotsFired) == 48 && offsetof(Stats, shotsImpacted) == 56 &&
                  offsetof(Stats, satelliteShotsFired) == 64 && offsetof(Stats, missilesUsed) == 72 &&
                  offsetof(Stats, livesLost) == 80 && offsetof(Stats, powerupsSpawned) == 88 &&
                  offsetof(Stats, powerupsCollected) == 96 && offsetof(Stats, foodSpawned) == 104 &&
                  offsetof(Stats, foodCollected) == 112 && offsetof(Stats, coinsSpawned) == 120 &&
                  offsetof(Stats, coinsCollected) == 128 && offsetof(Stats, keysAvailable) == 136 &&
                  offsetof(Stats, keysSpawned) == 144 && offsetof(Stats, keysCollected) == 152 &&
                  offsetof(Stats, enemiesSpawned) == 160 && offsetof(Stats, enemiesKilled) == 168 &&
                  offsetof(Stats, damageTotal) == 176 && offsetof(Stats, damageDone) == 184 &&
                  offsetof(Stats, largestMultikill) == 192 && offsetof(Stats, reservedCounts) == 200 &&
                  offsetof(Stats, gap) == 244 && offsetof(Stats, reservedValues) == 248,
              "the statistics record's offsets are part of the profile file");
