// PlayerObject: construction, the state machine, the frame (placement, position updates, bank,
// exhaust, energy refill, crash test, docking), weapon energy and installation, crash and the
// remote calls of the ship.
#include "PlayerObject.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "ErrorManager.h"
#include "ExplosionBurst.h"
#include "FadingTextLabel.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameText.h"
#include "Global.h"
#include "Logger.h"
#include "PlayerInfo.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "RoleBlocks.h"
#include "Satellite.h"
#include "SatelliteDock.h"
#include "SavePacket.h"
#include "Skin.h"
#include "Sound.h"
#include "ShipAttachment.h"
#include "ShipAttachmentRings.h"
#include "SuperWeaponDefault.h"
#include "EffectSparks.h"
#include "Weapon.h"

// The player's ship on every machine. The server steers it from its owner's input target, clamps
// and places it, broadcasts the position on each network frame, runs the overheat switch and the
// crash test. Clients either follow the local player's display position or smooth a remote ship
// toward the sent positions, then bank, animate the exhaust and place the speech bubble. The state
// chain runs waiting, flying in after one second, flying after another, and on a hit crashed, then
// waiting again or zombie. Each sender below only sends a call; the matching local_ handler does
// the work where it arrives.
QEL_IMPLEMENT_CLASS(PlayerObject, L"_62d4dd84", 0x62d4dd84, GameObject::staticClass(),
                    (qelFactory<PlayerObject, BasicLink>))

namespace {
// A seconds value on the wire as a 16-bit float.
struct Double16 {
    using Value = double;
    // The value goes through doDouble16 both ways, and ok accepts every value, so the speech
    // duration gets no range check of its own.
    static void io(Packet* p, Value& v, bool&) { p->doDouble16(&v); }
    static bool ok(const Value&) { return true; }
};
}  // namespace

using namespace gamecall;
using RpcShipConstruct = GameCall<0x40a3bdec, 3, &PlayerObject::local_construct, Pointer<PlayerInfo>>;
using RpcShipCrash = GameCall<0x0279228f, 3, &PlayerObject::local_crashCall, Pointer<CollisionCircle>,
                              Pointer<CollisionCircle>>;
using RpcShipApplyKick = GameCall<0x841a31c6, 3, &PlayerObject::local_applyKick, Float16, Float16>;
using RpcShipSay = GameCall<0x2519647c, 2, &PlayerObject::local_sayCall, Int, Text<256>, Double16>;
using RpcShipUpdatePosition = GameCall<0xb28b68c7, 2, &PlayerObject::local_updatePositionCall, gamecall::Vector2, Bool>;
using RpcShipStateChange = GameCall<0xda09aeab, 3, &PlayerObject::local_onStateChangeCall>;
using RpcShipTeleport = GameCall<0x298a6c14, 3, &PlayerObject::local_teleport, gamecall::Vector2>;
using RpcShipSetWeaponEnergy = GameCall<0xc2afc840, 3, &PlayerObject::local_setWeaponEnergy, Float16>;
using RpcShipOverheat = GameCall<0xbc5dc25a, 3, &PlayerObject::local_overheat, Bool>;
// A type outside the ten weapons from a peer is bad data, refused before it reaches the factory.
using RpcShipInstallWeapon = GameCall<0x90a00ca8, 3, &PlayerObject::local_installWeapon, IntIn<0, 9>, IntIn<0, 1000>>;
// One registration for each call type declared above; a call type missing here is not in this
// registry.
GAME_REGISTER_CALL(RpcShipConstruct)
GAME_REGISTER_CALL(RpcShipCrash)
GAME_REGISTER_CALL(RpcShipApplyKick)
GAME_REGISTER_CALL(RpcShipSay)
GAME_REGISTER_CALL(RpcShipUpdatePosition)
GAME_REGISTER_CALL(RpcShipStateChange)
GAME_REGISTER_CALL(RpcShipTeleport)
GAME_REGISTER_CALL(RpcShipSetWeaponEnergy)
GAME_REGISTER_CALL(RpcShipOverheat)
GAME_REGISTER_CALL(RpcShipInstallWeapon)

namespace {
// Used only to turn the travel direction round when finding the edge the ship flies in from.
constexpr float kPlayerObjectPi = 3.14159265f;
// The odd multiples of pi/4, splitting the circle into four quarters centred on 0, pi/2, pi and
// 3pi/2.
constexpr float kQuarterBounds[] = {0.7853982f, 2.3561945f, 3.926991f, 5.4977875f};

// Called before every new object the ship registers. It requires a current role that still accepts
// new registrations.
void playerObjectRequireRegistrations(const char* function) {
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, __FILE__, __LINE__);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, __FILE__, __LINE__);
}

// Gives null rather than failing when no engine or resource manager exists, so callers must check
// the result.
QelBase* findResource(const wchar_t* name) {
    if (!theEngine || !theEngine->resourceManager) return nullptr;
    return theEngine->resourceManager->find(name, false);
}

