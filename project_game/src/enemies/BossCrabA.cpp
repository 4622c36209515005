// BossCrabA: its arms and its two-state rhythm.
#include "BossCrabA.h"

#include "CrabTentacleLaunchLower.h"
#include "CrabTentacleLaunchUpper.h"
#include "GameCall.h"
#include "Packet.h"

// The class is registered under BossCrab, and its factory builds it on request; the two calls
// below are registered the same way.
QEL_IMPLEMENT_CLASS(BossCrabA, L"_1e479150", 0x1e479150, BossCrab::staticClass(), (qelFactory<BossCrabA, BasicLink>))

using RpcBossCrabAConstruct = GameCall<0x276f3b38, 3, &Enemy::local_constructCall>;
// State changes arrive through the object model's own broadcast; registered for its place.
using RpcBossCrabAState = GameCall<0x09aaf1f7, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossCrabAConstruct)
GAME_REGISTER_CALL(RpcBossCrabAState)

namespace {
constexpr float kCrabAPi = 3.14159265358979323846f;
}

BossCrabA::BossCrabA() {
    points = POINTS;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x08;
    setCarried(CARRY_COINRANDOM, 10, 1.0f);
}

void BossCrabA::construct() { RpcBossCrabAConstruct::send(this); }

void BossCrabA::local_construct() {
    // The shared body is set up first. Hit points come next, and only then are the four arms built
    // and linked; the flight and the first state are set last.
    BossCrab::local_construct();
    setUpHitPoints(HIT_POINTS);
    // Right arms mount at angle 0 and left arms at pi, so each pair at x = ±90 and x = ±75 mirrors
    // across the body.
    tentacles[0].set(addTentacle<CrabTentacleLaunchUpper>(2, Vector(90.0f, 30.0f, 0.0f), 0.0f));
    tentacles[1].set(addTentacle<CrabTentacleLaunchUpper>(2, Vector(-90.0f, 30.0f, 0.0f), kCrabAPi));
    tentacles[2].set(addTentacle<CrabTentacleLaunchLower>(2, Vector(75.0f, -50.0f, 0.0f), 0.0f));
    tentacles[3].set(addTentacle<CrabTentacleLaunchLower>(2, Vector(-75.0f, -50.0f, 0.0f), kCrabAPi));
    setUpFlight(50.0f, 0.75f);
    requestState(1, 2.0);
}

void BossCrabA::local_onStateChange() {
    BossCrab::local_onStateChange();
    switch (state) {
    case 1: {
        engineSound.setPitch(1.0f, 1.0);
        // In state 1 each arm starts a quarter second after the one before it, from arm 0 at once
        // to arm 3 at 0.75 s. An arm whose link is empty is skipped.
        const double delays[NUMTENTACLES] = {0.0, 0.25, 0.5, 0.75};
        for (int32_t i = 0; i < NUMTENTACLES; ++i)
            if (CrabTentacleLaunch* arm = tentacles[i].get()) arm->launch(3, 2, 0.5f, delays[i]);
        // State 1 lasts 14 s and state 2 lasts 4 s, so the two alternate in an 18 s round that
        // first starts 2 s after construction.
        requestState(2, 14.0);
        break;
    }
    case 2:
        engineSound.setPitch(2.0f, 1.0);
        for (auto& t : tentacles)
            if (CrabTentacleLaunch* arm = t.get()) arm->launch(1, 4, 1.0f, 0.0);
        requestState(1, 4.0);
        break;
    default: break;   // the construction state, or one the script has not: nothing
    }
}

void BossCrabA::netSerializeChildren(Packet* packet) {
    BossCrab::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    // The links follow the state in a fixed order, arm 0 to arm 3, and the writer and the reader
    // must keep that same order.
    for (auto& t : tentacles) t.netSerialize(packet);
}
