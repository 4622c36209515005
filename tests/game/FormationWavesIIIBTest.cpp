// The formation waves of the fenced rings, the football ring, the roulette wheel, the supernova
// rocks (with and without the safebox), the three-ring circus and the unused two-stage fence wave:
// members by class (parked ones included) per wave and variant, release times, where paths and
// anchors put the members at given times, how each wave ends and whether it pays the kill bonus,
// and both peers holding the same objects all the while.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "Astronaut.h"
#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierB1.h"
#include "BarrierC1.h"
#include "Bomb.h"
#include "Chick.h"
#include "ContextHud.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EffectDangerZone.h"
#include "EffectSafeZone.h"
#include "EnemyGroup.h"
#include "Fence.h"
#include "FenceSupport.h"
#include "Football.h"
#include "FormationPlay.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionCurve.h"
#include "NavMotionLissajous.h"
#include "NavMotionPathFollow.h"
#include "NavMotionPathPoint.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionSpin.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Safebox.h"
#include "SupernovaChunk.h"
#include "TestSupport.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"
#include "Wave.h"
#include "WaveRoulette.h"
#include "WaveSupernova.h"
#include "WaveSurroundFences.h"
#include "WaveSurroundFootball.h"
#include "WaveThreeRingCircus.h"
#include "WaveToDo2.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwavesiiibtest {

using namespace gametest;
using namespace formationplay;

namespace {

// Wave 32 is the third of its planet and plays variant 2: the two-stage wave plays there, and the
// supernova class there shows that its story follows the place in the planet, its pace the variant.
constexpr int32_t kSpareIndex = 32;
constexpr float kBob = 4.5f;   // a chicken bobs with its flapping
constexpr float kPi = 3.1415927f;

Wave* waveOn(GameHarness& game, NetRole* peer) { return game.controller(peer)->currentWave.get(); }

template <class T>
std::vector<T*> exactlyIn(GameHarness& game, GameController::Layer layer) {
    std::vector<T*> out;
    for (T* t : serverLayer<T>(game, layer))
        if (t->getClass() == T::staticClass()) out.push_back(t);
    return out;
}

// The ids of a football's teammates in passing order, as the peer holds them.
std::vector<int32_t> passingIds(Football* ball) {
    std::vector<int32_t> out;
    for (BasicLink* l = ball ? ball->teammates.firstChild : nullptr; l; l = l->next)
        if (GameObject* t = static_cast<ObjectRefEntry*>(l)->target.get()) out.push_back(t->objectUID);
    return out;
}

bool playing(GameController* gc) {
    return gc->state == GameController::STATE_STARTWAVE || gc->state == GameController::STATE_PLAYING;
}

// When each enemy of the kind first came out of its group, on the server, frame by frame (a member
// parked in a released group may be awake, but it waits in the group's list, not in the group).
class Releases {
public:
    explicit Releases(RuntimeClass* kind) : kind(kind) {}
    void sample(GameHarness& game) {
        for (auto& e : game.server()->objectMap) {
            Enemy* enemy = dynamic_cast<Enemy*>(e.second);
            if (!enemy || enemy->getClass() != kind || enemy->bDormant || out.count(e.first)) continue;
            if (!dynamic_cast<EnemyGroup*>(static_cast<QelBase*>(enemy->owner))) continue;
            out[e.first] = {game.gameTime, enemy->position};
        }
    }
    std::vector<double> times() const {
        std::vector<double> t;
        for (const auto& o : out) t.push_back(o.second.first);
        std::sort(t.begin(), t.end());
        return t;
    }
    std::map<int32_t, std::pair<double, Vector>> out;

private:
    RuntimeClass* kind;
};

}  // namespace

TEST(FormationWavesIIIB, EachWaveAndVariantCreatesItsMembersByClassOnBothPeers) {
    struct Count {
        RuntimeClass* (*cls)();
        int32_t n;
    };
    struct Case {
        const char* wave;
        int32_t index;
        RuntimeClass* (*waveClass)();
        float scale, travel;
        std::vector<Count> counts;
    };
    const float up = kPi / 2.0f;
    const Case cases[] = {
        {"fences", 47, nullptr, 1.0f, up,
         {{&PathWalker::staticClass, 1}, {&GroupFirstN::staticClass, 1}, {&EnemyGroup::staticClass, 25}, {&Chick::staticClass, 2},
          {&Devirov::staticClass, 3}, {&UfoSaucerChick::staticClass, 4}, {&ZoravarMetal::staticClass, 5},
          {&UfoSaucerZoravar::staticClass, 6}, {&Fence::staticClass, 19}, {&NavMotionPathFollow::staticClass, 20},
          {&NavMotionLissajous::staticClass, 20}}},
        {"football 0", 55, nullptr, 1.0f, up,
         {{&PathWalker::staticClass, 2}, {&Devirov::staticClass, 32}, {&Football::staticClass, 1}, {&BarrierA1::staticClass, 8},
          {&BarrierA2::staticClass, 8}, {&BarrierA3::staticClass, 0}, {&NavMotionPathPoint::staticClass, 48}}},
        {"football 1", 111, nullptr, 1.0f, up,
         {{&Devirov::staticClass, 32}, {&Football::staticClass, 2}, {&BarrierA1::staticClass, 0}, {&BarrierA2::staticClass, 8},
          {&BarrierA3::staticClass, 8}}},
        {"roulette 0", 51, nullptr, 1.0f, up,
         {{&DummyEnemy::staticClass, 1}, {&EnemyGroup::staticClass, 1}, {&Devirov::staticClass, 40}, {&Astronaut::staticClass, 0},
          {&BarrierB1::staticClass, 20}, {&BarrierA1::staticClass, 10}, {&BarrierA2::staticClass, 20},
          {&GroupFirstN::staticClass, 1}, {&GroupDelay::staticClass, 3}, {&Bomb::staticClass, 3},
          {&NavMotionCurve::staticClass, 1}, {&NavMotionSpin::staticClass, 2}}},
        {"roulette 1", 112, nullptr, 1.0f, up,
         {{&Devirov::staticClass, 5}, {&Astronaut::staticClass, 5}, {&BarrierB1::staticClass, 20}, {&Bomb::staticClass, 3}}},
        {"supernova 0", 70, nullptr, 3.0f, 0.0f, {{&GroupDelay::staticClass, 1}, {&SupernovaChunk::staticClass, 32}}},
        {"supernova 7", 77, nullptr, 3.0f, 0.0f, {{&GroupDelay::staticClass, 1}, {&SupernovaChunk::staticClass, 32}}},
        {"supernova safebox", 78, nullptr, 3.0f, 0.0f,
         {{&Safebox::staticClass, 1}, {&NavMotionRemove::staticClass, 1}, {&GroupDelay::staticClass, 1},
          {&SupernovaChunk::staticClass, 10}}},
        {"three rings", 117, nullptr, 1.5f, up,
         {{&PathWalker::staticClass, 2}, {&DummyEnemy::staticClass, 6}, {&BarrierA3::staticClass, 3},
          {&Astronaut::staticClass, 3},
          {&GroupDelay::staticClass, 1}, {&Devirov::staticClass, 48}, {&NavMotionPathPoint::staticClass, 147}}},
        {"two stages", kSpareIndex, &WaveToDo2::staticClass, 1.0f, up,
         {{&GroupFirstN::staticClass, 1}, {&EnemyGroup::staticClass, 11}, {&NavMotionRandomPoint::staticClass, 9},
          {&UfoSaucerChick::staticClass, 9}, {&BarrierC1::staticClass, 9}, {&Fence::staticClass, 9}}},
    };
    for (const Case& c : cases) {
        formationtest::FormationClassAt waveClass(c.waveClass);
        WaveArt art;
        GameHarness game(1);
        ASSERT_GE(createWaveNow(game, c.index), 0.0) << c.wave;
        game.run(2);
        const Census s = census(game.server());
        for (const Count& n : c.counts)
            EXPECT_EQ(countOfClass(s, n.cls()->name), n.n) << c.wave << " " << wideToUtf8(n.cls()->name);
        EXPECT_EQ(firstDifference(s, census(game.client())), "") << c.wave;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            EXPECT_FLOAT_EQ(game.controller(peer)->playfieldScale, c.scale) << c.wave;
            EXPECT_FLOAT_EQ(waveOn(game, peer)->travelAngle, c.travel) << c.wave;
        }
    }
}

