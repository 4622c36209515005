// WaveBubbleBath: the hub and its sway, the astronaut, the turning ring of orbiters with their
// chickens and chick wheels, and the bubbles that each guard the group inside them.
#include "WaveBubbleBath.h"

#include <cmath>

#include "Astronaut.h"
#include "BubbleShield.h"
#include "Chick.h"
#include "Devirov.h"
#include "EnemyGroup.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "GameText.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveBubbleBath, L"_976538be", 0x976538be, Wave::staticClass(), (qelFactory<WaveBubbleBath, BasicLink>))

// Registered so that every peer's registry matches; never sent (the controller uses the base's call).
using RpcBubbleBathCreate = GameCall<0xff317f28, 3, &WaveBubbleBath::local_createWaveCall>;
GAME_REGISTER_CALL(RpcBubbleBathCreate)

namespace {
constexpr const char* kBubbleBathFunction = "local_createWave";
// Long enough that a bubble never blinks down by itself in play.
constexpr float kBubbleForever = 999.0f;

void placeOn(Enemy* e, GameObject* anchor, Vector offset) {
    e->navigator->jumpTo(anchor, Vector(offset.x, offset.y, 0.0f), 0.0f, 0.0f);
}

// An enemy seated at the centre of its group, turning there by the orientation mode.
void seatAtCentre(EnemyGroup* group, Enemy* e, int32_t orientationMode) {
    e->navigator->setOrientationMode(orientationMode);
    placeOn(e, group, Vector(0.0f, 0.0f, 0.0f));
    group->sendAddMember(e);
}


// A bubble of the radius round `inside` that guards `guarded`, riding on `holder`.
void bubbleOver(EnemyGroup* holder, Enemy* guarded, Enemy* inside, float radius) {
    BubbleShield* bubble = WaveSpawn::spawn<BubbleShield>(kBubbleBathFunction, [&](BubbleShield* b) {
        b->construct(guarded, inside, radius, kBubbleForever, kBubbleForever, 1.0f);
    });
    placeOn(bubble, holder, Vector(0.0f, 0.0f, 0.0f));
    QelBase::rpcAddChild(holder, bubble);
}
}  // namespace

WaveBubbleBath::WaveBubbleBath() { introText2 = TXT_WAVEBUBBLEBATH; }

void WaveBubbleBath::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const float h = 2.0f * hh;
    EnemyGroup* hub = WaveSpawn::enemy<EnemyGroup>(kBubbleBathFunction);
    WaveSpawn::toEnemyLayer(hub);
    hub->navigator->setOrientationMode(0);
    hub->navigator->setLoop(2);
    hub->navigator->jumpTo(nullptr, Vector(0.0f, h, 0.0f), 0.0f, 0.0f);
    NavMotionCurve* sway = WaveSpawn::curve(
        kBubbleBathFunction, true, 0.0625f,
        {{Vector(100.0f, h * 0.25f, 0.0f), Vector(0.0f, -10.0f, 0.0f)}, {Vector(-100.0f, h * 0.25f, 0.0f), Vector(0.0f, 10.0f, 0.0f)}},
        true);
    sway->setBlend(3, 0.5f);
    hub->navigator->addMotion(sway);

    Astronaut* astronaut = WaveSpawn::enemy<Astronaut>(kBubbleBathFunction);
    seatAtCentre(hub, astronaut, 2);

    EnemyGroup* ring = FormationSpawn::spinner(kBubbleBathFunction, hub, kRingSpin);
    bubbleOver(hub, ring, astronaut, 75.0f);

    for (int32_t k = 0; k < kOrbiters; ++k) {
        EnemyGroup* orbiter = WaveSpawn::enemy<EnemyGroup>(kBubbleBathFunction);
        const float a = static_cast<float>(k) * 0.125f * M_2PI;
        placeOn(orbiter, ring, Vector(kOrbitRadius * std::cos(a), kOrbitRadius * std::sin(a), 0.0f));
        ring->sendAddMember(orbiter);

        Devirov* chicken = WaveSpawn::enemy<Devirov>(kBubbleBathFunction);
        chicken->setGazeMode(2);
        chicken->setSkinStyle(0, 16);
        seatAtCentre(orbiter, chicken, 1);

        EnemyGroup* wheel = FormationSpawn::spinner(kBubbleBathFunction, orbiter, kWheelSpin);
        bubbleOver(orbiter, wheel, chicken, 50.0f);

        for (int32_t j = 0; j < kChicksPerWheel; ++j) {
            Chick* chick = WaveSpawn::enemy<Chick>(kBubbleBathFunction);
            wheel->sendAddMember(chick);
            chick->navigator->setOrientationMode(1);
            const float b = (static_cast<float>(j) / static_cast<float>(kChicksPerWheel)) * M_2PI;
            placeOn(chick, wheel, Vector(kWheelRadius * std::cos(b), kWheelRadius * std::sin(b), 0.0f));
        }
    }
}
