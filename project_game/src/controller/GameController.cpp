// GameController: construction of the scene, replication, the frame (geometry, enemy counts, spawn
// queue, wave end, game over) and the remote calls of the controller.
#include "GameController.h"
#include "RoleBlocks.h"

#include <cmath>

#include "BlenderCamera.h"
#include "CollectiblePowerUp.h"
#include "ContextManager.h"
#include "EffectResources.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "OverlayStack.h"
#include "PlayerObject.h"
#include "ContextBackground.h"
#include "ContextBlender.h"
#include "ContextHud.h"
#include "ControlNames.h"
#include "CircleReference.h"
#include "CollisionCircle.h"
#include "Camera.h"
#include "Console.h"
#include "FontQuad.h"
#include "ErrorManager.h"
#include "CameraKey.h"
#include "GameCall.h"
#include "GameObject.h"
#include "GameStatistics.h"
#include "GameText.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "ProfileData.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "SavePacket.h"
#include "Wave.h"
#include "WaveTable.h"
#include "Wingman.h"

// Registers GameController with the engine's class system, giving its id string and number,
// Context as its parent class and a factory that builds a GameController as a BasicLink.
QEL_IMPLEMENT_CLASS(GameController, L"_ff6c9f1e", 0xff6c9f1e, Context::staticClass(),
                    (qelFactory<GameController, BasicLink>))

using namespace gamecall;
using RpcConstruct = GameCall<0xaf993106, 3, &GameController::local_constructCall>;
using RpcSetMessage = GameCall<0x500586f2, 2, &GameController::local_setMessage, Messenger, Varint, Text<256>, Float16>;
using RpcDamageAll = GameCall<0xe4a7457f, 3, &GameController::local_damageAllEnemies, Pointer<GameObject>, Varint,
                              Varint, gamecall::Vector2>;
using RpcSetMusic = GameCall<0xf7af2f18, 3, &GameController::local_setMusic, Varint>;   // checked in the handler
using RpcFadeOutMusic = GameCall<0xfc462912, 3, &GameController::local_fadeOutMusic, Float16>;
using RpcStateChange = GameCall<0xde571ec5, 3, &GameController::local_onStateChangeCall>;
using RpcShakeScreen = GameCall<0x25e2f3ed, 2, &GameController::local_shakeScreen, Float16, Float16>;
using RpcSetPlayfieldScale = GameCall<0xaa92024f, 3, &GameController::local_setPlayfieldScale, Float32, Float16>;
using RpcTravelAngle = GameCall<0xf7ffe8d1, 3, &GameController::local_setTravelAngle, Float32, Float16>;
using RpcAttachToFirstLayer = GameCall<0x5197ea11, 3, &GameController::local_attachToFirstLayer, Pointer<GameObject>>;
using RpcSetWave = GameCall<0x24bd01e0, 3, &GameController::local_setWave, Varint>;
// Each alias above ties a call id to its local_ handler and lists the encodings of the handler's
// arguments in order. These lines register each alias with the call system.
GAME_REGISTER_CALL(RpcConstruct)
GAME_REGISTER_CALL(RpcSetMessage)
GAME_REGISTER_CALL(RpcDamageAll)
GAME_REGISTER_CALL(RpcSetMusic)
GAME_REGISTER_CALL(RpcFadeOutMusic)
GAME_REGISTER_CALL(RpcStateChange)
GAME_REGISTER_CALL(RpcShakeScreen)
GAME_REGISTER_CALL(RpcSetPlayfieldScale)
GAME_REGISTER_CALL(RpcTravelAngle)
GAME_REGISTER_CALL(RpcAttachToFirstLayer)
GAME_REGISTER_CALL(RpcSetWave)
using RpcSetPlayerMessage = GameCall<0x63db844d, 2, &GameController::local_setPlayerMessage, Raw32, Messenger, Varint,
                                     Text<256>, Float16>;
using RpcCreateWingman = GameCall<0xee3192e6, 3, &GameController::local_createWingman>;
using RpcRemoveWingman = GameCall<0x76e817c5, 3, &GameController::local_removeWingman>;
// RpcSetPlayerMessage carries the target player's id as a Raw32 before the messenger, so every
// peer can decide for itself whether the message is for it.
GAME_REGISTER_CALL(RpcSetPlayerMessage)
GAME_REGISTER_CALL(RpcCreateWingman)
GAME_REGISTER_CALL(RpcRemoveWingman)

namespace {
// The game's screens travel with its tree.
const bool kReceivable = [] {
    // The lambda runs once, while this file's statics are initialised and before any controller is
    // built. It lets the role accept these three context classes when they arrive from a peer.
    NetRole::allowReceivedContext(GameController::staticClass());
    NetRole::allowReceivedContext(ContextBlender::staticClass());
    NetRole::allowReceivedContext(ContextHud::staticClass());
    return true;
}();

// π/2 as a float. It is the travel angle set in the constructor and restored at the planet intro
// and at travel.
constexpr float kHalfPi = 1.5707964f;

// The object-creation checks every registration of the game makes.
void requireRegistrations(const char* function) {
    // Every object this file creates passes through this check before registerObject. The function
    // argument names the caller in the assertion report.
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, __FILE__, __LINE__);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, __FILE__, __LINE__);
}


// A NaN input fails both comparisons and is returned unchanged. Example: wave 120 gives 120/119 ≈
// 1.008, which is clamped to 1.
float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
}  // namespace

// The travel angle starts at kHalfPi. The constructor arguments of travelAngle belong to its own
// type.
GameController::GameController() : travelAngle(6, true, true, 1.0f) {
    (void)kReceivable;
    travelAngle.set(kHalfPi);
}

// Wingman, wave and spawn queue are held through links, so a link that is already empty is
// skipped. Audio channels are cleared whenever an audio module exists.
GameController::~GameController() {
    // Each is cleared by its link when the role deleted it first.
    if (QelBase* w = wingman.get()) w->destroy();
    if (Wave* w = currentWave.get()) w->destroy();
    if (QelBase* q = spawnQueue.get()) q->destroy();
    if (theEngine->audio) theEngine->audio->clearChannels();
}

// Returns null when there is no role, when the role's root is not a MyRootObject, or when the root
// has no controller.
GameController* GameController::find() {
    NetRole* role = THEROLE;
    MyRootObject* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    return root ? root->gameController : nullptr;
}

// Falls back to 800x480 when the engine has no graphics module, so geometry can still be computed.
int32_t GameController::screenWidth() const { return theEngine->graphics ? theEngine->graphics->screenWidth : 800; }
int32_t GameController::screenHeight() const { return theEngine->graphics ? theEngine->graphics->screenHeight : 480; }