// Before each wave starts, its zone marker: a green safe ring at the centre, or the circus's red
// danger ring of radius 375; on the clients only.
TEST(FormationWavesIIIB, ZoneMarkersAreShownOnClientsBeforeTheFormation) {
    struct Case {
        int32_t index;
        bool safe;
    };
    for (const Case& c : {Case{55, true}, Case{112, true}, Case{117, false}}) {
        WaveArt art;
        GameHarness game(1);
        game.startWave(c.index);
        EffectWarningStrip* zone = nullptr;
        ASSERT_TRUE(game.runUntil(
            [&] {
                for (QelBase* o : layerContents(game, game.client(), GameController::LAYER_BACK))
                    if (auto* z = dynamic_cast<EffectWarningStrip*>(o)) zone = z;
                return zone != nullptr;
            },
            2.0))
            << c.index;
        EXPECT_EQ(dynamic_cast<EffectSafeZone*>(zone) != nullptr, c.safe) << c.index;
        EXPECT_EQ(dynamic_cast<EffectDangerZone*>(zone) != nullptr, !c.safe) << c.index;
        for (QelBase* o : layerContents(game, game.server(), GameController::LAYER_BACK))
            EXPECT_EQ(dynamic_cast<EffectWarningStrip*>(o), nullptr) << c.index;
    }
}

// Five rings one at a time, of 2 to 6 enemies of the ring's kind; ring 0 has one fence, the others
// a closed polygon; the members fly in from beyond the edge at their angle and weave round nodes
// that run round the loop; the next ring comes only when the last enemy of this one is gone.
TEST(FormationWavesIIIB, FencedRingsComeOneAtATimeEachJoinedByItsFences) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 47);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const std::vector<GroupFirstN*> queues = serverLayer<GroupFirstN>(game, GameController::LAYER_ENEMIES);
    const std::vector<PathWalker*> loops = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
    ASSERT_EQ(queues.size(), 1u);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(loops[0]->evaluate(0.0f, nullptr).x, 0.9f * hw, 0.01f);
    EXPECT_NEAR(loops[0]->evaluate(0.25f, nullptr).y, 0.9f * hh, 2.0f);
    const std::vector<Enemy*> rings = heldBy(queues[0], queues[0]->waitingList.get());
    ASSERT_EQ(rings.size(), 5u);
    RuntimeClass* kinds[] = {Chick::staticClass(), Devirov::staticClass(), UfoSaucerChick::staticClass(),
                             ZoravarMetal::staticClass(), UfoSaucerZoravar::staticClass()};
    struct RingParts {
        std::vector<int32_t> nodes, members, fences;
    };
    std::vector<RingParts> parts(5);
    for (int32_t n = 0; n < 5; ++n) {
        const int32_t c = n + 2;
        for (Enemy* e : heldBy(rings[static_cast<size_t>(n)])) {
            if (Fence* f = dynamic_cast<Fence*>(e)) {
                parts[static_cast<size_t>(n)].fences.push_back(f->objectUID);
                EXPECT_FLOAT_EQ(f->inset, WaveSurroundFences::fenceMargin(n)) << n;
                EXPECT_DOUBLE_EQ(f->onDuration, c * 0.5) << n;
                EXPECT_DOUBLE_EQ(f->offDuration, 0.5) << n;
                continue;
            }
            parts[static_cast<size_t>(n)].nodes.push_back(e->objectUID);
            const std::vector<Enemy*> inNode = heldBy(e);
            ASSERT_EQ(inNode.size(), 1u) << n;
            EXPECT_EQ(inNode[0]->getClass(), kinds[n]) << n;
            parts[static_cast<size_t>(n)].members.push_back(inNode[0]->objectUID);
            if (Devirov* d = dynamic_cast<Devirov*>(inNode[0])) {
                EXPECT_EQ(d->skinStyle, n == 3 ? 1 : 0);
                EXPECT_EQ(d->skinFrame, static_cast<int32_t>(parts[static_cast<size_t>(n)].members.size()) - 1);
            }
        }
        EXPECT_EQ(static_cast<int32_t>(parts[static_cast<size_t>(n)].members.size()), c) << n;
        EXPECT_EQ(static_cast<int32_t>(parts[static_cast<size_t>(n)].fences.size()), n == 0 ? 1 : c) << n;
        // Fence j joins member j to the next, round the polygon.
        const RingParts& p = parts[static_cast<size_t>(n)];
        for (size_t j = 0; j < p.fences.size(); ++j) {
            Fence* f = static_cast<Fence*>(game.server()->findObject(p.fences[j]));
            EXPECT_EQ(f->endpointA.get()->objectUID, p.members[j]) << n << " fence " << j;
            EXPECT_EQ(f->endpointB.get()->objectUID, p.members[(j + 1) % p.members.size()]) << n << " fence " << j;
        }
    }
    for (int32_t n = 0; n < 5; ++n) {
        const RingParts& p = parts[static_cast<size_t>(n)];
        Enemy* first = static_cast<Enemy*>(game.server()->findObject(p.members[0]));
        ASSERT_TRUE(game.runUntil([&] { return !first->bDormant; }, 3.0)) << "ring " << n << " never came";
        const double out = game.gameTime;
        for (int32_t later = n + 1; later < 5; ++later)
            EXPECT_TRUE(static_cast<Enemy*>(game.server()->findObject(parts[static_cast<size_t>(later)].members[0]))->bDormant)
                << n << " with " << later;
        // Its first member starts just beyond the edge on the right (angle 0).
        game.run(1);
        EXPECT_NEAR(first->position.x, hw + 50.0f, 12.0f) << n;
        // The node runs round the loop, a tenth of it per second; the member weaves round it.
        runUntilTime(game, out + 2.5);
        Enemy* node = static_cast<Enemy*>(game.server()->findObject(p.nodes[0]));
        const Vector want = loops[0]->evaluate(0.1f * static_cast<float>(game.gameTime - out), nullptr);
        // (within the run of a few frames: the loop is some 2000 units long)
        EXPECT_NEAR(node->position.x, want.x, 10.0f) << n;
        EXPECT_NEAR(node->position.y, want.y, 10.0f) << n;
        const float dx = first->position.x - node->position.x, dy = first->position.y - node->position.y;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 60.0f * std::sqrt(2.0f) + kBob) << n;
        for (int32_t id : p.fences) EXPECT_TRUE(fencetest::onBoth(game, id)) << n;
        killAwake(game);
        game.run(3);
        for (int32_t id : p.fences) EXPECT_EQ(game.server()->findObject(id), nullptr) << "fence of ring " << n;
    }
    // The chickens that bail out of the last saucers are shot too.
    GameController* gc = game.controller(game.server());
    ASSERT_TRUE(game.runUntil(
        [&] {
            killAwake(game);
            return gc->state != GameController::STATE_PLAYING;
        },
        5.0));
    EXPECT_FALSE(waveOn(game, game.server())->bKillBonus);
    EXPECT_EQ(peersDiffer(game), "");
}

