// WaveBossSuperChickA: the astronaut, the interlude and the boss.
#include "WaveBossSuperChickA.h"

#include "Astronaut.h"
#include "BossSuperChickA.h"
#include "BossWave.h"
#include "ControlNames.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameText.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "NavMotionCurve.h"
#include "NavMotionRandomPoint.h"
#include "Navigator.h"
#include "NetRole.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "TextUtils.h"

QEL_IMPLEMENT_CLASS(WaveBossSuperChickA, L"_6de4bdbc", 0x6de4bdbc, Wave::staticClass(), (qelFactory<WaveBossSuperChickA, BasicLink>))

WaveBossSuperChickA::WaveBossSuperChickA() { introText2 = TXT_WAVEBOSSSUPERCHICKA; }

void WaveBossSuperChickA::local_preCreateWave() { BossWave::prepare(*this, MUSIC_EGGCANNON, 1.0f, 1.5707964f); }

using RpcBossSuperChickAWaveCreate =
    GameCall<classIdOf(L"RPC_WaveBossSuperChickA_createWave"), 3, &Wave::local_createWaveCall>;
using RpcBossSuperChickAWaveState =
    GameCall<classIdOf(L"RPC_WaveBossSuperChickA_onStateChange"), 3, &Wave::local_onStateChangeCall>;
// Two calls are registered, for wave creation and for state changes, and both run the base's call
// members.
GAME_REGISTER_CALL(RpcBossSuperChickAWaveCreate)
GAME_REGISTER_CALL(RpcBossSuperChickAWaveState)

void WaveBossSuperChickA::local_createWave() { QelBase::rpcSetState(this, STATE_ASTRONAUT, 0.0); }

// Accepts 0 to 7 inclusive; for example, 8 or -1 writes a log line and returns false.
bool WaveBossSuperChickA::acceptsState(int32_t value) {
    if (value >= 0 && value <= STATE_FIGHT) return true;
    QEL_LOG(L"Refusing a first boss wave script state %d: it runs 0 to %d.", value, STATE_FIGHT);
    return false;
}

void WaveBossSuperChickA::netSerializeChildren(Packet* packet) {
    Wave::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    // Both the current and the pending state must pass; a refused value stays in the fields, and
    // only the packet is marked broken.
    if (packet->isReading() && !packet->isBroken() && !(acceptsState(state) && acceptsState(stateGoto)))
        packet->markBroken();
}

// The wave cannot end before STATE_FIGHT, however empty the enemy layer is.
bool WaveBossSuperChickA::isWaveOver() { return state == STATE_FIGHT && Wave::isWaveOver(); }

void WaveBossSuperChickA::tick(double total, double dt) {
    Wave::tick(total, dt);
    // Only the astronaut state is watched here; every later step is timed by setStateDelayed.
    if (state != STATE_ASTRONAUT) return;
    // Only the server decides when the astronaut phase ends; the other peers get the new state
    // through rpcSetState.
    serverOnly([&] {
        GameController* gc = GameController::find();
        // An empty enemy layer, with no first child left, moves the script to STATE_QUIET; with no
        // controller, nothing happens.
        if (gc && !gc->layer(GameController::LAYER_ENEMIES)->firstChild) QelBase::rpcSetState(this, STATE_QUIET, 0.0);
    });
}

bool WaveBossSuperChickA::satelliteHintWanted(bool bHintsOn, bool bSolo, bool bDocked, int32_t inputMode) {
    // All four must hold; for example, hints on, solo and docked but inputMode 0 gives false.
    return bHintsOn && bSolo && bDocked && inputMode == 1;
}