// s is the ratio of camera depth to half the screen width, divided by the zoom. Example: 800x480,
// depth -400, zoom 1 gives s = 1. The playfield is then {-400, 240, 400, -240}, y upward. The
// player area is {-380, 210, 380, -190}, with margins of 20*s at the sides, 15*(s+1) at the top
// and 25*(s+1) at the bottom. The grown area adds 5 on each side, and wideRect is the playfield
// times 1.1. Zoom 2 halves s and the playfield.
GameController::Geometry GameController::computeGeometry(int32_t w, int32_t h, float eyeDepth, float zoom) {
    const int32_t halfW = w / 2, halfH = h / 2;
    Geometry g;
    const float s = eyeDepth / static_cast<float>(-halfW) / zoom;
    g.scrollFactor = s;
    g.playfieldRect = {-halfW * s, halfH * s, halfW * s, -halfH * s};
    const PlayRect& p = g.playfieldRect;
    g.playerArea = {p.left + 20 * s, p.top - 15 * (s + 1), p.right - 20 * s, p.bottom + 25 * (s + 1)};
    g.playerAreaGrown = {g.playerArea.left - 5, g.playerArea.top + 5, g.playerArea.right + 5, g.playerArea.bottom - 5};
    g.wideRect = {static_cast<float>(p.left * 1.1), static_cast<float>(p.top * 1.1), static_cast<float>(p.right * 1.1),
                  static_cast<float>(p.bottom * 1.1)};
    return g;
}

// Runs at the start of every tick. It caches the four rectangles that clampToPlayfield,
// getFloorLevel and the debug view read. The camera's current depth is used, so the rectangles
// follow the camera as it moves.
void GameController::updateGeometry() {
    const float depth = playfield && playfield->camera ? playfield->camera->position.z : -screenWidth() * 0.5f;
    const Geometry g = computeGeometry(screenWidth(), screenHeight(), depth, userZoom);
    playfieldRect = g.playfieldRect;
    playerArea = g.playerArea;
    playerAreaGrown = g.playerAreaGrown;
    wideRect = g.wideRect;
}

// Built from playfieldScale, which changes the moment a scale call arrives, not from the camera's
// depth. It matches playfieldRect only when the camera sits at w*scale*-0.5 and userZoom is 1.
PlayRect GameController::getPlayfieldRect() const {
    const int32_t halfW = screenWidth() / 2, halfH = screenHeight() / 2;
    const float p = playfieldScale;
    return {-halfW * p, halfH * p, halfW * p, -halfH * p};
}

// Gives the same s as computeGeometry, computed from the live camera. Example: depth -600, width
// 800, zoom 1 gives 1.5.
float GameController::getScrollFactor() const {
    const float depth = playfield && playfield->camera ? playfield->camera->position.z : -screenWidth() * 0.5f;
    return depth / static_cast<float>(-(screenWidth() / 2)) / userZoom;
}

// Places the floor halfway into the player area's bottom margin of 25*(s+1). Example: s = 1 and
// bottom -240 give -215, below the player area's bottom of -190.
float GameController::getFloorLevel() const { return playfieldRect.bottom + (getScrollFactor() + 1) * 25 * 0.5f; }

// Clamps against playerArea, not playfieldRect. Example: (500, -300) with the default area becomes
// (380, -190).
void GameController::clampToPlayfield(Vector& point) const {
    if (point.x < playerArea.left) point.x = playerArea.left;
    if (point.x > playerArea.right) point.x = playerArea.right;
    if (point.y < playerArea.bottom) point.y = playerArea.bottom;
    if (point.y > playerArea.top) point.y = playerArea.top;
}

// Writing and reading walk the same steps in the same order, so any change here must keep both
// sides in step. The order is base children, state, the 17 references, then the scalars.
void GameController::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    QelBase* refs[] = {background, playfield, hud, spawnQueue.get(),
                       layers[LAYER_ENEMYSHOTS], layers[LAYER_DEBRIS], layers[LAYER_BACK], layers[LAYER_ENEMIESB],
                       layers[LAYER_ENEMIES], layers[LAYER_PLAYERSHOTS], layers[LAYER_EFFECTSLOW], layers[LAYER_WINGMAN],
                       layers[LAYER_BOSSFRONT], layers[LAYER_PLAYERS], layers[LAYER_EFFECTSTOP], wingman.get(),
                       currentWave.get()};
    // On write each pointer goes out. On read each slot in refs is filled, and the code below
    // sorts them back into the fields.
    for (QelBase*& r : refs) packet->doPointer2(&r);
    if (packet->isReading()) {
        // References are checked by type with dynamic_cast. Layers, spawn queue and wingman are
        // only QelBase and are taken as they come.
        background = dynamic_cast<ContextBackground*>(refs[0]);
        playfield = dynamic_cast<ContextBlender*>(refs[1]);
        hud = dynamic_cast<ContextHud*>(refs[2]);
        spawnQueue.set(refs[3]);
        const Layer order[] = {LAYER_ENEMYSHOTS, LAYER_DEBRIS, LAYER_BACK, LAYER_ENEMIESB, LAYER_ENEMIES,
                               LAYER_PLAYERSHOTS, LAYER_EFFECTSLOW, LAYER_WINGMAN, LAYER_BOSSFRONT, LAYER_PLAYERS,
                               LAYER_EFFECTSTOP};
        // The order list gives the eleven layer slots refs[4] to refs[14] in the same sequence as
        // the write list above.
        for (int32_t i = 0; i < NUMLAYERS; ++i) layers[order[i]] = refs[4 + i];
        wingman.set(refs[15]);
        currentWave.set(dynamic_cast<Wave*>(refs[16]));
        // A non-null reference that failed its type check marks the packet broken.
        if ((refs[0] && !background) || (refs[1] && !playfield) || (refs[2] && !hud) || (refs[16] && !currentWave))
            packet->markBroken();
    }
    // Scalars follow the references. playfieldScale is read here, and netPostReplicate uses it to
    // place the cameras.
    packet->doFloat(&playfieldScale);
    travelAngle.netSerializeChildren(packet);
    for (bool& b : unlockSwitches) packet->doBool(&b);
    packet->doBool(&bWingmanAllowed);
    packet->doBool(&bResumed);
    packet->doInt(&wave);
    packet->doInt(&planet);
    packet->doInt(&waveInPlanet);
    packet->doInt(&difficulty);
    packet->doFloat(&waveProgress);
    packet->doFloat(&planetProgress);
    packet->doInt(&music);
    packet->doInt(&bUncredited);
    packet->doInt(&waveStats.totalHitPoints);
    packet->doInt(&waveStats.damageDealt);
    // The range check runs after all the fields have been read into. Accepted ranges are
    // difficulty 0..2, wave 0..120, planet 0..NUMPLANETS, waveInPlanet 0..9 and music 0..8.
    if (packet->isReading() && (difficulty < 0 || difficulty > 2 || wave < 0 || wave > 120 || planet < 0 ||
                                planet > NUMPLANETS || waveInPlanet < 0 || waveInPlanet > 9 || music < 0 || music > 8))
        packet->markBroken();
}

// Puts both cameras where local_setPlayfieldScale would leave them, with the background moving
// half as far. Example: w 800 and scale 1.5 give a background at z -500 and a playfield at -600.
// userZoom is not applied here.
void GameController::netPostReplicate() {
    const float w = static_cast<float>(screenWidth());
    if (background) {
        if (BlenderCamera* camera = background->getBlenderCamera())
            camera->basePosition = Vector(0.0f, 0.0f, static_cast<float>(w * ((playfieldScale - 1.0) * 0.5 + 1.0) * -0.5));
    }
    if (playfield) {
        if (BlenderCamera* camera = playfield->getBlenderCamera())
            camera->basePosition = Vector(0.0f, 0.0f, w * playfieldScale * -0.5f);
    }
    // A joining client starts the replicated music, except 0, and sets the starfield for the
    // replicated planet.
    clientOnly([&] {
        NetRole* role = THEROLE;
        if (theEngine->audio && !role->bNoOutput && music != 0) GameObject::playStream(planetData.musicEnum2SoundStream(music));
        if (background) background->local_setStarfieldStyle(planetData.getStarfieldStyle(planet));
    });
}

