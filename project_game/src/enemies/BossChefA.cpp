// BossChefA: the arms, the script and the fan of food.
#include "BossChefA.h"

#include "BulletLaunchFood.h"
#include "ChefTentacle.h"
#include "ClientEffects.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "NavMotionLissajous.h"
#include "Navigator.h"
#include "NetRandom.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BossChefA, L"_1e42270e", 0x1e42270e, BossChef::staticClass(), (qelFactory<BossChefA, BasicLink>))

namespace {
// Describes the attack call's kind on the wire: io moves it through the packet as a plain int, and
// ok hands the check to acceptsAttack, which accepts only kind 0.
struct ChefAttackWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossChefA::acceptsAttack(v); }
};
constexpr float kChefAPi = 3.14159265358979323846f;
}  // namespace

using RpcBossChefAConstruct = GameCall<0xd8369676, 3, &Enemy::local_constructCall>;
using RpcBossChefAAttack = GameCall<0x2611d889, 3, &Enemy::local_attackCall, gamecall::Vector2, ChefAttackWire>;
// State changes arrive through the object model's own broadcast; registered for its place.
using RpcBossChefAState = GameCall<0x3909bc35, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossChefAConstruct)
GAME_REGISTER_CALL(RpcBossChefAAttack)
GAME_REGISTER_CALL(RpcBossChefAState)

BossChefA::BossChefA() {
    // randomFood returns -1 without drawing when this count is 0, so it has to be set before any
    // throw.
    numFoodKinds = BulletLaunchFood::kindCount();
    points = 25000;
}

void BossChefA::construct() { RpcBossChefAConstruct::send(this); }
void BossChefA::sendAttack(int32_t kind, Vector where) { RpcBossChefAAttack::send(this, where, kind); }

bool BossChefA::acceptsAttack(int32_t kind) {
    if (kind == 0) return true;
    QEL_LOG(L"Refusing a chef attack of kind %d: it has only kind 0.", kind);
    return false;
}

// The arm is built with the chef passed in at an offset and a starting angle, then
// network-constructed and post-constructed, and only after that added as a member.
ChefTentacle* BossChefA::addArm(Vector where, float angle) {
    ChefTentacle* t = registerNew(new ChefTentacle(), "local_construct", __FILE__, __LINE__);
    t->construct(this, where, 0.0f, angle);
    QelBase::rpcNetConstruct(t);
    QelBase::rpcNetPostConstruct(t);
    addMember(t);
    return t;
}

// The base set-up runs first, then full and current hit points are both set to HIT_POINTS. h is
// half the playfield height, or 240 with no controller, so the chef starts 1.6 half heights up: y
// = 384 for h = 240. The script enters state 1 after one second.
void BossChefA::local_construct() {
    BossChef::local_construct();
    fullHitPoints = HIT_POINTS;
    setHitPoints(HIT_POINTS, -1);
    float h = 240.0f;
    if (GameController* gc = GameController::find()) {
        const PlayRect r = gc->getPlayfieldRect();
        h = (r.top - r.bottom) / 2.0f;
    }
    navigator->setOrientationMode(2);
    navigator->jumpTo(nullptr, Vector(0.0f, 1.6f * h, 0.0f), 0.0f, 0.0f);
    leftTentacle.set(addArm(Vector(-56.0f, -10.0f, 0.0f), kChefAPi));
    rightTentacle.set(addArm(Vector(56.0f, -10.0f, 0.0f), 0.0f));
    rightTentacle->swingTo(-3.0f * kChefAPi / 8.0f, 0.0f, 1.0f);
    leftTentacle->swingTo(3.0f * kChefAPi / 8.0f, 0.0f, 1.0f);
    requestState(1, 1.0);
}

// Draws from the role's shared generator, so every peer has to make its draws in the same order
// for the foods to match.
int32_t BossChefA::randomFood() { return numFoodKinds > 0 ? THEROLE->netRandom.getI(numFoodKinds) : -1; }

// A missing arm is skipped. The target is null when no root object is found.
void BossChefA::arm(ChefTentacle* t, int32_t kind) {
    if (!t) return;
    t->setFoodKind(kind);
    MyRootObject* root = MyRootObject::find();
    t->setTarget(root ? root->findRandomPlayerInfo() : nullptr);
}

void BossChefA::swish() {
    clientOnly([&] { playSoundAt(ClientEffects::sound(L"swish"), position, position.z, 2.0f, 2.0f); });
}

// Counts the throw and resets after VOLLEYTHROWS of them. With 3, the states run 3, 4, 3, 4, 3 and
// then go on to 5. That is five throws, and state 5 adds a sixth.
void BossChefA::nextInVolley(int32_t again, int32_t after, double delay) {
    throwCount += 1;
    if (throwCount >= VOLLEYTHROWS) {
        throwCount = 0;
        requestState(after, delay);
    } else {
        requestState(again, delay);
    }
}