// The smoother completes one move per network frame of the role that makes the ship.
float smootherSpeed() {
    // With the 0.05 fallback the smoother speed is 20 per second; a role interval of 0.1 gives 10.
    NetRole* role = THEROLE;
    const double interval = role && role->networkFrameInterval > 0.0 ? role->networkFrameInterval : 0.05;
    return static_cast<float>(1.0 / interval);
}

// Visits the live children of a holder (none for a missing holder).
template <class Visit>
void forLive(QelBase* holder, Visit visit) {
    // A missing holder visits nothing, so callers need no null checks of their own.
    if (!holder) return;
    holder->walk([&](BasicLink* link) {
        // Inactive links are skipped, so children being removed take no part in queries, docking
        // or drawing.
        if (link->isActive()) visit(static_cast<QelBase*>(link));
    });
}

// A crash counts into the wave's statistics where the statistics record has the counter of
// lives lost (the controller's statistics are completed elsewhere).
template <class Stats>
auto countLifeLost(Stats& stats, int) -> decltype(stats.livesLost += 1, void()) {
    stats.livesLost += 1;
}
// Chosen only when the int overload drops out. The call passes 0, an int, so the first overload
// wins wherever `stats.livesLost += 1` compiles.
template <class Stats>
void countLifeLost(Stats&, long) {}

// The sideways part of a movement in the frame of travel of the quadrant.
float sidewaysOf(int32_t quadrant, const Vector& d) {
    // For travel along +x (quadrant 0) sideways is -y. For quadrant 1, travel along +y, it is x.
    switch (quadrant) {
    case 1: return d.x;
    case 2: return d.y;
    case 3: return -d.x;
    default: return -d.y;
    }
}
}  // namespace

// The smoother speed is read once here from the current role, so a later change of the frame
// interval does not reach an existing ship.
PlayerObject::PlayerObject() : positionSmoother(1, true, smootherSpeed()), kick(3, true, false, 1.0f) {
    // The ship's bubble is a member: it hides when its time is up and waits for the next remark.
    speechBubble.bAutoDelete = false;
    // The predictor marker gets a skin only when that resource is loaded and is a Skin; otherwise
    // it keeps none.
    if (Skin* marker = dynamic_cast<Skin*>(findResource(L"networkPredictor:0"))) {
        networkPredictor.pSkin = marker;
        networkPredictor.updateVisuals();
    }
    // Skin 1 is the default; netPostReplicate switches to skin 2 when unlock switch 12 is set.
    model.setSkin(1);
    model.setOwner(this);
}

PlayerObject::~PlayerObject() {
    // Each link is cleared already when the role deleted its object first.
    for (ObjectLinkOf<QelBase>* holder : {&attachments, &docks}) {
        if (QelBase* o = holder->get()) {
            holder->set(nullptr);
            o->destroy();
        }
    }
    if (Weapon* w = weapon.get()) {
        weapon.set(nullptr);
        w->destroy();
    }
    if (SuperWeapon* s = superWeapon.get()) {
        superWeapon.set(nullptr);
        s->destroy();
    }
}

// ---- queries ----

bool PlayerObject::canFire(bool bCheckOverheat) const {
    // Firing needs the flying state. The overheat flag only counts when the caller asks for that
    // check.
    return state == STATE_FLYING && (!bCheckOverheat || bOverheated == 0);
}

// Any one live attachment with bProtectsShip shields the ship; children that are not
// ShipAttachments are ignored.
bool PlayerObject::hasShield() {
    bool shielded = false;
    forLive(attachments.get(), [&](QelBase* o) {
        ShipAttachment* a = dynamic_cast<ShipAttachment*>(o);
        shielded = shielded || (a && a->bProtectsShip);
    });
    return shielded;
}

// No weapon gives type -1 and level 0, and saveRestore writes these as they are.
int32_t PlayerObject::getWeaponType() const { return weapon ? weapon->weaponType : -1; }
int32_t PlayerObject::getWeaponLevel() const { return weapon ? weapon->powerLevel : 0; }

// Only docks that hold a satellite are emptied.
void PlayerObject::releaseSatellites() {
    forLive(docks.get(), [](QelBase* d) {
        SatelliteDock* dock = static_cast<SatelliteDock*>(d);
        if (dock->satellite) dock->setSatellite(nullptr);
    });
}

bool PlayerObject::hasDockedSatellite() {
    bool found = false;
    forLive(docks.get(), [&](QelBase* d) { found = found || static_cast<SatelliteDock*>(d)->satellite; });
    return found;
}

// The search uses squared distances and skips docks that refuse the satellite. A dock is chosen
// only if strictly nearer than kFarAway. With no dock the out value is 0, so callers must test the
// returned pointer, not the distance.
SatelliteDock* PlayerObject::findNearestDock(Satellite* satellite, float* outDistanceSquared) {
    SatelliteDock* best = nullptr;
    float bestDistance = kFarAway;
    forLive(docks.get(), [&](QelBase* o) {
        SatelliteDock* d = static_cast<SatelliteDock*>(o);
        if (!d->canDock(satellite)) return;
        const float m = (d->position - satellite->position).lengthSquared();
        if (m < bestDistance) {
            bestDistance = m;
            best = d;
        }
    });
    if (outDistanceSquared) *outDistanceSquared = best ? bestDistance : 0.0f;
    return best;
}

