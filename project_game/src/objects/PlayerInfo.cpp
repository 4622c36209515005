// PlayerInfo: construction with the ship, the score, lives, missiles and bonuses, the chat, the
// saved-game part, and the input transport between the local client and the server.
#include "PlayerInfo.h"
#include "RoleBlocks.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "ContextManager.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameClient.h"
#include "ContextHud.h"
#include "GameController.h"
#include "GameText.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "Node.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "SavePacket.h"
#include "Sound.h"
#include "TargetSample.h"
#include "TimeKeeper.h"
#include "Touch.h"

QEL_IMPLEMENT_CLASS(PlayerInfo, L"_42d74159", 0x42d74159, QelBase::staticClass(), (qelFactory<PlayerInfo, BasicLink>))

using namespace gamecall;
using RpcPlayerConstruct = GameCall<0xf61b8701, 3, &PlayerInfo::local_constructCall, Raw32, Int, Text<256>>;
using RpcSetIdentity = GameCall<0x1dbc054d, 3, &PlayerInfo::local_setIdentity, Raw32, Text<256>>;
using RpcSendInput = GameCall<0xdd4682b6, 5, &PlayerInfo::server_setInput, gamecall::Vector2, gamecall::Vector2, Bool,
                              Bool, Bool, Int, Int>;
using RpcSendChat = GameCall<0x486a9aeb, 5, &PlayerInfo::local_sendChatMessage, Text<40>>;
using RpcSetRemotePointer = GameCall<0x15280033, 3, &PlayerInfo::local_setRemotePointer, gamecall::Vector2>;
using RpcSetPing = GameCall<0x9527e776, 3, &PlayerInfo::local_setPing, Float16>;
using RpcSetLives = GameCall<0x39dc966b, 3, &PlayerInfo::local_setLives, Int>;
using RpcSetExtraLifeScore = GameCall<0x473fd708, 3, &PlayerInfo::local_setExtraLifeScore, Int, Int>;
using RpcAddScore = GameCall<0x2b6a1ce1, 3, &PlayerInfo::local_addScore, Int>;
using RpcGiveBonus = GameCall<0x8221712e, 3, &PlayerInfo::local_giveBonus, IntIn<0, PlayerInfo::NUMBONUSES - 1>, Int>;
using RpcSetMissileProgress = GameCall<0x95228550, 3, &PlayerInfo::local_setMissileProgress, Int>;
using RpcSetMissiles = GameCall<0x1fd7388a, 3, &PlayerInfo::local_setMissiles, Int>;
// Each call type declared above is registered here. The public senders below only pass their
// arguments to these types, and each type names the local_ or server_ method that applies them.
GAME_REGISTER_CALL(RpcPlayerConstruct)
GAME_REGISTER_CALL(RpcSetIdentity)
GAME_REGISTER_CALL(RpcSendInput)
GAME_REGISTER_CALL(RpcSendChat)
GAME_REGISTER_CALL(RpcSetRemotePointer)
GAME_REGISTER_CALL(RpcSetPing)
GAME_REGISTER_CALL(RpcSetLives)
GAME_REGISTER_CALL(RpcSetExtraLifeScore)
GAME_REGISTER_CALL(RpcAddScore)
GAME_REGISTER_CALL(RpcGiveBonus)
GAME_REGISTER_CALL(RpcSetMissileProgress)
GAME_REGISTER_CALL(RpcSetMissiles)

