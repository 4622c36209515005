// BossCrabC: its six arms and its ten-state cycle.
#include "BossCrabC.h"

#include "CrabSegmentLaser.h"
#include "CrabTentacleLaser.h"
#include "CrabTentacleLaunchSide.h"
#include "CrabTentacleLaunchUpper.h"
#include "GameCall.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(BossCrabC, L"_1e479152", 0x1e479152, BossCrab::staticClass(), (qelFactory<BossCrabC, BasicLink>))

using RpcBossCrabCConstruct = GameCall<0x3228a5ba, 3, &Enemy::local_constructCall>;
// State changes arrive through the object model's own broadcast; registered for its place.
using RpcBossCrabCState = GameCall<0x5039cd79, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossCrabCConstruct)
GAME_REGISTER_CALL(RpcBossCrabCState)

namespace {
constexpr float kCrabCPi = 3.14159265358979323846f;
}

BossCrabC::BossCrabC() {
    points = POINTS;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x08;
    setCarried(CARRY_COINRANDOM, 40, 1.0f);
}

void BossCrabC::construct() { RpcBossCrabCConstruct::send(this); }

void BossCrabC::local_construct() {
    BossCrab::local_construct();
    setUpHitPoints(HIT_POINTS);
    const float p = kCrabCPi;
    // The upper launch arms mount tilted, at pi/16 and 15pi/16. The side launchers and the laser
    // arms mount at 0 and pi. Arms 0 to 3 launch and arms 4 and 5 fire, which the casts in
    // fireLasers and volley depend on.
    tentacles[0].set(addTentacle<CrabTentacleLaunchUpper>(2, Vector(90.0f, 30.0f, 0.0f), p / 16));
    tentacles[1].set(addTentacle<CrabTentacleLaunchUpper>(2, Vector(-90.0f, 30.0f, 0.0f), 15 * p / 16));
    tentacles[2].set(addTentacle<CrabTentacleLaunchSide>(2, Vector(100.0f, -16.0f, 0.0f), 0.0f));
    tentacles[3].set(addTentacle<CrabTentacleLaunchSide>(2, Vector(-100.0f, -16.0f, 0.0f), p));
    tentacles[4].set(addTentacle<CrabTentacleLaser>(1, Vector(75.0f, -50.0f, 0.0f), 0.0f));
    tentacles[5].set(addTentacle<CrabTentacleLaser>(1, Vector(-75.0f, -50.0f, 0.0f), p));
    setUpFlight(200.0f, 0.65f);
    requestState(1, 1.0);
}

double BossCrabC::stateTime(int32_t state) {
    // State n lasts times[n-1]; for example, state 2 lasts 12 s and state 10 lasts 4 s, and any
    // state outside 1..10 gets 0. One pass of the cycle takes 42 s.
    static const double times[NUMSTATES] = {2.0, 12.0, 2.0, 2.0, 8.0, 2.0, 2.0, 6.0, 2.0, 4.0};
    return state >= 1 && state <= NUMSTATES ? times[state - 1] : 0.0;
}

void BossCrabC::poseLasers(float a5, float b5, float a6, float b6, float speed) {
    // Only laser arms 4 and 5 are posed here. setPose is reached through the CrabTentacle base, so
    // no cast is needed.
    if (CrabTentacle* t = tentacles[4].get()) t->setPose(a5, b5, 0.0f, 0.0f, speed);
    if (CrabTentacle* t = tentacles[5].get()) t->setPose(a6, b6, 0.0f, 0.0f, speed);
}

void BossCrabC::fireLasers(double seconds) {
    // The cast yields null for an arm that is not a laser arm, and that arm is skipped. An arm
    // without a laser segment is skipped too.
    for (int32_t i : {4, 5})
        if (CrabTentacleLaser* t = dynamic_cast<CrabTentacleLaser*>(tentacles[i].get()))
            if (CrabSegmentLaser* tip = t->getLaserSegment()) tip->fire(seconds);
}

void BossCrabC::volley(const int32_t cargo[4], float rate, const double delay[4]) {
    // Each of arms 0 to 3 launches three shots with its own cargo and start delay, and all share
    // the one rate. An arm that is unlinked, or is not a launch arm, is skipped.
    for (int32_t i = 0; i < 4; ++i)
        if (CrabTentacleLaunch* t = dynamic_cast<CrabTentacleLaunch*>(tentacles[i].get())) t->launch(3, cargo[i], rate, delay[i]);
}

void BossCrabC::local_onStateChange() {
    BossCrab::local_onStateChange();
    const float p = kCrabCPi;
    // This is the resting pose of both laser arms, shared by states 1, 5 and 8.
    const float rest = -5 * p / 16;
    switch (state) {
    case 1: poseLasers(rest, -p / 4, rest, -p / 4, 0.5f); break;
    case 2: {
        const int32_t cargo[4] = {3, 3, 3, 3};
        // Both upper arms launch at once and both side arms launch 1 s later, all with cargo 3 at
        // rate 0.5.
        const double delay[4] = {0.0, 0.0, 1.0, 1.0};
        volley(cargo, 0.5f, delay);
        break;
    }
    case 3:
    // States 3 and 7 share one pose, and states 4 and 6 use its mirror. The beams fired in states
    // 4 and 7 therefore sweep while the arms swing from one pose to the other.
    case 7: poseLasers(-3 * p / 4, 0.0f, -p / 4, 0.0f, 0.5f); break;
    case 4:
    case 6: poseLasers(-p / 4, 0.0f, -3 * p / 4, 0.0f, 0.5f); break;
    case 5: {
        poseLasers(rest, -p / 4, rest, -p / 4, 0.5f);
        const int32_t cargo[4] = {3, 3, 1, 1};
        // This volley is staggered by side: arms 0 and 2 launch at once, and arms 1 and 3 one
        // second later. The upper arms carry cargo 3 and the side arms cargo 1.
        const double delay[4] = {0.0, 1.0, 0.0, 1.0};
        volley(cargo, 0.75f, delay);
        break;
    }
    case 8: {
        poseLasers(rest, -p / 4, rest, -p / 4, 0.5f);
        const int32_t cargo[4] = {3, 3, 1, 1};
        // In state 8 all four arms launch together, at the fastest rate of the three volleys.
        const double delay[4] = {0.0, 0.0, 0.0, 0.0};
        volley(cargo, 1.0f, delay);
        break;
    }
    case 9: poseLasers(-9 * p / 16, 0.0f, -9 * p / 16, 0.0f, 0.5f); break;
    case 10: poseLasers(-p / 16, 0.0f, -p / 16, 0.0f, 0.25f); break;
    default: return;   // the construction state, or one the script has not: nothing
    }
    // Firing comes after posing, so each beam starts as its arm begins to turn. Beams last 2 s in
    // states 4 and 7, and 4 s in state 10, where the arms swing at 0.25.
    if (state == 4 || state == 7) fireLasers(2.0);
    if (state == 10) fireLasers(4.0);
    // State 10 wraps to 10 % 10 + 1 = 1. States 1 to 9 step to the next state.
    requestState(state % NUMSTATES + 1, stateTime(state));
}

void BossCrabC::netSerializeChildren(Packet* packet) {
    BossCrab::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    for (auto& t : tentacles) t.netSerialize(packet);
}
