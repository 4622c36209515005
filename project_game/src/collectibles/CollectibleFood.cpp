// CollectibleFood: the type table, the spinning bounce and the missile progress of a pick-up.
#include "CollectibleFood.h"

#include "CollisionCircle.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "SoundGroup.h"

QEL_IMPLEMENT_CLASS(CollectibleFood, L"_e75f9eea", 0xe75f9eea, Collectible::staticClass(),
                    (qelFactory<CollectibleFood, BasicLink>))

using RpcFoodSpawn = GameCall<0x29cf6c52, 3, &CollectibleFood::local_spawnAt, gamecall::Int, gamecall::Vector2>;
using RpcFoodMotion = GameCall<0x6d568da9, 3, &CollectibleFood::local_setMotion, gamecall::Vector2, gamecall::Vector2>;
using RpcFoodCollect = GameCall<0xbb71ba30, 3, &CollectibleFood::local_collectCall, gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcFoodSpawn)
GAME_REGISTER_CALL(RpcFoodMotion)
GAME_REGISTER_CALL(RpcFoodCollect)

const CollectibleFood::TypeInfo CollectibleFood::kTypes[NUMTYPES] = {
    {1, 100}, {10, 1000}, {3, 1000}, {1, 200}, {1, 400}, {1, 800}, {2, 1600}, {3, 3200}, {4, 6400}, {5, 12800}};

namespace {
constexpr float kCollectibleFoodPi = 3.1415927f;
}

CollectibleFood::CollectibleFood() {
    dropAcceleration = Vector(0.0f, kDropGravity, 0.0f);
    // The spin rate runs from -2π upward by 4π per 65536 of the draw; a draw of 0 gives -2π and
    // 32768 gives no spin. Each peer draws its own, so spins differ between peers.
    spinSpeed = static_cast<float>(nextRandom()) / 65536.0f * 4.0f * kCollectibleFoodPi - 2.0f * kCollectibleFoodPi;
    // Starting angle: a draw of 32768 gives π.
    spinAngle = static_cast<float>(nextRandom()) / 65536.0f * 2.0f * kCollectibleFoodPi;
}

void CollectibleFood::spawnAt(int32_t type, Vector where, float depth) {
    pendingDepth = depth;
    RpcFoodSpawn::send(this, type, where);
    pendingDepth = 0.0f;
}

void CollectibleFood::local_spawnAt(int32_t type, Vector where) {
    // Types 0 to 9 only, matching the rows of kTypes.
    if (!acceptKind(L"food type", type, 0, NUMTYPES - 1)) return;
    foodType = type;
    // No spawn statistic is counted here; netPostReplicate adds FOOD_SPAWNED by food units.
    startBurst(where, pendingDepth);
}

void CollectibleFood::sendMotion(Vector where, Vector speed) { RpcFoodMotion::send(this, where, speed); }

void CollectibleFood::tick(double, double dt) {
    Collectible::tick(0.0, dt);
    // Runs before the step below, so any change it makes to velocity takes effect in this frame.
    bounceOffEdges();
    const float t = static_cast<float>(dt);
    spinAngle += spinSpeed * t;
    // Velocity is updated first and position uses the new value: with dt 0.5, position moves by (v
    // + g·0.5)·0.5.
    velocity = velocity + dropAcceleration * t;
    const Vector newPosition = position + velocity * t;
    const Vector newRotation(0.0f, 0.0f, spinAngle);
    // Position and spin are applied in one setTransform call, and the skin stays as it is.
    setTransform(nullptr, &newPosition, &newRotation, nullptr, nullptr);
}

void CollectibleFood::netSerializeChildren(Packet* packet) {
    Collectible::netSerializeChildren(packet);
    packet->doInt(&foodType);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = Vector(v.x, v.y, 0.0f);
}

void CollectibleFood::netPostReplicate() {
    // Checked before indexing kTypes, so the default type 10 never reads past the table.
    if (foodType < 0 || foodType >= NUMTYPES) {
        unknownType();
        return;
    }
    if (Skin* s = EffectResources::skin(formatString(L"food:%d", foodType)))
        setTransform(s, nullptr, nullptr, nullptr, nullptr);
    // Type 6 gives 2 units and 1600 points. The spawn statistic adds units, not items.
    foodAmount = kTypes[foodType].amount;
    points = kTypes[foodType].points;
    countStat(FOOD_SPAWNED, foodAmount);
}

void CollectibleFood::local_onCollected(CollisionCircle* collector) {
    Collectible::local_onCollected(collector);
    if (PlayerInfo* p = collectorPlayer(collector)) {
        // Missile progress grows by the food's units, for example 10 for type 1.
        p->setMissileProgress(p->missileProgress + foodAmount);
        // Type 9 also gives bonus 8.
        if (foodType == 9) p->giveBonus(8, 0);
    }
    clientOnly([&] {
        Sound* sound = nullptr;
        // Types 1 and 9 play eatHuge, types 6 to 8 play a pick from eatLarges, and the rest play a
        // pick from eatSmalls. With no collector, nothing plays.
        if (foodType == 1 || foodType == 9) {
            sound = EffectResources::sound(L"eatHuge");
        } else if (SoundGroup* group =
                       EffectResources::soundGroup(foodType >= 6 && foodType <= 8 ? L"eatLarges" : L"eatSmalls")) {
            sound = group->pick();
        }
        if (collector) playSoundAt(sound, collector->centre, collector->centre.z, 0.0f, 0.1f);
    });
    // Counted by units even when no collecting player was found.
    countStat(FOOD_COLLECTED, foodAmount);
}
