// Invader: construction, the grid-stepped frames, its falling shots and the burst of squares.
#include "Invader.h"

#include <cmath>

#include "BulletInvader.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "Navigator.h"
#include "ParticleBurst.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Invader, L"_fc80fb49", 0xfc80fb49, Enemy::staticClass(), (qelFactory<Invader, BasicLink>))

using RpcInvaderConstruct = GameCall<0x143e6771, 3, &Invader::local_constructCall, gamecall::Int>;
using RpcInvaderDeath = GameCall<0xccf4310f, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcInvaderAttack = GameCall<0x432bd364, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
// Each registration ties a call id to its handler: construct carries the variant as an Int, death
// a GameObject pointer, and attack a 2D point plus an Int.
GAME_REGISTER_CALL(RpcInvaderConstruct)
GAME_REGISTER_CALL(RpcInvaderDeath)
GAME_REGISTER_CALL(RpcInvaderAttack)

namespace {
constexpr float kInvaderPi = 3.14159265358979323846f;
}  // namespace

// The aliens texture is looked up once here and may be null, which tick allows for. The attack
// interval bounds are set to 3 and 30, with one shot per burst.
Invader::Invader() {
    aliensTexture = findResource<Texture>(L"invaderAliens");
    variant = 0;
    attackIntervalMin = 3.0;
    attackIntervalMax = 30.0;
    firstAttackDelay = 0.0;
    burstCount = 1;
    setCarried(CARRY_POWERUP, 1, 1.0f / 30.0f);
}

// Rounds the size of v to the nearest cell, with halves going up, and then puts the sign back.
// With cell 10, v = 14 gives trunc(19 / 10) = 1, so 10. v = -15 gives trunc(20 / 10) = 2, so -20.
float Invader::snapValue(float cell, float v) {
    const float s = v >= 0.0f ? 1.0f : -1.0f;
    return cell * std::trunc((std::fabs(v) + cell * 0.5f) / cell) * s;
}

// Only x and y are snapped, and z passes through unchanged.
Vector Invader::snapToGrid(float cell, Vector point) {
    return Vector(snapValue(cell, point.x), snapValue(cell, point.y), point.z);
}

void Invader::construct(int32_t newVariant) { RpcInvaderConstruct::send(this, newVariant); }

// Hit points rise 60 for each wave in the planet, so wave 2 gives 500 + 120 = 620. With no game
// controller wave 0 is used, giving 500. The single hit circle has radius 20 at the centre. It is
// built and post-built over the network before it joins the collision list.
void Invader::local_construct(int32_t newVariant) {
    Enemy::local_construct();
    variant = newVariant;
    GameController* gc = GameController::find();
    setHitPoints(hitPointsFor(gc ? gc->waveInPlanet : 0), -1);
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 20.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

// Points never travel in the packet. Each peer works them out from its own wave count after
// replication, so wave 2 gives 1000 + 200 = 1200.
void Invader::netPostReplicate() {
    Enemy::netPostReplicate();
    GameController* gc = GameController::find();
    points = pointsFor(gc ? gc->waveInPlanet : 0);
}

// The navigator is ticked first so the drawn place is this frame's. With no texture, or a frame
// index outside its skins, the current skin is kept.
void Invader::tick(double total, double dt) {
    navigator->tick(total, dt);
    Skin* skin = pSkin;
    // For example, variant 1 at time 3.7 gives 2 + 3 % 2 = 3, the second frame of its pair.
    const int32_t index = frameAt(variant, total);
    if (aliensTexture && index >= 0 && index < static_cast<int32_t>(aliensTexture->skins.size()))
        skin = aliensTexture->skins[static_cast<size_t>(index)];
    const Vector snapped = snapToGrid(CELL, navigator->pos);
    // Only x and y come from the grid. The depth is the navigator's own z.
    const Vector where(snapped.x, snapped.y, navigator->z);
    setTransform(skin, &where, nullptr, nullptr, nullptr);
    Enemy::tick(total, dt);
}

// The attack kind is ignored, so every attack is a single dropped shot.
void Invader::local_attack(int32_t, Vector where, float depth) { dropShot(*this, where, depth); }

// The shot starts 20 units below the given point. It joins the enemy-shot layer only when a
// controller exists, but the zap plays either way, at the shooter's place rather than the shot's.
void Invader::dropShot(GameObject& shooter, Vector where, float depth) {
    BulletInvader* shot = registerNew(new BulletInvader(), "local_attack", __FILE__, __LINE__);
    shot->launch(Vector(where.x, where.y - 20.0f, 0.0f), depth, 4.712389f, 100.0f);
    QelBase::rpcNetConstruct(shot);
    QelBase::rpcNetPostConstruct(shot);
    if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), shot);
    playSoundAt(findResource<Sound>(L"zapInvader"), shooter.position, shooter.position.z, 0.0f, 0.0f);
}

// Base death handling runs on every peer, while the burst and the sound run only on clients. With
// detail on there are 16 squares, with it off 4, flung over a full circle.
void Invader::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        GameController* gc = GameController::find();
        if (gc)
            gc->layer(GameController::LAYER_EFFECTSTOP)
                ->addTail(new ParticleBurst(ClientEffects::detail() != 0 ? 16 : 4, false, 0xffffffffu,
                                            findResource<Texture>(L"invaderSquare"), position.x, position.y,
                                            position.z, 20.0f, 80.0f, 0.0f, 2.0f * kInvaderPi, 1.0, 2.0, 0.5f, 1.0f));
        playSoundAt(findResource<Sound>(L"explosionInvader"), position, position.z, 0.0f, 0.0f);
    });
}

// The variant is written or read right after the base's fields, at the same place on both sides.
void Invader::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doInt(&variant);
}
