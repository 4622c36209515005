// BubbleShield: construction, the blink cycle, following its content's sleep, and the pop.
#include "BubbleShield.h"

#include <cmath>

#include "CollisionCircle.h"
#include "FindResource.h"
#include "GameCall.h"
#include "MyRootObject.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"

QEL_IMPLEMENT_CLASS(BubbleShield, L"_897cf225", 0x897cf225, Enemy::staticClass(), (qelFactory<BubbleShield, BasicLink>))

using RpcShieldConstruct =
    GameCall<0xf6c2cfcd, 3, &BubbleShield::local_constructCall, gamecall::Pointer<Enemy>, gamecall::Pointer<Enemy>,
             gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
using RpcShieldZeroDamage = GameCall<0xd63f2157, 3, &Enemy::local_onZeroDamageTakenCall, gamecall::Pointer<GameObject>,
                                     gamecall::Vector2>;
using RpcShieldDeath = GameCall<0xbf4ad26b, 3, &BubbleShield::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcShieldState = GameCall<0xcb30c90c, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcShieldConstruct)
GAME_REGISTER_CALL(RpcShieldZeroDamage)
GAME_REGISTER_CALL(RpcShieldDeath)
GAME_REGISTER_CALL(RpcShieldState)

namespace {
// Returns the first active link in collisionCircles, cast to a CollisionCircle, or nullptr when
// none is active.
CollisionCircle* firstCircle(GameObject* o) {
    for (BasicLink* link = o->collisionCircles.firstChild; link; link = link->next)
        if (link->isActive()) return static_cast<CollisionCircle*>(link);
    return nullptr;
}
}  // namespace

BubbleShield::BubbleShield() {
    bStatistics = false;
    // The skin may be missing. local_construct then treats its width as 0 and keeps a scale of 1.
    pSkin = findResource<Skin>(L"bubble:0");
}

BubbleShield::~BubbleShield() = default;

void BubbleShield::construct(Enemy* protectedEnemy, Enemy* linked, float radius, float delay, float upTime,
                             float downTime) {
    RpcShieldConstruct::send(this, protectedEnemy, linked, radius, delay, upTime, downTime);
}

void BubbleShield::sendDeath(GameObject* killer) { RpcShieldDeath::send(this, killer); }

// One hit point, and a circle whose damage factor is 0, so shots land without harm. The circle's
// radius is 0.45 times the skin width. baseScale stretches the skin to the wanted radius: radius
// 40 on a 64-wide skin gives 1.25. The first change, to STATE_DOWN, comes after delay, and from
// then on the state change handler keeps the blink cycle going.
void BubbleShield::local_construct(Enemy* protectedEnemy, Enemy* linked, float radius, float delay, float upTime,
                                   float downTime) {
    Enemy::local_construct();
    protectedObject.set(protectedEnemy);
    linkedObject.set(linked);
    hasLinkedObject = linked != nullptr;
    shieldUpTime = upTime;
    shieldDownTime = downTime;
    setHitPoints(1, 0);
    const float skinWidth = pSkin ? pSkin->width : 0.0f;
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, skinWidth * 0.9f * 0.5f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    circle->setDamageFactor(0.0f);
    QelBase::rpcAddChild(&collisionCircles, circle);
    baseScale = skinWidth > 0.0f ? radius * 2.0f / skinWidth : 1.0f;
    QelBase::rpcSetState(this, STATE_DOWN, delay);
}

void BubbleShield::tick(double total, double dt) {
    // The navigator is ticked here directly and the transform set from it.
    navigator->tick(total, dt);
    wobble.update(total, dt);
    const float v = wobble.value;
    // The wobble squashes one axis and stretches the other by the same factor w. At v = 0, w is 1
    // and the bubble is round.
    const float w = 1.0f + 0.1f * v * std::sin(32.0f * v);
    const Vector where(navigator->pos.x, navigator->pos.y, navigator->z);
    const Vector newScale(baseScale * w, baseScale / w, 1.0f);
    setTransform(nullptr, &where, nullptr, &newScale, nullptr);
    serverOnly([&] {
        if (bMarkedForDeletion) return;
        Enemy* content = protectedObject.get();
        // If the content is gone, or a linked enemy was given and is now gone, the server ends the
        // bubble, crediting a random player's ship or nobody. It also copies the content's dormant
        // flag so the bubble sleeps and wakes with it.
        if (!content || (hasLinkedObject && !linkedObject.get())) {
            MyRootObject* root = MyRootObject::find();
            PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
            sendDeath(player ? player->ship.get() : nullptr);
        } else if (content->bDormant != bDormant) {
            setDormant(content->bDormant);
        }
    });
    // The base tick runs last, after position, scale and the server's checks.
    Enemy::tick(total, dt);
}

void BubbleShield::local_onStateChange() {
    Enemy::local_onStateChange();
    // Hidden and not collidable while down. Shots reach the content only then.
    bHidden = state == STATE_DOWN;
    if (CollisionCircle* circle = firstCircle(this)) circle->bEnabled = state == STATE_UP;
    if (state == STATE_DOWN) {
        clientOnly([&] {
            pops += 1;
            playSoundAt(findResource<Sound>(L"bubblePop"), position, position.z, 0.0f, 0.5f);
        });
        // Each state schedules the other, so the bubble blinks: down for shieldDownTime, up for
        // shieldUpTime, and so on.
        requestState(STATE_UP, shieldDownTime);
    } else {
        requestState(STATE_DOWN, shieldUpTime);
    }
}

void BubbleShield::netPostReplicate() {
    Enemy::netPostReplicate();
    // bHidden is not on the wire, so it is rebuilt from the replicated state.
    bHidden = state == STATE_DOWN;
}

void BubbleShield::local_onZeroDamageTaken(GameObject* source, Vector where, float depth) {
    Enemy::local_onZeroDamageTaken(source, where, depth);
    // Jumping to 1 and easing to 0 gives one decaying wobble per hit.
    wobble.set(1.0f);
    wobble.setTarget(0.0f, 0.0f);
    clientOnly([&] { playSoundAt(findResource<Sound>(L"bubbleGlop"), where, depth, 0.0f, 1.0f); });
}

void BubbleShield::local_onDeath(GameObject* killer) {
    // The state is read before the base death handling so the pop sounds only if the bubble was
    // showing.
    const bool wasUp = state == STATE_UP;
    Enemy::local_onDeath(killer);
    if (wasUp)
        clientOnly([&] {
            pops += 1;
            playSoundAt(findResource<Sound>(L"bubblePop"), position, position.z, 0.0f, 0.5f);
        });
}

// Both links travel as pointers, and dynamic_cast turns an object that is not an Enemy into null.
// The times and scale have 16-bit precision. The wobble and pops are not sent.
void BubbleShield::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    QelBase* p = protectedObject.get();
    QelBase* l = linkedObject.get();
    packet->doPointer2(&p);
    packet->doPointer2(&l);
    if (packet->isReading()) {
        protectedObject.set(dynamic_cast<Enemy*>(p));
        linkedObject.set(dynamic_cast<Enemy*>(l));
    }
    packet->doBool(&hasLinkedObject);
    packet->doDouble16(&shieldUpTime);
    packet->doDouble16(&shieldDownTime);
    packet->doFloat16(&baseScale);
}