void BossChefA::local_onStateChange() {
    BossChef::local_onStateChange();
    ChefTentacle* right = rightTentacle.get();
    ChefTentacle* left = leftTentacle.get();
    if (!right || !left) return;   // gone with the chef
    const float p = kChefAPi;
    // A sixty-fourth of π beyond a half turn, passed as the second angle of the left arm's
    // throwing swing.
    const float pastHalfTurn = -(p + p / 64.0f);
    switch (state) {
    case 1:
        // At 0.25 of the flight per second the swoop lasts four seconds, matching the four-second
        // wait for state 2.
        moveToRandomPoint(0.25f);
        engineSound.setPitch(1.0f, 1.0);
        requestState(2, 4.0);
        break;
    case 2:
        engineSound.setPitch(0.5f, 1.0);
        left->swingTo(-p, 0.0f, 1.0f);
        requestState(3, 1.0);
        break;
    case 3:
        right->swingTo(p, p, 1.0f);
        left->swingTo(p, pastHalfTurn, 1.0f);
        arm(left, randomFood());
        swish();
        nextInVolley(4, 5, 1.0);
        break;
    case 4:
        right->swingTo(-p / 2, -p / 2, 1.0f);
        arm(right, randomFood());
        swish();
        left->swingTo(-p, 0.0f, 1.0f);
        requestState(3, 1.0);
        break;
    case 5:
        right->swingTo(-p / 2, -p / 2, 1.0f);
        arm(right, randomFood());
        swish();
        requestState(6, 1.0);
        break;
    case 6:
    case 10:
        right->swingTo(-3.0f * p / 8.0f, 0.0f, 1.0f);
        left->swingTo(3.0f * p / 8.0f, 0.0f, 1.0f);
        requestState(state + 1, 0.0);
        break;
    case 7:
        engineSound.setPitch(1.0f, 1.0);
        // A flight of 1/9 per second lasts nine seconds. States 8 and 9 run during it and their
        // delays add up to the same: 8 at 0, 3 and 6 seconds, 9 at 1.5, 4.5 and 7.5, then state 10
        // at 9.
        moveToRandomPoint(1.0f / 9.0f);
        requestState(8, 0.0);
        break;
    case 8:
        right->swingTo(p, p, 2.0f / 3.0f);
        left->swingTo(-p, 0.0f, 2.0f / 3.0f);
        requestState(9, 1.5);
        break;
    case 9: {
        // One draw serves both arms, so they throw the same food and each paired throw uses a
        // single draw on every peer.
        const int32_t k = randomFood();
        right->swingTo(-p / 2, -p / 2, 2.0f / 3.0f);
        arm(right, k);
        left->swingTo(p, pastHalfTurn, 2.0f / 3.0f);
        arm(left, k);
        swish();
        nextInVolley(8, 10, 1.5);
        break;
    }
    case 11: {
        engineSound.setPitch(0.5f, 1.0);
        NavMotionLissajous* shudder = registerNew(new NavMotionLissajous(), "local_onStateChange", __FILE__, __LINE__);
        QelBase::rpcNetConstruct(shudder);
        QelBase::rpcNetPostConstruct(shudder);
        shudder->setShape(20.0f, 2.0f * p, 1.0f, 0.0f);
        navigator->addMotion(shudder);
        clientOnly([&] { playSoundAt(ClientEffects::sound(L"chargeWarning"), position, position.z, 0.0f, 0.0f); });
        requestState(12, 1.0);
        break;
    }
    case 12:
        // Only the server sends the attack, at the chef's x and y; the call then carries it to
        // local_attack.
        serverOnly([&] { sendAttack(0, Vector(position.x, position.y, 0.0f)); });
        clientOnly([&] { playSoundAt(ClientEffects::sound(L"zap5"), position, position.z, 0.0f, 0.0f); });
        requestState(1, 1.0);
        break;
    default: break;   // the construction state, or one the script has not: nothing
    }
}

// Fires FANFOODS foods from one point at angles π + i·π/9. For example, i = 0 points along -x and
// i = 9 along +x, so ten shots 20° apart sweep the half circle through 3π/2. Each flies at
// FANSPEED with a freshly drawn kind.
void BossChefA::local_attack(int32_t kind, Vector where, float depth) {
    if (!acceptsAttack(kind)) return;   // the server's own code never gets here
    GameController* gc = GameController::find();
    for (int32_t i = 0; i < FANFOODS; ++i) {
        BulletLaunchFood* food = registerNew(new BulletLaunchFood(), "local_attack", __FILE__, __LINE__);
        food->launch(randomFood(), Vector(where.x, where.y, 0.0f), depth, kChefAPi + static_cast<float>(i) * kChefAPi / 9.0f,
                     FANSPEED);
        QelBase::rpcNetConstruct(food);
        QelBase::rpcNetPostConstruct(food);
        if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), food);
    }
}

// Reading and writing must keep this exact order: base, state, both arm links, then the throw
// count.
void BossChefA::netSerializeChildren(Packet* packet) {
    BossChef::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    rightTentacle.netSerialize(packet);
    leftTentacle.netSerialize(packet);
    packet->doInt(&throwCount);
    // nextInVolley never leaves the count outside [0, VOLLEYTHROWS), so a read outside it marks
    // the packet broken. A packet that is already broken is not logged again.
    if (packet->isReading() && !packet->isBroken() && (throwCount < 0 || throwCount >= VOLLEYTHROWS)) {
        QEL_LOG(L"Refusing a chef throw count of %d.", throwCount);
        packet->markBroken();
    }
}
