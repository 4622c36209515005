// The statistics record: its byte layout inside the profile file and the rules of accumulate
// (score carry, damage halving, largest multikill).
#include <cstring>

#include "RecordBytes.h"
#include "Stats.h"

using recordtest::bytesOf;
using recordtest::readLE;

// Each counter must sit in an eight-byte slot at its offset, with its value in the low four bytes,
// little-endian, and zero in the high four. The values run -7, then -7 * 3 + 1000 = 979, then 3937
// and so on, so each slot is checked with a different number. The first one is negative, which
// shows the sign does not spill into the second half.
TEST(Stats, CountersLieInTheirSlotsAtTheirOffsets) {
    Stats s;
    struct Case { StatCounter Stats::*field; size_t offset; };
    const Case cases[] = {
        {&Stats::score, 0},           {&Stats::scoreBillions, 8},   {&Stats::missionsFlown, 16},
        {&Stats::wavesFlown, 32},     {&Stats::shotsFired, 48},     {&Stats::foodCollected, 112},
        {&Stats::keysCollected, 152}, {&Stats::damageTotal, 176},  {&Stats::damageDone, 184},
        {&Stats::largestMultikill, 192},
    };
    int32_t value = -7;
    for (const Case& c : cases) {
        (s.*c.field).set(value);
        EXPECT_EQ(readLE(bytesOf(s), c.offset, 4), value) << "offset " << c.offset;
        EXPECT_EQ(readLE(bytesOf(s), c.offset + 4, 4), 0) << "the slot's second half, offset " << c.offset;
        value = value * 3 + 1000;
    }
    // The double is read with memcpy because offset 40 is checked byte for byte, not through the
    // member.
    s.playTime = 2.5;
    double stored;
    std::memcpy(&stored, bytesOf(s) + 40, 8);
    EXPECT_EQ(stored, 2.5);
    // Index 10 of the reserved counts is expected at byte 240, just below the four bytes that
    // reset leaves alone.
    s.reservedCounts[10] = 99;
    EXPECT_EQ(readLE(bytesOf(s), 240, 4), 99);
    s.reservedValues[1] = -1.0;
    std::memcpy(&stored, bytesOf(s) + 256, 8);
    EXPECT_EQ(stored, -1.0);
}

// An all-zero record must decode to zero counters. A default-constructed record must also equal
// zero bytes everywhere, padding included, because it is compared with memcmp.
TEST(Stats, ZeroBytesReadAsZeroAndFreshEqualsReset) {
    Stats zeroed;
    std::memset(static_cast<void*>(&zeroed), 0, sizeof zeroed);
    EXPECT_EQ(zeroed.score.get(), 0);
    EXPECT_EQ(zeroed.largestMultikill.get(), 0);
    Stats fresh;
    EXPECT_EQ(std::memcmp(&fresh, &zeroed, sizeof fresh), 0);
}

TEST(Stats, ResetClearsEverythingButTheGap) {
    Stats s;
    // The record is filled with 0xA5, so any byte that reset skips still shows 0xA5 afterwards.
    // Only bytes 244 to 247 may keep it.
    std::memset(static_cast<void*>(&s), 0xA5, sizeof s);
    s.reset();
    for (size_t i = 0; i < Stats::kSize; ++i) {
        const uint8_t expected = (i >= 244 && i < 248) ? 0xA5 : 0;
        EXPECT_EQ(bytesOf(s)[i], expected) << "byte " << i;
    }
}

// Traces of the cases: 999999999 + 1 is exactly 1000000000 and stays in score. 1000000000 + 1 goes
// over, so score becomes 1 and billions 2 + 1 = 3. For damage, 999999990 + 10 is kept. 1000000000
// + 1 goes over, so both fields are halved: 500000000, and (501 + 1) / 2 = 251.
TEST(Stats, AccumulateCarriesHalvesAndKeepsTheLargestMultikill) {
    struct Case {
        const char* what;
        int32_t score, billions, otherScore, damageTotal, damageDone, otherDamage, multikill, otherMultikill;
        int32_t wantScore, wantBillions, wantDamageTotal, wantDamageDone, wantMultikill;
    };
    const Case cases[] = {
        {"plain sums", 10, 0, 5, 100, 40, 20, 3, 2, 15, 0, 120, 60, 3},
        {"exactly a billion is not carried", 999999999, 0, 1, 0, 0, 0, 0, 0, 1000000000, 0, 0, 0, 0},
        {"one over a billion is carried", 1000000000, 2, 1, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0},
        {"a zero record still carries", 1000000005, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 0, 0},
        {"damage of exactly a billion is kept", 0, 0, 0, 999999990, 7, 10, 0, 0, 0, 0, 1000000000, 17, 0},
        {"damage over a billion halves both", 0, 0, 0, 1000000000, 501, 1, 0, 0, 0, 0, 500000000, 251, 0},
        {"larger multikill wins", 0, 0, 0, 0, 0, 0, 4, 9, 0, 0, 0, 0, 9},
    };
    for (const Case& c : cases) {
        Stats a, b;
        a.score.set(c.score);
        a.scoreBillions.set(c.billions);
        b.score.set(c.otherScore);
        a.damageTotal.set(c.damageTotal);
        a.damageDone.set(c.damageDone);
        b.damageTotal.set(c.otherDamage);
        b.damageDone.set(c.otherDamage);
        a.largestMultikill.set(c.multikill);
        b.largestMultikill.set(c.otherMultikill);
        // The copy lets the test check that accumulate leaves its argument unchanged.
        Stats before = b;
        a.accumulate(b);
        EXPECT_EQ(a.score.get(), c.wantScore) << c.what;
        EXPECT_EQ(a.scoreBillions.get(), c.wantBillions) << c.what;
        EXPECT_EQ(a.damageTotal.get(), c.wantDamageTotal) << c.what;
        EXPECT_EQ(a.damageDone.get(), c.wantDamageDone) << c.what;
        EXPECT_EQ(a.largestMultikill.get(), c.wantMultikill) << c.what;
        EXPECT_EQ(std::memcmp(&before, &b, sizeof b), 0) << c.what << ": the added record changed";
    }
}

TEST(Stats, AccumulateSumsEveryOtherCounterAndValue) {
    Stats a, b;
    // Both records get the same values, so every expected result is exactly twice the input,
    // including the doubles and the reserved arrays.
    for (Stats* s : {&a, &b}) {
        s->missionsFlown.set(1);
        s->missionsCompleted.set(2);
        s->wavesFlown.set(3);
        s->playTime = 1.5;
        s->shotsFired.set(4);
        s->keysCollected.set(5);
        s->enemiesKilled.set(6);
        s->reservedCounts[0] = 7;
        s->reservedCounts[10] = 8;
        s->reservedValues[1] = 0.25;
    }
    a.accumulate(b);
    EXPECT_EQ(a.missionsFlown.get(), 2);
    EXPECT_EQ(a.missionsCompleted.get(), 4);
    EXPECT_EQ(a.wavesFlown.get(), 6);
    EXPECT_EQ(a.playTime, 3.0);
    EXPECT_EQ(a.shotsFired.get(), 8);
    EXPECT_EQ(a.keysCollected.get(), 10);
    EXPECT_EQ(a.enemiesKilled.get(), 12);
    EXPECT_EQ(a.reservedCounts[0], 14);
    EXPECT_EQ(a.reservedCounts[10], 16);
    EXPECT_EQ(a.reservedValues[1], 0.5);
}
