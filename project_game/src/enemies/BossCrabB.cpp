// BossCrabB: its arms and its nine-state cycle of poses and beams.
#include "BossCrabB.h"

#include "CrabSegmentLaser.h"
#include "CrabTentacleLaser.h"
#include "GameCall.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(BossCrabB, L"_1e479151", 0x1e479151, BossCrab::staticClass(), (qelFactory<BossCrabB, BasicLink>))

using RpcBossCrabBConstruct = GameCall<0xaccbf079, 3, &Enemy::local_constructCall>;
// State changes arrive through the object model's own broadcast; registered for its place.
using RpcBossCrabBState = GameCall<0xacf25fb8, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossCrabBConstruct)
GAME_REGISTER_CALL(RpcBossCrabBState)

namespace {
constexpr float kCrabBPi = 3.14159265358979323846f;
}

BossCrabB::BossCrabB() {
    points = POINTS;
    resistantDamageMask = 0x02;
    weakDamageMask = 0x08;
    setCarried(CARRY_COINRANDOM, 20, 1.0f);
}

void BossCrabB::construct() { RpcBossCrabBConstruct::send(this); }

void BossCrabB::local_construct() {
    BossCrab::local_construct();
    setUpHitPoints(HIT_POINTS);
    // Upper arms are built with type 2 and lower arms with type 1. Left arms mount at pi to mirror
    // the right ones.
    tentacles[0].set(addTentacle<CrabTentacleLaser>(2, Vector(90.0f, 30.0f, 0.0f), 0.0f));
    tentacles[1].set(addTentacle<CrabTentacleLaser>(2, Vector(-90.0f, 30.0f, 0.0f), kCrabBPi));
    tentacles[2].set(addTentacle<CrabTentacleLaser>(1, Vector(75.0f, -50.0f, 0.0f), 0.0f));
    tentacles[3].set(addTentacle<CrabTentacleLaser>(1, Vector(-75.0f, -50.0f, 0.0f), kCrabBPi));
    setUpFlight(50.0f, 0.55f);
    requestState(1, 1.0);
}

double BossCrabB::stateTime(int32_t state) {
    // The table is indexed by state minus one, and states outside 1..9 get 0. For example, state 5
    // reads times[4] = 4.0 s. One pass of the cycle takes 3+1+1+2+4+4+2+1+1 = 19 s.
    static const double times[NUMSTATES] = {3.0, 1.0, 1.0, 2.0, 4.0, 4.0, 2.0, 1.0, 1.0};
    return state >= 1 && state <= NUMSTATES ? times[state - 1] : 0.0;
}

void BossCrabB::pose(int32_t arm, float a, float b, float c, float speed) {
    // An arm whose link is empty is skipped. The fourth pose value is always 0 here.
    if (CrabTentacleLaser* t = tentacles[arm].get()) t->setPose(a, b, c, 0.0f, speed);
}

void BossCrabB::fire(int32_t arm, double seconds) {
    // A beam fires only when the arm is linked and has a laser segment; otherwise nothing happens.
    if (CrabTentacleLaser* t = tentacles[arm].get())
        if (CrabSegmentLaser* tip = t->getLaserSegment()) tip->fire(seconds);
}

void BossCrabB::local_onStateChange() {
    BossCrab::local_onStateChange();
    const float p = kCrabBPi;
    switch (state) {
    case 1:
        // Upper arms 0 and 1 share one pose and lower arms 2 and 3 share another, both at speed
        // 0.5.
        for (int32_t i : {0, 1}) pose(i, p / 4, -p / 4, -p / 2, 0.5f);
        for (int32_t i : {2, 3}) pose(i, -p / 8, -p / 4, 0.0f, 0.5f);
        break;
    case 2:
    // States 2 and 9 fire the upper pair, and states 3 and 8 fire the lower pair, each for 1 s.
    case 9:
        fire(0, 1.0);
        fire(1, 1.0);
        break;
    case 3:
    case 8:
        fire(2, 1.0);
        fire(3, 1.0);
        break;
    case 4: pose(0, 2 * p / 5, -4 * p / 5, p / 10, 0.5f); break;
    case 5:
        // In states 5 and 6 the two upper arms trade poses at the slower speed 0.25. Meanwhile one
        // of them fires a 4 s beam, so that beam turns as its arm moves.
        pose(0, -p / 4, -p / 4, -p / 2, 0.25f);
        pose(1, 2 * p / 5, -4 * p / 5, p / 10, 0.25f);
        fire(0, 4.0);
        break;
    case 6:
        pose(0, 2 * p / 5, -4 * p / 5, p / 10, 0.25f);
        pose(1, -p / 4, -p / 4, -p / 2, 0.25f);
        fire(1, 4.0);
        break;
    case 7:
        for (int32_t i : {0, 1}) pose(i, 2 * p / 5, -4 * p / 5, -p / 5, 0.5f);
        for (int32_t i : {2, 3}) pose(i, -7 * p / 8, 3 * p / 8, 0.0f, 0.5f);
        break;
    default: return;   // the construction state, or one the script has not: nothing
    }
    // The modulo closes the cycle: state 9 gives 9 % 9 + 1 = 1 after stateTime(9) = 1 s. Only
    // known states reach this line, because the default case returns first.
    requestState(state % NUMSTATES + 1, stateTime(state));
}

void BossCrabB::netSerializeChildren(Packet* packet) {
    BossCrab::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    // The links follow the state in a fixed order, arm 0 to arm 3, on both the writing and the
    // reading side.
    for (auto& t : tentacles) t.netSerialize(packet);
}