// Counterpart of local_attachToFirstLayer. Each active parked object moves to the enemies layer
// and stops being dormant. It runs on the server at each tick, before the children tick.
void GameController::moveSpawnQueueIntoPlay() {
    if (!spawnQueue) return;
    spawnQueue->walk([&](BasicLink* link) {
        if (!link->isActive()) return;
        GameObject* o = static_cast<GameObject*>(link);
        QelBase::rpcRemoveChild(spawnQueue.get(), o);
        QelBase::rpcAddChild(layers[LAYER_ENEMIES], o);
        o->setDormant(false);
    });
}

// The order matters. Geometry comes first, then the wave's own tick, the server's game-over test,
// the travel angle, the children, registry cleanup, and finally the server's wave-over test.
void GameController::tickContents(double total, double dt) {
    updateGeometry();
    // essentialCount was reset in the previous tick, so the value read here is what was counted
    // since then. quietTime is the number of seconds that count has stayed at zero.
    if (essentialCount != 0) quietTime = 0.0;
    else quietTime += dt;
    essentialCount = optionalCount = 0;
    // The wave advances only while PLAYING. In every other state the flow's timers drive progress.
    if (currentWave && state == STATE_PLAYING) currentWave->tick(total, dt);
    // Debug zoom, outside release mode: holding F1 moves the playfield camera to twice the depth
    // at once and sets userZoom to 2. Example: w 800, scale 1 puts the camera at -800, and s =
    // -800/-400/2 = 1. The game's rectangles stay the same while the view widens.
    if (!theEngine->bReleaseMode && theEngine->input) {
        const bool down = theEngine->input->keys[DIK_F1] != 0;
        const float w = static_cast<float>(screenWidth());
        if (down != bZoomKeyWasDown && playfield) {
            if (BlenderCamera* camera = playfield->getBlenderCamera()) {
                CameraKey* key = new CameraKey(0.0f, 0.0f, w * (down ? 2.0f * playfieldScale : playfieldScale) * -0.5f);
                key->duration = 0.0;
                camera->addKey(key);
            }
            userZoom = down ? 2.0f : 1.0f;
        }
        bZoomKeyWasDown = down;
    }
    // Game over is declared only if at least one player exists and every player is out. It can
    // come from PLAYING, WAVEOVER or MINORWIN.
    serverOnly([&] {
        moveSpawnQueueIntoPlay();
        if (state == STATE_PLAYING || state == STATE_WAVEOVER || state == STATE_MINORWIN) {
            MyRootObject* root = MyRootObject::find();
            if (root && root->countPlayers() > 0 && root->allPlayersOut()) QelBase::rpcSetState(this, STATE_GAMEOVER, 0.0);
        }
        waveStats.time += dt;
    });
    travelAngle.update(total, dt);
    Context::tickContents(total, dt);
    // A reference whose circle link has emptied is marked for deletion. Marked references are then
    // destroyed on the spot.
    for (QelBase* registry : {&enemyCircles, &playerCircles}) {
        registry->walk([&](BasicLink* link) {
            if (!static_cast<CircleReference*>(link)->circle) link->bMarkedForDeletion = 1;
            if (link->bMarkedForDeletion) static_cast<QelBase*>(link)->destroy();
        });
    }
    // A wave ends only when the wave reports it is over and the spawn queue has no children left,
    // inactive ones included.
    serverOnly([&] {
        if (state != STATE_PLAYING) return;
        if (!currentWave) ErrorManager::assertFailed(L"currentWave!=NULL", __func__, __FILE__, __LINE__);
        if (currentWave->isWaveOver() && (!spawnQueue || !spawnQueue->firstChild))
            QelBase::rpcSetState(this, STATE_WAVEOVER, 0.0);
    });
}

// In a two-player game, a role with no output draws only the HUD frame.
void GameController::renderContents() {
    NetRole* role = THEROLE;
    if (role && role->gameType == NetRole::GAME_TWOPLAYERS && role->bNoOutput) {
        if (hud) hud->renderFrame();
        return;
    }
    Context::renderContents();
    if (theEngine->debugLevel & DEBUG_VIEW) renderDebugView();
}

// Draws the collision circles, the server's counters and the five geometry rectangles. It uses the
// playfield camera, or the controller's own camera if there is none.
void GameController::renderDebugView() {
    Camera* view = playfield && playfield->camera ? playfield->camera : camera;
    if (!view) return;
    view->render();
    for (QelBase* registry : {&enemyCircles, &playerCircles})
        for (BasicLink* l = registry->firstChild; l; l = l->next) {
            if (!l->isActive()) continue;
            if (CollisionCircle* c = static_cast<CircleReference*>(l)->circle.get()) c->renderDebug();
        }
    // The counters are the authority's: only the machine that runs the server shows them.
    FontQuad* tiny = theApplication ? theApplication->fontTiny : nullptr;
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    serverOnly([&] {
        const UColor white = 0xFFFFFFFFu;
        if (small) {
            small->drawTextAt(white, 0, formatString(L"wave time: %.3lf", waveStats.time), Vector(0.0f, 0.0f, 0.0f));
            small->drawTextAt(white, 0, formatString(L"planet time: %.3lf", planetStats.time), Vector(0.0f, -20.0f, 0.0f));
            small->drawTextAt(white, 0, formatString(L"game time: %.3lf", gameStats.time), Vector(0.0f, -40.0f, 0.0f));
        }
        if (!tiny) return;
        struct Row {
            const wchar_t* key;
            // A pointer to a member lets one table print the same counter from the wave, planet
            // and game sets.
            int32_t PlayStats::*counter;
        };
        static const Row kRows[] = {
            {L"score: %d", &PlayStats::score},
            {L"shotsFired: %d", &PlayStats::shotsFired},
            {L"shotsImpacted: %d", &PlayStats::shotsImpacted},
            {L"missilesUsed: %d", &PlayStats::missilesUsed},
            {L"livesLost: %d", &PlayStats::livesLost},
            {L"powerupsSpawned: %d", &PlayStats::powerupsSpawned},
            {L"powerupsCollected: %d", &PlayStats::powerupsCollected},
            {L"foodSpawned: %d", &PlayStats::foodSpawned},
            {L"foodCollected: %d", &PlayStats::foodCollected},
            {L"coinsSpawned: %d", &PlayStats::coinsSpawned},
            {L"coinsCollected: %d", &PlayStats::coinsCollected},
            {L"keysAvailable: %d", &PlayStats::keysAvailable},
            {L"keysSpawned: %d", &PlayStats::keysSpawned},
            {L"keysCollected: %d", &PlayStats::keysCollected},
            {L"enemiesSpawned: %d", &PlayStats::enemiesSpawned},
            {L"enemiesKilled: %d", &PlayStats::enemiesKilled},
            {L"largestMultikill: %d", &PlayStats::largestMultikill},
            {L"wavesFlown: %d", &PlayStats::wavesFlown},
            {L"satelliteShotsFired: %d", &PlayStats::satelliteShotsFired},
        };
        // One row per counter, 10 units apart going down from y -100. The wave, planet and game
        // values sit at x 0, -50 and -100.
        float y = -100.0f;
        for (const Row& row : kRows) {
            tiny->drawTextAt(white, 0, formatString(row.key, waveStats.*row.counter), Vector(0.0f, y, 0.0f));
            tiny->drawTextAt(white, 0, formatString(L"%d", planetStats.*row.counter), Vector(-50.0f, y, 0.0f));
            tiny->drawTextAt(white, 0, formatString(L"%d", gameStats.*row.counter), Vector(-100.0f, y, 0.0f));
            y -= 10.0f;
        }
    });
    // The camera is applied again before the rectangles, which are drawn in playfield coordinates.
    view->render();
    // Draws the scale's target rectangle, the live playfield, the player area, the grown area and
    // wideRect, then fills the strip from the floor down to the playfield bottom.
    const PlayRect shown = getPlayfieldRect();
    drawRect(shown.left, shown.top, shown.right, shown.bottom, 0xFF00FF00u);
    drawRect(playfieldRect.left, playfieldRect.top, playfieldRect.right, playfieldRect.bottom, 0xFFFF00FFu);
    drawRect(playerArea.left, playerArea.top, playerArea.right, playerArea.bottom, 0x80FF00FFu);
    drawRect(playerAreaGrown.left, playerAreaGrown.top, playerAreaGrown.right, playerAreaGrown.bottom, 0x40FF00FFu);
    drawRect(wideRect.left, wideRect.top, wideRect.right, wideRect.bottom, 0x80FF00FFu);
    fillRect(playfieldRect.left, getFloorLevel(), playfieldRect.right, playfieldRect.bottom, 0x400000FFu);
}