TEST(FormationWavesIIIB, FootballsPassInTheirStepsAndTheSecondNeverReachesChickenZero) {
    const std::vector<int32_t> first = WaveSurroundFootball::passingOrder(0);
    const std::vector<int32_t> second = WaveSurroundFootball::passingOrder(8);
    ASSERT_EQ(first.size(), 32u);
    ASSERT_EQ(second.size(), 32u);
    EXPECT_EQ(std::vector<int32_t>(first.begin(), first.begin() + 4), (std::vector<int32_t>{0, 16, 1, 17}));
    EXPECT_EQ(first.back(), 31);
    EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()).size(), 32u) << "each chicken once";
    struct Step {
        size_t at;
        int32_t chicken;
    };
    // 8, 24, 9, 25, ..., 15, 31, 16, 1, 17, ..., 7, 23, then 8 again.
    for (const Step& s : {Step{0, 8}, Step{1, 24}, Step{2, 9}, Step{14, 15}, Step{15, 31}, Step{16, 16}, Step{17, 1},
                          Step{18, 17}, Step{29, 7}, Step{30, 23}, Step{31, 8}})
        EXPECT_EQ(second[s.at], s.chicken) << s.at;
    EXPECT_EQ(std::count(second.begin(), second.end(), 0), 0);
    struct Frame {
        int32_t variant, j, frame;
    };
    for (const Frame& f : {Frame{0, 0, 0}, Frame{0, 1, 1}, Frame{0, 2, 3}, Frame{0, 31, 46}, Frame{1, 0, 3}, Frame{1, 8, 9},
                           Frame{1, 23, 15}, Frame{1, 31, 21}})
        EXPECT_EQ(WaveSurroundFootball::skinFrame(f.variant, f.j), f.frame) << f.variant << " " << f.j;
}

