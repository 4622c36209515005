// GameStatistics: record conversion, accumulation and the medal rules.
#include "GameStatistics.h"

// Copies each counter into the stored record's field of the same meaning, with games going to
// missionsFlown, victories to missionsCompleted, totalHitPoints to damageTotal and damageDealt to
// damageDone. enemiesEndedUnkilled has no field here, so it is not carried over.
Stats GameStatistics::toStats(const PlayStats& f) {
    Stats s;
    s.score.set(f.score);
    s.scoreBillions.set(f.scoreBillions);
    s.missionsFlown.set(f.games);
    s.missionsCompleted.set(f.victories);
    s.wavesFlown.set(f.wavesFlown);
    s.playTime = f.time;
    s.shotsFired.set(f.shotsFired);
    s.shotsImpacted.set(f.shotsImpacted);
    s.satelliteShotsFired.set(f.satelliteShotsFired);
    s.missilesUsed.set(f.missilesUsed);
    s.livesLost.set(f.livesLost);
    s.powerupsSpawned.set(f.powerupsSpawned);
    s.powerupsCollected.set(f.powerupsCollected);
    s.foodSpawned.set(f.foodSpawned);
    s.foodCollected.set(f.foodCollected);
    s.coinsSpawned.set(f.coinsSpawned);
    s.coinsCollected.set(f.coinsCollected);
    s.keysAvailable.set(f.keysAvailable);
    s.keysSpawned.set(f.keysSpawned);
    s.keysCollected.set(f.keysCollected);
    s.enemiesSpawned.set(f.enemiesSpawned);
    s.enemiesKilled.set(f.enemiesKilled);
    s.damageTotal.set(f.totalHitPoints);
    s.damageDone.set(f.damageDealt);
    s.largestMultikill.set(f.largestMultikill);
    return s;
}

// Reverses toStats field by field. enemiesEndedUnkilled keeps its default of 0, so a round trip
// through Stats resets it.
PlayStats GameStatistics::fromStats(const Stats& s) {
    PlayStats f;
    f.score = s.score.get();
    f.scoreBillions = s.scoreBillions.get();
    f.games = s.missionsFlown.get();
    f.victories = s.missionsCompleted.get();
    f.wavesFlown = s.wavesFlown.get();
    f.time = s.playTime;
    f.shotsFired = s.shotsFired.get();
    f.shotsImpacted = s.shotsImpacted.get();
    f.satelliteShotsFired = s.satelliteShotsFired.get();
    f.missilesUsed = s.missilesUsed.get();
    f.livesLost = s.livesLost.get();
    f.powerupsSpawned = s.powerupsSpawned.get();
    f.powerupsCollected = s.powerupsCollected.get();
    f.foodSpawned = s.foodSpawned.get();
    f.foodCollected = s.foodCollected.get();
    f.coinsSpawned = s.coinsSpawned.get();
    f.coinsCollected = s.coinsCollected.get();
    f.keysAvailable = s.keysAvailable.get();
    f.keysSpawned = s.keysSpawned.get();
    f.keysCollected = s.keysCollected.get();
    f.enemiesSpawned = s.enemiesSpawned.get();
    f.enemiesKilled = s.enemiesKilled.get();
    f.totalHitPoints = s.damageTotal.get();
    f.damageDealt = s.damageDone.get();
    f.largestMultikill = s.largestMultikill.get();
    return f;
}

// Both records go through Stats so the sum follows Stats::accumulate's rules rather than plain
// addition. Because the result comes back through fromStats, into.enemiesEndedUnkilled is 0
// afterwards, whatever either record held.
void GameStatistics::accumulate(PlayStats& into, const PlayStats& from) {
    Stats sum = toStats(into);
    sum.accumulate(toStats(from));
    into = fromStats(sum);
}

// A spawned count of zero or less fails before the division, so nothing is ever divided by zero.
// Any exact nine-in-ten ratio fails, not just 9/10: 18/20 also gives 0.9f, which is below 0.9.
// 91/100 passes.
bool GameStatistics::ratioPasses(int32_t collected, int32_t spawned) {
    if (spawned <= 0) return false;
    const float ratio = static_cast<float>(collected) / static_cast<float>(spawned);
    return static_cast<double>(ratio) >= 0.9;
}

// Every flag is cleared first, so the planet medals stay false when p is null. The three ratio
// medals, and the kill ratio medal, need at least 10 spawned or fired. The no-powerups medal also
// needs at least one power-up spawned, so a planet that offered none cannot earn it. The
// no-deaths, no-missiles and no-satellites medals have no minimum.
int32_t GameStatistics::medalsEarned(const PlayStats& w, const PlayStats* p, bool earned[NUMCAREERMEDALS]) {
    for (int32_t m = 0; m < NUMCAREERMEDALS; ++m) earned[m] = false;
    earned[WAVE30MULTIKILL] = w.largestMultikill >= 30;
    earned[WAVE90COINS] = w.coinsSpawned >= 10 && ratioPasses(w.coinsCollected, w.coinsSpawned);
    earned[WAVE90ACCURACY] = w.shotsFired >= 10 && ratioPasses(w.shotsImpacted, w.shotsFired);
    earned[WAVE90FOOD] = w.foodSpawned >= 10 && ratioPasses(w.foodCollected, w.foodSpawned);
    if (p) {
        earned[PLANET90KILLRATIO] = p->enemiesSpawned >= 10 && ratioPasses(p->enemiesKilled, p->enemiesSpawned);
        earned[PLANETNODEATHS] = p->livesLost == 0;
        earned[PLANETNOMISSILES] = p->missilesUsed == 0;
        earned[PLANETNOSATELLITES] = p->satelliteShotsFired == 0;
        earned[PLANETNOPOWERUPS] = p->powerupsSpawned > 0 && p->powerupsCollected == 0;
    }
    // Counts the wave and planet flags together. A wave with a 30 multikill that also ends a
    // flawless planet can return several.
    int32_t n = 0;
    for (int32_t m = 0; m < NUMCAREERMEDALS; ++m) n += earned[m] ? 1 : 0;
    return n;
}