namespace {
float clampf(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
// This is the engine clock, or 0 when no time keeper exists. countKill stamps kills with it and
// tickServer measures the one-second multikill window against it.
double engineTime() { return theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : 0.0; }
double frameTime() { return theEngine->getFrameTime(); }

// A bound key is down; a cleared binding (0) or a code out of the table never is.
bool isDown(const QelInput* input, int32_t code) {
    return code > 0 && code < KeyCodes::KEY_COUNT && input->keys[code] != 0;
}

// A bound mouse button (0 to 3) is held; any other number never is.
bool isMouseButtonHeld(const QelInput* input, int32_t button) {
    return button >= 0 && button < QelInput::MOUSE_BUTTONS && input->isMouseButtonPressed(button);
}

// A mouse button or a touch is held.
bool isPointerHeld(const QelInput* input) {
    // Any mouse button counts, whatever the bindings say, and so does any active, pressed touch.
    // readControls uses this to hand control back to the pointer.
    for (int32_t b = 0; b < QelInput::MOUSE_BUTTONS; ++b)
        if (input->isMouseButtonPressed(b)) return true;
    for (BasicLink* link = input->touches.firstChild; link; link = link->next)
        if (link->isActive() && static_cast<Touch*>(link)->pressed) return true;
    return false;
}
}  // namespace

PlayerInfo::PlayerInfo() = default;

// The link is emptied before the ship is destroyed, so it no longer refers to the ship while that
// object goes away.
PlayerInfo::~PlayerInfo() {
    if (PlayerObject* s = ship.get()) {
        ship.set(nullptr);
        s->destroy();
    }
}

// Writer and reader share this fixed field order. On reading, a player number outside
// 0..MAXPLAYERS-1 marks the packet broken, and the received name is cleaned the same way as names
// set through local_construct and local_setIdentity.
void PlayerInfo::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doDWORD(&hostUID);
    ship.netSerialize(packet);
    packet->doUString(&name);
    packet->doInt(&playerID);
    packet->doBool(&bOut);
    packet->doInt(&score);
    packet->doInt(&lives);
    packet->doInt(&missileProgress);
    packet->doInt(&missiles);
    packet->doInt(&nextExtraLifeScore);
    packet->doInt(&extraLifeStep);
    if (packet->isReading()) {
        if (playerID < 0 || playerID >= MyRootObject::MAXPLAYERS) packet->markBroken();
        name = GameText::clean(name);
    }
}

// Sets the first extra-life threshold and the step between thresholds from the difficulty.
// Difficulty 0 gives 1,000,000, 1 gives 3,000,000 and 2 gives 10,000,000. With no controller,
// difficulty 0 is used, and a negative difficulty falls back to the first entry.
void PlayerInfo::local_construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName) {
    GameController* gc = GameController::find();
    const int32_t d = gc ? gc->difficulty : 0;
    if (!(d <= 2)) ErrorManager::assertFailed(L"GC->difficulty<=2", __func__, __FILE__, __LINE__);
    static const int32_t kThousands[] = {1000, 3000, 10000};
    nextExtraLifeScore = kThousands[d < 0 ? 0 : d] * 1000;
    extraLifeStep = nextExtraLifeScore;
    hostUID = newHostUID;
    // A player number out of range becomes 0, so playerID2color and the checks in
    // netSerializeChildren always see 0..3 from here.
    playerID = newPlayerID < 0 || newPlayerID >= MyRootObject::MAXPLAYERS ? 0 : newPlayerID;
    name = GameText::clean(newName);
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", __func__, __FILE__, __LINE__);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", __func__, __FILE__, __LINE__);
    // The ship is registered with the role before it is constructed and announced. The net
    // construct calls and the add to the players layer come after that, so the ship already
    // belongs to the role when they run. The role must allow new registrations at this point, or
    // the assert above fires.
    PlayerObject* s = new PlayerObject();
    role->registerObject(s);
    s->construct(this);
    QelBase::rpcNetConstruct(s);
    QelBase::rpcNetPostConstruct(s);
    if (gc && gc->layer(GameController::LAYER_PLAYERS)) QelBase::rpcAddChild(gc->layer(GameController::LAYER_PLAYERS), s);
    ship.set(s);
    s->installWeapon(7, 0);
}

// This is true only on the machine whose role has this player's host id. With no role it is false.
bool PlayerInfo::isLocal() const {
    NetRole* role = THEROLE;
    return role && role->hostUID == hostUID;
}

// A negative number falls back to the first colour. A number of 4 or more trips the assert.
uint32_t PlayerInfo::playerID2color(int32_t id) {
    if (!(id < 4)) ErrorManager::assertFailed(L"playerID<4", __func__, __FILE__, __LINE__);
    static const uint32_t kColours[] = {0xFF00FFFFu, 0xFF00FF80u, 0xFF0080FFu, 0xFFFF8000u};
    return kColours[id < 0 ? 0 : id];
}
uint32_t PlayerInfo::playerID2color() const { return playerID2color(playerID); }

