// HIGHSCOREENTRY: one row of the high-score table as the settings file stores it (296 bytes,
// little-endian): the row's signature, the player's name, the result and when it was made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct HIGHSCOREENTRY {
    static constexpr size_t kSize = 296;
    static constexpr size_t kNameSize = 256;
    static constexpr int32_t kWaveWon = 121;   // the wave of a game that completed all 120

    // Seeded MD5 of the row (with this field zero) when signed; byte 0 = 1 and the rest zero when
    // unsigned; all zero in a default row.
    uint8_t signature[16];
    char name[kNameSize];     // UTF-8, NUL-terminated; empty in a default row
    int32_t score;
    int32_t wave;             // the wave the game ended in, from 1
    int32_t difficulty;       // 0 to 2
    uint8_t reserved[4];      // never written by the table's operations
    int64_t time;             // seconds since 1970-01-01 UTC
};

static_assert(sizeof(HIGHSCOREENTRY) == HIGHSCOREENTRY::kSize, "a high-score row is 296 bytes");
static_assert(std::is_standard_layout<HIGHSCOREENTRY>::value && std::is_trivially_copyable<HIGHSCOREENTRY>::value,
              "high-score rows are stored as bytes");
static_assert(offsetof(HIGHSCOREENTRY, name) == 16 && offsetof(HIGHSCOREENTRY, score) == 272 &&
                  offsetof(HIGHSCOREENTRY, wave) == 276 && offsetof(HIGHSCOREENTRY, difficulty) == 280 &&
                  offsetof(HIGHSCOREENTRY, reserved) == 284 && offsetof(HIGHSCOREENTRY, time) == 288,
              "the high-score row's offsets are part of the settings file");
