// The fence-pairs, fence-barrier, fence-grid, feather and safe-box waves: what each creates by
// class on both peers, when its groups let their rows and slots out, how each ends left alone or
// shot down with a player firing (the peers' census compared every second) and whether it pays the
// kill bonus; fences dying with their ends, the barrier's rows one after another, the feather
// cloud's zoom, gift, slots, lines and bubbles, and the safe boxes' passes, hint and comment.
#include <cmath>
#include <string>
#include <vector>

#include "Bomb.h"
#include "BarrierC1.h"
#include "Chick.h"
#include "CollectibleGift.h"
#include "ContextHud.h"
#include "CrossingSupport.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "EnemyGroup.h"
#include "Feather.h"
#include "Fence.h"
#include "FlowSupport.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionCurve.h"
#include "NavMotionLine.h"
#include "NavMotionPoint.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionVelocity.h"
#include "NavMotionWait.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "QelInput.h"
#include "QelMath.h"
#include "Safebox.h"
#include "ScopedInput.h"
#include "TestSupport.h"
#include "ControlNames.h"
#include "Wave.h"
#include "WaveFeatherAmbush.h"
#include "WaveFeatherBelt.h"
#include "WaveSafebox.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace obstaclewavestest {

using namespace gametest;

constexpr double kFrame = GameHarness::kStep;

bool aliveOn(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    if (it == peer->objectMap.end() || it->second->bMarkedForDeletion) return false;
    // Groups and fences have no hit points: only what can be shot can be dead.
    const Enemy* e = dynamic_cast<const Enemy*>(it->second);
    return !e || !e->bStatistics || !e->isDead();
}

// Out of its group's waiting list and in play.
bool outInPlay(NetRole* peer, int32_t id) {
    if (!aliveOn(peer, id)) return false;
    const GameObject* o = dynamic_cast<const GameObject*>(peer->objectMap.at(id));
    return o && !o->bDormant && o->BasicLink::owner;
}

template <class T>
std::vector<T*> serverOf(GameHarness& game) {
    return formationtest::objectsOf<T>(game.server());
}

void dieOnServer(GameHarness& game, Enemy* e) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    THEROLE = game.server();
    if (aliveOn(game.server(), e->objectUID)) e->die(ship);
    THEROLE = nullptr;
}

// Every counted enemy that is out in play dies at the first player's hand, but the spared one.
void shootEveryCounted(GameHarness& game, int32_t sparedId) {
    std::vector<Enemy*> victims;
    for (auto& entry : game.server()->objectMap) {
        Enemy* e = dynamic_cast<Enemy*>(entry.second);
        if (e && e->bStatistics && e->objectUID != sparedId && outInPlay(game.server(), e->objectUID)) victims.push_back(e);
    }
    for (Enemy* e : victims) dieOnServer(game, e);
}

float halfWidth(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    return (r.right - r.left) * 0.5f;
}
float halfHeight(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    return (r.top - r.bottom) * 0.5f;
}

// The first player fires all the time from the bottom left corner.
void fireFromCorner(GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    HeldInput firing;
    firing.target = Vector(0.95f * r.left, 0.95f * r.bottom, 0.0f);
    firing.fire = true;
    game.holdInput(0, firing);
}

struct Ending {
    bool ended = false;
    double seconds = 0.0;
    int32_t killBonus = -1;
    std::string censusDifference;
};

// Plays until the wave is over (at most maxSeconds), comparing the peers' census every second; from
// `shootFrom` seconds on every counted enemy out in play but the spared one is shot each frame.
Ending playOut(GameHarness& game, double maxSeconds, double shootFrom, int32_t sparedId) {
    Ending out;
    GameController* gc = game.controller(game.server());
    const double start = game.gameTime;
    auto playing = [&] { return gc->state == GameController::STATE_PLAYING; };
    double nextCensus = start + 1.0;
    while (game.gameTime - start < maxSeconds && playing()) {
        if (game.gameTime - start >= shootFrom) shootEveryCounted(game, sparedId);
        game.frame();
        out.killBonus = gc->killBonusCount();
        if (game.gameTime >= nextCensus) {
            nextCensus += 1.0;
            const std::string d = crossingtest::everyPeerCensusDifference(game, false);
            if (out.censusDifference.empty() && !d.empty())
                out.censusDifference = "after " + std::to_string(game.gameTime - start) + " s: " + d;
        }
    }
    out.ended = !playing();
    out.seconds = game.gameTime - start;
    return out;
}

