// Wave: replication, the calls, the playfield preparation, the base end-of-wave test and clean-up,
// the zone marker and the class name for the log.
#include "Wave.h"

#include <cmath>
#include <typeinfo>

#include "EffectDangerZone.h"
#include "EffectSafeZone.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameText.h"
#include "Packet.h"
#include "RoleBlocks.h"
#include "TextUtils.h"

QEL_IMPLEMENT_CLASS(Wave, L"_00316133", 0x00316133, QelBase::staticClass(), (qelFactory<Wave, BasicLink>))

namespace {
// A variant as a varint; one outside 0..7 from a peer is bad data: the call is refused (the
// wave keeps the variant it had) and the log says why.
struct WaveVariantWire {
    using Value = int32_t;
    // The same call reads or writes the variant, depending on the packet's direction.
    static void io(Packet* p, Value& v, bool&) { p->doVarint(&v); }
    // For example, a variant of 8 is logged and refused; 0 to 7 pass.
    static bool ok(const Value& v) {
        if (v >= 0 && v <= Wave::kMaxVariant) return true;
        QEL_LOG(L"Refusing wave variant %d from a peer: a wave has variants 0 to %d.", v, Wave::kMaxVariant);
        return false;
    }
};
}  // namespace

using RpcSetVariant = GameCall<0x7900c45b, 3, &Wave::local_setVariantCall, WaveVariantWire>;
using RpcWaveStateChange = GameCall<0x6d52549a, 3, &Wave::local_onStateChangeCall>;
using RpcPreCreateWave = GameCall<0x3d8dabe4, 3, &Wave::local_preCreateWaveCall>;
using RpcCreateWave = GameCall<0x3daa277d, 3, &Wave::local_createWaveCall>;
using RpcEndWave = GameCall<0xa1a60c7d, 3, &Wave::local_endWaveCall>;
using RpcShowZone = GameCall<0x3dac0726, 2, &Wave::local_showZone, gamecall::Vector2,
                             gamecall::Float16, gamecall::Bool>;
GAME_REGISTER_CALL(RpcSetVariant)
GAME_REGISTER_CALL(RpcWaveStateChange)
GAME_REGISTER_CALL(RpcPreCreateWave)
GAME_REGISTER_CALL(RpcCreateWave)
GAME_REGISTER_CALL(RpcEndWave)
GAME_REGISTER_CALL(RpcShowZone)

namespace {
constexpr double kIntroSeconds = 3.0;
}

Wave::Wave() = default;
Wave::~Wave() = default;

// One function both writes and reads, so the order of these fields is the wire format; both peers
// must agree on it.
void Wave::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doBool(&bKillBonusLost);
    packet->doBool(&bBoss);
    packet->doFloat(&playfieldScale);
    packet->doFloat(&travelAngle);
    packet->doVarint(&music);
    packet->doVarint(&variant);
}

// Forces the new state on the peers, then sends the state-change call so that local_onStateChange
// runs for it.
void Wave::onStateChange() {
    QelBase::rpcForceState(this, state);
    RpcWaveStateChange::send(this);
}

GameController* Wave::controller() {
    GameController* gc = GameController::find();
    if (!gc) ErrorManager::assertFailed(L"GameController!=NULL", __func__, __FILE__, __LINE__);
    return gc;
}

void Wave::playfieldHalves(float& hw, float& hh) {
    const PlayRect r = controller()->getPlayfieldRect();
    hw = (r.right - r.left) * 0.5f;
    hh = (r.top - r.bottom) * 0.5f;
}

// A wave with no controller counts as over; otherwise it ends only when both the essential and the
// optional counts reach zero.
bool Wave::isWaveOver() {
    GameController* gc = GameController::find();
    return !gc || (gc->essentialCount == 0 && gc->optionalCount == 0);
}

// -1 means no bonus. For example, 20 created and 20 killed by players gives 20; 19 killed gives
// -1.
int32_t Wave::killBonusCount(int32_t countedCreated, int32_t countedKilledByPlayers) const {
    if (!bKillBonus || bKillBonusLost) return -1;
    if (countedKilledByPlayers != countedCreated) return -1;
    return countedKilledByPlayers;
}

// waveIndex counts from 0, so index 4 is shown as wave 5.
UString Wave::waveNumberLine(int32_t waveIndex) { return formatString(GameText::get(TXT_WAVEX), waveIndex + 1); }

UString Wave::typeName() const { return typeNameOf(typeid(*this)); }

void Wave::local_setVariant(int32_t value) { variant = value; }
void Wave::local_onStateChange() {}

// A boss wave stops scrolling and falls back to the boss music; other waves scroll at 25 per wave
// in the planet, so waveInPlanet 2 gives 75.
void Wave::local_preCreateWave() {
    GameController* gc = controller();
    if (bBoss) {
        scrollSpeed = 0.0f;
        if (music == 0) music = MUSIC_BOSSFIGHT;
    } else {
        scrollSpeed = 25.0f * static_cast<float>(gc->waveInPlanet + 1);
    }
    if (introText1 != 0) gc->sendMessage(1, introText1, UString(), kIntroSeconds);
    else gc->sendMessage(1, 0, waveNumberLine(gc->wave), kIntroSeconds);
    if (introText2 != 0) gc->sendMessage(2, introText2, UString(), kIntroSeconds);
    if (introText3 != 0) gc->sendMessage(3, introText3, UString(), kIntroSeconds);
}

void Wave::local_createWave() {
    // Every concrete wave must override creation; reaching the base is fatal.
    ErrorManager::fatal(L"Attempt to create abstract wave.", "local_createWave", "Wave", __LINE__);
}

// Only the two enemy layers are emptied.
void Wave::local_endWave() {
    // Whatever is left of the wave goes without deaths, drops or points: its enemies, obstacles,
    // groups and anchors, and the shared paths.
    GameController* gc = controller();
    QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMIES));
    QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMIESB));
}

void Wave::local_showZone(Vector position, float radius, bool safe) {
    GameController* gc = GameController::find();
    if (!gc || !gc->layer(GameController::LAYER_BACK)) return;
    // Values arrive from peers: a position or radius that is not finite is dropped, and the
    // position is cut to whole units.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(radius)) return;
    const Vector at(std::trunc(position.x), std::trunc(position.y), 0.0f);
    QelBase* zone = safe ? static_cast<QelBase*>(new EffectSafeZone(at, 0.0f, radius))
                         : static_cast<QelBase*>(new EffectDangerZone(at, 0.0f, radius));
    gc->layer(GameController::LAYER_BACK)->addTail(zone);
}

// Each public operation only sends its call; the matching local_ handler does the work when the
// call is received.
void Wave::setVariant(int32_t value) { RpcSetVariant::send(this, value); }
void Wave::preCreateWave() { RpcPreCreateWave::send(this); }
void Wave::createWave() { RpcCreateWave::send(this); }
void Wave::endWave() { RpcEndWave::send(this); }
// The wire order is position, radius, safe; the depth is not sent.
void Wave::showZone(bool safe, Vector position, float /*depth: receivers use 0*/, float radius) {
    RpcShowZone::send(this, position, radius, safe);
}
// Sets the state after the delay through the base's state call.
void Wave::setStateDelayed(int32_t newState, double delaySeconds) { QelBase::rpcSetState(this, newState, delaySeconds); }
