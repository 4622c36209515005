// Chick: construction, the flutter, hits, death and the droppings it drops.
#include "Chick.h"

#include <cmath>

#include "BulletDroppings.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "Devirov.h"
#include "EffectFeathers.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "Navigator.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "SmokeBurst.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Chick, L"_04f73d02", 0x04f73d02, Enemy::staticClass(), (qelFactory<Chick, BasicLink>))

using RpcChickConstruct = GameCall<0x30115b6a, 3, &Enemy::local_constructCall>;
using RpcChickDamage = GameCall<0x917ade14, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                gamecall::Vector2, gamecall::Bool>;
using RpcChickDeath = GameCall<0x4157d2c8, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcChickAttack = GameCall<0xd255a1fd, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
GAME_REGISTER_CALL(RpcChickConstruct)
GAME_REGISTER_CALL(RpcChickDamage)
GAME_REGISTER_CALL(RpcChickDeath)
GAME_REGISTER_CALL(RpcChickAttack)

namespace {
constexpr float kChickPi = 3.14159265358979323846f;
}  // namespace

// Each chick starts its flap at a random point of the cycle, so chicks made at the same moment do
// not flap in step.
Chick::Chick() {
    chickTexture = findResource<Texture>(L"chick");
    flapPhase = ClientEffects::random01();
    bCarriesKey = true;
    keyGlowSize = 150.0f;
    attackIntervalMin = 5.0;
    attackIntervalMax = 50.0;
    weakDamageMask = 0x80;
}

Chick::~Chick() = default;

// The call is bound to Enemy::local_constructCall. It carries no arguments beyond the object
// itself.
void Chick::construct() { RpcChickConstruct::send(this); }

void Chick::local_construct() {
    Enemy::local_construct();
    setHitPoints(scaleByPlanet(50, 50), -1);
    // The hit circle sits at the chick's centre with radius 14. It is attached first, then
    // net-constructed and post-constructed, and only then added to collisionCircles.
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 14.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void Chick::netPostReplicate() {
    Enemy::netPostReplicate();
    points = scaleByPlanet(500, 50);
    GameController* gc = GameController::find();
    const float p = gc ? gc->waveProgress : 0.0f;
    // With p as the wave's progress, the third argument runs from 1/60 at the start of a wave to
    // 1/30 at its end. At p = 0.5 it is 1/45. Without a controller p is 0. The food entry below
    // stays at 1/30 whatever the progress.
    setCarried(CARRY_POWERUP, 1, 1.0f / (60.0f - 30.0f * p));
    setCarried(CARRY_GIFT, 1, 1.0f / (60.0f - 30.0f * p));
    setCarried(CARRY_FOOD2, 1, 1.0f / 30.0f);
}

void Chick::tick(double total, double dt) {
    // The navigator ticks first, so the position and sprite angle read below are this tick's.
    navigator->tick(total, dt);
    flapPhase = flapPhase + flapSpeed * static_cast<float>(dt);
    // This keeps the phase in [0, 1). For example, 0.9 + 3 × 0.05 = 1.05 wraps to 0.05.
    flapPhase -= std::floor(flapPhase);
    const int32_t n = static_cast<int32_t>(chickTexture->skins.size());
    // The wing frame comes from the phase when the texture has skins. With none, the current pSkin
    // is kept.
    Skin* skin = n > 0 ? chickTexture->skins[static_cast<size_t>(Devirov::wingFrame(flapPhase, n))] : pSkin;
    // c swings between 1 - 1/32 and 1 + 1/32. x is multiplied by c and y divided by it, so the
    // sprite squashes and stretches while x·y stays at size². At phase 0 it is widest.
    const float c = 1.0f + std::cos(2.0f * kChickPi * flapPhase) / 32.0f;
    const Vector newScale(size * c, size / c, 1.0f);
    // The recoil offset is added to both the plane position and the depth.
    const Vector moved = navigator->pos + recoil.value;
    const Vector where(moved.x, moved.y, navigator->z + recoil.value.z);
    const Vector newRotation(0.0f, 0.0f, navigator->getSpriteAngle());
    setTransform(skin, &where, &newRotation, &newScale, nullptr);
    // The transform above used the recoil from before this update, so the offset drawn lags one
    // tick.
    recoil.update(total, dt);
    Enemy::tick(total, dt);
}

void Chick::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    // The chick is pushed 10 units along the direction from the hit point to itself. It then eases
    // back to no offset.
    recoil.set(Enemy::unitOrZero(position - Vector(where.x, where.y, depth)) * 10.0f);
    recoil.setTarget(Vector());
}

void Chick::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    // The base death handling runs on every peer. The smoke, feathers and sound run only on
    // clients.
    clientOnly([&] {
        GameController* gc = GameController::find();
        QelBase* top = gc ? gc->layer(GameController::LAYER_EFFECTSTOP) : nullptr;
        if (top)
            top->addTail(new SmokeBurst(4, 0xff6adbffu, position.x, position.y, position.z, 5.0f, 25.0f, 0.0f,
                                        2.0f * kChickPi, 2.0, 3.0, 0.5f, 1.0f));
        // Feathers need detail on and a one-in-five draw from nextRandom. With no effects layer
        // there is no smoke and no feathers, but the sound still plays.
        if (top && ClientEffects::detail() != 0 && nextRandom() % 5 == 0) {
            const float angle = ClientEffects::random01() * 2.0f * kChickPi, distance = 25.0f + ClientEffects::random01() * 25.0f;
            top->addTail(new EffectFeathers(6, position, position.z, angle, distance));
        }
        playSoundAt(findResource<SoundGroup>(L"chickDies")->pick(), position, position.z, 0.0f, 0.2f);
    });
}

void Chick::local_attack(int32_t, Vector where, float depth) {
    BulletDroppings* droppings = registerNew(new BulletDroppings(), __func__, __FILE__, __LINE__);
    GameController* gc = GameController::find();
    // The draw comes from the role's netRandom in [0, 10). For example, progress 0.4 and a draw of
    // 3 give 75 + 50 + 3 = 128.
    const float speed = droppingsSpeed(gc ? gc->waveProgress : 0.0f, THEROLE->netRandom.getF(10.0f));
    // The droppings start at the attack point and fly at angle -pi/2, straight down.
    droppings->launch(Vector(where.x, where.y, 0.0f), depth, -kChickPi / 2, speed);
    QelBase::rpcNetConstruct(droppings);
    QelBase::rpcNetPostConstruct(droppings);
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), droppings);
    playSoundAt(findResource<Sound>(L"droppingsSound"), where, depth, 0.0f, 0.25f);
}