// When each of the group's members (as parked when play began) first came out, in seconds of play.
std::vector<double> releaseTimes(GameHarness& game, const EnemyGroup* group, double maxSeconds) {
    std::vector<int32_t> ids;
    for (Enemy* e : formationtest::membersOf(game.server(), group)) ids.push_back(e->objectUID);
    std::vector<double> out(ids.size(), -1.0);
    const double start = game.gameTime;
    auto allOut = [&] {
        for (double t : out)
            if (t < 0.0) return false;
        return true;
    };
    while (game.gameTime - start < maxSeconds && !allOut()) {
        for (size_t i = 0; i < ids.size(); ++i)
            if (out[i] < 0.0 && outInPlay(game.server(), ids[i])) out[i] = game.gameTime - start;
        game.frame();
    }
    return out;
}

int32_t countedCreated(GameHarness& game) {
    return static_cast<int32_t>(serverOf<Devirov>(game).size() + serverOf<ZoravarMetal>(game).size() +
                                serverOf<Chick>(game).size() + serverOf<EggshellCoin>(game).size() +
                                serverOf<Feather>(game).size() + serverOf<Bomb>(game).size());
}

TEST(ObstacleWaves, EachWaveCreatesItsObjectsByClassOnBothPeers) {
    struct Count {
        RuntimeClass* (*cls)();
        int32_t fewest, most;
    };
    struct Case {
        int32_t index;
        std::vector<Count> counts;
        float playfieldScale;
    };
    const Case cases[] = {
        {15,
         {{&Devirov::staticClass, 40, 40}, {&Fence::staticClass, 20, 20}, {&EnemyGroup::staticClass, 20, 20},
          {&GroupDelay::staticClass, 1, 1}, {&NavMotionCurve::staticClass, 40, 40}, {&NavMotionWait::staticClass, 40, 40},
          {&NavMotionRemove::staticClass, 40, 40}, {&ZoravarMetal::staticClass, 0, 0}},
         1.0f},
        {104, {{&ZoravarMetal::staticClass, 60, 60}, {&Fence::staticClass, 40, 40}, {&Devirov::staticClass, 0, 0}}, 1.5f},
        // 25 members; 13 chicks, 8 chickens and 4 shells with a chicken each; a fence each.
        {42,
         {{&GroupFirstN::staticClass, 1, 1}, {&BarrierC1::staticClass, 1, 1}, {&EnemyGroup::staticClass, 30, 30},
          {&Chick::staticClass, 13, 13}, {&Devirov::staticClass, 12, 12}, {&EggshellCoin::staticClass, 4, 4},
          {&Fence::staticClass, 25, 25}, {&NavMotionRandomPoint::staticClass, 30, 30}},
         1.0f},
        // Two row fences in each of ten rows and a link to the row before with chance 0.9.
        {53,
         {{&Devirov::staticClass, 29, 29}, {&EnemyGroup::staticClass, 10, 10}, {&GroupDelay::staticClass, 1, 1},
          {&Fence::staticClass, 20 + 18, 20 + 26}, {&NavMotionLine::staticClass, 29, 29},
          {&NavMotionRemove::staticClass, 29, 29}},
         1.0f},
        {85, {{&ZoravarMetal::staticClass, 44, 44}, {&Fence::staticClass, 20 + 28, 20 + 39}}, 1.5f},
        {30,
         {{&Feather::staticClass, 29, 29}, {&Bomb::staticClass, 3, 3}, {&GroupDelay::staticClass, 1, 1},
          {&NavMotionVelocity::staticClass, 3, 3}},
         2.0f},
        {32,
         {{&Feather::staticClass, 14, 14}, {&GroupDelay::staticClass, 27, 27}, {&Devirov::staticClass, 78, 182},
          {&Bomb::staticClass, 0, 0}},
         2.0f},
        // Three passes a box, and a point motion of the box's own.
        {18, {{&Safebox::staticClass, 1, 1}, {&NavMotionPoint::staticClass, 4, 4}, {&NavMotionRemove::staticClass, 1, 1}}, 1.0f},
        {108, {{&Safebox::staticClass, 2, 2}, {&NavMotionPoint::staticClass, 8, 8}}, 1.0f},
        {118, {{&Safebox::staticClass, 3, 3}, {&NavMotionPoint::staticClass, 12, 12}}, 1.0f},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        game.run(2);
        const Census s = census(game.server());
        for (const Count& n : c.counts) {
            const int32_t have = countOfClass(s, n.cls()->name);
            EXPECT_GE(have, n.fewest) << c.index << " " << wideToUtf8(n.cls()->name);
            EXPECT_LE(have, n.most) << c.index << " " << wideToUtf8(n.cls()->name);
        }
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.index;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            EXPECT_FLOAT_EQ(game.controller(peer)->playfieldScale, c.playfieldScale) << c.index;
    }
}