// Forces the current state onto the peers and then sends the state-change call.
void GameController::onStateChange() {
    QelBase::rpcForceState(this, state);
    RpcStateChange::send(this);
}

// Reads difficulty, switches and the wingman option from the current profile. The wingman is
// allowed only in a GAME_LOCAL game. Then it builds the scene and starts the flow at START.
void GameController::local_construct() {
    ProfileAccess* profile = ProfileAccess::current();
    difficulty = profile->getDifficulty();
    for (int32_t i = 0; i < NUMSWITCHES; ++i) unlockSwitches[i] = profile->getUnlockSwitch(i);
    NetRole* role = THEROLE;
    bWingmanAllowed = role && role->gameType == NetRole::GAME_LOCAL && profile->getWingmanSetting();
    sendSetWave(0);
    // Each object is registered before it is attached. The spawn queue gets no parent and stays
    // outside the scene's tree.
    auto make = [&](QelBase* o, QelBase* parent) {
        requireRegistrations("local_construct");
        THEROLE->registerObject(o);
        if (parent) QelBase::rpcAddChild(parent, o);
        return o;
    };
    background = static_cast<ContextBackground*>(make(new ContextBackground(), this));
    playfield = static_cast<ContextBlender*>(make(new ContextBlender(), this));
    hud = static_cast<ContextHud*>(make(new ContextHud(), this));
    spawnQueue.set(make(new QelBase(), nullptr));
    // Every layer is a plain QelBase under the playfield, created in the array's order.
    for (QelBase*& l : layers) l = make(new QelBase(), playfield);
    QelBase::rpcSetState(this, STATE_START, 0.0);
}

// WaveTable maps the current wave index to a wave class and a variant. The new wave is registered,
// given its variant and net-constructed.
Wave* GameController::createWaveObject() {
    const WaveTable::Entry* entry = WaveTable::lookup(wave);
    if (!entry) ErrorManager::error(L"Unknown wave.");
    Wave* w = dynamic_cast<Wave*>(static_cast<BasicLink*>(entry->waveClass()->createObject()));
    requireRegistrations(__func__);
    THEROLE->registerObject(w);
    w->setVariant(entry->variant);
    QelBase::rpcNetConstruct(w);
    QelBase::rpcNetPostConstruct(w);
    return w;
}

// Only the server of a GAME_LOCAL game saves. The packet holds the controller first, then every
// active player, in list order. Restoring must read them in that same order.
void GameController::saveProgress(int32_t kind) {
    serverOnly([&] {
        NetRole* role = THEROLE;
        if (!role || role->gameType != NetRole::GAME_LOCAL) return;
        SavePacket packet(0, -1);
        saveRestore(kind, &packet);
        if (MyRootObject* root = MyRootObject::find())
            root->playerInfoList->walk([&](BasicLink* link) {
                if (link->isActive()) static_cast<PlayerInfo*>(link)->saveRestore(kind, &packet);
            });
        ProfileAccess::current()->saveSavegame(kind, &packet);
    });
}

// The fields are copied into locals and the locals are passed to the packet. Writing sends the
// copies out, and reading fills them without touching the controller until the checks below pass.
void GameController::saveRestore(int32_t kind, SavePacket* packet) {
    packet->doObjectIndex(this);
    int32_t savedWave = wave, savedPlanet = planet, savedWaveInPlanet = waveInPlanet, savedDifficulty = difficulty;
    float savedWaveProgress = waveProgress, savedPlanetProgress = planetProgress;
    int32_t savedUncredited = bUncredited;
    packet->doInt(&savedWave);
    packet->doInt(&savedPlanet);
    packet->doInt(&savedWaveInPlanet);
    packet->doInt(&savedDifficulty);
    packet->doBytes(&savedWaveProgress, 4);
    packet->doBytes(&savedPlanetProgress, 4);
    packet->doInt(&savedUncredited);
    // The planet's and the game's records travel only with the save after a wave.
    Stats savedPlanetStats = GameStatistics::toStats(planetStats), savedGameStats = GameStatistics::toStats(gameStats);
    // Kind 0 is the wave save, which is why the two stat records ride only with it.
    if (kind == 0) {
        packet->doBytes(&savedPlanetStats, static_cast<int32_t>(Stats::kSize));
        packet->doBytes(&savedGameStats, static_cast<int32_t>(Stats::kSize));
    }
    if (packet->isReading()) {
        const int32_t perPlanet = planetData.getWavesPerPlanet();
        // Nothing of a saved game that does not hold reaches the controller.
        const bool bHolds = !packet->isBroken() && savedWave >= 0 && savedWave < WaveTable::NUMWAVES &&
                            savedPlanet == savedWave / perPlanet && savedWaveInPlanet == savedWave % perPlanet &&
                            savedDifficulty >= 0 && savedDifficulty <= 2 && savedWaveProgress >= 0.0f &&
                            savedWaveProgress <= 1.0f && savedPlanetProgress >= 0.0f && savedPlanetProgress <= 1.0f &&
                            (savedUncredited == 0 || savedUncredited == 1) &&
                            (kind != 0 || (std::isfinite(savedPlanetStats.playTime) &&
                                           std::isfinite(savedGameStats.playTime)));
        if (!bHolds) {
            packet->markBroken();
            return;
        }
        // A planet save starts its planet again.
        if (kind == 1) savedWave -= savedWave % perPlanet;
        difficulty = savedDifficulty;
        local_setWave(savedWave);
        waveProgress = savedWaveProgress;
        planetProgress = savedPlanetProgress;
        bUncredited = savedUncredited;
        // A planet save resets both records to a fresh PlayStats.
        planetStats = kind == 0 ? GameStatistics::fromStats(savedPlanetStats) : PlayStats();
        gameStats = kind == 0 ? GameStatistics::fromStats(savedGameStats) : PlayStats();
    }
}

