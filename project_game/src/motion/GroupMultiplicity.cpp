// GroupMultiplicity: releasing everything at once and the split table of its dead members.
#include "GroupMultiplicity.h"

#include <cmath>

#include "Astronaut.h"
#include "BossChick.h"
#include "BossChickA.h"
#include "BossInfiniChick.h"
#include "BossInfiniChickB.h"
#include "BossSuperChick.h"
#include "Chick.h"
#include "Devirov.h"
#include "GameCall.h"
#include "GameController.h"
#include "NavMotionCurve.h"
#include "NavMotionRandomPoint.h"
#include "Navigator.h"
#include "Qel.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(GroupMultiplicity, L"_85762a96", 0x85762a96, EnemyGroup::staticClass(),
                    (qelFactory<GroupMultiplicity, BasicLink>))

using RpcMultiplicityConstruct = GameCall<0xe80047fe, 3, &Enemy::local_constructCall>;
using RpcMultiplicityAddMember =
    GameCall<0x514edc87, 3, &GroupMultiplicity::local_addMemberCall, gamecall::Pointer<Enemy>>;
GAME_REGISTER_CALL(RpcMultiplicityConstruct)
GAME_REGISTER_CALL(RpcMultiplicityAddMember)

namespace {
constexpr float kGroupMultiplicityPi = 3.14159265358979323846f;
// A uniform draw: nextRandom scaled by 1/65536.
float localUniform() { return static_cast<float>(nextRandom()) / 65536.0f; }

// Tested in this order; a member matches at most one row.
const GroupMultiplicity::Split kSplits[] = {
    {&BossSuperChick::staticClass, &BossInfiniChickB::staticClass, 2, -1, 0, 800.0f, true, false},
    {&BossInfiniChick::staticClass, &BossChickA::staticClass, 2, 2, 2, 800.0f, false, true},
    {&BossChick::staticClass, &Astronaut::staticClass, 2, 2, 2, 800.0f, false, true},
    {&Astronaut::staticClass, &Devirov::staticClass, 4, 1, 2, 400.0f, false, true},
    {&Devirov::staticClass, &Chick::staticClass, 4, 1, 2, 200.0f, false, true},
};
}  // namespace

GroupMultiplicity::GroupMultiplicity() = default;

GroupMultiplicity::~GroupMultiplicity() {
    if (QelBase* list = waitingList.get()) {
        waitingList.set(nullptr);
        list->destroy();
    }
}

// Rows are tried in table order, and the first whose dead kind the class is, by isKindOf, wins. A
// class matching several rows takes the earliest one, and a null class matches none.
const GroupMultiplicity::Split* GroupMultiplicity::findSplit(RuntimeClass* deadClass) {
    if (!deadClass) return nullptr;
    for (const Split& split : kSplits)
        if (deadClass->isKindOf(split.deadKind())) return &split;
    return nullptr;
}

// Two pieces leave in opposite directions (0 and π). Any other count spreads them by quarter turns
// from π/4, so four give 45°, 135°, 225° and 315°.
float GroupMultiplicity::splitAngle(int32_t i, int32_t count) {
    if (count == 2) return static_cast<float>(i) * 0.5f * 2.0f * kGroupMultiplicityPi;
    return static_cast<float>(i) * 0.25f * 2.0f * kGroupMultiplicityPi + kGroupMultiplicityPi / 4;
}

void GroupMultiplicity::construct() { RpcMultiplicityConstruct::send(this); }
void GroupMultiplicity::sendAddMember(Enemy* member) { RpcMultiplicityAddMember::send(this, member); }

// Only creates the waiting list; members arrive through sendAddMember.
void GroupMultiplicity::local_construct() {
    Enemy::local_construct();
    waitingList.set(registerNew(new QelBase(), __func__, __FILE__, __LINE__));
}

// Parks the member asleep and points its group link here. A null member, or a group not yet
// constructed, is ignored.
void GroupMultiplicity::addMember(Enemy* member) {
    QelBase* list = waitingList.get();
    if (!member || !list) return;
    QelBase::rpcAddChild(list, member);
    member->group.set(this);
    member->setDormant(true);
}

// On the server, every parked member that is active is moved into the group and woken in the same
// tick, and inactive ones stay parked. The next link is saved first because moving a member
// changes its links.
void GroupMultiplicity::tick(double total, double dt) {
    serverOnly([&] {
        QelBase* list = waitingList.get();
        if (!list) return;
        BasicLink* link = list->firstChild;
        while (link) {
            BasicLink* following = link->next;
            if (link->isActive()) {
                Enemy* member = static_cast<Enemy*>(link);
                QelBase::rpcRemoveChild(list, member);
                QelBase::rpcAddChild(this, member);
                member->setDormant(false);
            }
            link = following;
        }
    });
    EnemyGroup::tick(total, dt);
}

// After the base handling, a dead member whose class has a split row is replaced by that row's
// count of new enemies at its position.
void GroupMultiplicity::server_notifyChildDeath(Enemy* member) {
    EnemyGroup::server_notifyChildDeath(member);
    if (!member) return;
    const Split* split = findSplit(member->getClass());
    if (!split) return;
    const Vector at = member->position;
    for (int32_t i = 0; i < split->count; ++i) spawnSplit(*split, i, at, at.z);
}