// The shared draws from one fixed seed, so that a case plays the same travel angles and slots
// every run.
static void seedSharedDraws(GameHarness& game) {
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(42);
    THEROLE = nullptr;
    game.run(1);
}

// Rows and slots leave their group at once and then at the group's gaps.
TEST(ObstacleWaves, GroupsLetTheirRowsAndSlotsOutAtTheirGaps) {
    struct Case {
        int32_t index;
        double minGap, maxGap;
        size_t members;
        double maxSeconds;
    };
    const Case cases[] = {
        {15, 1.0, 2.0, 20, 45.0},
        {53, 2.0, 2.0, 10, 25.0},
        {30, 0.25, 0.25, 32, 10.0},
        {32, 0.375, 0.375, 40, 18.0},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        // The corner's shots may meet a slot before it is let out, at some travel angles.
        seedSharedDraws(game);
        fireFromCorner(game);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        const auto groups = serverOf<GroupDelay>(game);
        ASSERT_FALSE(groups.empty()) << c.index;
        const std::vector<double> times = releaseTimes(game, groups.front(), c.maxSeconds);
        ASSERT_EQ(times.size(), c.members) << c.index;
        EXPECT_GE(times[0], 0.0) << c.index;
        EXPECT_LE(times[0], 2 * kFrame) << c.index;
        // In their order, the last after all the gaps.
        for (size_t k = 1; k < times.size(); ++k) {
            ASSERT_GE(times[k], 0.0) << c.index << " slot " << k << " never came out";
            EXPECT_GE(times[k], times[k - 1]) << c.index << " slot " << k;
            EXPECT_LE(times[k] - times[k - 1], c.maxGap + 1.5 * kFrame) << c.index << " slot " << k;
        }
        const double gaps = static_cast<double>(times.size() - 1);
        // (the first came out as the wave was made, 0.1 s before play)
        EXPECT_GE(times.back() - times.front(), gaps * c.minGap - 0.1 - 2 * kFrame) << c.index;
        EXPECT_LE(times.back() - times.front(), gaps * c.maxGap + 2 * kFrame) << c.index;
    }
}