// Returns the score value of a bonus. For example, type 0 with value 3 gives 1,500, type 4 with
// value 2 gives 3,000, and type 10 on planet 5 gives 6,000. The listed zero types add no score.
int32_t PlayerInfo::bonusPoints(int32_t type, int32_t value, int32_t planet) {
    switch (type) {
    case 0: return value * 500;
    case 1: return 50000;
    case 3: return 100000;
    case 4: return (value + 1) * 1000;
    case 5: return value * 100 + 1000;
    case 6: return value * 100;
    case 9: return value * 150;
    case 10: return (planet + 1) * 1000;
    case 2: case 7: case 8: case 11: case 12: case 13: return 0;
    default: ErrorManager::error(L"Unknown bonus");
    }
}

// These senders change no state themselves. Each passes its arguments to its call type, and that
// type names the handler that applies them.
void PlayerInfo::construct(uint32_t h, int32_t id, const UString& n) { RpcPlayerConstruct::send(this, h, id, n); }
void PlayerInfo::setIdentity(uint32_t h, const UString& n) { RpcSetIdentity::send(this, h, n); }
void PlayerInfo::sendInput(Vector pointer, Vector target, bool fire, bool alt, bool missile, int32_t key, int32_t wheel) {
    RpcSendInput::send(this, pointer, target, fire, alt, missile, key, wheel);
}
void PlayerInfo::sendChatMessage(const UString& text) { RpcSendChat::send(this, text); }
void PlayerInfo::setRemotePointer(Vector where) { RpcSetRemotePointer::send(this, where); }
void PlayerInfo::setPing(float seconds) { RpcSetPing::send(this, seconds); }
void PlayerInfo::setLives(int32_t n) { RpcSetLives::send(this, n); }
void PlayerInfo::setExtraLifeScore(int32_t next, int32_t step) { RpcSetExtraLifeScore::send(this, next, step); }
void PlayerInfo::addScore(int32_t n) { RpcAddScore::send(this, n); }
void PlayerInfo::giveBonus(int32_t type, int32_t value) { RpcGiveBonus::send(this, type, value); }
void PlayerInfo::setMissileProgress(int32_t n) { RpcSetMissileProgress::send(this, n); }
void PlayerInfo::setMissiles(int32_t n) { RpcSetMissiles::send(this, n); }

void PlayerInfo::local_setIdentity(uint32_t newHostUID, UString newName) {
    hostUID = newHostUID;
    name = GameText::clean(newName);
}

void PlayerInfo::local_setRemotePointer(Vector where) { remotePointer = Vector(where.x, where.y, 0.0f); }

// Once the player is out, later changes are ignored. In a local game the server also stores the
// new count in the profile, which later caps what saveRestore restores. Reaching zero marks the
// player out, and local_addScore then ignores score too.
void PlayerInfo::local_setLives(int32_t n) {
    if (bOut) return;
    lives = n;
    serverOnly([&] {
        NetRole* role = THEROLE;
        if (role && role->gameType == NetRole::GAME_LOCAL) ProfileAccess::current()->setSavedLives(lives);
    });
    if (lives <= 0) bOut = true;
}

void PlayerInfo::local_setExtraLifeScore(int32_t next, int32_t step) {
    nextExtraLifeScore = next;
    extraLifeStep = step;
}

// The gain also goes into the controller's wave statistics when a controller exists.
void PlayerInfo::local_addScore(int32_t n) {
    if (bOut) return;
    score += n;
    if (GameController* gc = GameController::find()) gc->waveStats.score += n;
    // A step of 0 or less would never end the loop; such a record gives no extra lives.
    while (extraLifeStep > 0 && score >= nextExtraLifeScore) {
        // Each pass sends the next threshold, one step higher, together with an extra-life bonus
        // and one more life. The extra-life bonus (type 1) is itself worth 50,000 points through
        // local_giveBonus, so it feeds back into the score.
        setExtraLifeScore(nextExtraLifeScore + extraLifeStep, extraLifeStep);
        giveBonus(1, 0);
        setLives(lives + 1);
    }
}

// The bonus popup's title, detail and colour (R, G, B, A in the table; a packed colour here).
UString PlayerInfo::bonusTitle(int32_t type, int32_t value) {
    // Types 4 and 13 with values 0..9 use per-item names. Every other case asks for "BONUSNAME"
    // followed by the type, so type 6 looks up "BONUSNAME6".
    if (type == 4 && value >= 0 && value < 10) return GameText::get(TXT_WEAPONNAME0 + value);
    if (type == 13 && value >= 0 && value < 10) return GameText::get(TXT_SATELLITENAME0 + value);
    return GameText::get(formatString(L"BONUSNAME%d", type).c_str());
}