// Expects an angle in [0, 2pi). For example 1.0 falls in [0.785, 2.356) and gives 1. Angles below
// 0.785, at or above 5.498, or negative all give 0.
int32_t PlayerObject::travelQuadrant(float angle) {
    if (angle >= kQuarterBounds[0] && angle < kQuarterBounds[1]) return 1;
    if (angle >= kQuarterBounds[1] && angle < kQuarterBounds[2]) return 2;
    if (angle >= kQuarterBounds[2] && angle < kQuarterBounds[3]) return 3;
    return 0;
}

int32_t PlayerObject::crashedPowerLevel(int32_t level) {
    // The larger of level-5 and level/2. Level 20 gives 15, level 6 gives 3, level 0 stays 0.
    const int32_t lessFive = level - 5, half = level / 2;
    return lessFive > half ? lessFive : half;
}

// Bank moves at 4 per second toward the side of the sideways motion. Without sideways motion it
// returns toward 0 without crossing it, and it is kept within [-1, 1]. For example b=0.9 with dt
// 0.05 and positive sideways gives 1.1, clamped to 1. b=0.1 with no sideways gives -0.1, held at
// 0.
float PlayerObject::nextBank(float b, float sideways, double dt) {
    const double step = 4.0 * dt;
    double next = b;
    if (sideways > 0.0f) {
        next = b + step;
    } else if (sideways < 0.0f) {
        next = b - step;
    } else if (b > 0.0f) {
        next = b - step;
        if (next < 0.0) next = 0.0;
    } else if (b < 0.0f) {
        next = b + step;
        if (next > 0.0) next = 0.0;
    }
    if (next < -1.0) next = -1.0;
    if (next > 1.0) next = 1.0;
    return static_cast<float>(next);
}

// The base is 1 + 7*fade. It adds half the absolute tilt across the travel and plus or minus half
// the tilt along it. In quadrant 0 with fade 0, tiltX 0.4 and tiltY -0.2 the result is 1 + 0.1 +
// 0.2 = 1.3.
float PlayerObject::exhaustThrust(float angle, float fade, float tiltX, float tiltY) {
    const float base = 1.0f + 7.0f * fade;
    float thrust;
    switch (travelQuadrant(angle)) {
    case 1:
        thrust = base + 0.5f * std::fabs(tiltX);
        return thrust + 0.5f * tiltY;
    case 2:
        thrust = base + 0.5f * std::fabs(tiltY);
        return thrust - 0.5f * tiltX;
    case 3:
        thrust = base + 0.5f * std::fabs(tiltX);
        return thrust - 0.5f * tiltY;
    default:
        thrust = base + 0.5f * std::fabs(tiltY);
        return thrust + 0.5f * tiltX;
    }
}

// ---- construction and replication ----

void PlayerObject::local_construct(PlayerInfo* owner) {
    // The owner is set first. Every new object is registered with the role before it is
    // net-constructed, and the registration check is repeated before each one.
    setPlayerOwner(owner);
    playerObjectRequireRegistrations("local_construct");
    NetRole* role = THEROLE;
    SuperWeapon* sw = new SuperWeaponDefault();
    superWeapon.set(sw);
    role->registerObject(sw);
    sw->attach(owner);
    QelBase::rpcNetConstruct(sw);
    QelBase::rpcNetPostConstruct(sw);
    playerObjectRequireRegistrations("local_construct");
    QelBase* holder = new QelBase();
    attachments.set(holder);
    role->registerObject(holder);
    playerObjectRequireRegistrations("local_construct");
    holder = new QelBase();
    docks.set(holder);
    role->registerObject(holder);
    playerObjectRequireRegistrations("local_construct");
    CollisionCircle* circle = new CollisionCircle();
    role->registerObject(circle);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, kCircleRadius);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    // tickServer requires the first collision circle to be the primary one.
    circle->setPrimary(true);
    // The circle is already in the ship's list (attaching links it on every peer).
    // The ship can neither be hit nor collect until it flies in.
    forLive(&collisionCircles, [](QelBase* c) { static_cast<CollisionCircle*>(c)->setEnabled(false); });
    createDocks(owner);
    // A waiting state with no delay starts the chain in local_onStateChange, which leads to flying
    // in.
    requestState(STATE_WAITING, 0.0);
}