// Each wave played out with the player firing: left alone, shot down, one enemy let through, the
// barrier's hub left standing; the peers agree every second.
TEST(ObstacleWaves, EachWaveEndsLeftAloneOrShotDownAndPaysItsKillBonusOnlyForAllKilled) {
    constexpr double kNever = 1e9;
    enum Spare { NOBODY, FIRST_CHICKEN };
    struct Case {
        const char* what;
        int32_t index;
        double shootFrom;
        Spare spare;
        bool hubFirst;
        double maxSeconds;
        double notBefore;
        double notAfter;
        bool paid;
    };
    // (Times count from the start of play, 0.1 s after the wave was made.)
    const Case cases[] = {
        // Twenty rows over about 30 s, each chicken at least 2.4 half-heights at 50 to 200 a second, then 3 s.
        {"fence pairs, left alone", 15, kNever, NOBODY, false, 90.0, 20.0, 75.0, false},
        {"fence pairs, all shot", 15, 0.0, NOBODY, false, 60.0, 19.0, 45.0, true},
        {"fence pairs, one let through", 15, 0.0, FIRST_CHICKEN, false, 60.0, 0.0, 45.0, false},
        // The hub is non-essential: it is dismissed 2 s after the last member, and costs the bonus.
        {"fence barrier, the hub left standing", 42, 0.0, NOBODY, false, 60.0, 2.0, 30.0, false},
        {"fence barrier, the hub broken first", 42, 0.0, NOBODY, true, 60.0, 0.0, 30.0, true},
        // Nine gaps of 2 s, then 3.2 half-heights at 100 a second.
        {"fence grid, left alone", 53, kNever, NOBODY, false, 60.0, 17.8, 35.0, false},
        {"fence grid, all shot", 53, 0.0, NOBODY, false, 60.0, 17.8, 25.0, true},
        {"fence grid, one let through", 53, 0.0, FIRST_CHICKEN, false, 60.0, 17.8, 35.0, false},
        {"armoured fence grid, all shot", 85, 0.0, NOBODY, false, 60.0, 17.8, 25.0, true},
        {"feather belt, left alone", 30, kNever, NOBODY, false, 60.0, 7.6, 40.0, false},
        {"feather belt, all shot", 30, 0.0, NOBODY, false, 60.0, 7.6, 15.0, true},
        {"feather ambush, all shot", 32, 0.0, NOBODY, false, 60.0, 14.6, 25.0, true},
        // Three passes of 8 s; no bonus is offered.
        {"safe box, left alone", 18, kNever, NOBODY, false, 40.0, 23.5, 26.0, false},
        {"three safe boxes, broken", 118, 0.0, NOBODY, false, 40.0, 0.0, 1.0, false},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        // One shared seed for every case: the player here shoots from a corner, and at some travel
        // angles a feather let out drifts off before it is shot, which rightly costs the bonus.
        seedSharedDraws(game);
        fireFromCorner(game);
        ASSERT_TRUE(playWave(game, c.index)) << c.what;
        const int32_t created = countedCreated(game);
        int32_t spared = 0;
        if (c.spare == FIRST_CHICKEN) spared = serverOf<Devirov>(game).front()->objectUID;
        if (c.hubFirst) dieOnServer(game, serverOf<BarrierC1>(game).front());
        const Ending end = playOut(game, c.maxSeconds, c.shootFrom, spared);
        EXPECT_TRUE(end.ended) << c.what << ": still on after " << end.seconds << " s";
        EXPECT_GE(end.seconds, c.notBefore) << c.what;
        EXPECT_LE(end.seconds, c.notAfter) << c.what;
        EXPECT_EQ(end.censusDifference, "") << c.what;
        // Shells set chickens free that count as well.
        if (c.paid) EXPECT_GE(end.killBonus, created) << c.what;
        else EXPECT_EQ(end.killBonus, -1) << c.what;
    }
}

// A fence dies as soon as either of its ends is gone; the other end flies on.
TEST(FenceWaves, AFenceDiesWithEitherOfItsEnds) {
    struct Case {
        int32_t index;
        bool killA;
    };
    const Case cases[] = {{15, true}, {15, false}, {53, true}, {53, false}, {104, false}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        Fence* fence = serverOf<Fence>(game).front();
        ASSERT_TRUE(game.runUntil([&] { return outInPlay(game.server(), fence->objectUID); }, 3.0)) << c.index;
        game.runFor(0.5);
        Enemy* victim = dynamic_cast<Enemy*>(c.killA ? fence->endpointA.get() : fence->endpointB.get());
        Enemy* other = dynamic_cast<Enemy*>(c.killA ? fence->endpointB.get() : fence->endpointA.get());
        ASSERT_TRUE(victim && other) << c.index;
        const int32_t fenceId = fence->objectUID, otherId = other->objectUID;
        dieOnServer(game, victim);
        game.run(3);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            EXPECT_FALSE(aliveOn(peer, fenceId)) << c.index << (c.killA ? " end A" : " end B");
            EXPECT_TRUE(aliveOn(peer, otherId)) << c.index;
        }
    }
}

