// GameObject: replication of the actor's placement, the crash test, the broadcasting calls and the
// one-shot sound helpers.
#include "GameObject.h"

#include <cmath>

#include "CircleReference.h"
#include "CollisionCircle.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "SoundChannel.h"
#include "SoundStream.h"

QEL_IMPLEMENT_CLASS(GameObject, L"_f8477391", 0xf8477391, Renderable::staticClass(), (qelFactory<GameObject, BasicLink>))

using RpcSetPlayerOwner = GameCall<0x921a1238, 3, &GameObject::local_setPlayerOwner, gamecall::Pointer<PlayerInfo>>;
using RpcSetDormant = GameCall<0x762e0d35, 3, &GameObject::local_setDormantCall, gamecall::Bool>;
using RpcSetPlacement = GameCall<0x511ccab5, 3, &GameObject::local_setPlacement, gamecall::Vector2>;
using RpcLocalOnStateChange = GameCall<0xce39ae78, 3, &GameObject::local_onStateChangeCall>;
using RpcCrash = GameCall<0x3f1ccb1c, 3, &GameObject::local_crashCall, gamecall::Pointer<CollisionCircle>,
                          gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcSetPlayerOwner)
GAME_REGISTER_CALL(RpcSetDormant)
GAME_REGISTER_CALL(RpcSetPlacement)
GAME_REGISTER_CALL(RpcLocalOnStateChange)
GAME_REGISTER_CALL(RpcCrash)

GameObject::GameObject() : collisionCircles(*new QelBase()) { addTail(&collisionCircles); }

// The owner link is cleared first. The circles are destroyed here because deleteChildren steps
// past their container.
GameObject::~GameObject() {
    playerOwner.set(nullptr);
    collisionCircles.destroyAllChildren();   // the container itself goes with the other children
}

void GameObject::deleteChildren() {
    // Each pass destroys the current last child, stepping past the circle container. The
    // constructor appended the container first, so stepping past it gives null once it is the only
    // child left, and that ends the loop.
    for (;;) {
        BasicLink* victim = lastChild;
        if (victim == &collisionCircles) victim = victim->prev;
        if (!victim) return;
        static_cast<QelBase*>(victim)->destroy();
    }
}

void GameObject::render() {
    // With bChildrenBehind set the children are drawn before the object's own image, so they
    // appear beneath it.
    if (bChildrenBehind) {
        QelBase::render();
        Renderable::render();
    } else {
        Renderable::render();
        QelBase::render();
    }
}

void GameObject::netSerializeChildren(Packet* packet) {
    // Writing and reading must follow the same order: base children, owner, position, angle,
    // scale, direction, dormant flag, then the circles.
    QelBase::netSerializeChildren(packet);
    QelBase* owner = playerOwner.get();
    packet->doPointer2(&owner);
    // Only x and y travel. On reading, the z position becomes 0 and the z scale becomes 1.
    Vector p(position.x, position.y, 0.0f);
    packet->doVector2(&p);
    float angle = rotation.z;
    // The angle goes as a 16-bit float, so a receiver gets a rounded value.
    packet->doFloat16(&angle);
    Vector s(scale.x, scale.y, 0.0f);
    packet->doVector2(&s);
    if (packet->isReading()) {
        playerOwner.set(dynamic_cast<PlayerInfo*>(owner));
        const Vector newPosition(p.x, p.y, 0.0f);
        const Vector newRotation(0.0f, 0.0f, angle);
        const Vector newScale(s.x, s.y, 1.0f);
        setTransform(nullptr, &newPosition, &newRotation, &newScale, nullptr);
    }
    packet->doFloat16(&direction);
    // The unit vector is rebuilt from the received angle and is not sent. A direction of pi/2
    // gives (0, 1, 0).
    if (packet->isReading()) directionVector = Vector(std::cos(direction), std::sin(direction), 0.0f);
    packet->doBool(&bDormant);
    // The circles are serialised through their own container, after all of the object's fields.
    collisionCircles.netSerializeChildren(packet);
}

void GameObject::updateVisuals() {
    // The circles update after the object's own visuals, so they follow its new transform.
    Renderable::updateVisuals();
    for (BasicLink* link = collisionCircles.firstChild; link; link = link->next)
        if (link->isActive()) static_cast<CollisionCircle*>(link)->update();
}

void GameObject::onStateChange() {
    // The state is forced on every peer first, and then the local state-change handler is
    // broadcast.
    QelBase::rpcForceState(this, state);
    sendLocalStateChange();
}

int32_t GameObject::calcPoints() {
    GameController* gc = GameController::find();
    // When there is no controller, the difficulty counts as 0.
    const int32_t d = gc ? gc->difficulty : 0;
    if (!(d <= 2)) ErrorManager::assertFailed(L"GC->difficulty<=2", __func__, __FILE__, __LINE__);
    static const int32_t factor[] = {1, 3, 9};
    // Points triple with each difficulty step: 50 points at difficulty 2 give 50 * 9 = 450. A
    // negative difficulty uses factor 1.
    return points * factor[d < 0 ? 0 : d];
}