UString PlayerInfo::bonusDetail(int32_t type, int32_t value, int32_t points) {
    // Types 11 and 12 show their value in a formatted string. Other types show the points, or
    // nothing when there are none.
    if (type == 11 || type == 12) return formatString(L"(\x0c%d)", value);
    return points > 0 ? GameText::formatInteger(points) : UString();
}

uint32_t PlayerInfo::bonusColour(int32_t type) {
    static const uint8_t kRgba[NUMBONUSES][4] = {
        {0, 128, 255, 128}, {255, 0, 0, 128},   {255, 0, 0, 128},     {255, 255, 255, 128}, {255, 128, 0, 128},
        {255, 128, 0, 128}, {255, 0, 255, 128}, {128, 128, 128, 128}, {255, 255, 0, 128},   {0, 255, 0, 128},
        {0, 255, 255, 128}, {0, 0, 255, 204},   {255, 208, 0, 255},   {255, 128, 0, 204}};
    // A type outside the table gives all bits set.
    if (type < 0 || type >= NUMBONUSES) return 0xffffffffu;
    const uint8_t* c = kRgba[type];
    // Red goes in the lowest byte and alpha in the highest. For example, {0, 128, 255, 128} packs
    // to 0x80FF8000.
    return static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << 8 | static_cast<uint32_t>(c[2]) << 16 |
           static_cast<uint32_t>(c[3]) << 24;
}

// This runs wherever the call arrives. Points go through addScore, which in turn can award extra
// lives. Sound and popup appear only on the client of the player who owns this info: type 1 plays
// the extra-life sound, type 2 the missile sound, and others a beep.
void PlayerInfo::local_giveBonus(int32_t type, int32_t value) {
    if (type < 0 || type >= NUMBONUSES) ErrorManager::error(L"Unknown bonus");
    GameController* gc = GameController::find();
    const int32_t points = bonusPoints(type, value, gc ? gc->planet : 0);
    if (points > 0) addScore(points);
    if (isLocal()) {
        clientOnly([&] {
            const wchar_t* soundName = type == 1 ? L"extraLife" : (type == 2 ? L"extraMissile" : L"bonusBeep");
            if (theEngine->resourceManager)
                GameObject::playSound(dynamic_cast<Sound*>(theEngine->resourceManager->find(soundName, false)), 1.0f);
            if (gc && gc->hud) gc->hud->addBonusPopup(bonusTitle(type, value), bonusDetail(type, value, points), bonusColour(type));
        });
    }
}

// Reaching MISSILEPARTS sends one more missile and the missile bonus, which is worth no points,
// and resets progress to 0 here.
void PlayerInfo::local_setMissileProgress(int32_t n) {
    missileProgress = n;
    if (missileProgress >= MISSILEPARTS) {
        setMissiles(missiles + 1);
        giveBonus(2, 0);
        missileProgress = 0;
    }
}

// Kills that follow each other within a second build one multikill, which tickServer settles. On
// the server, a kill made before any enemy was counted this wave, and within its first five
// seconds, gives bonus 10.
void PlayerInfo::countKill() {
    lastKillTime = engineTime();
    killCount += 1;
    serverOnly([&] {
        GameController* gc = GameController::find();
        if (gc && gc->waveStats.enemiesKilled == 0 && gc->waveStats.time < 5.0) giveBonus(10, 0);
    });
}

// The cleaned text is broadcast to every client as "name: text" with a beep, and the ship also
// says it.
void PlayerInfo::local_sendChatMessage(UString text) {
    text = GameText::clean(text);
    QEL_LOG(L"S      local_sendChatMessage |   Chat message: %s", text.c_str());
    if (MyRootObject* root = MyRootObject::find()) root->addSystemMessage(formatString(L"%s: %s", name.c_str(), text.c_str()), true);
    if (PlayerObject* s = ship.get()) s->say(0, text, 0.0);
}

