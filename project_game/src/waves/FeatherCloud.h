// FeatherCloud: what the two feather waves share: the zoomed-out playfield turned to a random
// travel direction with a weapon gift falling in, the line across the travel direction that their
// slots start from, the feathers and the things that fly against the travel direction.
#pragma once

#include <cmath>
#include <cstdint>

#include "CollectibleGift.h"
#include "Enemy.h"
#include "Feather.h"
#include "GameController.h"
#include "GameText.h"
#include "Global.h"
#include "GroupDelay.h"
#include "NavMotionVelocity.h"
#include "QelMath.h"
#include "Vector.h"
#include "Wave.h"
#include "WaveSpawn.h"

class FeatherCloud {
public:
    static constexpr float kZoom = 2.0f;
    // The margin around the playfield where slots start, in screen units (it grows with the zoom).
    static constexpr float kEntryMargin = 128.0f;

    // What a wave's slots share, fixed when the wave is created.
    struct Frame {
        float travel = 0.0f;       // the travel angle a
        float drift = 0.0f;        // feather speed D
        Vector fastVelocity;       // of bombs and chickens: 1.25 D against the travel direction
        float entry[4] = {};       // the start rectangle: left, top, right, bottom
        float spread = 0.0f;       // half the length of the start line
        Vector across;             // the start line's direction
    };

    // After the base preparation: a random travel direction, the zoom, and the gift placed from
    // the playfield as it still is.
    static void prepare(Wave& wave, const char* function);
    static float driftSpeed(int32_t variant);
    static Frame frameOf(const Wave& wave);
    // The speech bubble of the wave in planet (two of them have one).
    static void speechBubble(int32_t waveInPlanet);
    // The slot group: all parked at once, let out one every gap seconds.
    static GroupDelay* slotGroup(const char* function, double gap);
    // A slot's start: a draw on the line across the travel direction, moved out onto the edge of
    // the start rectangle ahead of the ship when it falls inside.
    static Vector slotStart(const Frame& frame, NetRandom& shared);
    // The size and coin draws of a feather slot (a bomb slot makes them too, and ignores them).
    struct FeatherLook {
        float size;
        int32_t coin;
    };
    static FeatherLook featherDraws(NetRandom& shared);
    static void feather(const char* function, const Frame& frame, GroupDelay* slots, Vector at, FeatherLook look);
    // Puts the enemy at the point facing against the travel direction, flying there fast until it
    // leaves the playfield.
    static void flyAgainstTravel(const char* function, const Frame& frame, Enemy* enemy, Vector at);
};

inline void FeatherCloud::prepare(Wave& wave, const char* function) {
    NetRandom& shared = THEROLE->netRandom;
    wave.travelAngle = shared.getF(M_2PI);
    // The controller applies the zoom after this handler: the gift comes in from above the
    // playfield of the wave before.
    const PlayRect r = GameController::find()->getPlayfieldRect();
    wave.playfieldScale = kZoom;
    CollectibleGift* gift = WaveSpawn::spawn<CollectibleGift>(function, [&](CollectibleGift* g) {
        const int32_t type = Enemy::pickRandomWeaponType(true);
        const float x = 0.9f * r.left + shared.getF(0.9f * (r.right - r.left));
        g->spawnAt(type, Vector(x, r.top + 50.0f, 0.0f), 0.0f);
    });
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_DEBRIS), gift);
}

inline float FeatherCloud::driftSpeed(int32_t variant) {
    float share = static_cast<float>(variant) / 8.0f;
    share = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
    return 150.0f + 100.0f * share;
}

inline FeatherCloud::Frame FeatherCloud::frameOf(const Wave& wave) {
    Frame f;
    f.travel = wave.travelAngle;
    f.drift = driftSpeed(wave.variant);
    const float fast = 1.25f * f.drift;
    f.fastVelocity = Vector(fast * std::cos(f.travel + QEL_PI), fast * std::sin(f.travel + QEL_PI), 0.0f);
    const PlayRect r = GameController::find()->getPlayfieldRect();
    const float m = kEntryMargin * wave.playfieldScale;
    f.entry[0] = r.left - m;
    f.entry[1] = r.top + m;
    f.entry[2] = r.right + m;
    f.entry[3] = r.bottom - m;
    // Two radians off the travel direction (not a right angle): the line is a little longer
    // than the playfield is wide across it.
    const float playfield[4] = {r.left, r.top, r.right, r.bottom};
    const Vector edge = Global::rectEdgeAtAngle(playfield, Vector(0.0f, 0.0f, 0.0f), f.travel + 2.0f);
    f.spread = std::sqrt(edge.x * edge.x + edge.y * edge.y);
    const float crossAngle = f.travel + 3.0f * QEL_PI_2;
    f.across = Vector(std::cos(crossAngle), std::sin(crossAngle), 0.0f);
    return f;
}

inline void FeatherCloud::speechBubble(int32_t waveInPlanet) {
    GameController* gc = GameController::find();
    if (waveInPlanet == 3) gc->showSpeechBubble(TXT_BUBBLEPILLOWS, UString(), 0.0);
    else if (waveInPlanet == 6) gc->showSpeechBubble(TXT_BUBBLEFEATHEREND, UString(), 0.0);
}

inline GroupDelay* FeatherCloud::slotGroup(const char* function, double gap) {
    GroupDelay* g = WaveSpawn::spawn<GroupDelay>(function, [&](GroupDelay* d) { d->construct(0.0, gap, gap); });
    WaveSpawn::toEnemyLayer(g);
    return g;
}

inline Vector FeatherCloud::slotStart(const Frame& frame, NetRandom& shared) {
    const float s = shared.getF(2.0f * frame.spread) - frame.spread;
    const Vector p(s * frame.across.x, s * frame.across.y, 0.0f);
    const float* e = frame.entry;
    const bool inside = p.x >= e[0] && p.x < e[2] && p.y > e[3] && p.y <= e[1];
    return inside ? Global::rectEdgeAtAngle(e, p, frame.travel) : p;
}

inline FeatherCloud::FeatherLook FeatherCloud::featherDraws(NetRandom& shared) {
    const float u = shared.getF(1.0f);
    FeatherLook look;
    // Biased towards large feathers; a third of them carry a coin that grows with the feather.
    look.size = 0.25f + 0.75f * (1.0f - (1.0f - u) * (1.0f - u));
    const int32_t c = shared.getI(3);
    look.coin = c != 0 ? 0 : (look.size < 0.5f ? 1 : (look.size < 0.75f ? 2 : 3));
    return look;
}

inline void FeatherCloud::feather(const char* function, const Frame& frame, GroupDelay* slots, Vector at, FeatherLook look) {
    const float scale = look.size * GameController::find()->playfieldScale;
    Feather* f = WaveSpawn::spawn<Feather>(function, [&](Feather* made) {
        made->construct(look.coin, Vector(at.x, at.y, 0.0f), 0.0f, frame.drift, frame.travel + QEL_PI, scale);
    });
    slots->sendAddMember(f);
}

inline void FeatherCloud::flyAgainstTravel(const char* function, const Frame& frame, Enemy* enemy, Vector at) {
    enemy->navigator->jumpTo(nullptr, Vector(at.x, at.y, 0.0f), 0.0f, frame.travel + QEL_PI);
    NavMotionVelocity* v = WaveSpawn::spawn<NavMotionVelocity>(
        function, [&](NavMotionVelocity* m) { m->setVelocity(true, frame.fastVelocity, 0.0f); });
    enemy->navigator->addMotion(v);
}