// Docks are built in table order. A dock's previous index must be lower than its own so that
// made[] already holds it.
void PlayerObject::createDocks(PlayerInfo* owner) {
    struct DockPlace {
        float x, y;
        int32_t previous;   // index of the dock that must be filled first, or -1
        int32_t unlock;     // the unlockable switch that opens it, or -1
    };
    // Columns: x, y, previous dock, unlock switch.
    static const DockPlace kDocks[NUMDOCKS] = {
        {-20.0f, 50.0f, -1, -1},   // inner left
        {-40.0f, 90.0f, 0, 8},     // outer left
        {-20.0f, -50.0f, -1, -1},  // inner right
        {-40.0f, -90.0f, 2, 9},    // outer right
        {-70.0f, 25.0f, -1, 10},   // rear left
        {-70.0f, -25.0f, -1, 11},  // rear right
    };
    GameController* gc = GameController::find();
    SatelliteDock* made[NUMDOCKS] = {};
    for (int32_t i = 0; i < NUMDOCKS; ++i) {
        const DockPlace& p = kDocks[i];
        playerObjectRequireRegistrations("local_construct");
        SatelliteDock* d = new SatelliteDock();
        THEROLE->registerObject(d);
        d->setup(1, owner, p.previous >= 0 ? made[p.previous] : nullptr, Vector(p.x, p.y, 0.0f));
        QelBase::rpcNetConstruct(d);
        QelBase::rpcNetPostConstruct(d);
        QelBase::rpcAddChild(docks.get(), d);
        // With no controller a dock that has an unlock switch stays locked.
        if (p.unlock >= 0 && !(gc && gc->unlockSwitches[p.unlock])) d->setLocked(true);
        made[i] = d;
    }
}

// Reader and writer go through the same order. The steering position travels as 2D, with z forced
// to 0 on both sides.
void PlayerObject::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    attachments.netSerialize(packet);
    docks.netSerialize(packet);
    weapon.netSerialize(packet);
    superWeapon.netSerialize(packet);
    steeringPosition.z = 0.0f;
    Vector p(steeringPosition.x, steeringPosition.y, 0.0f);
    packet->doVector2(&p);
    packet->doInt(&weaponEnergy);
    packet->doInt(&energyRefillRate);
    packet->doInt(&bOverheated);
    if (packet->isReading()) {
        steeringPosition = Vector(p.x, p.y, 0.0f);
        // Energy is stored in millionths. A value outside [0, kEnergyFull], a refill rate outside
        // [0, 100*kEnergyFull], an overheat flag other than 0/1, or a non-finite position marks
        // the packet broken.
        if (weaponEnergy < 0 || weaponEnergy > kEnergyFull || energyRefillRate < 0 || energyRefillRate > 100 * kEnergyFull ||
            (bOverheated != 0 && bOverheated != 1) || !std::isfinite(p.x) || !std::isfinite(p.y))
            packet->markBroken();
    }
}

// The smoother is set outright to the sent steering position, so a freshly replicated ship does
// not glide in from an old value.
void PlayerObject::netPostReplicate() {
    GameController* gc = GameController::find();
    if (gc) registerCollisionCircles(&gc->playerCircles);
    model.setSkin(gc && gc->unlockSwitches[12] ? 2 : 1);
    if (PlayerInfo* p = playerOwner.get()) model.setPlayerColour(p->playerID, p->playerID2color());
    positionSmoother.set(steeringPosition);
}

// ---- the frame ----

void PlayerObject::place() {
    // The facing always follows the controller's travel angle. The kick offsets the drawn position
    // along it: a kick of -100 with direction 0 draws the ship 100 units behind its steering
    // position on x.
    if (GameController* gc = GameController::find()) direction = gc->travelAngle.value;
    directionVector = Vector(std::cos(direction), std::sin(direction), 0.0f);
    const float k = kick.value;
    position = Vector(steeringPosition.x + k * directionVector.x, steeringPosition.y + k * directionVector.y,
                      steeringPosition.z);
    rotation.z = direction;
    updateVisuals();
}

// Order matters: the server or client step places the ship before the model takes the transform.
// The kick updates after placement, so each frame draws the previous frame's kick.
void PlayerObject::tick(double total, double dt) {
    QelBase::tick(total, dt);
    serverOnly([&] { tickServer(); });
    clientOnly([&] { tickClient(total, dt); });
    model.setTransform(nullptr, &position, &rotation, nullptr, nullptr);
    kick.update(total, dt);
    refill(dt);
    if (QelBase* a = attachments.get()) a->tick(total, dt);
    updateSatelliteDocking();
    if (QelBase* d = docks.get()) d->tick(total, dt);
    if (Weapon* w = weapon.get()) w->tick(total, dt);
    if (SuperWeapon* s = superWeapon.get()) s->tick(total, dt);
}