// The chickens glide onto the turning outer loop and the blocks onto the inner one in four
// seconds; each ball rests below its first holder, then crosses the ring; both peers hold the same
// passing lists.
TEST(FormationWavesIIIB, FootballRingTurnsWithItsBallsPassingOnBothPeers) {
    struct Case {
        int32_t index;
        size_t balls;
    };
    for (const Case& c : {Case{55, 1}, Case{111, 2}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        const std::vector<Devirov*> ring = exactlyIn<Devirov>(game, GameController::LAYER_ENEMIES);
        const std::vector<Football*> balls = exactlyIn<Football>(game, GameController::LAYER_ENEMIES);
        const std::vector<PathWalker*> loops = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
        ASSERT_EQ(ring.size(), 32u);
        ASSERT_EQ(balls.size(), c.balls);
        ASSERT_EQ(loops.size(), 2u);
        for (size_t b = 0; b < balls.size(); ++b) {
            std::vector<int32_t> want;
            for (int32_t j : WaveSurroundFootball::passingOrder(b == 0 ? 0 : 8))
                want.push_back(ring[static_cast<size_t>(j)]->objectUID);
            EXPECT_EQ(passingIds(balls[b]), want) << c.index << " ball " << b;
            EXPECT_EQ(passingIds(fencetest::twinOf<Football>(balls[b], game.client())), want) << c.index << " ball " << b;
        }
        for (size_t j = 0; j < ring.size(); ++j)
            EXPECT_EQ(ring[j]->skinFrame, WaveSurroundFootball::skinFrame(c.index == 55 ? 0 : 1, static_cast<int32_t>(j)));
        // The first chicken and the first block start together on the right, level with the centre.
        const std::vector<Enemy*> blocks = [&] {
            std::vector<Enemy*> out;
            for (Enemy* e : serverLayer<Enemy>(game, GameController::LAYER_ENEMIES))
                if (dynamic_cast<BarrierA1*>(e) || dynamic_cast<BarrierA2*>(e) || dynamic_cast<BarrierA3*>(e)) out.push_back(e);
            return out;
        }();
        ASSERT_EQ(blocks.size(), 16u);
        EXPECT_NEAR(ring[0]->position.x, 1.5f * hw, 12.0f);
        EXPECT_NEAR(blocks[0]->position.x, 1.5f * hw, 12.0f);
        EXPECT_NEAR(blocks[0]->position.y, 0.0f, 2.0f);
        // 30 below its holder while it rests.
        // (in the holder's frame, which tilts with its heading)
        runUntilTime(game, created + 1.0);
        const Vector rest0 = ring[0]->local2world(Vector(0.0f, -30.0f, 0.0f));
        EXPECT_NEAR(balls[0]->position.x, rest0.x, kBob);
        EXPECT_NEAR(balls[0]->position.y, rest0.y, kBob);
        runUntilTime(game, created + 4.5);
        for (size_t j : {0u, 9u, 31u}) {
            const Vector want = loops[0]->evaluate(static_cast<float>(j) / 32.0f, nullptr);
            EXPECT_NEAR(ring[j]->position.x, want.x, kBob + 1.0f) << c.index << " chicken " << j;
            EXPECT_NEAR(ring[j]->position.y, want.y, kBob + 1.0f) << c.index << " chicken " << j;
        }
        for (size_t i : {0u, 5u}) {
            const Vector want = loops[1]->evaluate(static_cast<float>(i) / 16.0f, nullptr);
            EXPECT_NEAR(blocks[i]->position.x, want.x, 1.0f) << c.index << " block " << i;
            EXPECT_NEAR(blocks[i]->position.y, want.y, 1.0f) << c.index << " block " << i;
        }
        // Kicked at 2 s, it rests below chicken 16 after the 3-second flight, for a tenth of a second.
        runUntilTime(game, created + 5.05);
        const Vector rest16 = ring[16]->local2world(Vector(0.0f, -30.0f, 0.0f));
        EXPECT_NEAR(balls[0]->position.x, rest16.x, kBob) << c.index;
        EXPECT_NEAR(balls[0]->position.y, rest16.y, kBob) << c.index;
        EXPECT_EQ(peersDiffer(game), "") << c.index;
    }
}

// The chicken a ball flies to dies on the server while the client still flies the ball there:
// the ball is removed on every peer, without a kill and without a stray object; the same for the
// chicken a ball rests at.
TEST(FormationWavesIIIB, KillingAFootballsTargetRemovesTheBallOnEveryPeerWithoutAKill) {
    struct Case {
        const char* what;
        double at;          // after creation
        size_t victim;      // chicken of the ring
    };
    for (const Case& c : {Case{"flying to it", 3.5, 16}, Case{"resting at it", 1.0, 0}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, 55);
        ASSERT_GE(created, 0.0);
        game.run(1);
        const std::vector<Devirov*> ring = exactlyIn<Devirov>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(ring.size(), 32u);
        for (Devirov* d : ring) noDrops(d);
        const int32_t ball = exactlyIn<Football>(game, GameController::LAYER_ENEMIES).at(0)->objectUID;
        runUntilTime(game, created + c.at);
        const PlayStats& stats = game.controller(game.server())->waveStats;
        const int32_t before = stats.enemiesKilled;
        killOne(game, ring[c.victim]);
        game.run(4);
        EXPECT_EQ(stats.enemiesKilled - before, 1) << c.what << ": the chicken only, not the ball";
        EXPECT_TRUE(fencetest::onNeither(game, ball)) << c.what;
        EXPECT_EQ(peersDiffer(game), "") << c.what;
        EXPECT_EQ(countOfClass(census(game.client()), Football::staticClass()->name), 0) << c.what;
        game.runFor(2.0);
        EXPECT_EQ(peersDiffer(game), "") << c.what;
    }
}

// The wave pays its kill bonus only when the blocks are shot too; left standing, they are dismissed
// once the last chicken is gone, which withholds it. The balls, which cannot be shot, do not count.
TEST(FormationWavesIIIB, FootballRouletteAndCircusPayTheKillBonusOnlyWhenTheBlocksAreShot) {
    struct Case {
        int32_t index;
        bool shootBlocks;
    };
    const Case cases[] = {{55, true}, {111, true}, {55, false}, {51, true}, {112, false}, {117, true}, {117, false}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        runUntilTime(game, created + 1.5);
        GameController* gc = game.controller(game.server());
        Wave* wave = waveOn(game, game.server());
        const auto spareBalls = [](Enemy* e) { return dynamic_cast<Football*>(e) != nullptr; };
        // Everything out now and everything released later, volley after volley; the bonus as the
        // controller counts it at the end.
        ASSERT_TRUE(game.runUntil(
            [&] {
                if (gc->state != GameController::STATE_PLAYING) return true;
                for (auto& e : game.server()->objectMap)
                    if (Enemy* en = dynamic_cast<Enemy*>(e.second)) noDrops(en);
                killAwake(game, c.shootBlocks, spareBalls);
                return false;
            },
            20.0))
            << c.index;
        EXPECT_EQ(wave->bKillBonusLost, !c.shootBlocks) << c.index;
        EXPECT_EQ(waveOn(game, game.client())->bKillBonusLost, !c.shootBlocks) << c.index;
        ASSERT_EQ(gc->currentWave.get(), wave) << "the controller's count is read before the next wave";
        EXPECT_EQ(gc->killBonusCount() >= 0, c.shootBlocks)
            << c.index << " spawned " << gc->waveStats.enemiesSpawned << " killed " << gc->waveStats.enemiesKilled;
    }
}

// The wheel gathers in four seconds on the hub, which swings to x = -100 and back to +100 every
// eight seconds; the spokes hold their chickens (variant 0) or an astronaut and a chicken by turns;
// one bomb at a time circles inside, the next a second after the last is shot, three in all.
TEST(FormationWavesIIIB, RouletteWheelTurnsOnItsSwingingHubWithOneBombAtATime) {
    struct Case {
        int32_t index;
        int32_t variant;
    };
    for (const Case& c : {Case{51, 0}, Case{112, 1}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        const std::vector<DummyEnemy*> hubs = exactlyIn<DummyEnemy>(game, GameController::LAYER_ENEMIES);
        const std::vector<EnemyGroup*> wheels = exactlyIn<EnemyGroup>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(hubs.size(), 1u);
        ASSERT_EQ(wheels.size(), 1u);
        const std::vector<Enemy*> members = heldBy(wheels[0]);
        const size_t perSpoke = c.variant == 0 ? 9 : 6;
        ASSERT_EQ(members.size(), 10 * perSpoke) << c.index;
        for (size_t s = 0; s < 10; ++s) {
            const Enemy* e = members[s * perSpoke];
            if (c.variant == 0) {
                ASSERT_EQ(e->getClass(), Devirov::staticClass()) << s;
                EXPECT_EQ(static_cast<const Devirov*>(e)->skinFrame, s % 2 == 0 ? 0 : 32) << s;
            } else if (s % 2 == 0) {
                EXPECT_EQ(e->getClass(), Astronaut::staticClass()) << s;
            } else {
                ASSERT_EQ(e->getClass(), Devirov::staticClass()) << s;
                EXPECT_EQ(static_cast<const Devirov*>(e)->skinFrame, 4) << s;
            }
            EXPECT_FALSE(members[s * perSpoke + perSpoke - 1]->bEssential) << "blocks are optional";
        }
        Releases bombs(Bomb::staticClass());
        int32_t mostAwake = 0;
        auto runSampling = [&](double until) {
            while (game.gameTime < until) {
                game.run(1);
                bombs.sample(game);
                mostAwake = std::max(mostAwake, formationtest::awakeOf(game.server(), Bomb::staticClass()));
            }
        };
        runSampling(created + 4.0);
        EXPECT_NEAR(hubs[0]->position.x, -100.0f, 2.0f) << c.index;
        EXPECT_NEAR(hubs[0]->position.y, 0.0f, 2.0f) << c.index;
        EXPECT_FLOAT_EQ(hubs[0]->rotation.z, 0.0f) << c.index;
        runSampling(created + 5.0);
        // Spoke 3's first member at its place in the wheel's frame.
        const float a = 3.0f / 10.0f * 2.0f * kPi;
        const Vector place = c.variant == 0 ? Vector(200.0f * std::cos(a), 200.0f * std::sin(a), 0.0f)
                                            : Vector(250.0f * std::cos(a), 250.0f * std::sin(a), 0.0f);
        const Vector want = wheels[0]->local2world(place);
        EXPECT_NEAR(members[3 * perSpoke]->position.x, want.x, kBob + 1.0f) << c.index;
        EXPECT_NEAR(members[3 * perSpoke]->position.y, want.y, kBob + 1.0f) << c.index;
        ASSERT_EQ(bombs.out.size(), 1u) << c.index;
        const auto firstBomb = *bombs.out.begin();
        EXPECT_NEAR(firstBomb.second.first - created, 1.0, 0.05) << c.index;
        // It circles the hub at 130 once its glide is over.
        Bomb* bomb = static_cast<Bomb*>(game.server()->findObject(firstBomb.first));
        const float dx = bomb->position.x - hubs[0]->position.x, dy = bomb->position.y - hubs[0]->position.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 130.0f, 40.0f) << "still gliding in";
        runSampling(created + 8.0);
        EXPECT_NEAR(hubs[0]->position.x, 100.0f, 2.0f) << c.index;
        std::vector<double> shot;
        for (int32_t k = 0; k < 3; ++k) {
            ASSERT_EQ(static_cast<int32_t>(bombs.out.size()), k + 1) << c.index;
            Bomb* b = nullptr;
            for (auto& o : bombs.out)
                if (alive(game.server(), o.first)) b = static_cast<Bomb*>(game.server()->findObject(o.first));
            ASSERT_NE(b, nullptr) << c.index << " bomb " << k;
            noDrops(b);
            killOne(game, b);
            shot.push_back(game.gameTime);
            runSampling(game.gameTime + 2.5);
        }
        EXPECT_EQ(bombs.out.size(), 3u) << c.index;
        EXPECT_EQ(mostAwake, 1) << c.index;
        const std::vector<double> out = bombs.times();
        for (size_t k = 1; k < out.size(); ++k) EXPECT_NEAR(out[k] - shot[k - 1], 1.0, 0.1) << c.index << " bomb " << k;
        EXPECT_EQ(peersDiffer(game), "") << c.index;
    }
}

TEST(FormationWavesIIIB, SupernovaPaceFollowsTheVariant) {
    struct Pace {
        int32_t variant;
        float speed;
        double gap;
    };
    const Pace table[] = {{0, 700.0f, 0.3125},     {1, 742.857f, 0.299107}, {2, 785.714f, 0.285714}, {3, 828.571f, 0.272321},
                          {4, 871.429f, 0.258929}, {5, 914.286f, 0.245536}, {6, 957.143f, 0.232143}, {7, 1000.0f, 0.21875}};
    for (const Pace& p : table) {
        EXPECT_NEAR(WaveSupernova::rockSpeed(p.variant), p.speed, 1e-3) << p.variant;
        EXPECT_NEAR(WaveSupernova::rockGap(p.variant), p.gap, 1e-6) << p.variant;
    }
}

// 32 rocks from 40 % of the half-width beyond the right edge of the tripled playfield, one every
// gap, flying left at the variant's speed; left alone they leave by the left edge, removed without
// dying, and the kill bonus is lost; all shot, pieces too, it is kept.
TEST(FormationWavesIIIB, SupernovaRocksComeAtTheVariantsPaceAndAnEscapeCostsTheBonus) {
    struct Case {
        int32_t index;
        RuntimeClass* (*waveClass)();
        int32_t variant;
        bool shoot;
    };
    const Case cases[] = {{70, nullptr, 0, false}, {77, nullptr, 7, true}, {kSpareIndex, &WaveSupernova::staticClass, 2, false}};
    for (const Case& c : cases) {
        formationtest::FormationClassAt waveClass(c.waveClass);
        WaveArt art;
        GameHarness game(1);
        seedSharedDraws(game);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        EXPECT_NEAR(hw, 1200.0f, 1.0f) << "three times the normal width";
        const float speed = WaveSupernova::rockSpeed(c.variant);
        const double gap = WaveSupernova::rockGap(c.variant);
        GameController* gc = game.controller(game.server());
        Wave* wave = waveOn(game, game.server());
        Releases rocks(SupernovaChunk::staticClass());
        std::map<int32_t, std::pair<double, Vector>> lastSeen;
        while (playing(gc) && game.gameTime < created + 30.0) {
            game.run(1);
            rocks.sample(game);
            for (const auto& r : rocks.out)
                if (const auto* rock = dynamic_cast<SupernovaChunk*>(game.server()->findObject(r.first)))
                    lastSeen[r.first] = {game.gameTime, rock->position};
            if (!c.shoot) continue;
            for (auto& e : game.server()->objectMap)
                if (Enemy* en = dynamic_cast<Enemy*>(e.second)) noDrops(en);
            killAwake(game);
        }
        ASSERT_FALSE(playing(gc)) << c.index << " never ended";
        ASSERT_EQ(gc->currentWave.get(), wave) << "the controller's count is read before the next wave";
        EXPECT_EQ(gc->killBonusCount() >= 0, c.shoot)
            << c.index << " spawned " << gc->waveStats.enemiesSpawned << " killed " << gc->waveStats.enemiesKilled << " unkilled "
            << gc->waveStats.enemiesEndedUnkilled;
        if (c.shoot) continue;
        const std::vector<double> out = rocks.times();
        ASSERT_EQ(out.size(), 32u) << c.index;
        EXPECT_NEAR(out.front() - created, 0.0, 0.04) << c.index;
        // (a release waits for the frame after its gap is up)
        EXPECT_GE(out.back() - out.front(), 31.0 * gap - 0.03) << c.index;
        EXPECT_LE(out.back() - out.front(), 31.0 * (gap + 1.0 / 64.0) + 0.03) << c.index;
        for (size_t k = 1; k < out.size(); ++k) EXPECT_NEAR(out[k] - out[k - 1], gap, 1.0 / 64.0 + 1e-6) << c.index << " " << k;
        // Straight to the left at the speed (seen within two frames of its release); all but those
        // the ship ran into leave beyond the left edge.
        int32_t leftBehind = 0;
        for (const auto& r : rocks.out) {
            const Vector from = r.second.second;
            EXPECT_NEAR(from.x, 1.4f * hw, 0.5f + 2.0f * speed / 64.0f) << c.index;
            EXPECT_GE(from.y, -hh - 0.5f) << c.index;
            EXPECT_LE(from.y, hh + 0.5f) << c.index;
            const auto last = lastSeen[r.first];
            if (last.second.x >= -hw) continue;
            ++leftBehind;
            EXPECT_NEAR(last.second.y, from.y, 0.5f) << c.index << ": straight across";
            const double flown = static_cast<double>(from.x - last.second.x) / (last.first - r.second.first);
            EXPECT_NEAR(flown, speed, 0.01 * speed) << c.index;
        }
        EXPECT_GE(leftBehind, 28) << c.index;
    }
}

// The supernova story follows the wave's place in its planet: intro lines picked before the base
// shows them, and the ship's remarks; the pace stays the variant's.
TEST(FormationWavesIIIB, SupernovaLinesAndRemarksFollowThePlaceInThePlanet) {
    struct Case {
        int32_t index;
        RuntimeClass* (*waveClass)();
        int32_t line1, line3, bubble;
    };
    const Case cases[] = {
        {70, nullptr, TXT_WAVESUPERNOVA1, TXT_WAVESUPERNOVA3A, TXT_BUBBLESUPERNOVA1},
        {71, nullptr, 0, 0, 0},
        {72, nullptr, 0, 0, TXT_BUBBLESUPERNOVA2},
        {73, nullptr, 0, TXT_WAVESUPERNOVA3B, 0},
        {75, nullptr, 0, 0, TXT_BUBBLESUPERNOVA3},
        {76, nullptr, 0, TXT_WAVESUPERNOVA3C, 0},
        {77, nullptr, 0, 0, TXT_BUBBLESUPERNOVA4},
        {kSpareIndex, &WaveSupernova::staticClass, 0, 0, TXT_BUBBLESUPERNOVA2},   // third of its planet
        {13, &WaveSupernova::staticClass, 0, TXT_WAVESUPERNOVA3B, 0},              // fourth of its planet
    };
    for (const Case& c : cases) {
        formationtest::FormationClassAt waveClass(c.waveClass);
        WaveArt art;
        GameHarness game(1);
        // The lines the players see while the wave is prepared: picked before the base shows them.
        game.startWave(c.index);
        ContextHud* hud = game.controller(game.client())->hud;
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(game.runUntil([&] { return hud->messages[2] == UString(GameText::get(TXT_WAVESUPERNOVA2)); }, 2.0))
            << c.index;
        EXPECT_EQ(hud->messages[1], c.line1 ? UString(GameText::get(c.line1)) : Wave::waveNumberLine(c.index)) << c.index;
        EXPECT_EQ(hud->messages[3], c.line3 ? UString(GameText::get(c.line3)) : UString()) << c.index;
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_STARTWAVE; }, 5.0)) << c.index;
        game.run(2);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            Wave* w = waveOn(game, peer);
            EXPECT_EQ(w->introText1, c.line1) << c.index;
            EXPECT_EQ(w->introText2, TXT_WAVESUPERNOVA2) << c.index;
            EXPECT_EQ(w->introText3, c.line3) << c.index;
        }
        const UString said = game.playerOf(0, game.server())->ship->lastSaid;
        EXPECT_EQ(said, c.bubble ? UString(GameText::get(c.bubble)) : UString()) << c.index;
    }
}