// The aim point comes from two draws: x over [-0.8, 0.8) of the playfield's half-width and y over
// [-0.5, 0.8) of its half-height. On a field 1600 wide, r1 = 0.75 gives tx = 800 × 0.4 = 320.
void GroupMultiplicity::spawnSplit(const Split& split, int32_t i, Vector at, float depth) {
    GameController* gc = GameController::find();
    PlayRect rect = gc ? gc->getPlayfieldRect() : PlayRect();
    const float r1 = localUniform();
    if (gc) rect = gc->getPlayfieldRect();
    const float r2 = localUniform();
    const float tx = (rect.right - rect.left) / 2.0f * (1.6f * r1 - 0.8f);
    const float ty = (rect.top - rect.bottom) / 2.0f * (1.3f * r2 - 0.5f);

    // The new enemy is chosen by the row's spawned kind; any kind not named here becomes a Chick.
    RuntimeClass* kind = split.spawnedKind();
    Enemy* spawned = nullptr;
    if (kind == BossInfiniChickB::staticClass()) {
        BossInfiniChickB* boss = registerNew(new BossInfiniChickB(), __func__, __FILE__, __LINE__);
        boss->construct();
        spawned = boss;
    } else if (kind == BossChickA::staticClass()) {
        BossChickA* boss = registerNew(new BossChickA(), __func__, __FILE__, __LINE__);
        boss->construct(bossChickCopies);
        spawned = boss;
    } else if (kind == Astronaut::staticClass()) {
        Astronaut* astronaut = registerNew(new Astronaut(), __func__, __FILE__, __LINE__);
        astronaut->construct();
        spawned = astronaut;
    } else if (kind == Devirov::staticClass()) {
        Devirov* chicken = registerNew(new Devirov(), __func__, __FILE__, __LINE__);
        chicken->construct();
        spawned = chicken;
    } else {
        Chick* chick = registerNew(new Chick(), __func__, __FILE__, __LINE__);
        chick->construct();
        spawned = chick;
    }
    // Construction is replicated before the new enemy is sent to the group, which parks it until a
    // server tick releases it.
    QelBase::rpcNetConstruct(spawned);
    QelBase::rpcNetPostConstruct(spawned);
    sendAddMember(spawned);
    // One copy, one step of the boss chick's colour cycle.
    if (kind == BossChickA::staticClass()) bossChickCopies += 1;
    // Chickens get a random skin index from 0 to 47 and gaze mode 2.
    if (kind == Devirov::staticClass()) {
        Devirov* chicken = static_cast<Devirov*>(spawned);
        chicken->setSkinStyle(0, static_cast<int32_t>(nextRandom() % 48));
        chicken->setGazeMode(2);
    }
    // A negative orientation mode leaves the navigator's orientation and looping as they are.
    if (split.orientationMode >= 0) {
        spawned->navigator->setOrientationMode(split.orientationMode);
        spawned->navigator->setLoop(split.loop);
    }

    // A two-point curve at speed 200: out of the death spot along the split angle, with the row's
    // start tangent as its length, then into the aim point at depth 0.
    NavMotionCurve* curve = registerNew(new NavMotionCurve(), __func__, __FILE__, __LINE__);
    curve->setSpeed(false, 200.0f);
    QelBase::rpcNetConstruct(curve);
    QelBase::rpcNetPostConstruct(curve);
    if (split.bEase) curve->setEaseStyle(3);
    const float a = splitAngle(i, split.count);
    curve->addPoint(Vector(at.x, at.y, 0.0f), depth,
                    Vector(std::cos(a) * split.startTangent, std::sin(a) * split.startTangent, 0.0f), 0.0f);
    // The arrival tangent points from the death spot to the aim point, including the depth change,
    // scaled to length 200. A zero distance gives a zero tangent instead of dividing by zero.
    Vector towards(tx - at.x, ty - at.y, 0.0f - depth);
    const float length = towards.length();
    towards = length > 0.0f ? towards * (200.0f / length) : Vector();
    curve->addPoint(Vector(tx, ty, 0.0f), 0.0f, Vector(towards.x, towards.y, 0.0f), towards.z);
    spawned->navigator->addMotion(curve);

    // Rows with bRandomPoint add a wandering motion after the curve.
    if (split.bRandomPoint) {
        NavMotionRandomPoint* wander = registerNew(new NavMotionRandomPoint(), __func__, __FILE__, __LINE__);
        wander->setTargetArea(false, 200.0f, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
        QelBase::rpcNetConstruct(wander);
        QelBase::rpcNetPostConstruct(wander);
        spawned->navigator->addMotion(wander);
    }
}

// The boss chick copy count is replicated, so each peer continues the colour cycle from the same
// step.
void GroupMultiplicity::netSerializeChildren(Packet* packet) {
    EnemyGroup::netSerializeChildren(packet);
    QelBase* list = waitingList.get();
    packet->doPointer2(&list);
    if (packet->isReading()) waitingList.set(list);
    packet->doInt(&bossChickCopies);
}