void WaveBossSuperChickA::createAstronaut() {
    float hw = 0.0f, hh = 0.0f;
    // Fills hw and hh with the playfield's half width and half height, which the entry curve below
    // uses.
    playfieldHalves(hw, hh);
    // Each object is constructed locally before its net construct and post-construct calls, and
    // only then added to the enemy layer.
    Astronaut* astronaut = registerNew(new Astronaut(), __func__, __FILE__, __LINE__);
    astronaut->construct();
    QelBase::rpcNetConstruct(astronaut);
    QelBase::rpcNetPostConstruct(astronaut);
    QelBase::rpcAddChild(controller()->layer(GameController::LAYER_ENEMIES), astronaut);
    astronaut->navigator->setOrientationMode(2);
    astronaut->navigator->setLoop(2);
    NavMotionCurve* entry = registerNew(new NavMotionCurve(), __func__, __FILE__, __LINE__);
    entry->setSpeed(false, 200.0f);
    QelBase::rpcNetConstruct(entry);
    QelBase::rpcNetPostConstruct(entry);
    // The entry runs straight down from 1.5 half heights to 0.5; with hh 300, that is from y 450
    // to y 150, with a tangent of -200 at both points.
    entry->addPoint(Vector(0.0f, 1.5f * hh, 0.0f), 0.0f, Vector(0.0f, -200.0f, 0.0f), 0.0f);
    entry->addPoint(Vector(0.0f, 0.5f * hh, 0.0f), 0.0f, Vector(0.0f, -200.0f, 0.0f), 0.0f);
    astronaut->navigator->addMotion(entry);
    NavMotionRandomPoint* wander = registerNew(new NavMotionRandomPoint(), __func__, __FILE__, __LINE__);
    wander->setTargetArea(false, 200.0f, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
    QelBase::rpcNetConstruct(wander);
    QelBase::rpcNetPostConstruct(wander);
    // The wander motion is added after the entry, as the navigator's second motion.
    astronaut->navigator->addMotion(wander);
}

void WaveBossSuperChickA::createBoss() {
    // Built in the same order as the astronaut: construct, net construct, post-construct, then
    // added to the enemy layer.
    BossSuperChickA* boss = registerNew(new BossSuperChickA(), __func__, __FILE__, __LINE__);
    boss->construct();
    QelBase::rpcNetConstruct(boss);
    QelBase::rpcNetPostConstruct(boss);
    QelBase::rpcAddChild(controller()->layer(GameController::LAYER_ENEMIES), boss);
    QEL_LOG(L"The super chick comes in with %d hit points.", boss->hitPoints);
}

void WaveBossSuperChickA::showSatelliteHint() {
    GameController* gc = controller();
    NetRole* role = THEROLE;
    // Only a local game counts as solo.
    const bool bSolo = role && role->gameType == NetRole::GAME_LOCAL;
    // Only a solo game has the one player whose ship is asked (the lookup is fatal elsewhere).
    MyRootObject* root = bSolo ? MyRootObject::find() : nullptr;
    // Each lookup is skipped once an earlier one is null, so a missing root, player or ship ends
    // with ship null and bDocked false.
    PlayerInfo* solo = root ? root->findVazaPlayerInfo() : nullptr;
    PlayerObject* ship = solo ? solo->ship.get() : nullptr;
    ProfileAccess* profile = ProfileAccess::current();
    // Hints stay off during net playback, or with no profile.
    const bool bHintsOn = role && !role->netPlayback && profile && profile->getTipsSetting();
    // Without an engine or input, mode 0 is used, which never passes the mode check.
    const int32_t mode = theEngine && theEngine->input ? theEngine->input->inputMode : 0;
    if (!satelliteHintWanted(bHintsOn, bSolo, ship && ship->hasDockedSatellite(), mode)) return;
    // The profile is not null here, because bHintsOn, which the check above required, needs a
    // profile.
    const int32_t button = profile->getControlSettings(0).mouseAltFire;
    // The mouse button's setting is added to TXT_ENUMCONTROLSMOUSEBUTTON0 to pick its text; the
    // key name comes from the alt-fire binding.
    const UString text = formatString(GameText::get(TXT_TIPSATELLITEFIREREMINDER),
                                      GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON0 + button),
                                      ControlNames::keyName(profile->getKeyBindings(0).altFire).c_str());
    gc->showHudMessage(0, text, 5.0);
}

void WaveBossSuperChickA::local_onStateChange() {
    // The base's state handling runs before the script's own.
    Wave::local_onStateChange();
    GameController* gc = controller();
    switch (state) {
    case STATE_ASTRONAUT: createAstronaut(); break;   // the tick moves on once the layer is empty
    // From STATE_QUIET to STATE_FIGHT takes 3 + 5.5 + 3 + 12.5 = 24 s, all timed by the cases
    // below.
    case STATE_QUIET:
        gc->sendFadeOutMusic(2.0);
        setStateDelayed(STATE_BUBBLE, 3.0);
        break;
    case STATE_BUBBLE:
        gc->showSpeechBubble(TXT_BUBBLEEASY, UString(), 0.0);
        clientOnly([] { GameObject::playStream(EffectResources::stream(L"soundMinorWinFail")); });
        setStateDelayed(STATE_CRY, 5.5);
        break;
    case STATE_CRY:
        gc->shakeScreen(0.025f, 2.0f);
        gc->sendSetPlayfieldScale(2.0f, 0.25f);
        clientOnly([] { GameObject::playSoundAt(EffectResources::sound(L"chickBossCry"), Vector(), 0.0f, 0.0f, 0.0f); });
        // The satellite hint comes with the cry, just before the boss appears.
        showSatelliteHint();
        setStateDelayed(STATE_BOSS, 3.0);
        break;
    case STATE_BOSS:
        gc->showSpeechBubble(TXT_BUBBLEGULP, UString(), 0.0);
        createBoss();
        // The boss music starts 12.5 s after the boss arrives.
        setStateDelayed(STATE_MUSIC, 12.5);
        break;
    case STATE_MUSIC:
        gc->sendSetMusic(MUSIC_BOSSFIGHT);
        // Reaching STATE_FIGHT is what allows isWaveOver to report true.
        setStateDelayed(STATE_FIGHT, 0.0);
        break;
    case STATE_FIGHT: break;
    default: acceptsState(state); break;   // the start, or a state refused with a log line
    }
}