// bResumed suppresses the fire tip. The flow is entered at CHAPTERTITLE, after a delay of 3.0,
// rather than through the planet intro and tips.
void GameController::resumeFromSave() {
    bResumed = true;
    QelBase::rpcSetState(this, 0, 0.0);
    QelBase::rpcSetState(this, STATE_CHAPTERTITLE, 3.0);
}

// ---- The game's flow: the state machine, catch-up power-ups, kill bonus, saves ----

namespace {
// The handler's log lines name their role and the handler.
void flowLog(const UString& text) {
    NetRole* role = THEROLE;
    const wchar_t* tag = !role ? L"???    " : (role->isServer() ? L"S      " : L"     C ");
    qelLog("local_onStateChange", L"%s %s |   %s", tag, L"local_onStateChange", text.c_str());
}

template <class Work>
void forEachPlayer(Work work) {
    MyRootObject* root = MyRootObject::find();
    if (!root || !root->playerInfoList) return;
    root->playerInfoList->walk([&](BasicLink* link) {
        if (link->isActive()) work(static_cast<PlayerInfo*>(link));
    });
}

}  // namespace

// The type is planet + 1 for a planet intro, 0 past the last planet, and 13 for the victory
// cutscene. The new stack becomes the root's overlay.
void GameController::openCutscene(int32_t type) {
    requireRegistrations("local_onStateChange");
    OverlayStack* stack = new OverlayStack();
    THEROLE->registerObject(stack);
    stack->setType(type);
    QelBase::rpcNetConstruct(stack);
    QelBase::rpcNetPostConstruct(stack);
    if (MyRootObject* root = MyRootObject::find()) root->setOverlay(stack);
}

// Only clients move the ring, and only when the application, its context manager and the ring all
// exist.
void GameController::setHyperspaceRingTarget() {
    clientOnly([&] {
        if (theApplication && theApplication->contextManager && theApplication->contextManager->hyperspaceRing)
            theApplication->contextManager->hyperspaceRing->targetProgress = 1.0f;
    });
}

// Example: planet 0 gives 0, planet 3 gives 2, and planet 3 on a boss wave gives 5.
int32_t GameController::catchUpTarget(int32_t planetIndex, bool bBossWave) {
    return (planetIndex + 1) / 2 + (bBossWave ? 3 : 0);
}

// No player or no ship counts as level 0, so that player receives the full target.
int32_t GameController::currentPowerLevel(PlayerInfo* player) {
    return player && player->ship ? player->ship->getWeaponLevel() : 0;
}

void GameController::spawnCatchUpPowerUps() {
    // Wave 9 of every planet is its boss.
    const int32_t target = catchUpTarget(planet, (currentWave && currentWave->isBossWave()) || waveInPlanet == 9);
    // Power-ups drop 50 above the top edge at a random x in the middle 80% of the width. Example:
    // w 800, scale 1 gives x = -320 + getF(640) and y 290.
    const float left = static_cast<float>(-(screenWidth() / 2)) * playfieldScale;
    const float right = static_cast<float>(screenWidth() / 2) * playfieldScale;
    const float top = static_cast<float>(screenHeight() / 2) * playfieldScale + 50.0f;
    forEachPlayer([&](PlayerInfo* player) {
        bool given = false;
        // One power-up per missing level, from the current level up to the target. Bonus 7 is
        // given once to each player who received at least one.
        for (int32_t level = currentPowerLevel(player); level < target; ++level) {
            requireRegistrations("local_onStateChange");
            CollectiblePowerUp* item = new CollectiblePowerUp();
            THEROLE->registerObject(item);
            const float x = 0.8f * left + THEROLE->netRandom.getF(0.8f * right - 0.8f * left);
            item->spawnAt(player, Vector(x, top, 0.0f), 0.0f);
            QelBase::rpcNetConstruct(item);
            QelBase::rpcNetPostConstruct(item);
            QelBase::rpcAddChild(layers[LAYER_DEBRIS], item);
            given = true;
        }
        if (given) player->giveBonus(7, 0);
    });
}

// Returns -1 without a wave, which skips the kill bonus at WAVEOVER. Enemies that ended unkilled
// are taken off the kill count.
int32_t GameController::killBonusCount() const {
    const Wave* w = currentWave.get();
    if (!w) return -1;
    return w->killBonusCount(waveStats.enemiesSpawned, waveStats.enemiesKilled - waveStats.enemiesEndedUnkilled);
}