// The safebox drifts from beyond the right edge to beyond the left in eight seconds and is removed
// there unless shot open; ten rocks at 1000 units a second, 0.7 s apart; three intro lines and no
// kill bonus.
TEST(FormationWavesIIIB, SupernovaSafeboxDriftsAcrossInEightSecondsUnlessShot) {
    for (const bool shoot : {false, true}) {
        WaveArt art;
        GameHarness game(1);
        seedSharedDraws(game);
        const double created = createWaveNow(game, 78);
        ASSERT_GE(created, 0.0);
        Wave* wave = waveOn(game, game.server());
        EXPECT_EQ(wave->introText1, TXT_WAVESUPERNOVA1);
        EXPECT_EQ(wave->introText2, TXT_WAVESUPERNOVASAFEBOX2);
        EXPECT_EQ(wave->introText3, TXT_WAVESUPERNOVASAFEBOX3);
        EXPECT_FALSE(wave->bKillBonus);
        game.run(1);
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        const std::vector<Safebox*> boxes = exactlyIn<Safebox>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(boxes.size(), 1u);
        const int32_t box = boxes[0]->objectUID;
        const Vector start = boxes[0]->position;
        EXPECT_NEAR(start.x, 1.21f * hw, 12.0f) << "(two frames' drift)";
        EXPECT_LE(std::fabs(start.y), 0.7f * hh + 1.0f);
        Releases rocks(SupernovaChunk::staticClass());
        while (game.gameTime < created + 4.0) {
            game.run(1);
            rocks.sample(game);
        }
        EXPECT_NEAR(boxes[0]->position.x, 0.0f, 0.02f * hw) << "halfway across";
        const size_t satellitesBefore = layerContents(game, game.server(), GameController::LAYER_BOSSFRONT).size();
        if (shoot) {
            killOne(game, boxes[0]);
            game.run(2);
            EXPECT_GT(layerContents(game, game.server(), GameController::LAYER_BOSSFRONT).size(), satellitesBefore)
                << "shot open, it lets a satellite out";
        }
        while (game.gameTime < created + 8.3) {
            game.run(1);
            rocks.sample(game);
        }
        EXPECT_FALSE(alive(game.server(), box)) << shoot;
        if (!shoot) {
            EXPECT_EQ(layerContents(game, game.server(), GameController::LAYER_BOSSFRONT).size(), satellitesBefore)
                << "removed without opening";
        }
        const std::vector<double> out = rocks.times();
        ASSERT_EQ(out.size(), 10u);
        EXPECT_NEAR(out.back() - out.front(), 6.3, 0.03);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return !playing(gc); }, 6.0)) << "the wave never ended";
        EXPECT_EQ(peersDiffer(game), "");
    }
}

