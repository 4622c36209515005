// Helpers of the formation wave tests.
#include "FormationSupport.h"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "FlowSupport.h"
#include "TestSupport.h"
#include "TextUtils.h"
#include "Wave.h"
#include "WavesSupport.h"

namespace formationtest {

// The whole object map is scanned, so members parked anywhere are found. Members marked for
// deletion are left out, while dead ones are kept. The result is sorted by objectUID, which is
// creation order.
std::vector<Enemy*> membersOf(NetRole* peer, const EnemyGroup* group) {
    std::vector<Enemy*> out;
    for (auto& e : peer->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (enemy && !enemy->bMarkedForDeletion && enemy->group.get() == group) out.push_back(enemy);
    }
    std::sort(out.begin(), out.end(), [](const Enemy* a, const Enemy* b) { return a->objectUID < b->objectUID; });
    return out;
}

// Only the exact class counts, not derived ones. The unchecked cast to Enemy requires kind to name
// an Enemy class.
int32_t awakeOf(NetRole* peer, RuntimeClass* kind) {
    int32_t n = 0;
    for (auto& e : peer->objectMap)
        if (e.second->getClass() == kind && !static_cast<Enemy*>(e.second)->bDormant && !e.second->bMarkedForDeletion &&
            !static_cast<Enemy*>(e.second)->isDead())
            ++n;
    return n;
}

void holdShipInCorner(gametest::GameHarness& game) {
    gametest::HeldInput aside;
    aside.target = Vector(-380.0f, -228.0f, 0.0f);
    game.holdInput(0, aside);
}

// The ship is held in the corner before the wave is played, and the result of playWave is returned
// as it is.
bool playFormation(gametest::GameHarness& game, const FormationWave& wave) {
    holdShipInCorner(game);
    return gametest::playWave(game, wave.index);
}

void shootDown(gametest::GameHarness& game, Enemy* enemy) {
    PlayerInfo* player = game.playerOf(0, game.server());
    THEROLE = game.server();
    // Without a first player the enemy dies with no killer.
    enemy->die(player ? player->ship.get() : nullptr);
    THEROLE = nullptr;
}

using gametest::GameHarness;
using gametest::HeldInput;

double createWaveNow(GameHarness& game, int32_t index, Vector shipAt) {
    HeldInput hold;
    hold.target = shipAt;
    game.holdInput(0, hold);
    game.startWave(index);
    GameController* gc = game.controller(game.server());
    // A negative time tells the caller that the wave never reached STATE_STARTWAVE at this index
    // within 10 seconds.
    if (!game.runUntil([&] { return gc->wave == index && gc->state == GameController::STATE_STARTWAVE; }, 10.0))
        return -1.0;
    return game.gameTime;
}

void runUntilTime(GameHarness& game, double time) {
    // A time already passed runs nothing, so the game never has to go backwards.
    if (time > game.gameTime) game.runFor(time - game.gameTime);
}

void halves(GameHarness& game, float& hw, float& hh) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    // For a rect with left -400 and right 400, hw is 400.
    hw = (r.right - r.left) * 0.5f;
    hh = (r.top - r.bottom) * 0.5f;
}

// Each list's children are walked as a linked list. Children that are not enemies are skipped by
// the dynamic_cast, and a null list is skipped entirely.
std::vector<Enemy*> membersOf(QelBase* group, QelBase* waiting) {
    std::vector<Enemy*> out;
    for (QelBase* list : {group, waiting}) {
        if (!list) continue;
        for (BasicLink* link = list->firstChild; link; link = link->next)
            if (Enemy* e = dynamic_cast<Enemy*>(static_cast<QelBase*>(link))) out.push_back(e);
    }
    return out;
}

std::vector<Enemy*> membersOf(GroupDelay* g) { return membersOf(g, g->waitingList.get()); }

std::vector<Enemy*> membersOf(GroupFirstN* g) { return membersOf(g, g->waitingList.get()); }

