// CrabTentacleLaunch: the launch arm's construction and its cycle.
#include "CrabTentacleLaunch.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "CrabSegmentLaunch.h"
#include "GameCall.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "RoleBlocks.h"

// Registers the launch arm as a kind of CrabTentacle, with its factory.
QEL_IMPLEMENT_CLASS(CrabTentacleLaunch, L"_6578b523", 0x6578b523, CrabTentacle::staticClass(),
                    (qelFactory<CrabTentacleLaunch, BasicLink>))

namespace {
// The launch rate travels as a 16-bit float. A rate that acceptsRate refuses makes the call's data
// refused.
struct CrabRateWire {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return CrabTentacleLaunch::acceptsRate(v); }
};
struct CrabLaunchCargoWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return CrabSegmentLaunch::acceptsCargo(v); }
};
}  // namespace

using RpcCrabTentacleLaunchConstruct = GameCall<0xa579e34b, 3, &CrabTentacle::local_constructCall,
                                                gamecall::FiniteVector2, gamecall::FiniteFloat16, CrabTentacleTypeWire>;
using RpcCrabTentacleLaunchOrder = GameCall<0xc4d9b037, 3, &CrabTentacleLaunch::local_launch, CrabRateWire,
                                            gamecall::NonNegativeFloat16, gamecall::Int, CrabLaunchCargoWire>;
// State changes reach the arm through the object model's own broadcast; registered for its place.
using RpcCrabTentacleLaunchState = GameCall<0x5e216b8a, 3, &GameObject::local_onStateChangeCall>;
// Registers the launch arm's three call types with the call system.
GAME_REGISTER_CALL(RpcCrabTentacleLaunchConstruct)
GAME_REGISTER_CALL(RpcCrabTentacleLaunchOrder)
GAME_REGISTER_CALL(RpcCrabTentacleLaunchState)

bool CrabTentacleLaunch::acceptsRate(double rate) {
    // NaN and infinities fail isfinite. A rate of 0 or below fails next. A rate of 64 passes,
    // while 64.5 is refused.
    if (std::isfinite(rate) && rate > 0.0 && rate <= 64.0) return true;
    QEL_LOG(L"Refusing a crab launch rate of %g a second.", rate);
    return false;
}

// Example: rate 0.75 gives 1 + 0.5 = 1.5. Rates below 0.5 stay at 1.
float CrabTentacleLaunch::swishPitch(float rate) { return 1.0f + std::clamp(2.0f * (rate - 0.5f), 0.0f, 1.0f); }

void CrabTentacleLaunch::construct(int32_t type, Vector where, float, float mountAngle) {
    RpcCrabTentacleLaunchConstruct::send(this, where, mountAngle, type);
}

void CrabTentacleLaunch::launch(int32_t shots, int32_t cargo, float rate, double startDelay) {
    // The call's argument order (rate, start delay, shots, cargo) follows local_launch, not this
    // method. Shots travel as a plain int, and any count below 1 ends the order at its first
    // launch state.
    RpcCrabTentacleLaunchOrder::send(this, rate, gamecall::notNegativeOrZero(startDelay), shots, cargo);
}

void CrabTentacleLaunch::local_construct(int32_t type, Vector where, float depth, float mountAngle) {
    CrabTentacle::local_construct(type, where, depth, mountAngle);
    addLink<CrabSegmentLaunch>(where.x < 0.0f, Vector(96.0f, 0.0f, 0.0f), 1.0f, tipChainScale(type));
    // Enters the idle state at once, so the new arm takes its idle pose through
    // local_onStateChange.
    QelBase::rpcSetState(this, STATE_IDLE, 0.0);
}

CrabSegmentLaunch* CrabTentacleLaunch::getLaunchSegment() { return dynamic_cast<CrabSegmentLaunch*>(workingSegment()); }

void CrabTentacleLaunch::local_launch(float rate, float startDelay, int32_t shots, int32_t cargo) {
    // launchRate becomes the divisor of each phase length in local_onStateChange. A rate of 0
    // would make the phase infinite.
    if (!acceptsRate(rate)) return;   // the server's own code never gets here
    launchRate = rate;
    shotsLeft = shots;
    cargoType = cargo;
    QelBase::rpcSetState(this, STATE_LAUNCH, startDelay);
}

// The base arm has no poses. The mounting-place subclasses supply their tables through poseFrom.
void CrabTentacleLaunch::applyPhasePose(int32_t) {}

void CrabTentacleLaunch::poseFrom(const float table[3][3], int32_t phase) {
    // Phases 1..3 select rows 0..2, and any other phase is ignored. The fourth angle is always 0,
    // and the joints turn at the launch rate.
    if (phase < PHASE_IDLE || phase > PHASE_AIM) return;
    const float* p = table[phase - 1];
    setPose(p[0], p[1], p[2], 0.0f, launchRate);
}

void CrabTentacleLaunch::local_onStateChange() {
    CrabTentacle::local_onStateChange();
    CrabSegmentLaunch* tip = getLaunchSegment();
    // The length of one phase of the cycle: at rate 2 each state lasts 0.5 s.
    const double phase = 1.0 / static_cast<double>(launchRate);
    switch (state) {
    case STATE_IDLE: applyPhasePose(PHASE_IDLE); break;
    case STATE_LAUNCH:
        // Every launch state requests a throw, the one that ends the order included. With two
        // shots: the first launch finds the tip empty, each of the two aim states loads the tip,
        // and the next two launch states throw, giving 2 throws in 4 phases.
        if (tip) tip->requestLaunch(true);
        if (shotsLeft < 1) {
            QelBase::rpcSetState(this, STATE_IDLE, 0.0);
            break;
        }
        shotsLeft -= 1;
        applyPhasePose(PHASE_LAUNCHED);
        QelBase::rpcSetState(this, STATE_AIM, phase);
        break;
    case STATE_AIM: {
        MyRootObject* root = MyRootObject::find();
        if (tip) {
            tip->setCargo(cargoType);
            // The tip is reloaded and retargeted for each shot. Without a root object the target
            // is null, and the server throws nothing that time.
            tip->setTarget(root ? root->findRandomPlayerInfo() : nullptr);
        }
        applyPhasePose(PHASE_AIM);
        // Plays only on clients. Both last arguments get swishPitch minus one: 0 at a rate of 0.5
        // a second or less, and 1 from 1 a second up.
        clientOnly([&] {
            playSoundAt(ClientEffects::sound(L"swish"), position, position.z, swishPitch(launchRate) - 1.0f,
                        swishPitch(launchRate) - 1.0f);
        });
        QelBase::rpcSetState(this, STATE_LAUNCH, phase);
        break;
    }
    default: break;   // a state the arm has not does nothing
    }
}

void CrabTentacleLaunch::netSerializeChildren(Packet* packet) {
    CrabTentacle::netSerializeChildren(packet);
    // Reading and writing must keep this order: the base state, the state machine, the rate, the
    // shots left, then the cargo.
    StateBase::netSerialize(packet);
    packet->doFloat16(&launchRate);
    packet->doInt(&shotsLeft);
    packet->doInt(&cargoType);
    // A read packet whose rate or cargo would be refused is marked broken, but the fields keep
    // what was read.
    if (packet->isReading() && !packet->isBroken() && !(acceptsRate(launchRate) && CrabSegmentLaunch::acceptsCargo(cargoType)))
        packet->markBroken();
}
