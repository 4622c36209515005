// ChefTentacle: the arm's bend and placement, the held food and the throw.
#include "ChefTentacle.h"

#include <cmath>

#include "BossParts.h"
#include "BulletLaunchFood.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "Navigator.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QuadStrip.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"

QEL_IMPLEMENT_CLASS(ChefTentacle, L"_ec70a106", 0xec70a106, Enemy::staticClass(), (qelFactory<ChefTentacle, BasicLink>))

namespace {
struct ChefFoodKindWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return ChefTentacle::acceptsFoodKind(v); }
};
constexpr float kChefArmPi = 3.14159265358979323846f;
}  // namespace

using RpcChefTentacleConstruct = GameCall<0x1f234bee, 3, &ChefTentacle::local_constructCall, gamecall::FiniteVector2,
                                          gamecall::FiniteFloat16, gamecall::Pointer<GameObject>>;
using RpcChefTentacleSwing = GameCall<0xe1814c2e, 3, &ChefTentacle::local_swingTo, gamecall::FiniteFloat16,
                                      gamecall::FiniteFloat16, gamecall::FiniteFloat16>;
using RpcChefTentacleFood = GameCall<0x8ba58b43, 3, &ChefTentacle::local_setFoodKind, ChefFoodKindWire>;
using RpcChefTentacleTarget = GameCall<0x08b1a289, 3, &ChefTentacle::local_setTarget, gamecall::Pointer<PlayerInfo>>;
GAME_REGISTER_CALL(RpcChefTentacleConstruct)
GAME_REGISTER_CALL(RpcChefTentacleSwing)
GAME_REGISTER_CALL(RpcChefTentacleFood)
GAME_REGISTER_CALL(RpcChefTentacleTarget)

ChefTentacle::ChefTentacle() {
    // The held food sits 30 units along the arm's local x axis. The arm sprite owns its skin, and
    // netPostReplicate destroys that skin before making a new one.
    pSkin = ClientEffects::skin(L"ironchefArm:2");
    updateVisuals();
    heldFood.position = Vector(30.0f, 0.0f, 0.0f);
    armSprite.bOwnsSkin = true;
}

// -1 means an empty hand. Any other kind must be a frame of the food sheet.
bool ChefTentacle::acceptsFoodKind(int32_t kind) {
    if (kind == -1 || BulletLaunchFood::isKind(kind)) return true;
    QEL_LOG(L"Refusing a held food of kind %d: the food sheet has %d frames.", kind, BulletLaunchFood::kindCount());
    return false;
}

// The unnamed third float is not sent. The call carries only the point, the angle and the owner.
void ChefTentacle::construct(GameObject* owner, Vector where, float, float angle) {
    RpcChefTentacleConstruct::send(this, where, angle, owner);
}
void ChefTentacle::swingTo(float target, float secondAngle, float speed) {
    RpcChefTentacleSwing::send(this, target, secondAngle, speed);
}
void ChefTentacle::setFoodKind(int32_t kind) { RpcChefTentacleFood::send(this, kind); }
void ChefTentacle::setTarget(PlayerInfo* player) { RpcChefTentacleTarget::send(this, player); }

// An arm placed left of centre (x below 0) uses the left picture. It is pinned to the owner at the
// given point and depth, with a 25-radius circle 10 units out.
void ChefTentacle::local_construct(GameObject* owner, Vector where, float depth, float angle) {
    Enemy::local_construct();
    bLeftArm = where.x < 0.0f;
    baseAngle = angle;
    navigator->local_jumpTo(owner, Vector(where.x, where.y, 0.0f), depth, 0.0f);
    addBossCircle(*this, "local_construct", __FILE__, Vector(10.0f, 0.0f, 0.0f), 25.0f);
}

// The second angle travels with the call and changes nothing.
void ChefTentacle::local_swingTo(float target, float, float speed) { swingAngle.setTarget(target, speed); }

void ChefTentacle::local_setFoodKind(int32_t kind) {
    heldFoodKind = kind;
    updateFoodSprite();
}

void ChefTentacle::local_setTarget(PlayerInfo* player) { targetPlayer.set(player); }

// Changes nothing when the skin is already right. Kind -1 gives no skin, and render then skips the
// food.
void ChefTentacle::updateFoodSprite() {
    Skin* wanted = heldFoodKind >= 0 ? BulletLaunchFood::skinOf(heldFoodKind) : nullptr;
    if (wanted == heldFood.pSkin) return;
    heldFood.pSkin = wanted;
    heldFood.updateVisuals();
}