int32_t GameObject::takeDamage(GameObject*, int32_t, uint32_t, CollisionCircle*, Vector, float) { return 0; }
void GameObject::local_setDormant(bool flag) { bDormant = flag; }
void GameObject::local_onStateChange() {}
void GameObject::local_onCrash(CollisionCircle*, CollisionCircle*) {}

void GameObject::requestState(int32_t newState, double delaySeconds) { QelBase::rpcSetState(this, newState, delaySeconds); }

PlayerInfo* GameObject::getPlayerOwner() const {
    if (!playerOwner) ErrorManager::assertFailed(L"playerOwner!=NULL", __func__, __FILE__, __LINE__);
    return playerOwner.get();
}

bool GameObject::isVisible() {
    // Visibility is computed at most once per engine frame and cached in bVisible. With
    // bSkipVisibility set, the last value is returned unchanged.
    if (!bSkipVisibility && theEngine->frameCount != visibilityFrame) {
        visibilityFrame = theEngine->frameCount;
        calcVisibility();
    }
    return bVisible != 0;
}

void GameObject::registerCollisionCircles(QelBase* registry) {
    for (BasicLink* link = collisionCircles.firstChild; link; link = link->next)
        if (link->isActive()) registry->addTail(new CircleReference(static_cast<CollisionCircle*>(link)));
}

void GameObject::checkCrashCollisions() {
    NetRole* role = THEROLE;
    if (!(role && role->isServer())) ErrorManager::assertFailed(L"THEROLE->isServer()", __func__, __FILE__, __LINE__);
    GameController* gc = GameController::find();
    if (!gc) return;
    collisionCircles.walk([&](BasicLink* link) {
        CollisionCircle* own = static_cast<CollisionCircle*>(link);
        // Own circles that are inactive or disabled test nothing.
        if (!link->isActive() || !own->bEnabled) return;
        for (BasicLink* e = gc->enemyCircles.firstChild; e; e = e->next) {
            CollisionCircle* other = static_cast<CircleReference*>(e)->circle.get();
            // An enemy circle counts only when its reference still resolves, it is enabled and on
            // screen, and its owner, if it has one, is not dormant.
            if (!other || !other->bEnabled || !other->bOnScreen) continue;
            if (other->owner && other->owner->bDormant) continue;
            if (own->sweptHitsCircle(*other)) {
                crash(own, other);
                // Only the first hit is reported for each own circle, so one call sends at most
                // one crash per own circle.
                break;
            }
        }
    });
}

CollisionCircle* GameObject::findFlaggedCircle() {
    for (BasicLink* link = collisionCircles.firstChild; link; link = link->next)
        if (link->isActive() && static_cast<CollisionCircle*>(link)->bPrimary) return static_cast<CollisionCircle*>(link);
    return nullptr;
}

void GameObject::placeAt(Vector where) {
    position = where;
    // Visuals are refreshed at once, so the circles follow the new position.
    updateVisuals();
}

// Each setter only sends its call. The matching local_ handler is what changes the state when the
// call runs.
void GameObject::setPlayerOwner(PlayerInfo* owner) { RpcSetPlayerOwner::send(this, owner); }
void GameObject::setDormant(bool flag) { RpcSetDormant::send(this, flag); }
void GameObject::setPlacement(Vector where) { RpcSetPlacement::send(this, where); }
void GameObject::sendLocalStateChange() { RpcLocalOnStateChange::send(this); }
void GameObject::crash(CollisionCircle* own, CollisionCircle* other) { RpcCrash::send(this, own, other); }
void GameObject::local_setPlayerOwner(PlayerInfo* owner) { playerOwner.set(owner); }

namespace {
// Runs the sound work only where sound is heard: never on the server, never on a silent client.
// Objects made meanwhile are local (the server-execution flag is cleared for the duration).
template <class Play>
void onSoundMachine(Play play) {
    NetRole* role = THEROLE;
    // Nothing plays when there is no role, on a server role, or on a role without output.
    if (!role || role->isServer() || role->bNoOutput) return;
    const bool saved = role->bExecutesOnServer;
    role->bExecutesOnServer = false;
    play();
    // The flag is put back after the sound work, so later code runs under the role's own setting.
    role->bExecutesOnServer = saved;
}
}  // namespace

void GameObject::playSound(Sound* sound, float volume) {
    if (!sound) return;
    onSoundMachine([&] {
        SoundChannel channel(sound);
        channel.setVolume(volume, 0.0);
        channel.start();
    });
}

void GameObject::playSoundAt(Sound* sound, Vector where, float depth, float pitchLow, float pitchHigh) {
    if (!sound) return;
    onSoundMachine([&] {
        SoundChannel channel(sound);
        (void)depth;
        // The pan comes from the screen x of the given position.
        channel.setPanFromScreenX(where.x);
        // nextRandom is scaled by 1/65536. With pitchLow -0.1, pitchHigh 0.1 and r = 0.5, the
        // frequency factor is 1.0 + (-0.1) + 0.2 * 0.5 = 1.0.
        const float r = static_cast<float>(nextRandom()) / 65536.0f;
        channel.setFrequency(1.0f + pitchLow + (pitchHigh - pitchLow) * r, 0.0);
        channel.start();
    });
}

void GameObject::playStream(SoundStream* stream) {
    if (!stream) return;
    // The stream starts from position 0.
    onSoundMachine([&] { stream->play(0.0f); });
}