void PlayerObject::tickServer() {
    NetRole* role = THEROLE;
    GameController* gc = GameController::find();
    PlayerInfo* p = playerOwner.get();
    // The server steers from the owner's input target, then clamps it to the playfield.
    if (p) steeringPosition = p->inputTarget;
    if (gc) gc->clampToPlayfield(steeringPosition);
    place();
    // The position goes out only on network frames; the still flag comes from the owner's input.
    if (role && role->bNetworkFrame) updatePosition(p && p->bTargetStill, steeringPosition);
    // Hysteresis: the weapon overheats once energy reaches 0. It recovers only when energy is back
    // to full, which also pins it at exactly 1.
    if (bOverheated) {
        if (getWeaponEnergy() >= 1.0f) {
            setWeaponEnergy(1.0f);
            overheat(false);
        }
    } else if (getWeaponEnergy() <= 0.0f) {
        overheat(true);
    }
    CollisionCircle* primary = static_cast<CollisionCircle*>(collisionCircles.firstChild);
    if (!(primary && primary->bPrimary)) ErrorManager::assertFailed(L"primary->bPrimary", "tick", __FILE__, __LINE__);
    // Crash tests run only while flying and unshielded.
    if (state == STATE_FLYING && !hasShield()) checkCrashCollisions();
    // During play, a zombie rejoins as soon as its owner presses fire.
    if (state == STATE_ZOMBIE && gc && gc->state == GameController::STATE_PLAYING && p && p->bFirePressed)
        requestState(STATE_WAITING, 0.0);
}

void PlayerObject::tickClient(double total, double dt) {
    NetRole* role = THEROLE;
    GameController* gc = GameController::find();
    PlayerInfo* p = playerOwner.get();
    // The local player's ship follows its display position except in playback, where
    // local_updatePosition sets it. Remote ships go through the smoother.
    if (p && p->isLocal()) {
        if (role->gameType != NetHost::GAME_PLAYBACK) steeringPosition = p->displayPosition;
        if (gc) gc->clampToPlayfield(steeringPosition);
        networkPredictor.position = p->localTarget;
        networkPredictor.updateVisuals();
    } else {
        positionSmoother.update(total, dt);
        steeringPosition = positionSmoother.value;
    }
    place();
    const Vector delta = p ? p->displayDelta : Vector();
    // Banking uses the owner's display delta, which local_updatePosition sets for remote ships.
    bank = nextBank(bank, sidewaysOf(travelQuadrant(direction), delta), dt);
    model.setBank(bank);
    // The background does not fade in yet: its fade value stays 0.
    model.updateExhaust(exhaustThrust(direction, 0.0f, p ? p->tiltX : 0.0f, p ? p->tiltY : 0.0f));
    model.tick(total, dt);
    speechBubble.position = position + Vector(10.0f, 10.0f, 0.0f);
    const float scroll = gc ? gc->getScrollFactor() : 1.0f;
    speechBubble.scale = Vector(scroll, scroll, 1.0f);
    // A remark that would run past the right edge of the view stands mirrored on the ship's left,
    // where a ship near that edge has the room.
    float left = 0.0f, right = 0.0f;
    // Example: right edge 800, left 0, ship at x 700, frame width 150, scroll 1. Then
    // 700+10+150=860 passes 795, and 700-160=540 is at least 5, so the bubble stands at x 690 with
    // scale.x -1.
    const float reach = static_cast<float>(speechBubble.frameWidth) * scroll;
    if (speechBubble.timeLeft > 0.0 && ClientEffects::viewSpan(this, left, right) &&
        position.x + 10.0f + reach > right - 5.0f && position.x - 10.0f - reach >= left + 5.0f) {
        speechBubble.position.x = position.x - 10.0f;
        speechBubble.scale.x = -scroll;
    }
    speechBubble.updateVisuals();
    speechBubble.tick(total, dt);
}

void PlayerObject::refill(double dt) {
    // Stored in millionths: 500000 with rate 200000 and dt 0.5 becomes 0.6, written as 600000.
    // Each peer refills on its own, with nothing sent.
    const float e = static_cast<float>(weaponEnergy) / 1000000.0f;
    const float r = static_cast<float>(energyRefillRate) / 1000000.0f;
    setWeaponEnergyLocal(static_cast<float>(static_cast<double>(e) + static_cast<double>(r) * dt));
}

void PlayerObject::render() {
    // Nothing is drawn in the waiting, crashed or zombie states.
    if (state != STATE_FLYINGIN && state != STATE_FLYING) return;
    clientOnly([&] {
        if (QelBase* d = docks.get()) d->render();
    });
    GameObject::render();
    NetRole* role = THEROLE;
    PlayerInfo* p = playerOwner.get();
    // The predictor marker shows only for the local player in internet games.
    if (role && role->gameType == NetRole::GAME_INTERNET && p && p->isLocal()) networkPredictor.render();
    auto attachmentsDrawn = [&](bool behind) {
        forLive(attachments.get(), [&](QelBase* o) {
            ShipAttachment* a = dynamic_cast<ShipAttachment*>(o);
            if (a && a->bDrawBehindShip == behind) a->render();
        });
    };
    // Draw order: attachments behind, weapon, super weapon, ship model, attachments in front, then
    // the bubble on top.
    attachmentsDrawn(true);
    if (Weapon* w = weapon.get()) w->render();
    if (SuperWeapon* s = superWeapon.get()) s->render();
    model.render();
    attachmentsDrawn(false);
    speechBubble.render();
}

// ---- states ----