QuadStrip* ChefTentacle::strip() const { return static_cast<QuadStrip*>(armSprite.pSkin); }

// Rebuilds the arm strip after each replication: 17 pairs with detail on, 9 without. The old strip
// is destroyed first.
void ChefTentacle::netPostReplicate() {
    Enemy::netPostReplicate();
    // The arm owns only its current strip.
    if (armSprite.pSkin) armSprite.pSkin->destroy();
    armSprite.pSkin = nullptr;
    QuadStrip* s = new QuadStrip();
    s->pairCount = (ClientEffects::detailOn() ? 16 : 8) + 1;
    armSprite.pSkin = s;
    layOutStrip();
    updateFoodSprite();
}

void ChefTentacle::layOutStrip() {
    QuadStrip* s = strip();
    if (!s) return;
    s->setSkin(ClientEffects::quad(bLeftArm ? L"ironchefArm:1" : L"ironchefArm:0"));
    s->setBentOrigin(4);
    armSprite.updateVisuals();
}

// With base 0, swing 0.2 and side() 1, the angle is 0.2 - pi/2, about -1.37.
float ChefTentacle::throwAngle() const { return baseAngle + swingAngle.value - side() * kChefArmPi / 2.0f; }

CollisionCircle* ChefTentacle::targetCircle() const {
    PlayerInfo* player = targetPlayer.get();
    PlayerObject* ship = player ? player->ship.get() : nullptr;
    return ship ? ship->findFlaggedCircle() : nullptr;
}

// Order matters here. The navigator and swing update first. The strip is bent and the arm placed
// at the root. The hand sits half the strip's width along the arm, and the enemy (and with it the
// food) moves there. The server tries a throw before the base tick.
void ChefTentacle::tick(double total, double dt) {
    if (Navigator* n = navigator.get()) n->tick(total, dt);
    swingAngle.update(total, dt);
    const Navigator* n = navigator.get();
    const Vector root = n ? Vector(n->pos.x, n->pos.y, n->z) : position;
    // A strip made before its picture was loaded has no size yet: lay it out again once it has.
    if (QuadStrip* s = strip(); s && s->width <= 0.0f) layOutStrip();
    if (QuadStrip* s = strip()) s->setBend(swingAngle.value);
    armSprite.position = root;
    armSprite.rotation.z = baseAngle;
    armSprite.updateVisuals();
    const float length = strip() ? strip()->width : 0.0f;
    const Vector hand = armSprite.local2world(Vector(length / 2.0f, 0.0f, 0.0f));
    position = hand;
    rotation.z = baseAngle + swingAngle.value;
    updateVisuals();
    heldFood.setPostXform(Xform);
    serverOnly([&] { server_tryThrow(); });
    Enemy::tick(total, dt);
}

void ChefTentacle::server_tryThrow() {
    // Nothing to throw with an empty hand or no target.
    if (heldFoodKind < 0 || !targetPlayer.get()) return;
    // No ship or no live circle (between lives, gone): nothing to aim at, the food stays in hand.
    const CollisionCircle* c = targetCircle();
    if (!c) return;
    const Vector origin = heldFood.local2world(Vector());
    const float a = throwAngle();
    // Throws only when the target's circle lies in a cone coneWidth wide from the hand, offset
    // half its width toward side() from the throw angle.
    if (!c->intersectCone(origin, true, a + side() * coneWidth / 2.0f, coneWidth)) return;
    GameController* gc = GameController::find();
    BulletLaunchFood* food = registerNew(new BulletLaunchFood(), "tick", __FILE__, __LINE__);
    food->launch(heldFoodKind, origin, origin.z, a, THROWSPEED);
    QelBase::rpcNetConstruct(food);
    QelBase::rpcNetPostConstruct(food);
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), food);
    // The empty hand is sent to every peer, so each held food is thrown only once.
    setFoodKind(-1);
}

// The arm is drawn first and the food last, so the food shows in front of the hand.
void ChefTentacle::render() {
    armSprite.render();
    Enemy::render();
    if (heldFood.pSkin) heldFood.render();
}

// Order on the wire: base data, target, base angle, swing, food kind, arm side. A food kind the
// sheet lacks becomes an empty hand and marks the packet broken.
void ChefTentacle::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    targetPlayer.netSerialize(packet);
    packet->doFloat16(&baseAngle);
    swingAngle.netSerializeChildren(packet);
    packet->doInt(&heldFoodKind);
    packet->doBool(&bLeftArm);
    if (packet->isReading() && !packet->isBroken() && !acceptsFoodKind(heldFoodKind)) {
        heldFoodKind = -1;
        packet->markBroken();
    }
}