// The ring centres come down onto the triangle in two seconds, each astronaut circles its centre at
// 200 and the chickens come one every quarter second from above the top, whirl round astronaut 0,
// then 1, then 2, four seconds each.
TEST(FormationWavesIIIB, ThreeRingCircusChickensWhirlFromRingToRing) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 117);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    EXPECT_NEAR(hh, 360.0f, 1.0f) << "half as large again";
    const std::vector<DummyEnemy*> dummies = exactlyIn<DummyEnemy>(game, GameController::LAYER_ENEMIES);
    const std::vector<Astronaut*> astronauts = exactlyIn<Astronaut>(game, GameController::LAYER_ENEMIES);
    const std::vector<BarrierA3*> blocks = exactlyIn<BarrierA3>(game, GameController::LAYER_ENEMIES);
    const std::vector<PathWalker*> loops = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
    const std::vector<GroupDelay*> release = serverLayer<GroupDelay>(game, GameController::LAYER_ENEMIES);
    ASSERT_EQ(dummies.size(), 6u);
    ASSERT_EQ(astronauts.size(), 3u);
    ASSERT_EQ(blocks.size(), 3u);
    ASSERT_EQ(loops.size(), 2u);
    ASSERT_EQ(release.size(), 1u);
    const std::vector<Enemy*> chickens = heldBy(release[0], release[0]->waitingList.get());
    ASSERT_EQ(chickens.size(), 48u);
    EXPECT_NEAR(dummies[0]->position.y, 2.0f * hh, 30.0f) << "the centres start high above the top";
    Releases out(Devirov::staticClass());
    // Chicken j, once its blend is over, sits at its parameter -j/16 past the tight loop's phase
    // round the orbiter of its ring: ring k in seconds 4k to 4k + 4 after its release, round and round.
    const size_t watched[] = {0, 5, 17};
    std::map<size_t, std::set<int32_t>> ringsSeen;
    float worst = 0.0f;
    while (game.gameTime < created + 13.0) {
        game.run(1);
        out.sample(game);
        for (size_t j : watched) {
            const int32_t id = chickens[j]->objectUID;
            if (!out.out.count(id) || !alive(game.server(), id)) continue;
            const double since = game.gameTime - out.out.at(id).first;
            const double inRing = std::fmod(since, 4.0);
            if (inRing < 2.1 || inRing > 3.95) continue;
            const int32_t ring = static_cast<int32_t>(since / 4.0) % 3;
            const Vector place = loops[1]->evaluate(-static_cast<float>(j) * 0.0625f, nullptr);
            const Vector want = dummies[2 * static_cast<size_t>(ring) + 1]->local2world(place);
            const Vector at = chickens[j]->position;
            worst = std::max(worst, std::max(std::fabs(at.x - want.x), std::fabs(at.y - want.y)));
            ringsSeen[j].insert(ring);
        }
        if (game.gameTime >= created + 2.5 && game.gameTime < created + 2.5 + 1.0 / 64.0) {
            const Vector corners[] = {Vector(0.0f, -100.0f, 0.0f), Vector(86.6f, 50.0f, 0.0f), Vector(-86.6f, 50.0f, 0.0f)};
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(dummies[2 * i]->position.x, corners[i].x, 0.5f) << i;
                EXPECT_NEAR(dummies[2 * i]->position.y, corners[i].y, 0.5f) << i;
                EXPECT_NEAR(blocks[i]->position.x, corners[i].x, 0.5f) << i;
                const Vector want = dummies[2 * i]->local2world(loops[0]->evaluate(static_cast<float>(i) / 3.0f, nullptr));
                EXPECT_NEAR(astronauts[i]->position.x, want.x, 4.0f) << i;
                EXPECT_NEAR(astronauts[i]->position.y, want.y, 4.0f) << i;
            }
        }
    }
    EXPECT_LE(worst, kBob + 1.0f);
    EXPECT_EQ(ringsSeen[0].size(), 3u) << "chicken 0 visited every ring";
    const std::vector<double> times = out.times();
    ASSERT_EQ(times.size(), 48u);
    EXPECT_NEAR(times.front() - created, 0.0, 0.04);
    EXPECT_NEAR(times.back() - times.front(), 11.75, 0.04);
    EXPECT_EQ(peersDiffer(game), "");
}