void PlayerObject::local_onStateChange() {
    // A ship lost and brought back shows in the log.
    static const wchar_t* const kStateWords[] = {L"?", L"waiting", L"flying in", L"flying", L"crashed", L"out"};
    // A state outside waiting to zombie is not logged.
    if (const PlayerInfo* p = playerOwner.get(); p && state >= STATE_WAITING && state <= STATE_ZOMBIE)
        QEL_LOG(L"Ship of '%s' is %s.", p->name.c_str(), kStateWords[state]);
    switch (state) {
    case STATE_WAITING:
        // Flying in follows one second later; old attachments are removed first.
        requestState(STATE_FLYINGIN, 1.0);
        if (QelBase* a = attachments.get()) QelBase::rpcDeleteChildren(a);
        break;
    case STATE_FLYINGIN:
        // Flying in: start at the edge, refill the weapon, add spawn rings and enable the circles,
        // then fly after one second.
        flyIn();
        setWeaponEnergy(1.0f);
        addSpawnRings();
        forLive(&collisionCircles, [](QelBase* c) { static_cast<CollisionCircle*>(c)->setEnabled(true); });
        requestState(STATE_FLYING, 1.0);
        break;
    case STATE_CRASHED: enterCrashed(); break;
    case STATE_ZOMBIE: {
        GameController* gc = GameController::find();
        PlayerInfo* p = playerOwner.get();
        // The message goes to the player's own machine only.
        if (gc && p && gc->state == GameController::STATE_PLAYING)
            gc->sendPlayerMessage(p->hostUID, 9, TXT_TIPZOMBIE, UString(), 10.0);
        break;
    }
    default: break;
    }
}

void PlayerObject::flyIn() {
    model.restartExhaust();
    GameController* gc = GameController::find();
    if (!gc) return;
    const PlayRect& g = gc->playerAreaGrown;
    const float rect[4] = {g.left, g.top, g.right, g.bottom};
    // The edge point is where a line from the steering position, pointing backward, leaves the
    // grown player area.
    Vector e = Global::rectEdgeAtAngle(rect, steeringPosition, direction + kPlayerObjectPi);
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) e = steeringPosition;   // a playfield of no size
    const PlayRect& r = gc->playfieldRect;
    const float hw = (r.right - r.left) / 2.0f, hh = (r.top - r.bottom) / 2.0f;
    // Example: a playfield of 800 by 600 gives hw 400, hh 300, length 500, l 125. The steering
    // point moves 125 ahead of the edge and the kick is -175, so the ship is drawn 50 beyond the
    // edge and eases in as the kick returns to 0.
    const float l = 0.25f * std::sqrt(hw * hw + hh * hh);
    teleport(Vector(e.x + l * directionVector.x, e.y + l * directionVector.y, e.z));
    applyKick(-(l + 50.0f), 1.0f);
}

void PlayerObject::addSpawnRings() {
    ShipAttachmentRings* rings = new ShipAttachmentRings();
    playerObjectRequireRegistrations("local_onStateChange");
    THEROLE->registerObject(rings);
    rings->construct(playerOwner.get(), 3.0);
    QelBase::rpcNetConstruct(rings);
    QelBase::rpcNetPostConstruct(rings);
    // The rings join the attachments that the waiting state cleared just before.
    if (QelBase* a = attachments.get()) QelBase::rpcAddChild(a, rings);
}

void PlayerObject::enterCrashed() {
    // The weapon keeps its type, with its level cut by crashedPowerLevel. The life is taken
    // through setLives so every peer gets it.
    if (QelBase* a = attachments.get()) QelBase::rpcDeleteChildren(a);
    releaseSatellites();
    forLive(&collisionCircles, [](QelBase* c) { static_cast<CollisionCircle*>(c)->setEnabled(false); });
    if (Weapon* w = weapon.get()) installWeapon(w->weaponType, crashedPowerLevel(w->powerLevel));
    PlayerInfo* p = playerOwner.get();
    if (!p) return;
    p->setLives(p->lives - 1);
    if (GameController* gc = GameController::find()) countLifeLost(gc->waveStats, 0);
    NetRole* role = THEROLE;
    // A player not out waits one second and flies again. An out player becomes a zombie except in
    // local games, where the ship stays crashed.
    if (!p->bOut) requestState(STATE_WAITING, 1.0);
    else if (role && role->gameType != NetRole::GAME_LOCAL) requestState(STATE_ZOMBIE, 1.0);
}

// ---- damage ----

int32_t PlayerObject::takeDamage(GameObject*, int32_t amount, uint32_t, CollisionCircle*, Vector, float) {
    // A ship that is not flying, or is shielded, takes nothing and returns 0. Otherwise any amount
    // crashes it and the full amount is returned.
    if (state != STATE_FLYING) return 0;
    if (hasShield()) return 0;
    requestState(STATE_CRASHED, 0.0);
    clientOnly([&] {
        GameController* gc = GameController::find();
        QelBase* popups = gc ? gc->layer(GameController::LAYER_EFFECTSTOP) : nullptr;
        // The burst's art is missing only where nothing is loaded (the game's tests).
        if (popups && findResource(L"explosion")) {
            popups->addTail(new ExplosionBurst(10, 0xffffffffu, position.x, position.y, position.z, 10.0f, 100.0f, 0.0f,
                                               6.2831855f, 0.3, 0.6, 3.0f, 4.0f));
        }
        if (popups) {
            if (Skin* spark = dynamic_cast<Skin*>(findResource(L"sparkB:0")))
                popups->addTail(new EffectSparks(spark, 10, position.x, position.y, position.z, 0.0f, 6.2831855f, 200.0f,
                                                 800.0f, 0.5f, 1.0f, 1.0));
        }
        playSoundAt(dynamic_cast<Sound*>(findResource(L"explosionPlayer")), position, position.z, 0.0f, 0.0f);
        if (gc) gc->shakeScreen(0.05f, 1.5f);
    });
    return amount;
}

