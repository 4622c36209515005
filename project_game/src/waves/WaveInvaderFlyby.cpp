// WaveInvaderFlyby: the release group, each flight's shared draws, its curve and its wedge.
#include "WaveInvaderFlyby.h"

#include <cmath>

#include "EnemyGroup.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "Invader.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveInvaderFlyby, L"_9f0832a2", 0x9f0832a2, Wave::staticClass(), (qelFactory<WaveInvaderFlyby, BasicLink>))

namespace {
constexpr const char* kFlybyFunction = "local_createWave";
// The wedge behind the leader, in the order its invaders are made.
const Vector kFlybyWedge[] = {Vector(0.0f, 0.0f, 0.0f),     Vector(-30.0f, 60.0f, 0.0f), Vector(30.0f, 60.0f, 0.0f),
                              Vector(-60.0f, 120.0f, 0.0f), Vector(0.0f, 120.0f, 0.0f),  Vector(60.0f, 120.0f, 0.0f)};
}  // namespace

WaveInvaderFlyby::WaveInvaderFlyby() {
    bKillBonus = true;
    introText2 = TXT_WAVEINVADERFLYBY2;
}

void WaveInvaderFlyby::local_preCreateWave() {
    const int32_t lines[] = {TXT_WAVEINVADERFLYBY3A, TXT_WAVEINVADERFLYBY3B, TXT_WAVEINVADERFLYBY3C};
    // Any variant outside 0 to 2 leaves introText3 as it stands, so the table is never indexed out
    // of range.
    if (variant >= 0 && variant <= 2) introText3 = lines[variant];
    Wave::local_preCreateWave();
}

void WaveInvaderFlyby::local_createWave() {
    const char* f = kFlybyFunction;
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The flights are members of this group, released one after another with a gap of 1 to 2 s.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(f, [](GroupDelay* g) { g->construct(0.0, 1.0, 2.0); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t k = 0; k < kFlights; ++k) {
        // The speed runs from 50 up to 200.
        const float speed = 50.0f + shared.getF(150.0f);
        // Entry and exit are fractions of the half-width between -0.9 and 0.9, which keeps the
        // flights off the side edges.
        const float entry = shared.getF(1.8f) - 0.9f;
        float exit = 0.0f;
        // The exit is drawn again until it lies at least 0.4 from the entry. For example, an entry
        // of 0.1 rejects an exit of 0.3 but keeps 0.6. Every retry uses a shared draw, so all
        // machines retry alike.
        do {
            exit = shared.getF(1.8f) - 0.9f;
        } while (std::fabs(entry - exit) < 0.4f);

        EnemyGroup* flight = WaveSpawn::enemy<EnemyGroup>(f);
        release->sendAddMember(flight);
        flight->navigator->setOrientationMode(0);
        // Both ends share a straight-down tangent, so the curve leaves the top edge and meets the
        // bottom edge vertically and only slants between them.
        const Vector down(0.0f, -hh, 0.0f);
        flight->navigator->addMotion(WaveSpawn::curve(
            f, false, speed, {{Vector(entry * hw, 1.15f * hh, 0.0f), down}, {Vector(exit * hw, -1.495f * hh, 0.0f), down}}));
        // Removing the flight group takes it away once it is below the bottom edge.
        flight->navigator->addMotion(WaveSpawn::removal(f));
        // flightSize never exceeds 6, the length of kFlybyWedge, so m always indexes the table.
        // Variant 1 uses the leader and the two offsets at y = 60.
        for (int32_t m = 0; m < flightSize(variant); ++m) {
            Invader* invader = WaveSpawn::spawn<Invader>(f, [](Invader* e) { e->construct(5); });
            flight->sendAddMember(invader);
            // Each offset is in the flight's frame, so the wedge keeps its shape and turns with
            // the flight as the curve bends.
            invader->navigator->jumpTo(flight, kFlybyWedge[m], 0.0f, 0.0f);
        }
    }
}