// The last row of the grid has two chickens; its second row fence reaches the third chicken of the
// row before, still in its slot. Gone before the last row comes, that fence dies as the row comes.
TEST(FenceGridWave, TheLastRowsSecondFenceReachesTheRowBeforeAndDiesAtOnceWhenThatEndIsGone) {
    for (int32_t index : {53, 85}) {
        WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(playWave(game, index)) << index;
        const auto rows = serverOf<EnemyGroup>(game);
        ASSERT_EQ(rows.size(), 10u);
        auto hensOf = [&](const EnemyGroup* row) {
            std::vector<Enemy*> hens;
            for (Enemy* e : formationtest::membersOf(game.server(), row))
                if (!dynamic_cast<Fence*>(e)) hens.push_back(e);
            return hens;
        };
        auto fencesOf = [&](const EnemyGroup* row) {
            std::vector<Fence*> fences;
            for (Enemy* e : formationtest::membersOf(game.server(), row))
                if (Fence* f = dynamic_cast<Fence*>(e)) fences.push_back(f);
            return fences;
        };
        const std::vector<Enemy*> last = hensOf(rows[9]), before = hensOf(rows[8]);
        ASSERT_EQ(last.size(), 2u);
        ASSERT_GE(before.size(), 3u);
        Fence* reach = fencesOf(rows[9]).at(1);
        EXPECT_EQ(reach->endpointA.get(), last[1]) << index;
        EXPECT_EQ(reach->endpointB.get(), before[2]) << index;
        const int32_t reachId = reach->objectUID;
        ASSERT_TRUE(game.runUntil([&] { return outInPlay(game.server(), rows[8]->objectUID); }, 25.0)) << index;
        dieOnServer(game, before[2]);
        ASSERT_TRUE(game.runUntil([&] { return outInPlay(game.server(), last[0]->objectUID); }, 5.0)) << index;
        game.run(2);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            EXPECT_FALSE(aliveOn(peer, reachId)) << index;
    }
}

// Only one row is out at a time: the next comes once every member and fence of the row is gone.
TEST(FenceBarrierWave, ARowComesOnlyOnceTheRowBeforeIsGone) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, 42));
    GroupFirstN* rowGroup = serverOf<GroupFirstN>(game).front();
    const std::vector<Enemy*> rows = formationtest::membersOf(game.server(), rowGroup);
    ASSERT_EQ(rows.size(), 5u);
    std::vector<int32_t> rowIds;
    for (Enemy* r : rows) rowIds.push_back(r->objectUID);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        ASSERT_TRUE(game.runUntil([&] { return outInPlay(game.server(), rowIds[i]); }, 1.0)) << "row " << i;
        std::vector<Enemy*> members;
        for (Enemy* carrier : formationtest::membersOf(game.server(), static_cast<EnemyGroup*>(rows[i])))
            for (Enemy* m : formationtest::membersOf(game.server(), static_cast<EnemyGroup*>(carrier))) members.push_back(m);
        ASSERT_EQ(members.size(), 2 * i + 1) << "row " << i;
        game.runFor(1.0);
        for (size_t k = 0; k + 1 < members.size(); ++k) dieOnServer(game, members[k]);
        game.runFor(1.0);
        EXPECT_FALSE(outInPlay(game.server(), rowIds[i + 1])) << "row " << i + 1 << " came with row " << i << " still on";
        dieOnServer(game, members.back());
        EXPECT_TRUE(game.runUntil([&] { return outInPlay(game.server(), rowIds[i + 1]); }, 0.5)) << "row " << i + 1;
    }
    EXPECT_EQ(crossingtest::everyPeerCensusDifference(game, false), "");
}