void PlayerObject::local_onCrash(CollisionCircle* ownCircle, CollisionCircle* otherCircle) {
    // The other side is damaged even without the ship's own circle; the ship's circle is damaged
    // only when both are given.
    if (ownCircle && otherCircle)
        ownCircle->applyDamage(otherCircle->owner, kCrashDamage, 1, otherCircle->centre, otherCircle->centre.z);
    if (otherCircle) otherCircle->applyDamage(this, kCrashDamage, 1, position, position.z);
}

// ---- weapon energy and installation ----

void PlayerObject::setWeaponEnergyLocal(float fraction) {
    // Clamps to [-1, 1]. A NaN fails the comparison and becomes -1.
    if (fraction > 1.0f) fraction = 1.0f;
    if (!(fraction > -1.0f)) fraction = -1.0f;   // never reached by the refill; keeps the store in range
    weaponEnergy = static_cast<int32_t>(fraction * 1000000.0f);
}

void PlayerObject::local_setWeaponEnergy(float fraction) {
    // Clamps to [0, 1]; 0.25 is stored as 250000.
    if (!(fraction > 0.0f)) fraction = 0.0f;   // also a fraction that is not a number
    if (fraction > 1.0f) fraction = 1.0f;
    weaponEnergy = static_cast<int32_t>(fraction * 1000000.0f);
}

void PlayerObject::local_overheat(bool flag) {
    // Stored as 0 or 1, the only values a replicated packet accepts. The popup and sound come only
    // on overheating.
    bOverheated = flag ? 1 : 0;
    if (!flag) return;
    clientOnly([&] {
        GameController* gc = GameController::find();
        QelBase* popups = gc ? gc->layer(GameController::LAYER_EFFECTSTOP) : nullptr;
        FontQuad* font = theApplication ? theApplication->fontSmallOutline : nullptr;
        if (popups && font) {
            FadingTextLabel* label = new FadingTextLabel(font, GameText::get(TXT_OVERHEAT), 0xff0080ffu, position.x,
                                                         position.y + 20.0f, position.z, 0.0f, 64.0f, 0.0f, 1.5);
            label->setScaleXY(gc->getScrollFactor());
            popups->addTail(label);
        }
        playSoundAt(dynamic_cast<Sound*>(findResource(L"overheat")), position, position.z, 0.0f, 0.0f);
    });
}

void PlayerObject::local_installWeapon(int32_t type, int32_t level) {
    // The old weapon is destroyed before the new one is made. The energy refill is sent as a call,
    // not set here.
    if (Weapon* old = weapon.get()) {
        weapon.set(nullptr);
        old->destroy();
    }
    Weapon* w = Weapon::createByType(type);
    playerObjectRequireRegistrations("local_installWeapon");
    THEROLE->registerObject(w);
    weapon.set(w);
    w->sendAttach(playerOwner.get());
    QelBase::rpcNetConstruct(w);
    QelBase::rpcNetPostConstruct(w);
    w->setPowerLevel(level);
    setWeaponEnergy(1.0f);
}

// ---- motion calls ----

void PlayerObject::local_updatePosition(bool bStill, Vector where) {
    NetRole* role = THEROLE;
    PlayerInfo* p = playerOwner.get();
    // Non-finite positions are dropped.
    if (!std::isfinite(where.x) || !std::isfinite(where.y)) return;
    if (p && p->isLocal()) {
        // For the local player only playback or a still input overwrite the steering position;
        // otherwise local input keeps control.
        if ((role && role->gameType == NetHost::GAME_PLAYBACK) || bStill) steeringPosition = where;
        return;
    }
    // The delta is taken before the smoother moves, from the last steering position.
    if (p) p->displayDelta = where - steeringPosition;
    positionSmoother.setTarget(where);
}

void PlayerObject::local_applyKick(float amount, float speed) {
    // A kick smaller than the current offset is ignored, so a stronger kick in progress is not cut
    // short. Any accepted kick then eases back to 0.
    if (std::fabs(amount) < std::fabs(kick.value)) return;
    kick.speed = speed;
    kick.set(amount);
    kick.setTarget(0.0f, 0.0f);
}

void PlayerObject::local_teleport(Vector where) {
    // Both the steering position and the smoother jump, so the ship does not glide there.
    steeringPosition = where;
    positionSmoother.set(where);
}

// ---- speech ----