// The object index always comes first. Kind 0 carries score, lives, missile progress and the
// extra-life threshold and step. Every kind carries the missile count, followed by the ship's own
// part.
void PlayerInfo::saveRestore(int32_t kind, SavePacket* packet) {
    packet->doObjectIndex(this);
    ProfileAccess* profile = ProfileAccess::current();
    // Read into copies: nothing of a record that does not hold reaches the player.
    int32_t s = score, l = lives, progress = missileProgress, next = nextExtraLifeScore, step = extraLifeStep;
    int32_t m = missiles;
    if (kind == 0) {
        packet->doInt(&s);
        // When writing, the live count is also stored in the profile, so the later restore cap
        // matches what was saved.
        if (packet->isWriting()) profile->setSavedLives(lives);
        packet->doInt(&l);
        packet->doInt(&progress);
        packet->doInt(&next);
        packet->doInt(&step);
    }
    packet->doInt(&m);
    if (packet->isReading()) {
        // A record is rejected if it is broken, or if its score is negative, it has no lives, its
        // progress is outside 0..MISSILEPARTS-1, its threshold or step is not positive, or its
        // missile count is negative. A rejected record leaves the player untouched and skips the
        // ship's part.
        if (packet->isBroken() || s < 0 || l < 1 || progress < 0 || progress >= MISSILEPARTS || step <= 0 || next <= 0 ||
            m < 0) {
            packet->markBroken();
            return;
        }
        // Lives are capped by the profile's saved lives. For example, a record with 3 lives and a
        // profile with 2 restores 2.
        if (profile->getSavedLives() < l) l = profile->getSavedLives();
        score = s;
        lives = l;
        missileProgress = progress;
        nextExtraLifeScore = next;
        extraLifeStep = step;
        missiles = m;
    }
    if (PlayerObject* ship_ = ship.get()) ship_->saveRestore(kind, packet);
}

// Several inputs can arrive in one frame. The first input of a new frame moves the held states
// into the previous-frame states and takes the key and wheel. Later inputs in the same frame keep
// the first non-zero key. Because edges are always compared with the previous frame's held state,
// a press is not lost when two inputs land together.
void PlayerInfo::server_setInput(Vector pointer, Vector target, bool fire, bool alt, bool missile, int32_t key,
                                 int32_t wheel) {
    inputsReceived += 1;
    const int32_t frame = theEngine->frameCount;
    if (frame > lastInputFrame) {
        prevFireHeld = bFireHeld;
        prevAltFireHeld = bAltFireHeld;
        prevMissileHeld = bMissileHeld;
        inputKey = key;
        inputWheel = wheel;
    } else if (inputKey == 0) {
        inputKey = key;
        inputWheel = wheel;
    }
    inputPointer = Vector(pointer.x, pointer.y, 0.0f);
    const Vector t(target.x, target.y, 0.0f);
    // The target counts as still when it moved less than one unit since the last input.
    bTargetStill = (t - inputTarget).lengthSquared() < 1.0f;
    inputTarget = t;
    auto edge = [](bool now, bool prev, bool& held, bool& pressed, bool& released) {
        held = now;
        pressed = now && !prev;
        released = !now && prev;
    };
    edge(fire, prevFireHeld, bFireHeld, bFirePressed, bFireReleased);
    edge(alt, prevAltFireHeld, bAltFireHeld, bAltFirePressed, bAltFireReleased);
    edge(missile, prevMissileHeld, bMissileHeld, bMissilePressed, bMissileReleased);
    lastInputFrame = frame;
}

void PlayerInfo::tick(double, double dt) {
    serverOnly([&] { tickServer(); });
    if (isLocal()) clientOnly([&] { tickLocalClient(dt); });
}

