// Stats: clearing and adding statistics records.
#include "Stats.h"

#include <cstring>
#include <initializer_list>

namespace {

// The counters that accumulate simply sums, in record order (shotsFired through damageDone).
constexpr StatCounter Stats::*kSummedCounters[] = {
    &Stats::shotsFired,     &Stats::shotsImpacted,     &Stats::satelliteShotsFired, &Stats::missilesUsed,
    &Stats::livesLost,      &Stats::powerupsSpawned,   &Stats::powerupsCollected,   &Stats::foodSpawned,
    &Stats::foodCollected,  &Stats::coinsSpawned,      &Stats::coinsCollected,      &Stats::keysAvailable,
    &Stats::keysSpawned,    &Stats::keysCollected,     &Stats::enemiesSpawned,      &Stats::enemiesKilled,
    &Stats::damageTotal,    &Stats::damageDone,
};

// Adds in unsigned arithmetic, so a sum past the int32 range wraps modulo 2^32 instead of being
// undefined signed overflow; e.g. 2147483647 + 1 gives -2147483648. It serves the plain int32
// reserved counts, which have no StatCounter::add.
int32_t wrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

Stats::Stats() {
    // The gap is zeroed only here because reset leaves it alone; this way every one of a new
    // record's 264 bytes is set before the record is stored byte for byte.
    std::memset(gap, 0, sizeof gap);
    reset();
}

void Stats::reset() {
    for (StatCounter* c : {&score, &scoreBillions, &missionsFlown, &missionsCompleted, &wavesFlown, &largestMultikill})
        c->set(0);
    // The list holds the 18 summed counters; the six counters in the loop above are not in it, so
    // together the two loops clear every counter.
    for (StatCounter Stats::*c : kSummedCounters) (this->*c).set(0);
    playTime = 0.0;
    std::memset(reservedCounts, 0, sizeof reservedCounts);
    reservedValues[0] = reservedValues[1] = 0.0;
}

void Stats::accumulate(const Stats& other) {
    score.add(other.score.get());
    scoreBillions.add(other.scoreBillions.get());
    // The carry is checked once, after both adds. E.g. 900,000,000 + 200,000,000 = 1,100,000,000,
    // which leaves score at 100,000,000 and raises scoreBillions by 1. If both scores are at most
    // kScoreCarry, the sum is at most 2,000,000,000, which fits in int32, and one carry is enough.
    if (score.get() > kScoreCarry) {
        score.add(-kScoreCarry);
        scoreBillions.add(1);
    }
    missionsFlown.add(other.missionsFlown.get());
    missionsCompleted.add(other.missionsCompleted.get());
    wavesFlown.add(other.wavesFlown.get());
    playTime += other.playTime;
    for (StatCounter Stats::*c : kSummedCounters) (this->*c).add((other.*c).get());
    // Halving both damages keeps their ratio about the same; e.g. 1,200,000,000 and 800,000,000
    // become 600,000,000 and 400,000,000.
    if (damageTotal.get() > kDamageLimit) {
        damageTotal.set(damageTotal.get() / 2);
        damageDone.set(damageDone.get() / 2);
    }
    // largestMultikill keeps the larger of the two values instead of a sum, so it is in neither
    // counter list.
    if (other.largestMultikill.get() > largestMultikill.get()) largestMultikill.set(other.largestMultikill.get());
    // 11 is the length of reservedCounts.
    for (int i = 0; i < 11; ++i) reservedCounts[i] = wrappingSum(reservedCounts[i], other.reservedCounts[i]);
    reservedValues[0] += other.reservedValues[0];
    reservedValues[1] += other.reservedValues[1];
}