void PlayerObject::local_say(int32_t textIndex, UString text, double seconds) {
    // A positive index picks the game text; otherwise the given text is used.
    lastSaid = textIndex > 0 ? UString(GameText::get(textIndex)) : text;
    speechBubble.say(lastSaid, seconds, 0.0f);
    // Named in the log so that a test can catch the bubble while it shows.
    if (!lastSaid.empty())
        qelLog("local_say", L"Ship says \"%s\" for %.1f s", lastSaid.c_str(), speechBubble.timeLeft);
    playSound(dynamic_cast<Sound*>(findResource(L"speechBeep")), 1.0f);
}

// ---- docking ----

void PlayerObject::updateSatelliteDocking() {
    // All docks are hidden each frame, and only a flying ship shows them again.
    forLive(docks.get(), [](QelBase* d) { static_cast<SatelliteDock*>(d)->setMode(SatelliteDock::MODE_HIDDEN); });
    if (state != STATE_FLYING) return;
    GameController* gc = GameController::find();
    QelBase* layer = gc ? gc->layer(GameController::LAYER_BOSSFRONT) : nullptr;
    Satellite* chosen = nullptr;
    float best = kFarAway;
    // The chosen satellite is the nearest in the boss-front layer that has some dock able to take
    // it within docking range.
    forLive(layer, [&](QelBase* o) {
        Satellite* s = dynamic_cast<Satellite*>(o);
        if (!s) return;
        float m = 0.0f;
        if (findNearestDock(s, &m) && m < kDockingRangeSquared && m < best) {
            best = m;
            chosen = s;
        }
    });
    if (!chosen) return;
    SatelliteDock* nearest = nullptr;
    float nearestDistance = kFarAway;
    forLive(docks.get(), [&](QelBase* o) {
        SatelliteDock* d = static_cast<SatelliteDock*>(o);
        if (!d->canDock(chosen)) {
            d->setMode(SatelliteDock::MODE_HIDDEN);
            return;
        }
        // Every dock that can take the satellite shows as available, and the nearest becomes the
        // target. Only the server docks it, once the satellite's centre is inside that dock's
        // bounds.
        d->setMode(SatelliteDock::MODE_AVAILABLE);
        const float m = (d->position - chosen->position).lengthSquared();
        if (m < nearestDistance) {
            nearestDistance = m;
            nearest = d;
        }
    });
    if (!nearest) return;
    nearest->setMode(SatelliteDock::MODE_TARGET);
    serverOnly([&] {
        if (nearest->isPointInsideCollisionBounds(chosen->position)) nearest->setSatellite(chosen);
    });
}

// ---- progress saving ----

void PlayerObject::saveRestore(int32_t kind, SavePacket* packet) {
    // The weapon is written as it is. On reading, a type outside 0..9 or a level outside 0..1000
    // marks the packet broken before anything is installed.
    packet->doObjectIndex(this);
    int32_t type = getWeaponType(), level = getWeaponLevel();
    packet->doInt(&type);
    packet->doInt(&level);
    ProfileAccess* profile = ProfileAccess::current();
    if (packet->isWriting()) {
        profile->setSavedPowerLevel(level);
    } else {
        if (packet->isBroken() || type < 0 || type > 9 || level < 0 || level > 1000) {
            packet->markBroken();
            return;
        }
        // With kind 0 the level is capped by the profile: saved 12, read 20 gives 12.
        if (kind == 0 && profile->getSavedPowerLevel() < level) level = profile->getSavedPowerLevel();
        installWeapon(type, level);
    }
    // Docks are saved and restored in their child order, with kind 1 passed as true.
    forLive(docks.get(), [&](QelBase* d) { static_cast<SatelliteDock*>(d)->saveRestore(kind == 1, packet); });
}

// ---- senders ----

void PlayerObject::construct(PlayerInfo* owner) { RpcShipConstruct::send(this, owner); }
// A peer refuses a type outside 0..9 or a level outside 0..1000 on arrival.
void PlayerObject::installWeapon(int32_t type, int32_t level) { RpcShipInstallWeapon::send(this, type, level); }
void PlayerObject::setWeaponEnergy(float fraction) { RpcShipSetWeaponEnergy::send(this, fraction); }
void PlayerObject::overheat(bool flag) { RpcShipOverheat::send(this, flag); }
void PlayerObject::applyKick(float amount, float speed) { RpcShipApplyKick::send(this, amount, speed); }
// The sender records the text itself, because the server shows no bubble.
void PlayerObject::say(int32_t textIndex, const UString& text, double seconds) {
    // The sender keeps what it asked the ship to say (the server shows no bubble).
    lastSaid = textIndex > 0 ? UString(GameText::get(textIndex)) : text;
    RpcShipSay::send(this, textIndex, text, seconds);
}
// On the wire the position comes first and the still flag second.
void PlayerObject::updatePosition(bool bStill, Vector where) { RpcShipUpdatePosition::send(this, where, bStill); }
void PlayerObject::teleport(Vector where) { RpcShipTeleport::send(this, where); }