// Stage 1 (four pairs) then stage 2 (five): a saucer above its drifting node, a block below it,
// a fence between; the second stage comes only once the first's blocks are shot too, and after
// the last saucer the blocks left are dismissed and the wave ends. No title, no kill bonus.
TEST(FormationWavesIIIB, TwoStageWaveReleasesItsSecondStageOnlyWhenTheFirstIsWhollyGone) {
    formationtest::FormationClassAt waveClass(&WaveToDo2::staticClass);
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, kSpareIndex);
    ASSERT_GE(created, 0.0);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        Wave* w = waveOn(game, peer);
        EXPECT_EQ(w->introText1, 0);
        EXPECT_EQ(w->introText2, 0);
        EXPECT_EQ(w->introText3, 0);
        EXPECT_FALSE(w->bKillBonus);
    }
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const std::vector<GroupFirstN*> queues = serverLayer<GroupFirstN>(game, GameController::LAYER_ENEMIES);
    ASSERT_EQ(queues.size(), 1u);
    const std::vector<Enemy*> stages = heldBy(queues[0], queues[0]->waitingList.get());
    ASSERT_EQ(stages.size(), 2u);
    struct Stage {
        std::vector<int32_t> nodes, saucers, blocks, fences;
    };
    Stage parts[2];
    for (size_t s = 0; s < 2; ++s) {
        for (Enemy* e : heldBy(stages[s])) {
            if (Fence* f = dynamic_cast<Fence*>(e)) {
                parts[s].fences.push_back(f->objectUID);
                EXPECT_FLOAT_EQ(f->inset, 35.0f);
                EXPECT_DOUBLE_EQ(f->onDuration, 1.0);
                EXPECT_DOUBLE_EQ(f->offDuration, 4.0);
                continue;
            }
            parts[s].nodes.push_back(e->objectUID);
            const std::vector<Enemy*> pair = heldBy(e);
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_EQ(pair[0]->getClass(), UfoSaucerChick::staticClass());
            EXPECT_EQ(pair[1]->getClass(), BarrierC1::staticClass());
            EXPECT_FALSE(pair[1]->bEssential);
            parts[s].saucers.push_back(pair[0]->objectUID);
            parts[s].blocks.push_back(pair[1]->objectUID);
        }
        EXPECT_EQ(parts[s].saucers.size(), s == 0 ? 4u : 5u);
        EXPECT_EQ(parts[s].fences.size(), s == 0 ? 4u : 5u);
    }
    auto at = [&](int32_t id) { return static_cast<Enemy*>(game.server()->findObject(id)); };
    EXPECT_FALSE(at(parts[0].saucers[0])->bDormant);
    EXPECT_TRUE(at(parts[1].saucers[0])->bDormant);
    runUntilTime(game, created + 1.5);
    for (size_t m = 0; m < 4; ++m) {
        const Enemy* node = at(parts[0].nodes[m]);
        EXPECT_NEAR(node->position.y, 0.0f, 0.5f) << "nodes drift on the centre line";
        EXPECT_LE(std::fabs(node->position.x), 0.8f * hw + 1.0f);
        // In the node's frame, which turns with its heading (a group takes its navigator's heading).
        auto inNode = [&](const Enemy* e) {
            const float c = std::cos(-node->rotation.z), s = std::sin(-node->rotation.z);
            const Vector d = e->position - node->position;
            return Vector(c * d.x - s * d.y, s * d.x + c * d.y, 0.0f);
        };
        EXPECT_NEAR(inNode(at(parts[0].saucers[m])).y, 0.8f * hh, 8.0f) << m;
        const float below = inNode(at(parts[0].blocks[m])).y;
        EXPECT_LE(below, 0.5f) << m;
        EXPECT_GE(below, -0.8f * hh - 0.5f) << m;
    }
    // A block shot before its saucer takes its fence along; the saucer stays.
    killOne(game, at(parts[0].blocks[0]));
    game.run(3);
    EXPECT_TRUE(fencetest::onNeither(game, parts[0].fences[0]));
    EXPECT_TRUE(alive(game.server(), parts[0].saucers[0]));
    for (int32_t id : parts[0].saucers) killOne(game, at(id));
    game.runFor(4.0);
    EXPECT_TRUE(at(parts[1].saucers[0])->bDormant) << "the first stage's blocks still stand";
    for (size_t m = 1; m < 4; ++m) EXPECT_TRUE(alive(game.server(), parts[0].blocks[m])) << "not dismissed while a stage waits";
    for (size_t m = 1; m < 4; ++m) killOne(game, at(parts[0].blocks[m]));
    ASSERT_TRUE(game.runUntil([&] { return !at(parts[1].saucers[0])->bDormant; }, 1.0));
    // The saucers and the chicks that bail out of them; the blocks left are dismissed.
    GameController* gc = game.controller(game.server());
    Wave* wave = waveOn(game, game.server());
    ASSERT_TRUE(game.runUntil(
        [&] {
            killAwake(game);
            return !playing(gc);
        },
        5.0));
    EXPECT_TRUE(wave->bKillBonusLost) << "the second stage's blocks were dismissed";
    EXPECT_EQ(peersDiffer(game), "");
}