// More than a second after the last kill, the kill count is settled. If no missile was used this
// wave, four or more kills give bonus 6, worth the count times 100 (five kills give 500), and the
// wave's largest multikill is raised.
void PlayerInfo::tickServer() {
    NetRole* role = THEROLE;
    GameController* gc = GameController::find();
    if (engineTime() > lastKillTime + 1.0 && killCount != 0) {
        if (gc && gc->waveStats.missilesUsed == 0) {
            if (killCount >= 4) giveBonus(6, killCount);
            if (killCount > gc->waveStats.largestMultikill) gc->waveStats.largestMultikill = killCount;
        }
        killCount = 0;
    }
    if (role && role->bNetworkFrame) {
        // Every 10th network frame the pointer is sent. Every 20th, the node's ping is sent,
        // except for the dummy player, which has no node.
        if (role->networkFrameCount % 10 == 0) setRemotePointer(inputPointer);
        if (role->networkFrameCount % 20 == 0 && hostUID != MyRootObject::DUMMY_PLAYER_ID)
            if (Node* node = role->findNodeByKey(hostUID)) setPing(static_cast<float>(node->ping));
    }
    // Edges, key and wheel are cleared on any tick in a later frame than the last input, or when a
    // reset is requested. Presses are therefore seen for a single frame.
    if (bInputReset || theEngine->frameCount > lastInputFrame) {
        bFirePressed = bFireReleased = bAltFirePressed = bAltFireReleased = bMissilePressed = bMissileReleased = false;
        inputKey = 0;
        inputWheel = 0;
        bInputReset = false;
    }
}

void PlayerInfo::tickLocalClient(double dt) {
    NetRole* role = THEROLE;
    MyRootObject* root = MyRootObject::find();
    GameController* gc = GameController::find();
    QelInput* input = theEngine->input;
    // Slot 1 is used when the role has no output in a two-player game, and it reads the second set
    // of bindings. Only slot 0 follows the mouse and touches.
    const int32_t slot = role->bNoOutput && role->gameType == NetRole::GAME_TWOPLAYERS ? 1 : 0;
    if (slot == 1) bMouseControl = false;   // the second player of one machine never has the mouse
    if (input && input->inputMode == QelInput::MODE_MOUSE && slot == 0) localPointer = mouseWorldPosition();
    // Controls are read only while no overlay and no chat entry is open.
    const bool reading = root && !root->contextOverlay && !root->textEntry;
    if (reading && input) readControls(slot, static_cast<float>(dt));
    if (gc) gc->clampToPlayfield(localTarget);
    updateDelayedPosition(dt);
    // Between network frames, the buttons, key and wheel accumulate with or-assignments, so a
    // short press still goes out. After sending they are cleared, and each sample kept feeds
    // updateDelayedPosition.
    if (role->bNetworkFrame) {
        history.addTail(new TargetSample(frameTime(), localTarget));
        sendInput(localPointer, localTarget, bFire, bAltFire, bMissile, localKey, localWheel);
        bFire = bAltFire = bMissile = false;
        localKey = localWheel = 0;
    }
}