bool alive(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    if (it == peer->objectMap.end()) return false;
    Enemy* e = dynamic_cast<Enemy*>(it->second);
    return e && !e->isDead() && !e->bMarkedForDeletion;
}

void noDrops(Enemy* e) {
    for (int32_t type = 0; type < Enemy::NUMCARRIED; ++type) e->setCarried(type, 0, 0.0f);
}

// An enemy counts as released when it is awake, owned by an EnemyGroup and above y -4000. One at
// or below that height does not count.
bool released(Enemy* e) {
    return !e->bDormant && e->owner && dynamic_cast<EnemyGroup*>(static_cast<QelBase*>(e->owner)) &&
           e->position.y > -4000.0f;
}

// Each call records one frame. A flight's release time and first position are set the first time
// the enemy is seen released.
void FlightLog::sample(GameHarness& game) {
    std::set<int32_t> seen;
    for (auto& e : game.server()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (!enemy || enemy->getClass() != kind || !released(enemy)) continue;
        // An enemy is marked as seen before the death check, so a dead one still passing
        // released() does not count as gone.
        seen.insert(e.first);
        Flight& f = flights[e.first];
        if (f.released < 0.0) {
            f.released = game.gameTime;
            f.first = enemy->position;
        }
        if (enemy->isDead()) f.died = true;
        // After death only the died flag changes, and motion is no longer tracked.
        if (enemy->isDead() || enemy->bMarkedForDeletion) continue;
        // On the release frame f.released equals gameTime, so the still count starts at 0. With
        // three later frames in the same place the count goes 1, 2, 3, and stop takes that place.
        // After a move, a still run is recorded only if it lasts longer than three frames.
        if (f.released < game.gameTime && std::fabs(f.last.x - enemy->position.x) < 1e-4f &&
            std::fabs(f.last.y - enemy->position.y) < 1e-4f) {
            if (++f.stillFrames > f.longestStill) {
                f.longestStill = f.stillFrames;
                f.stop = enemy->position;
                f.stopped = true;
            }
        } else {
            f.stillFrames = 0;
        }
        f.last = enemy->position;
        f.lowY = std::min(f.lowY, enemy->position.y);
        f.highY = std::max(f.highY, enemy->position.y);
    }
    // Gone is set once, at the first sample in which the enemy is missing or no longer released.
    for (auto& f : flights)
        if (f.second.gone < 0.0 && !seen.count(f.first)) f.second.gone = game.gameTime;
}

std::vector<std::pair<int32_t, Flight>> FlightLog::inReleaseOrder() const {
    std::vector<std::pair<int32_t, Flight>> out(flights.begin(), flights.end());
    // The map yields flights by id, and stable_sort keeps that order among equal release times.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second.released < b.second.released; });
    return out;
}

void shootBlocks(GameHarness& game) {
    std::vector<Enemy*> blocks;
    // The blocks are collected first and shot afterwards, so the walk over objectMap is finished
    // before any die call runs.
    for (auto& e : game.server()->objectMap)
        if (Enemy* enemy = dynamic_cast<Enemy*>(e.second))
            if (enemy->bNonEssential && !enemy->bDormant && !enemy->isDead() && !enemy->bMarkedForDeletion && !parked(enemy))
                blocks.push_back(enemy);
    for (Enemy* b : blocks) shootDown(game, b);
}

void expectMembersByClass(const MembersCase& c) {
    FormationClassAt classAt(c.waveClass);
    gametest::WaveArt art;
    GameHarness game(1);
    // The wave is created at the index, then two more frames let the client receive the new
    // objects.
    ASSERT_GE(createWaveNow(game, c.index), 0.0) << c.wave;
    game.run(2);
    const gametest::Census s = gametest::census(game.server());
    for (const ClassCount& n : c.counts)
        EXPECT_EQ(gametest::countOfClass(s, n.cls()->name), n.n) << c.wave << " " << wideToUtf8(n.cls()->name);
    // The census is compared at once, unlike censusDifference, which allows four frames of lag.
    EXPECT_EQ(gametest::firstDifference(s, gametest::census(game.client())), "") << c.wave;
    EXPECT_FLOAT_EQ(game.controller(game.server())->playfieldScale, c.scale) << c.wave;
    EXPECT_FLOAT_EQ(game.controller(game.client())->playfieldScale, c.scale) << c.wave;
}