void GameController::local_onStateChange() {
    // Timed transitions are the server's: a client follows the state the server forces.
    auto next = [&](int32_t s, double delay) { serverOnly([&] { QelBase::rpcSetState(this, s, delay); }); };
    flowLog(formatString(L"State %d at %.4f", state, totalTime));
    NetRole* role = THEROLE;
    const int32_t gameType = role ? role->gameType : NetRole::GAME_LOCAL;
    const ProfileAccess::TipSettings tips = ProfileAccess::current()->getTipSettings();
    // completed is planet - 1, floored at 0. It indexes the planet just left.
    const int32_t completed = planet - 1 < 0 ? 0 : planet - 1;
    switch (state) {
    // PLAYING does nothing here. tickContents moves it on to WAVEOVER or GAMEOVER.
    case STATE_START: next(STATE_PLANETINTRO, 0.001); break;
    case STATE_PLANETINTRO:
        openCutscene(planet < NUMPLANETS ? planet + 1 : 0);
        removeWingman();
        if (layers[LAYER_PLAYERSHOTS]) QelBase::rpcDeleteChildren(layers[LAYER_PLAYERSHOTS]);
        sendSetPlayfieldScale(1.0f, 0.25f);
        sendTravelAngle(kHalfPi, 0.25f);
        if (background) background->setStarfieldStyle(planetData.getStarfieldStyle(planet));
        next(STATE_TIPS, 1.0);
        break;
    case STATE_TIPS:
        if (planet == 0) {
            if (gameType == NetRole::GAME_LAN || gameType == NetRole::GAME_INTERNET)
                sendMessage(9, 0, formatString(GameText::get(TXT_TIPCHAT), ControlNames::keyName(tips.keyChat).c_str()), 4.0);
            if (areTipsShown()) {
                if (ControlNames::inputMode() == 1)
                    showHudMessage(0,
                                   formatString(GameText::get(TXT_TIPFLYAROUND), ControlNames::keyName(tips.keyUp).c_str(),
                                                ControlNames::keyName(tips.keyDown).c_str(), ControlNames::keyName(tips.keyLeft).c_str(),
                                                ControlNames::keyName(tips.keyRight).c_str()),
                                   3.0);
                else if (ControlNames::inputMode() == 2)
                    showHudMessage(TXT_ENUMFIRINGMETHOD0DESC + tips.firingMethod, UString(), 5.0);
            }
        }
        // The hyperspace-stop sound plays when the previous planet was entered through hyperspace.
        if (planet > 0 && planet <= NUMPLANETS && planetData.enterHyperspace(planet - 1))
            GameObject::playSound(EffectResources::sound(L"hyperspaceEngineStop"), 1.0f);
        next(STATE_CHAPTERTITLE, 3.0);
        break;
    case STATE_CHAPTERTITLE:
        sendMessage(1, 0, formatString(GameText::get(TXT_CHAPTERX), planet + 1), 3.0);
        sendMessage(2, 0, GameText::get(TXT_PLANETNAME0 + planet), 3.0);
        sendSetMusic(planetData.getPlanetMusic(planet));
        if (planet == 0 && areTipsShown() && !bResumed && ControlNames::inputMode() == 1)
            showHudMessage(0,
                           formatString(GameText::get(TXT_TIPFIRE),
                                        GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON0 + tips.mouseFire),
                                        ControlNames::keyName(tips.keyFire).c_str()),
                           3.0);
        // On planet 1 the bubble is shown only when the wingman is allowed. local_createWingman
        // refuses on its own when the wingman is not allowed or already exists.
        if (planet == 1) {
            if (bWingmanAllowed) showSpeechBubble(TXT_BUBBLECOVERME, UString(), 3.0);
            createWingman();
        }
        next(STATE_PREPAREWAVE, 4.0);
        break;
    case STATE_PREPAREWAVE:
        // Every peer makes the wave itself, in the same order, so it has the same id everywhere.
        if (currentWave) currentWave->destroy();
        currentWave.set(createWaveObject());
        currentWave->preCreateWave();
        sendTravelAngle(currentWave->travelAngle, 1.0f / 3.0f);
        sendSetPlayfieldScale(currentWave->playfieldScale, 1.0f / 3.0f);
        if (currentWave->music != 0) sendSetMusic(currentWave->music);
        // Catch-up power-ups spawn after the new wave exists, so a boss wave raises the target by
        // 3.
        spawnCatchUpPowerUps();
        next(STATE_STARTWAVE, 3.0);
        break;
    case STATE_STARTWAVE:
        quietTime = 0.0;
        if (currentWave) {
            flowLog(formatString(L"Wave %d (%s) created", wave, currentWave->typeName().c_str()));
            currentWave->createWave();
        }
        next(STATE_PLAYING, 0.1);
        break;
    case STATE_PLAYING: break;
    case STATE_WAVEOVER:
        if (currentWave) {
            flowLog(formatString(L"Wave %d (%s) ended", wave, currentWave->typeName().c_str()));
            currentWave->endWave();
        }
        // Bonus 9 carries the kill count to each active player.
        if (const int32_t kills = killBonusCount(); kills >= 0)
            forEachPlayer([&](PlayerInfo* p) { p->giveBonus(9, kills); });
        sendSetWave(wave + 1);
        // Example: wave 60 gives waveProgress 60/119 ≈ 0.504.
        waveProgress = clamp01(wave / 119.0f);
        planetProgress = clamp01(planet / 11.0f);
        flowLog(formatString(L"Wave is now %d", wave));
        waveStats.wavesFlown += 1;
        // These tests read planet and waveInPlanet as they stand after sendSetWave(wave + 1).
        // waveInPlanet 0 leads to MINORWIN and then SAVE, and that SAVE also writes the planet
        // save and goes to TRAVEL.
        if (planet >= NUMPLANETS) {
            forEachPlayer([&](PlayerInfo* p) {
                // Final scoring gives 25000 per life and 10000 per missile left.
                p->addScore(p->lives * 25000);
                p->addScore(p->missiles * 10000);
            });
            sendFadeOutMusic(2.0);
            next(STATE_SAVE, 3.0);
        } else if (waveInPlanet == 9) {
            sendFadeOutMusic(2.0);
            next(STATE_SAVE, 3.0);
        } else if (waveInPlanet == 0) {
            sendFadeOutMusic(2.0);
            next(STATE_MINORWIN, 3.0);
        } else {
            next(STATE_SAVE, 1.5);
        }
        break;
    // creditWave runs before the saves, so a wave save already holds the wave's records.
    case STATE_SAVE: {
        const bool bAllDone = planet >= NUMPLANETS;
        creditWave();
        if (bAllDone) {
            finalizeGame(true);
        } else {
            serverOnly([&] {
                if (gameType != NetRole::GAME_LOCAL) return;
                flowLog(formatString(L"Saving progress: WAVE (%d)", wave));
                saveProgress(0);
                if (waveInPlanet == 0) {
                    flowLog(formatString(L"Saving progress: PLANET (%d)", planet));
                    saveProgress(1);
                }
            });
        }
        serverOnly([&] { ProfileAccess::current()->saveUserData(); });
        // The next state after SAVE is VICTORY past the last planet, PREPAREWAVE within a planet,
        // and TRAVEL when a planet has just ended.
        if (bAllDone) next(STATE_VICTORY, 1.0);
        else if (waveInPlanet != 0) next(STATE_PREPAREWAVE, 1.0);
        else next(STATE_TRAVEL, 1.0);
        break;
    }
    case STATE_MINORWIN:
        GameObject::playStream(EffectResources::stream(L"soundMinorWin"));
        if (planet <= 1) showSpeechBubble(TXT_BUBBLEDOMINANTSPECIES, UString(), 4.0);
        sendMessage(2, TXT_WAVESYSTEMCLEAR, UString(), 3.0);
        if (planetData.enterHyperspace(completed)) sendMessage(3, TXT_WAVESYSTEMCLEARB, UString(), 3.0);
        next(STATE_SAVE, 3.0);
        break;
    case STATE_TRAVEL: {
        const UString tip = planetData.getTip(completed);
        if (!tip.empty()) showHudMessage(0, tip, 5.0);
        // A hyperspace trip gets 7 seconds before the ring, and an ordinary one gets 5.
        if (planetData.enterHyperspace(completed)) {
            sendSetPlayfieldScale(1.0f, 0.25f);
            sendTravelAngle(kHalfPi, 0.25f);
            GameObject::playSound(EffectResources::sound(L"hyperspaceEngine"), 1.0f);
            next(STATE_TRAVELRING, 7.0);
        } else {
            sendTravelAngle(kHalfPi, 0.25f);
            next(STATE_TRAVELRING, 5.0);
        }
        break;
    }
    case STATE_TRAVELRING:
        setHyperspaceRingTarget();
        next(STATE_PLANETINTRO, 2.0);
        break;
    case STATE_GAMEOVER:
        finalizeGame(false);
        sendFadeOutMusic(2.0);
        next(STATE_GAMEOVERMESSAGE, 3.0);
        break;
    case STATE_GAMEOVERMESSAGE: {
        sendMessage(2, TXT_GAMEOVER, UString(), 7.0);
        GameObject::playStream(EffectResources::stream(L"soundGameOver"));
        const UString tip = planetData.getWaveTip(planet, waveInPlanet);
        if (!tip.empty()) showHudMessage(0, tip, 5.0);
        next(STATE_GAMEOVERRING, 10.0);
        break;
    }
    case STATE_VICTORY:
        GameObject::playStream(EffectResources::stream(L"soundMinorWin"));
        sendMessage(2, TXT_WAVEEXCELLENT, UString(), 6.0);
        next(STATE_VICTORYCUTSCENE, 10.0);
        break;
    case STATE_VICTORYCUTSCENE:
        openCutscene(13);
        next(STATE_END, 0.001);
        break;
    case STATE_GAMEOVERRING:
        setHyperspaceRingTarget();
        next(STATE_END, 2.0);
        break;
    case STATE_END:
        // END only sets the quit reason. It schedules no further state.
        if (role) role->quitReason = NetRole::QUIT_GAMEOVER;
        break;
    default: break;
    }
}