void PlayerInfo::readControls(int32_t slot, float dt) {
    QelInput* input = theEngine->input;
    GameController* gc = GameController::find();
    ProfileAccess* profile = ProfileAccess::current();
    const ProfileAccess::KeyBindings k = profile->getKeyBindings(slot);
    const ProfileAccess::ControlSettings c = profile->getControlSettings(slot);
    const float f = gc ? gc->getScrollFactor() : 1.0f;

    // Keys and hat accelerate the target; it slows down by half the rate by itself.
    const float a = static_cast<float>(c.keyboardSpeed) * 0.25f * 8192.0f + 2048.0f;
    const Vector hat = input->getJoystickPad(c.joystickIndex);
    if (hat.x < 0.0f || isDown(input, k.left)) velocity.x -= a * dt;
    if (hat.x > 0.0f || isDown(input, k.right)) velocity.x += a * dt;
    if (hat.y > 0.0f || isDown(input, k.up)) velocity.y += a * dt;
    if (hat.y < 0.0f || isDown(input, k.down)) velocity.y -= a * dt;
    for (float* v : {&velocity.x, &velocity.y}) {
        // The decay never flips a component's sign, and the speed stays within ±maxSpeed. The
        // stick adds its own speed on top without accumulating.
        if (*v > 0.0f) *v = std::min(std::max(0.0f, *v - 0.5f * a * dt), maxSpeed);
        else if (*v < 0.0f) *v = std::max(std::min(0.0f, *v + 0.5f * a * dt), -maxSpeed);
    }
    velocity.z = 0.0f;
    const Vector stick = input->getJoystickStick(c.joystickIndex) * maxSpeed;
    localTarget += (velocity + stick) * (f * dt);

    bFire |= isDown(input, k.fire) || isDown(input, c.joyFire);
    bAltFire |= isDown(input, k.altFire) || isDown(input, c.joyAltFire);
    bMissile |= isDown(input, k.missile) || isDown(input, c.joyMissile);

    if (slot == 0) {
        // Moving faster than one unit per second by keys or stick takes control from the pointer.
        // Holding a button or touch gives it back.
        if (bMouseControl && (velocity.length() > 1.0f || stick.length() > 1.0f)) bMouseControl = false;
        if (!bMouseControl && isPointerHeld(input)) bMouseControl = true;
        const bool mouseMode = input->inputMode == QelInput::MODE_MOUSE;
        const bool touchMode = input->inputMode == QelInput::MODE_KEYBOARD;
        if (touchMode) readTouches(c, f);
        // Outside mouse mode, the wanted point is shifted 50 units in y from the pointer.
        fingerOffset = mouseMode ? 0 : 50;
        if (bMouseControl && (mouseMode || c.touchRelative == 0)) {
            const Vector p = localPointer;
            const Vector wanted(p.x * f, (p.y + static_cast<float>(fingerOffset)) * f, p.z * f);
            if (mouseMode) {
                localTarget = wanted;
            } else {
                // A finger drags the target along at a bounded speed.
                const Vector d = wanted - localTarget;
                const float distance = std::sqrt(d.x * d.x + d.y * d.y);
                // At most 1024 × f units per second. With f = 1 at 60 frames per second that is
                // about 17 units a frame, and a closer target is reached exactly.
                const float step = 1024.0f * f * dt;
                if (distance <= step) {
                    localTarget.x = wanted.x;
                    localTarget.y = wanted.y;
                } else {
                    const float angle = std::atan2(d.y, d.x);
                    localTarget.x += std::cos(angle) * step;
                    localTarget.y += std::sin(angle) * step;
                }
            }
        }
        if (mouseMode) {
            bFire |= isMouseButtonHeld(input, c.mouseFire);
            bAltFire |= isMouseButtonHeld(input, c.mouseAltFire);
            bMissile |= isMouseButtonHeld(input, c.mouseMissile);
        } else if (touchMode) {
            bAltFire |= bFire;
        }
        // Key and wheel keep the first non-zero value until the next send clears them.
        if (localKey == 0) localKey = input->getFirstKeyPressed();
        if (localWheel == 0) localWheel = static_cast<int32_t>(input->pointerDelta.z);
    }
    // With simultaneous fire, primary fire also fires the alternate weapon, for every slot.
    if (c.bSimultaneousFire) bAltFire |= bFire;
}

void PlayerInfo::readTouches(const ProfileAccess::ControlSettings& c, float f) {
    QelInput* input = theEngine->input;
    static const float kSensitivity[5] = {0.75f, 1.0f, 2.0f, 3.0f, 4.0f};
    // The setting is clamped to 0..4 before indexing, so setting 2 scales by 2.0 and 9 scales by
    // 4.0.
    const float sensitivity = kSensitivity[std::clamp(c.touchSensitivity, 0, 4)];
    for (BasicLink* link = input->touches.firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        Touch* t = static_cast<Touch*>(link);
        // A touch gets its role once, from where it is first seen. A touch left without a role is
        // tried again on the next frame.
        if (t->usage == TOUCH_NONE) t->usage = touchRoleFor(touchWorldPosition(t->screenPosition), c.touchFireMode);
        switch (t->usage) {
        case TOUCH_MENU:
            if (t->down) localKey = DIK_ESCAPE;
            break;
        case TOUCH_MISSILE:
            if (t->down) bMissile = true;
            break;
        case TOUCH_MOVE:
            localPointer = touchWorldPosition(t->screenPosition);
            // In relative mode the target moves by the finger's screen delta times sensitivity and
            // scroll factor. Otherwise readControls drags it toward the pointer.
            if (c.touchRelative == 1) {
                localTarget.x += t->screenDelta.x * sensitivity * f;
                localTarget.y += t->screenDelta.y * sensitivity * f;
            }
            if (c.touchFireMode == 0) bFire = true;
            break;
        case TOUCH_FIRE:
            bFire = true;
            break;
        default:
            break;
        }
    }
}