std::string censusDifference(GameHarness& game, int32_t client) {
    std::string d = gametest::firstDifference(gametest::census(game.server()), gametest::census(game.client(client)));
    // The comparison runs up to four extra frames until the client agrees.
    for (int32_t lag = 0; lag < 4 && !d.empty(); ++lag) {
        game.run(1);
        d = gametest::firstDifference(gametest::census(game.server()), gametest::census(game.client(client)));
    }
    return d;
}

void expectPeersAgreeEverySecond(int32_t index, GameHarness::Transport transport, int32_t players, int32_t killEvery,
                                 bool blocksToo) {
    gametest::WaveArt art;
    GameHarness game(players, transport, players > 1 ? NetRole::GAME_LAN : NetRole::GAME_LOCAL);
    ASSERT_TRUE(game.everyoneIn()) << index;
    game.runFor(4.0);   // the ships in, their arrival rings gone
    ASSERT_GE(createWaveNow(game, index), 0.0) << index;
    GameController* gc = game.controller(game.server());
    int32_t second = 0;
    // The census is checked before any kills, so kills are first checked a second later.
    while (gc->state == GameController::STATE_STARTWAVE || gc->state == GameController::STATE_PLAYING) {
        game.runFor(1.0);
        ++second;
        for (int32_t i = 0; i < game.clientCount(); ++i)
            ASSERT_EQ(censusDifference(game, i), "") << "wave " << index << " client " << i << " after " << second << " s";
        if (killEvery > 0 && second % killEvery == 0) {
            // This killAwake passes over groups and parked members, and shootBlocks adds the
            // non-essential blocks when blocksToo is set.
            killAwake(game, [](Enemy*) { return false; });
            if (blocksToo) shootBlocks(game);
        }
        // The test fails once 120 seconds have been played while the wave is still in
        // STATE_STARTWAVE or STATE_PLAYING.
        ASSERT_LT(second, 120) << "wave " << index << " never ended";
    }
    EXPECT_GE(second, 3) << "wave " << index << " ended too soon to have been played";
}

void expectSoloGameReaches(int32_t index, const wchar_t* cls, int32_t variant) {
    gametest::WaveArt art;
    // Only the log written from here on is searched, so lines from earlier tests cannot satisfy
    // the checks.
    const size_t from = flowtest::logOf().size();
    GameHarness game(1);
    GameController* gc = game.controller(game.server());
    // Before the game's first wave is made, as a continued game sets it.
    THEROLE = game.server();
    gc->sendSetWave(index);
    THEROLE = nullptr;
    // The controller must reach STATE_PLAYING on its own within 30 seconds. Two more frames then
    // let the client follow before both peers are checked.
    ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_PLAYING; }, 30.0)) << index;
    game.run(2);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        Wave* w = game.controller(peer)->currentWave.get();
        ASSERT_NE(w, nullptr) << index;
        EXPECT_EQ(w->typeName(), cls) << index;
        EXPECT_EQ(w->variant, variant) << index;
        EXPECT_EQ(game.controller(peer)->wave, index);
    }
    const std::string log = flowtest::logOf().substr(from);
    const std::string named = "Wave " + std::to_string(index) + " (" + wideToUtf8(cls) + ") created";
    EXPECT_NE(log.find("S       local_onStateChange |   " + named), std::string::npos) << named;
    EXPECT_NE(log.find("     C  local_onStateChange |   " + named), std::string::npos) << named;
    EXPECT_EQ(log.find("stand-in: Wave"), std::string::npos) << index;
}

}  // namespace formationtest