// ---- end of the game's flow ----

bool GameController::rollKeyChance() {
    // Returns true at most once per cooldown, and never on the very first success.
    const double now = totalTime;
    if (now < nextKeyTime) return false;
    // Passes only when nextRandom() % 100 is 0.
    if ((nextRandom() % 100) != 0) return false;
    const double u = nextRandom() / 65536.0;
    const double spread[] = {60.0, 30.0, 15.0};
    // The first success only arms the timer, since nextKeyTime is still 0.0. Example: u = 0.5 at
    // difficulty 1 sets the next window 30 + 15 = 45 seconds later. A difficulty out of range uses
    // the 60 spread.
    const bool armed = nextKeyTime != 0.0;
    nextKeyTime = now + 30.0 + u * spread[difficulty < 0 || difficulty > 2 ? 0 : difficulty];
    return armed;
}

void GameController::construct() { RpcConstruct::send(this); }
void GameController::sendSetWave(int32_t index) { RpcSetWave::send(this, index); }
// textId 0 sends the literal text. A textId of 1 or more makes the receiver use GameText instead.
void GameController::sendMessage(int32_t messenger, int32_t textId, const UString& text, double seconds) {
    // The game's own code asking for a messenger the HUD does not have is a programming error; a
    // peer's bytes never get this far (the call refuses them as bad data).
    if (!isMessenger(messenger)) ErrorManager::fatal(L"Unknown messenger.", "local_setMessage", "GameController", __LINE__);
    RpcSetMessage::send(this, messenger, textId, text, static_cast<float>(seconds));
}
void GameController::sendSetMusic(int32_t newMusic) { RpcSetMusic::send(this, newMusic); }
void GameController::sendFadeOutMusic(double seconds) { RpcFadeOutMusic::send(this, static_cast<float>(seconds)); }
void GameController::shakeScreen(float strength, float seconds) { RpcShakeScreen::send(this, strength, seconds); }
void GameController::sendSetPlayfieldScale(float scale, float seconds) { RpcSetPlayfieldScale::send(this, scale, seconds); }
void GameController::sendTravelAngle(float angle, float seconds) { RpcTravelAngle::send(this, angle, seconds); }
void GameController::attachToFirstLayer(GameObject* object) { RpcAttachToFirstLayer::send(this, object); }
void GameController::sendDamageAllEnemies(GameObject* source, int32_t amount, int32_t damageBits, Vector where) {
    RpcDamageAll::send(this, source, amount, damageBits, where);
}

// Clamps to 0..120 before deriving planet and place. Example: with 10 waves per planet, index 125
// becomes wave 120, planet 12, waveInPlanet 0.
void GameController::local_setWave(int32_t index) {
    wave = index < 0 ? 0 : (index > 120 ? 120 : index);
    planet = wave / planetData.getWavesPerPlanet();
    waveInPlanet = wave % planetData.getWavesPerPlanet();
    if (!(planet <= NUMPLANETS)) ErrorManager::assertFailed(L"planet<=NUMPLANETS", __func__, __FILE__, __LINE__);
}

// A peer's unknown messenger is logged and dropped rather than treated as fatal. The HUD may be
// missing, and then the message is dropped too.
void GameController::local_setMessage(int32_t messenger, int32_t textId, UString text, float seconds) {
    if (!isMessenger(messenger)) {
        QEL_LOG(L"Skipping a message for the unknown messenger %d.", messenger);
        return;
    }
    if (textId >= 1) text = GameText::get(textId);
    if (hud) hud->setMessage(messenger, text, seconds);
}

// The value is stored on every peer, so netPostReplicate can start it for a joiner. Here, unlike
// there, 0 still reaches playStream.
void GameController::local_setMusic(int32_t newMusic) {
    if (newMusic < 0 || newMusic > 8) return;
    music = newMusic;
    clientOnly([&] {
        if (theEngine->audio && !THEROLE->bNoOutput) GameObject::playStream(planetData.musicEnum2SoundStream(music));
    });
}

// Setting music to 0 everywhere means a later netPostReplicate starts no music.
void GameController::local_fadeOutMusic(float seconds) {
    clientOnly([&] {
        if (theEngine->audio) theEngine->audio->setMusicVolume(0.0f, seconds);
    });
    music = 0;
}

void GameController::local_shakeScreen(float strength, float seconds) {
    if (background)
        if (BlenderCamera* c = background->getBlenderCamera()) c->shake(strength, seconds);
    if (playfield)
        if (BlenderCamera* c = playfield->getBlenderCamera()) c->shake(strength, seconds);
}

void GameController::local_setPlayfieldScale(float scale, float seconds) {
    // The negated comparison also rejects NaN. The isfinite test rejects infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    playfieldScale = scale;
    const float w = static_cast<float>(screenWidth());
    // The background zooms half as much as the scene.
    if (background)
        if (BlenderCamera* camera = background->getBlenderCamera()) {
            // Example: w 800 and scale 2 give a background depth of -600 and a playfield depth of
            // -800, or -1600 while userZoom is 2.
            CameraKey* key = new CameraKey(0.0f, 0.0f, -0.5f * w * (1.0f + (scale - 1.0f) * 0.5f));
            key->duration = seconds;
            camera->addKey(key);
        }
    if (playfield)
        if (BlenderCamera* camera = playfield->getBlenderCamera()) {
            CameraKey* key = new CameraKey(0.0f, 0.0f, w * scale * userZoom * -0.5f);
            key->duration = seconds;
            camera->addKey(key);
        }
}

void GameController::local_setTravelAngle(float angle, float seconds) {
    if (!std::isfinite(angle)) return;
    // The second argument is 1/seconds, so 0.25 seconds gives 4. Zero or negative seconds give
    // 1000.
    travelAngle.setTarget(angle, seconds > 0.0f ? 1.0f / seconds : 1000.0f);
}

// The object waits dormant in the spawn queue. moveSpawnQueueIntoPlay moves it into the enemies
// layer on the server's next tick.
void GameController::local_attachToFirstLayer(GameObject* object) {
    if (!object || !spawnQueue) return;
    QelBase::rpcAddChild(spawnQueue.get(), object);
    object->setDormant(true);
}

// Only the server deals damage. Circles that are disabled, off screen, without an owner or owned
// by a dormant object are skipped.
void GameController::local_damageAllEnemies(GameObject* source, int32_t amount, int32_t damageBits, Vector where) {
    serverOnly([&] {
        const GameObject* previousOwner = nullptr;
        for (BasicLink* e = enemyCircles.firstChild; e; e = e->next) {
            if (!e->isActive()) continue;
            CollisionCircle* c = static_cast<CircleReference*>(e)->circle.get();
            if (!c || !c->bEnabled || !c->bOnScreen || !c->owner || c->owner->bDormant) continue;
            // Only the previous circle's owner is compared. An owner whose circles are adjacent is
            // hit once, but one whose circles are spread through the list is hit once per run.
            if (c->owner == previousOwner) continue;
            previousOwner = c->owner;
            c->sendDamage(source, amount, static_cast<uint32_t>(damageBits), where, where.z);
        }
    });
}

