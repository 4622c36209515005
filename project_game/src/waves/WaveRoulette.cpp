// WaveRoulette: the swinging hub, the wheel with its spokes, and the bomb carousel. No random draws.
#include "WaveRoulette.h"

#include <cmath>

#include "Astronaut.h"
#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierB1.h"
#include "Bomb.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EnemyGroup.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionSpin.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveRoulette, L"_232ab307", 0x232ab307, Wave::staticClass(), (qelFactory<WaveRoulette, BasicLink>))

using WaveRoulettePreCreateCall = FormationWave::PreCreateWaveCall<0xd738c4b8>;
using WaveRouletteCreateCall = FormationWave::CreateWaveCall<0x441bd0d1>;
GAME_REGISTER_CALL(WaveRoulettePreCreateCall)
GAME_REGISTER_CALL(WaveRouletteCreateCall)

namespace {
constexpr const char* kRouletteFunction = "local_createWave";
constexpr float kRoulettePi = QEL_PI;

// Turns a radius and angle into a flat vector: polar(200, π/2) gives about (0, 200, 0).
Vector polar(float radius, float angle) { return Vector(radius * std::cos(angle), radius * std::sin(angle), 0.0f); }

// A group that sits on the hub and turns at the speed.
template <class Group, class Construct>
Group* turningOn(DummyEnemy* hub, float speed, Construct construct) {
    // The group goes into the enemy layer with one spin anchored on the hub, so it follows the
    // hub's sway and turns about it. The wheel turns at 0.5 rad/s; the carousel turns the other
    // way at −3 rad/s, about 2.1 s a turn.
    Group* group = WaveSpawn::spawn<Group>(kRouletteFunction, construct);
    WaveSpawn::toEnemyLayer(group);
    NavMotionSpin* spin = WaveSpawn::spawn<NavMotionSpin>(kRouletteFunction, [&](NavMotionSpin* s) { s->setSpinSpeed(speed); });
    spin->setAnchor(hub);
    group->navigator->addMotion(spin);
    return group;
}

// The member starts far out in the frame and glides in to its place there, in four seconds.
void glideInto(Enemy* member, GameObject* frame, Vector start, float startAngle, Vector place, float angle) {
    // Start and place are both in the frame's coordinates, so the glide ends at a fixed spot on
    // the turning wheel or carousel, not at a fixed spot on screen.
    member->navigator->jumpTo(frame, start, 0.0f, startAngle);
    NavMotionPoint* at = WaveSpawn::point(kRouletteFunction, place, angle);
    at->setBlend(6, 0.25f);
    at->setAnchor(frame);
    member->navigator->addMotion(at);
}

Devirov* spokeChicken(int32_t frame) {
    Devirov* chicken = WaveSpawn::enemy<Devirov>(kRouletteFunction);
    chicken->setGazeMode(1);
    chicken->setSkinStyle(0, frame);
    return chicken;
}

// Each row adds one block to every spoke, making five per spoke and fifty in all; the two A2 rows
// mirror each other about the spoke.
struct SpokeBlock {
    int32_t kind;   // 0 B1, 1 A1, 2 A2
    float bend, offset;
    float radius, placeTurn, angleTurn;   // place at radius and a + placeTurn, drawn at a + angleTurn
};
const SpokeBlock kSpokeBlocks[] = {
    {0, 0.0f, kRoulettePi / 2.0f, 200.0f, kRoulettePi / 10.0f, kRoulettePi / 10.0f},
    {0, 0.0f, kRoulettePi / 2.0f, 300.0f, kRoulettePi / 10.0f, kRoulettePi / 10.0f},
    {1, -kRoulettePi / 8.0f, kRoulettePi, 150.0f, 0.0f, 0.0f},
    {2, kRoulettePi / 16.0f, 0.0f, 350.0f, kRoulettePi / 20.0f, kRoulettePi / 15.0f},
    {2, kRoulettePi / 16.0f, 0.0f, 350.0f, -kRoulettePi / 20.0f, -kRoulettePi / 15.0f},
};

template <class Block>
Enemy* makeBlock(float bend, float offset) {
    return WaveSpawn::spawn<Block>(kRouletteFunction, [&](Block* b) { b->construct(nullptr, 1.0f, 1.0f, bend, offset); });
}

Enemy* spokeBlock(const SpokeBlock& b) {
    // kind 0 makes B1 and kind 1 makes A1; any other value falls through to A2.
    switch (b.kind) {
    case 0: return makeBlock<BarrierB1>(b.bend, b.offset);
    case 1: return makeBlock<BarrierA1>(b.bend, b.offset);
    default: return makeBlock<BarrierA2>(b.bend, b.offset);
    }
}
}  // namespace

