// FoodBubble: the weighted food draw, construction, the wobble and the bobbing food.
#include "FoodBubble.h"

#include <algorithm>

#include "CollisionCircle.h"
#include "FindResource.h"
#include "GameCall.h"
#include "Navigator.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"

QEL_IMPLEMENT_CLASS(FoodBubble, L"_c194d034", 0xc194d034, Enemy::staticClass(), (qelFactory<FoodBubble, BasicLink>))

using RpcFoodBubbleConstruct = GameCall<0x47f1a39c, 3, &FoodBubble::local_constructCall, gamecall::Int>;
using RpcFoodBubbleZeroDamage = GameCall<0x37305426, 3, &Enemy::local_onZeroDamageTakenCall,
                                         gamecall::Pointer<GameObject>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcFoodBubbleConstruct)
GAME_REGISTER_CALL(RpcFoodBubbleZeroDamage)

namespace {
constexpr float kFoodBubblePi = 3.14159265358979323846f;
// The weights sum to 710, which is the range of a draw; kCarried gives the carried-item row of
// each food type.
constexpr int32_t kWeights[FoodBubble::FOODTYPES] = {100, 10, 50, 100, 100, 100, 100, 75, 50, 25};
constexpr int32_t kCarried[FoodBubble::FOODTYPES] = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};
}  // namespace

FoodBubble::FoodBubble() {
    // This is a per-peer draw rather than netRandom, so each peer bobs the food at its own phase.
    bobPhase = static_cast<float>(nextRandom()) / 65536.0f * 2.0f * kFoodBubblePi;
    pSkin = findResource<Skin>(L"bubble:0");
}

FoodBubble::~FoodBubble() = default;

int32_t FoodBubble::foodTypeForDraw(int32_t r) {
    int32_t sum = 0;
    for (int32_t type = 0; type < FOODTYPES; ++type) {
        // The weights are summed as the loop goes: r from 0 to 99 picks type 0, 100 to 109 picks
        // type 1 and 110 to 159 picks type 2. A negative r picks type 0, and any r from 710 on
        // falls through to the last type.
        sum += kWeights[type];
        if (sum > r) return type;
    }
    return FOODTYPES - 1;
}

int32_t FoodBubble::randomFoodType(bool shared) {
    int32_t total = 0;
    for (int32_t w : kWeights) total += w;
    // A shared draw uses netRandom, so every peer gets the same type; otherwise the draw is local
    // and taken modulo 710.
    const int32_t r = shared ? THEROLE->netRandom.getI(total) : static_cast<int32_t>(nextRandom() % static_cast<uint32_t>(total));
    return foodTypeForDraw(r);
}

int32_t FoodBubble::carriedItemFor(int32_t type) { return type >= 0 && type < FOODTYPES ? kCarried[type] : -1; }

void FoodBubble::construct(int32_t newFoodType) { RpcFoodBubbleConstruct::send(this, newFoodType); }

void FoodBubble::local_construct(int32_t newFoodType) {
    Enemy::local_construct();
    foodType = newFoodType;
    setHitPoints(1, 0);
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 50.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    // Shots through this circle, of radius 50, do no damage; the header says they only make the
    // bubble wobble.
    circle->setDamageFactor(0.0f);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void FoodBubble::netPostReplicate() {
    Enemy::netPostReplicate();
    const int32_t carried = carriedItemFor(foodType);
    // foodType starts at 10, outside 0 to 9, so a bubble replicated without a constructed type
    // stops here.
    if (carried < 0) QEL_ERROR(L"Unknown type.");
    foodSprite.pSkin = findResource<Skin>(formatString(L"food:%d", foodType));
    setCarried(carried, 1, 1.0f);
    const float bubbleHeight = pSkin ? pSkin->height : 0.0f;
    const float larger = std::max(foodSprite.pSkin->width, foodSprite.pSkin->height);
    // The bubble is scaled to 1.5 times the food's larger side: a 60 by 40 food in a bubble skin
    // 120 high gives 0.75.
    baseScale = bubbleHeight > 0.0f ? larger / bubbleHeight * 1.5f : 1.0f;
}

void FoodBubble::tick(double total, double dt) {
    navigator->tick(total, dt);
    wobble.update(total, dt);
    const float w = squash(wobble.value);
    const Vector where(navigator->pos.x, navigator->pos.y, navigator->z);
    // The bubble is stretched by w across and shrunk by w up, so its area stays the same.
    // squash(1) is about 1.055 right after a hit, and squash is 1 at rest.
    const Vector newScale(baseScale * w, baseScale / w, 1.0f);
    setTransform(nullptr, &where, nullptr, &newScale, nullptr);
    clientOnly([&] {
        // The food bobs 2 units up and down at 4 radians a second.
        foodSprite.position = Vector(navigator->pos.x,
                                     navigator->pos.y + 2.0f * std::cos(bobPhase + 4.0f * static_cast<float>(total)),
                                     navigator->z);
        foodSprite.updateVisuals();
    });
    Enemy::tick(total, dt);
}

void FoodBubble::render() {
    // The food is drawn first, so the bubble covers it.
    foodSprite.render();
    Enemy::render();
}

void FoodBubble::local_onZeroDamageTaken(GameObject* source, Vector where, float depth) {
    Enemy::local_onZeroDamageTaken(source, where, depth);
    // Each hit restarts the wobble at 1 and lets it settle toward 0.
    wobble.set(1.0f);
    wobble.setTarget(0.0f, 0.0f);
    clientOnly([&] {
        glops += 1;
        playSoundAt(findResource<Sound>(L"bubbleGlop"), where, depth, 0.0f, 1.0f);
    });
}

void FoodBubble::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // The type is not checked here; netPostReplicate refuses an unknown type.
    packet->doInt(&foodType);
}