// ---- Statistics, medals, end of game and messages

namespace {
// True only for a GAME_LOCAL game whose root counts exactly one player.
bool isSoloGame() {
    NetRole* role = THEROLE;
    if (!role || role->gameType != NetRole::GAME_LOCAL) return false;
    // Two players on one computer play a local game too; the career, the tips and the ship's
    // remarks belong to a game of one player (asking for the one player of two stops the game).
    MyRootObject* root = MyRootObject::find();
    return root && root->countPlayers() == 1;
}
}  // namespace

// Each earned medal adds 1 to its award slot in the profile. Bonus 11 then carries the number of
// medals, n, to the solo player.
void GameController::awardMedals(bool bPlanetEnded) {
    serverOnly([&] {
        if (!isSoloGame()) return;
        bool earned[GameStatistics::NUMCAREERMEDALS];
        const int32_t n = GameStatistics::medalsEarned(waveStats, bPlanetEnded ? &planetStats : nullptr, earned);
        ProfileData& profile = ProfileAccess::current()->record();
        for (int32_t m = 0; m < GameStatistics::NUMCAREERMEDALS; ++m)
            if (earned[m]) profile.awards[GameStatistics::awardSlot(m)].add(1);
        if (n > 0)
            if (MyRootObject* root = MyRootObject::find())
                if (PlayerInfo* solo = root->findVazaPlayerInfo()) solo->giveBonus(11, n);
    });
}

// wave has already been advanced, so the wave just ended is wave - 1. Example: with 10 waves per
// planet, ended 19 gives 19 % 10 == 9, so a boss wave ended and the planet record resets after
// medals.
void GameController::creditWave() {
    const int32_t ended = wave - 1;
    const bool bBossEnded = ended >= 0 && ended % planetData.getWavesPerPlanet() == planetData.getWavesPerPlanet() - 1;
    GameStatistics::accumulate(planetStats, waveStats);
    GameStatistics::accumulate(gameStats, waveStats);
    serverOnly([&] {
        if (!isSoloGame() || ended < 0 || difficulty < 0 || difficulty >= ProfileData::kDifficulties) return;
        ProfileData& profile = ProfileAccess::current()->record();
        profile.waveStats[difficulty][ended].accumulate(GameStatistics::toStats(waveStats));
    });
    // Medals are given only while bUncredited is 0.
    if (bUncredited == 0) awardMedals(bBossEnded);
    waveStats = PlayStats();
    if (bBossEnded) planetStats = PlayStats();
}

// In the victory path, creditWave has just reset waveStats, so what is added here is mostly the
// games and victories counts. On game over, waveStats still holds the unfinished wave.
void GameController::finalizeGame(bool bVictory) {
    NetRole* role = THEROLE;
    const wchar_t* tag = !role ? L"???    " : (role->isServer() ? L"S      " : L"     C ");
    if (theEngine->console) theEngine->console->print(L"%s %s |   %s", tag, L"finalizeGame", L"Finalizing game.");
    else qelLog("finalizeGame", L"%s %s |   %s", tag, L"finalizeGame", L"Finalizing game.");
    serverOnly([&] {
        if (!isSoloGame()) return;
        waveStats.games += 1;
        if (bVictory) waveStats.victories += 1;
        GameStatistics::accumulate(planetStats, waveStats);
        GameStatistics::accumulate(gameStats, waveStats);
        ProfileAccess* access = ProfileAccess::current();
        ProfileData& profile = access->record();
        profile.careerStats.accumulate(GameStatistics::toStats(gameStats));
        if (difficulty >= 0 && difficulty < ProfileData::kDifficulties && wave >= 0 && wave < ProfileData::kWaveSlots)
            profile.waveStats[difficulty][wave].accumulate(GameStatistics::toStats(waveStats));
        MyRootObject* root = MyRootObject::find();
        PlayerInfo* solo = root ? root->findVazaPlayerInfo() : nullptr;
        // The level recorded with the high score is wave + 1. The profile's id goes in as the last
        // argument.
        access->insertHighScore(cstringToWide(profile.name), solo ? solo->score : 0, wave + 1, difficulty,
                                static_cast<int32_t>(profile.id));
        // The wave save is always forgotten. The planet save survives a game over.
        access->forgetSavegame(ProfileData::WAVE);
        if (bVictory) access->forgetSavegame(ProfileData::PLANET);
        access->saveUserData();
    });
}

// Tips need a solo game and the profile's tips setting.
bool GameController::areTipsShown() const { return isSoloGame() && ProfileAccess::current()->getTipsSetting(); }

// Tips use messenger 9 and are dropped unless tips are shown.
void GameController::showHudMessage(int32_t textId, const UString& text, double seconds) {
    if (areTipsShown()) sendMessage(9, textId, text, seconds);
}

void GameController::showSpeechBubble(int32_t textId, const UString& text, double seconds) {
    if (!isSoloGame()) return;
    MyRootObject* root = MyRootObject::find();
    PlayerInfo* solo = root ? root->findVazaPlayerInfo() : nullptr;
    if (solo && solo->ship) solo->ship->say(textId, text, seconds);
}

// A null text gives an empty string. Any other text is converted from UTF-8.
UString GameController::cstringToWide(const char* text) { return text ? utf8ToWide(std::string(text)) : UString(); }
// The calls of the scene's messages and the wingman.
bool GameController::isMessenger(int32_t messenger) {
    return messenger == 1 || messenger == 2 || messenger == 3 || messenger == 9;
}

void GameController::sendPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, const UString& text,
                                       double seconds) {
    if (!isMessenger(messenger))
        ErrorManager::fatal(L"Unknown messenger.", "local_setPlayerMessage", "GameController", __LINE__);
    RpcSetPlayerMessage::send(this, playerId, messenger, textId, text, static_cast<float>(seconds));
}

// Every peer receives the call. Only the peer whose local player's hostUID equals playerId shows
// the message.
void GameController::local_setPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, UString text,
                                            float seconds) {
    MyRootObject* root = MyRootObject::find();
    PlayerInfo* local = root ? root->findLocalPlayerInfo() : nullptr;
    if (local && local->hostUID == playerId) local_setMessage(messenger, textId, text, seconds);
}

void GameController::createWingman() { RpcCreateWingman::send(this); }
void GameController::removeWingman() { RpcRemoveWingman::send(this); }

// The wingman follows a randomly chosen player, or none when there is no root, and is attached to
// the wingman layer.
void GameController::local_createWingman() {
    if (wingman || !bWingmanAllowed) return;
    requireRegistrations(__func__);
    Wingman* w = new Wingman();
    THEROLE->registerObject(w);
    MyRootObject* root = MyRootObject::find();
    w->construct(root ? root->findRandomPlayerInfo() : nullptr);
    QelBase::rpcNetConstruct(w);
    QelBase::rpcNetPostConstruct(w);
    QelBase::rpcAddChild(layers[LAYER_WINGMAN], w);
    wingman.set(w);
}

// Clears the link even when it was already empty.
void GameController::local_removeWingman() {
    if (QelBase* w = wingman.get()) w->destroy();
    wingman.set(nullptr);
}