// Both peers hold the same objects, ids and classes every second until each wave ends; a player
// shoots what is out now and then (blocks too where a stage waits for them). The supernova waves 70
// and 78 also run over real UDP on loopback with two clients.
TEST(FormationWavesIIIB, PeersHoldTheSameObjectsEverySecondUntilEachWaveEnds) {
    struct Case {
        int32_t index;
        RuntimeClass* (*waveClass)();
        GameHarness::Transport transport;
        int32_t players;
        int32_t killEvery;   // seconds between volleys (0: none)
        bool blocksToo;
    };
    const Case cases[] = {
        {47, nullptr, GameHarness::EMULATED, 1, 3, false},   {55, nullptr, GameHarness::EMULATED, 1, 4, false},
        {111, nullptr, GameHarness::EMULATED, 1, 4, false},  {51, nullptr, GameHarness::EMULATED, 1, 3, false},
        {112, nullptr, GameHarness::EMULATED, 1, 3, false},  {70, nullptr, GameHarness::EMULATED, 1, 0, false},
        {77, nullptr, GameHarness::EMULATED, 1, 2, false},   {78, nullptr, GameHarness::EMULATED, 1, 0, false},
        {117, nullptr, GameHarness::EMULATED, 1, 4, false},
        {kSpareIndex, &WaveToDo2::staticClass, GameHarness::EMULATED, 1, 3, true},
        {70, nullptr, GameHarness::UDP, 2, 3, false},        {78, nullptr, GameHarness::UDP, 2, 0, false},
    };
    for (const Case& c : cases) {
        formationtest::FormationClassAt waveClass(c.waveClass);
        const auto spareBalls = [](Enemy* e) { return dynamic_cast<Football*>(e) != nullptr; };
        expectPeersAgreeThroughTheWave(c.index, c.transport, c.players, c.killEvery,
                                       [&](GameHarness& g) { killAwake(g, c.blocksToo, spareBalls); });
    }
}

// A solo game set to each index walks the controller's own states to the wave's class and
// variant, on both peers; the log names the class and no stand-in wave speaks.
TEST(FormationWavesIIIB, ASoloGameAtEachIndexReachesItsClassThroughTheControllersStates) {
    struct Case {
        int32_t index;
        const wchar_t* cls;
        int32_t variant;
    };
    const Case cases[] = {{47, L"WaveSurroundFences", 0},   {55, L"WaveSurroundFootball", 0}, {111, L"WaveSurroundFootball", 1},
                          {51, L"WaveRoulette", 0},         {112, L"WaveRoulette", 1},        {70, L"WaveSupernova", 0},
                          {73, L"WaveSupernova", 3},        {77, L"WaveSupernova", 7},        {78, L"WaveSupernovaSafebox", 0},
                          {117, L"WaveThreeRingCircus", 0}};
    for (const Case& c : cases) expectSoloGameReaches(c.index, c.cls, c.variant);
}

}  // namespace formationwavesiiibtest