// Roles are chosen in this order: button B gives missile, then A gives menu, then C gives fire,
// but only in fire modes 1 and 2. If none applies, the first touch while none is moving becomes
// the move touch, and in fire mode 3 a second touch fires.
int32_t PlayerInfo::touchRoleFor(const Vector& where, int32_t fireMode) {
    QelInput* input = theEngine->input;
    auto near = [&](const Vector& button) {
        const float dx = where.x - button.x, dy = where.y - button.y;
        return dx * dx + dy * dy <= kTouchButtonRadius * kTouchButtonRadius;
    };
    if (near(ContextHud::touchButtonB)) return TOUCH_MISSILE;
    if (near(ContextHud::touchButtonA)) return TOUCH_MENU;
    if (near(ContextHud::touchButtonC) && (fireMode == 1 || fireMode == 2)) return TOUCH_FIRE;
    const int32_t moving = input->countTouchesWithUsage(TOUCH_MOVE);
    if (moving == 0) return TOUCH_MOVE;
    if (moving == 1 && fireMode == 3) return TOUCH_FIRE;
    return TOUCH_NONE;   // tried again next frame
}

Vector PlayerInfo::touchWorldPosition(const Vector& screen) {
    GameController* gc = GameController::find();
    if (gc && gc->hud && gc->hud->camera) return gc->hud->camera->screen2world(screen.x, screen.y, 0.0f);
    // Without a camera, screen coordinates are only centred. On a 1280 by 720 screen, (700, 400)
    // maps to (60, 40).
    return Vector(screen.x - static_cast<float>(QelInput::getScreenWidth() / 2),
                  screen.y - static_cast<float>(QelInput::getScreenHeight() / 2), 0.0f);
}

Vector PlayerInfo::mouseWorldPosition() {
    // The context manager's mouse position is used as is. Without it, the raw pointer goes through
    // the same conversion as touches.
    if (theApplication && theApplication->contextManager) {
        const Vector& p = theApplication->contextManager->mousePosition;
        return Vector(p.x, p.y, 0.0f);
    }
    return touchWorldPosition(theEngine->input->pointerPosition);
}

// Shows the local target as it was one ping ago, using the first node's ping, so the local view
// lines up with what the server has received.
void PlayerInfo::updateDelayedPosition(double dt) {
    NetRole* role = THEROLE;
    if (!role || role->getNodes().empty()) return;
    const double now = frameTime();
    const double t = now - role->getNodes().front()->ping;
    const Vector old = displayPosition;
    displayDelta = Vector();
    if (!history.firstChild) return;
    // Samples more than a second older than the shown time are dropped.
    while (history.firstChild && static_cast<TargetSample*>(history.firstChild)->time < t - 1.0)
        delete static_cast<TargetSample*>(history.firstChild);
    if (!history.firstChild) return;
    TargetSample* before = nullptr;
    for (BasicLink* link = history.firstChild; link; link = link->next)
        if (static_cast<TargetSample*>(link)->time < t) before = static_cast<TargetSample*>(link);
    if (!before) {
        displayPosition = static_cast<TargetSample*>(history.firstChild)->position;
    } else {
        TargetSample* after = static_cast<TargetSample*>(before->next);
        // The result is interpolated between the last sample before the shown time and the next
        // one, or the current target. With samples at 1.00 (x = 0) and 1.10 (x = 10) and a shown
        // time of 1.04, u is 0.4 and x is 4.
        const Vector to = after ? after->position : localTarget;
        const double toTime = after ? after->time : now;
        const double span = toTime - before->time;
        const float u = span == 0.0 ? 0.0f : clampf(static_cast<float>((t - before->time) / span), 0.0f, 1.0f);
        displayPosition = before->position + (to - before->position) * u;
    }
    displayDelta = displayPosition - old;
    if (dt > 0.0 && maxSpeed > 0.0f) {
        // The shown speed is mapped from −maxSpeed..maxSpeed to −1..1. Half of maxSpeed to the
        // right gives a tiltX of 0.5, and faster motion is clamped to ±1.
        tiltX = clampf((displayDelta.x / static_cast<float>(dt) + maxSpeed) / (2 * maxSpeed), 0.0f, 1.0f) * 2 - 1;
        tiltY = clampf((displayDelta.y / static_cast<float>(dt) + maxSpeed) / (2 * maxSpeed), 0.0f, 1.0f) * 2 - 1;
    } else {
        // With no elapsed time or no maximum speed, both tilts rest at −1.
        tiltX = tiltY = -1.0f;
    }
}
