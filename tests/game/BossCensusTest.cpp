// Every boss of the game fought the way a player fights it: a ship lined up behind the boss along
// the direction of travel, its ordinary gun held down, and nothing else touching the boss. Each
// boss's own hit points must fall under that fire (a boss that leaves or a wave that ends proves
// nothing) and the client's destruction meter must take in what the boss lost; the apple core,
// behind its turning rings, must go down to fire alone within the time a player with a strong gun
// and missiles would take.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Astronaut.h"
#include "BossAppleCore.h"
#include "BossChefA.h"
#include "BossCrabA.h"
#include "BossCrabB.h"
#include "BossCrabC.h"
#include "BossEggCannonA.h"
#include "BossEggCannonB.h"
#include "BossEggCity.h"
#include "BossInfiniChickA.h"
#include "BossInvaderChunk.h"
#include "BossMotherZez4Yolk.h"
#include "BossSuperChickA.h"
#include "BossSuperChickB.h"
#include "Enemy.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "WavesSupport.h"
#include "Weapon.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace bosscensustest {

using namespace gametest;

// The live enemies of the server that the predicate names, by id.
std::map<int32_t, Enemy*> liveOf(GameHarness& game, const std::function<bool(QelBase*)>& is) {
    std::map<int32_t, Enemy*> out;
    for (const auto& entry : game.server()->objectMap) {
        Enemy* e = dynamic_cast<Enemy*>(entry.second);
        if (e && !e->bMarkedForDeletion && e->hitPoints > 0 && is(e)) out[entry.first] = e;
    }
    return out;
}

// Where a player steers: to the back edge of the playfield, in line with the target across the
// direction of travel (the server holds the ship inside the player area).
Vector behind(GameHarness& game, const Vector& target) {
    const float a = game.controller(game.server())->travelAngle.value;
    return Vector(target.x - 4000.0f * std::cos(a), target.y - 4000.0f * std::sin(a), 0.0f);
}

struct Fight {
    double seconds = 0.0;         // game time the fight ran
    int32_t firstHitPoints = 0;   // the bosses' hit points as each was first seen
    int32_t hitPointsLeft = 0;    // what each held when last seen on the server, gone ones included
    double meterBefore = 0.0, meterAfter = 0.0;   // the client's destruction meter
    int32_t damageCounted = 0;    // what the client's meter took in during the fight, in hit points
    bool waveEnded = false;
    int32_t hitPointsLost() const { return firstHitPoints - hitPointsLeft; }
    std::string describe() const {
        char text[200];
        std::snprintf(text, sizeof text, "after %.1f s: hit points %d of %d, meter %.3f to %.3f (%d counted), wave %s",
                      seconds, hitPointsLeft, firstHitPoints, meterBefore, meterAfter, damageCounted,
                      waveEnded ? "over" : "on");
        return text;
    }
};

// The bosses' hit points as the server holds them, each boss from when it is first seen. One that
// is gone keeps what it held when last seen: leaving the field is no loss, and a boss's last
// hits before it goes down are lost only to the count, never made up.
class BossHitPoints {
public:
    void look(GameHarness& game, const std::function<bool(QelBase*)>& is) {
        for (const auto& entry : game.server()->objectMap) {
            const Enemy* e = dynamic_cast<Enemy*>(entry.second);
            if (!e || !is(entry.second)) continue;
            const int32_t now = e->hitPoints > 0 ? e->hitPoints : 0;
            if (now > 0) first.emplace(entry.first, now);   // counted once it has hit points
            if (first.count(entry.first)) last[entry.first] = now;
        }
    }
    int32_t atFirst() const { return sum(first); }
    int32_t atLast() const { return sum(last); }

private:
    static int32_t sum(const std::map<int32_t, int32_t>& m) {
        int32_t total = 0;
        for (const auto& entry : m) total += entry.second;
        return total;
    }
    std::map<int32_t, int32_t> first, last;
};

// The client's destruction meter: the share of the wave's counted hit points taken so far.
double meter(GameHarness& game) {
    const GameController* gc = game.controller(game.client());
    return gc->waveStats.totalHitPoints > 0
               ? static_cast<double>(gc->waveStats.damageDealt) / static_cast<double>(gc->waveStats.totalHitPoints)
               : 0.0;
}
int32_t meterDamage(GameHarness& game) { return game.controller(game.client())->waveStats.damageDealt; }

using Kind = bool (*)(QelBase*);
template <class T>
bool is(QelBase* o) {
    return dynamic_cast<T*>(o) != nullptr;
}
bool nothing(QelBase*) { return false; }

// How the player plays: the gun (the ship's own, the machine gun) held at a level, as a player keeps
// it by picking up power after a lost ship; lives enough for the fight; with missiles, one fired
// every four seconds.
struct Player {
    int32_t level = 10;
    bool missiles = false;
};