WaveRoulette::WaveRoulette() {
    introText2 = TXT_WAVEROULETTE;
    bKillBonus = true;
}

void WaveRoulette::local_preCreateWave() {
    Wave::local_preCreateWave();
    // The base pre-create runs first, then the centre safe zone is shown.
    FormationWave::showCentreSafeZone(this);
}

void WaveRoulette::local_createWave() {
    const char* fn = kRouletteFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The hub keeps angle 0, so the wheel and the carousel turn by their spins alone.
    DummyEnemy* hub = WaveSpawn::swayingMaster<DummyEnemy>(
        fn, 0.125f,
        {{Vector(100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}, {Vector(-100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}},
        0);
    EnemyGroup* wheel = turningOn<EnemyGroup>(hub, 0.5f, [](EnemyGroup* g) { g->construct(); });
    for (int32_t s = 0; s < SPOKES; ++s) {
        // Ten spokes lie 36° apart, so spoke 1 is at π/5.
        const float a = static_cast<float>(s) / static_cast<float>(SPOKES) * 2.0f * kRoulettePi;
        // Every member of a spoke starts 1.5 half-widths out along the spoke's own angle, in the
        // wheel's frame, and glides in from there.
        const Vector outside = polar(1.5f * hw, a);
        auto spokeEnemy = [&](Enemy* enemy, Vector place) {
            enemy->navigator->setOrientationMode(1);
            wheel->sendAddMember(enemy);
            glideInto(enemy, wheel, outside, 0.0f, place, 0.0f);
        };
        if (variant == 0) {
            // Even spokes use frame 0 and odd spokes frame 32, so neighbouring spokes differ in
            // look.
            const int32_t frame = s % 2 != 0 ? 32 : 0;
            // Variant 0 puts four chickens per spoke in a diamond: one at 200 on the spoke, two at
            // 250 about 9° to each side, and one at 300 on the spoke, making 40 in all.
            spokeEnemy(spokeChicken(frame), polar(200.0f, a));
            spokeEnemy(spokeChicken(frame), polar(250.0f, a + kRoulettePi / 20.0f));
            spokeEnemy(spokeChicken(frame), polar(250.0f, a - kRoulettePi / 20.0f));
            spokeEnemy(spokeChicken(frame), polar(300.0f, a));
        } else {
            // Variant 1 has one rider per spoke at 250: astronauts on even spokes and frame-4
            // chickens on odd ones. The cast gives the conditional a common pointer type.
            Enemy* rider = s % 2 == 0 ? static_cast<Enemy*>(WaveSpawn::enemy<Astronaut>(fn)) : spokeChicken(4);
            spokeEnemy(rider, polar(250.0f, a));
        }
        for (const SpokeBlock& b : kSpokeBlocks) {
            Enemy* block = spokeBlock(b);
            wheel->sendAddMember(block);
            block->setNonEssential();
            // Blocks start turned to their spoke's angle a and end at their radius and a +
            // placeTurn, drawn at a + angleTurn; for spoke 0 the first B1 ends at polar(200,
            // π/10).
            glideInto(block, wheel, outside, a, polar(b.radius, a + b.placeTurn), a + b.angleTurn);
        }
    }
    // One bomb group out at a time; each lets its bomb go a second after its release.
    GroupFirstN* carousel = turningOn<GroupFirstN>(hub, -3.0f, [](GroupFirstN* g) { g->construct(1); });
    for (int32_t k = 0; k < BOMBS; ++k) {
        GroupDelay* delay = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(1.0, 3.0, 3.0); });
        carousel->sendAddMember(delay);
        Bomb* bomb = WaveSpawn::spawn<Bomb>(fn, [](Bomb* b) { b->construct(200.0f); });
        // The bomb starts 1.5 half-widths out on the carousel's x-axis. It is eased to 130 from
        // the hub, inside the wheel's innermost blocks at 150.
        bomb->navigator->jumpTo(carousel, Vector(1.5f * hw, 0.0f, 0.0f), 0.0f, 0.0f);
        delay->sendAddMember(bomb);
        NavMotionPoint* seat = WaveSpawn::point(fn, Vector(130.0f, 0.0f, 0.0f), kRoulettePi / 2.0f);
        seat->setBlend(6, 0.25f);
        seat->setAnchor(carousel);
        bomb->navigator->addMotion(seat);
    }
}