// The feather waves by wave in planet: zoom 2 and a random travel direction,
// the slots by kind, the intro lines and the two speech bubbles.
TEST(FeatherWaves, ZoomTravelSlotsIntroLinesAndBubblesByWaveInPlanet) {
    struct Case {
        int32_t index;
        bool ambush;
        int32_t line1, line2, line3;
        int32_t bubble;
    };
    const Case cases[] = {
        {30, false, TXT_WAVEFEATHERBELT1, TXT_WAVEFEATHERBELT2, TXT_WAVEFEATHERBELT3, 0},
        {31, false, 0, TXT_WAVEFEATHERBELT2, TXT_WAVEFEATHERBELT3, 0},
        {32, true, 0, TXT_WAVEFEATHERAMBUSH2, TXT_WAVEFEATHERAMBUSH3, 0},
        {33, false, 0, TXT_WAVEFEATHERBELT2B, 0, TXT_BUBBLEPILLOWS},
        {34, false, 0, TXT_WAVEFEATHERBELT2B, 0, 0},
        {35, true, 0, TXT_WAVEFEATHERAMBUSH2, TXT_WAVEFEATHERAMBUSH3, 0},
        {36, false, 0, TXT_WAVEFEATHERBELT2C, 0, TXT_BUBBLEFEATHEREND},
        {37, false, 0, TXT_WAVEFEATHERBELT2C, 0, 0},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        // The ship waits in the bottom left corner, out of the falling gift's way.
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        // The gift falls in from above the playfield as it was before this wave's zoom: the playfield
        // of the frame before the gift came is that one.
        GameController* controller = game.controller(game.server());
        PlayRect before = controller->getPlayfieldRect();
        game.startWave(c.index);
        ASSERT_TRUE(game.runUntil(
            [&] {
                if (!serverOf<CollectibleGift>(game).empty()) return true;
                before = controller->getPlayfieldRect();
                return false;
            },
            10.0))
            << c.index << ": no gift";
        {
            const std::vector<CollectibleGift*> gifts = serverOf<CollectibleGift>(game);
            ASSERT_EQ(gifts.size(), 1u) << c.index;
            const Vector at = gifts.front()->position;
            EXPECT_GE(at.x, 0.9f * before.left) << c.index;
            EXPECT_LT(at.x, 0.9f * before.left + 0.9f * (before.right - before.left)) << c.index;
            // (it has fallen for at most a frame, at 50 to 100 a second)
            EXPECT_LE(at.y, before.top + 50.0f) << c.index;
            EXPECT_GE(at.y, before.top + 50.0f - 100.0f * 2.0f * static_cast<float>(kFrame)) << c.index;
        }
        const CollectibleGift* gift = serverOf<CollectibleGift>(game).front();
        const int32_t giftId = gift->objectUID, giftType = gift->weaponType;
        // The slots are looked at as the wave makes them: one let out early may leave the view (and
        // be removed) before play begins, at some travel angles.
        ASSERT_TRUE(game.runUntil([&] { return !serverOf<GroupDelay>(game).empty(); }, 10.0)) << c.index;
        EXPECT_LT(before.top, controller->getPlayfieldRect().top) << c.index << ": the gift came after the zoom";
        auto* copy = dynamic_cast<CollectibleGift*>(game.client()->findObject(giftId));
        ASSERT_NE(copy, nullptr) << c.index << ": the gift is not on the client";
        EXPECT_EQ(copy->weaponType, giftType) << c.index;
        {
            Wave* w = game.controller(game.server())->currentWave.get();
            const float a = w->travelAngle;
            // Slots by kind, in the order they leave the slot group.
            GroupDelay* slots = serverOf<GroupDelay>(game).front();
            const std::vector<Enemy*> inSlots = formationtest::membersOf(game.server(), slots);
            const int32_t expectedSlots = c.ambush ? WaveFeatherAmbush::kSlots : WaveFeatherBelt::kSlots;
            // The first slot leaves the group in the frame the wave is made. At some travel angles
            // (a draw of each run) its start lies beyond an edge of the view with its drift carrying
            // it further out, and it is removed at once: only a slot already let out may be gone,
            // and the slots left are the last ones, in order.
            const int32_t gone = expectedSlots - static_cast<int32_t>(inSlots.size());
            ASSERT_GE(gone, 0) << c.index;
            ASSERT_LE(gone, slots->releases) << c.index << ": a slot still parked is missing";
            const float drift = 150.0f + 100.0f * static_cast<float>(w->variant) / 8.0f;
            for (int32_t k = gone; k < expectedSlots; ++k) {
                Enemy* s = inSlots[static_cast<size_t>(k - gone)];
                if (c.ambush && k % 3 != 0) {
                    ASSERT_NE(dynamic_cast<GroupDelay*>(s), nullptr) << c.index << " slot " << k;
                    const size_t n = formationtest::membersOf(game.server(), static_cast<GroupDelay*>(s)).size();
                    EXPECT_GE(n, 3u) << c.index << " slot " << k;
                    EXPECT_LE(n, 7u) << c.index << " slot " << k;
                } else if (!c.ambush && k > 0 && k % 10 == 0) {
                    EXPECT_NE(dynamic_cast<Bomb*>(s), nullptr) << c.index << " slot " << k;
                } else {
                    Feather* f = dynamic_cast<Feather*>(s);
                    ASSERT_NE(f, nullptr) << c.index << " slot " << k;
                    const float speed = std::sqrt(f->velocity.x * f->velocity.x + f->velocity.y * f->velocity.y);
                    EXPECT_NEAR(speed, drift, 0.01f) << c.index << " slot " << k;
                    EXPECT_NEAR(std::atan2(-f->velocity.y, -f->velocity.x), std::atan2(std::sin(a), std::cos(a)), 1e-3f)
                        << c.index << " slot " << k << ": feathers drift against the travel direction";
                }
            }
        }
        ASSERT_TRUE(game.runUntil(
            [&] {
                GameController* gc = game.controller(game.server());
                return gc->wave == c.index && gc->state == GameController::STATE_PLAYING;
            },
            10.0))
            << c.index;
        Wave* w = game.controller(game.server())->currentWave.get();
        EXPECT_EQ(w->introText1, c.line1) << c.index;
        EXPECT_EQ(w->introText2, c.line2) << c.index;
        EXPECT_EQ(w->introText3, c.line3) << c.index;
        const float a = w->travelAngle;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, static_cast<float>(M_2PI));
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            EXPECT_FLOAT_EQ(game.controller(peer)->playfieldScale, 2.0f) << c.index;
            EXPECT_FLOAT_EQ(game.controller(peer)->currentWave->travelAngle, a) << c.index;
        }
        const UString said = game.playerOf(0, game.server())->ship->lastSaid;
        EXPECT_EQ(said, c.bubble ? UString(GameText::get(c.bubble)) : UString()) << c.index;
    }
}