// Plays the wave (in play already) with the gun held on the first live boss, or on what the wave
// brings before it, until the bosses have lost the share of their hit points (with a share of 1,
// until the wave is over), at most maxSeconds of game time. Nothing but the ship's shots and
// missiles touches an enemy.
Fight fight(GameHarness& game, Kind boss, Kind opening, Player how, double share, double maxSeconds) {
    Fight f;
    GameController* gc = game.controller(game.server());
    PlayerInfo* player = game.playerOf(0, game.server());
    BossHitPoints bossHitPoints;
    const auto countBosses = [&] {
        bossHitPoints.look(game, boss);
        f.firstHitPoints = bossHitPoints.atFirst();
        f.hitPointsLeft = bossHitPoints.atLast();
    };
    f.meterBefore = meter(game);
    const int32_t damageBefore = meterDamage(game);
    HeldInput input;
    input.fire = true;
    const double start = game.gameTime;
    for (int32_t step = 0; game.gameTime - start < maxSeconds; ++step) {
        // Counted before the wave's end is looked at: what the last step took shows.
        countBosses();
        if (gc->state != GameController::STATE_PLAYING) break;
        if (share < 1.0 && f.firstHitPoints > 0 && f.hitPointsLeft <= f.firstHitPoints * (1.0 - share)) break;
        THEROLE = game.server();
        PlayerObject* ship = player->ship.get();
        if (ship && ship->weapon && ship->weapon->powerLevel < how.level)
            ship->installWeapon(ship->weapon->weaponType, how.level);
        if (player->lives < 10) player->setLives(100);
        if (how.missiles && player->missiles < 1) player->setMissiles(5);
        THEROLE = nullptr;
        const std::map<int32_t, Enemy*> bosses = liveOf(game, boss);
        const std::map<int32_t, Enemy*> aims = bosses.empty() ? liveOf(game, opening) : bosses;
        if (!aims.empty()) input.target = behind(game, aims.begin()->second->position);
        // A missile is a press: down for one eighth of a second, then up again.
        input.missile = how.missiles && step % 32 == 0;
        game.holdInput(0, input);
        game.runFor(0.125);
    }
    countBosses();   // the last step's hits, when the time ran out
    input.fire = input.missile = false;
    game.holdInput(0, input);
    game.runFor(0.25);   // the last hits reach the client's meter
    f.seconds = game.gameTime - start;
    f.meterAfter = meter(game);
    f.damageCounted = meterDamage(game) - damageBefore;
    f.waveEnded = gc->state != GameController::STATE_PLAYING;
    return f;
}

TEST(BossCensus, EveryBossLosesHitPointsToAShipsGunAndTheClientsMeterFollows) {
    struct Case {
        int32_t index;
        Kind boss;      // the part whose death ends the fight
        Kind opening;   // what the wave brings before its boss
    };
    const Case cases[] = {
        {9, &is<BossSuperChickA>, &is<Astronaut>},
        {19, &is<BossCrabA>, &nothing},
        {29, &is<BossMotherZez4Yolk>, &is<BossEggCannonA>},
        {39, &is<BossInfiniChickA>, &nothing},
        {49, &is<BossCrabB>, &nothing},
        {59, &is<BossEggCity>, &nothing},
        {69, &is<BossInvaderChunk>, &nothing},
        {79, &is<BossAppleCore>, &nothing},
        {89, &is<BossCrabC>, &nothing},
        {99, &is<BossChefA>, &nothing},
        {109, &is<BossSuperChickB>, &nothing},
        {119, &is<BossEggCannonB>, &nothing},
    };
    WaveArt art;
    for (const Case& c : cases) {
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        const Fight f = fight(game, c.boss, c.opening, Player{}, 0.03, 60.0);
        EXPECT_GT(f.firstHitPoints, 0) << "wave " << c.index << ": no boss came";
        EXPECT_LE(f.hitPointsLeft, f.firstHitPoints * 0.97) << "wave " << c.index << " " << f.describe();
        EXPECT_GT(f.meterAfter, f.meterBefore) << "wave " << c.index << " " << f.describe();
        // The boss's loss is in the meter (the wave's other enemies may add to it).
        EXPECT_GE(f.damageCounted, f.hitPointsLost()) << "wave " << c.index << " " << f.describe();
    }
}

TEST(BossCensus, TheAppleCoreWaveEndsByFireAloneWithinAMinuteOfAStrongGun) {
    struct Case {
        Player how;
        double seconds;   // from the wave's start, the core's ten-second glide included
    };
    // A strong gun with missiles breaks through the turning rings in about half a minute; the
    // strongest gun alone in under a minute.
    const Case cases[] = {{{10, true}, 50.0}, {{20, false}, 70.0}};
    WaveArt art;
    for (const Case& c : cases) {
        const std::string what = "level " + std::to_string(c.how.level) + (c.how.missiles ? " with missiles" : " alone");
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, 79)) << what;
        const Fight f = fight(game, &is<BossAppleCore>, &nothing, c.how, 1.0, c.seconds);
        EXPECT_TRUE(f.waveEnded) << what << " " << f.describe();
        EXPECT_EQ(f.firstHitPoints, BossAppleCore::HIT_POINTS) << what;
        EXPECT_DOUBLE_EQ(f.meterAfter, 1.0) << what << " " << f.describe();
        // The core's points went to the player whose shots brought it down.
        EXPECT_GE(game.playerOf(0, game.server())->score, BossAppleCore::POINTS) << what;
    }
}

}  // namespace bosscensustest