// A box crosses from just beyond one side to beyond the other three times, 8 s each, the first time
// in the upper part; then it is removed unbroken and the wave ends. Boxes alternate their sides.
TEST(SafeboxWave, BoxesCrossThreeTimesFromAlternateSidesAndAreRemovedUnbroken) {
    for (int32_t index : {18, 108, 118}) {
        WaveArt art;
        GameHarness game(1);
        fireFromCorner(game);
        ASSERT_TRUE(playWave(game, index)) << index;
        const float hw = halfWidth(game), hh = halfHeight(game);
        const auto boxes = serverOf<Safebox>(game);
        ASSERT_FALSE(boxes.empty());
        std::vector<int32_t> ids;
        std::vector<float> sides;
        for (Safebox* b : boxes) {
            ids.push_back(b->objectUID);
            sides.push_back(b->navigator->pos.x < 0.0f ? -1.0f : 1.0f);
            // (play begins 0.1 s after the boxes set off)
            EXPECT_NEAR(std::fabs(b->navigator->pos.x), 1.21f * hw, 0.05f * hw) << index;
        }
        for (size_t i = 1; i < sides.size(); ++i) EXPECT_EQ(sides[i], -sides[i - 1]) << index << " box " << i;
        for (int32_t pass = 1; pass <= 3; ++pass) {
            // Just before the end of each pass.
            game.runFor(pass == 1 ? 7.8 : 8.0);
            for (size_t i = 0; i < boxes.size(); ++i) {
                ASSERT_TRUE(aliveOn(game.server(), ids[i])) << index << " pass " << pass;
                const Vector at = boxes[i]->navigator->pos;
                const float expected = (pass % 2 == 1 ? -sides[i] : sides[i]) * 1.21f * hw;
                EXPECT_NEAR(at.x, expected, 0.05f * hw) << index << " box " << i << " pass " << pass;
                EXPECT_LT(at.y, 0.8f * hh) << index;
                EXPECT_GE(at.y, (pass == 1 ? 0.25f : -0.25f) * hh - 1.0f) << index << " pass " << pass;
            }
        }
        game.runFor(0.5);
        for (int32_t id : ids) EXPECT_FALSE(aliveOn(game.server(), id)) << index;
        EXPECT_EQ(game.controller(game.server())->killBonusCount(), -1) << index;
        EXPECT_TRUE(game.runUntil([&] { return game.controller(game.server())->state != GameController::STATE_PLAYING; }, 1.0))
            << index;
    }
}

// The satellite reminder only at wave 18 with the mouse and tips on; the ship's comment only at 28.
TEST(SafeboxWave, TheSatelliteHintAtWave18WithMouseAndTipsAndTheCommentAtWave28) {
    struct Case {
        int32_t index;
        int32_t mode;
        bool tips;
        bool hint;
        bool comment;
    };
    const Case cases[] = {
        {18, QelInput::MODE_MOUSE, true, true, false},  {18, QelInput::MODE_KEYBOARD, true, false, false},
        {18, QelInput::MODE_MOUSE, false, false, false}, {28, QelInput::MODE_MOUSE, true, false, true},
        {38, QelInput::MODE_MOUSE, true, false, false},
    };
    for (const Case& c : cases) {
        WaveArt art;
        qeltest::ScopedInput scoped;
        scoped.input->inputMode = c.mode;
        ProfileAccess profile;
        profile.bTips = c.tips;
        profile.controls[0].mouseAltFire = 2;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_TRUE(playWave(game, c.index)) << c.index;
        game.run(2);
        const UString line = game.controller(game.client())->hud->messages[9];
        const UString hint = WaveSafebox::satelliteHint(2, ControlNames::keyName(profile.getKeyBindings(0).altFire));
        EXPECT_EQ(line == hint, c.hint) << c.index << " mode " << c.mode << ": " << wideToUtf8(line);
        if (c.hint) {
            EXPECT_NE(line.find(GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON2)), UString::npos);
        }
        const UString said = game.playerOf(0, game.server())->ship->lastSaid;
        EXPECT_EQ(said == UString(GameText::get(TXT_BUBBLESAFEBOX)), c.comment) << c.index;
    }
}

// However large a variant, the boxes stay within the largest variant's; a negative one makes none
// but still draws the side, so the peers stay in step.
TEST(SafeboxWave, AVariantBeyondTheTableBuildsABoundedNumberOfBoxes) {
    struct Case {
        int32_t variant;
        int32_t boxes;
    };
    const Case cases[] = {{-1, 0}, {0, 1}, {2, 3}, {7, 8}, {1000, 8}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        game.startWave(18);
        ASSERT_TRUE(game.runUntil([&] { return game.controller(game.client())->state == GameController::STATE_PREPAREWAVE &&
                                                 game.controller(game.client())->currentWave; }, 5.0));
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            game.controller(peer)->currentWave->local_setVariant(c.variant);
        // (a wave with no box is over as soon as it plays)
        ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->state >= GameController::STATE_PLAYING; }, 6.0));
        game.run(2);
        EXPECT_EQ(static_cast<int32_t>(serverOf<Safebox>(game).size()), c.boxes) << c.variant;
        EXPECT_EQ(static_cast<int32_t>(formationtest::objectsOf<Safebox>(game.client()).size()), c.boxes) << c.variant;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << c.variant;
    }
}

}  // namespace obstaclewavestest
