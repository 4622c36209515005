// Safebox: construction, the spin, the stage pictures and cracks, and the satellites it lets out.
#include "Safebox.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectSparks.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "Navigator.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Satellite.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Safebox, L"_ded4ece8", 0xded4ece8, EnemyDamageStage::staticClass(), (qelFactory<Safebox, BasicLink>))

using RpcSafeboxConstruct = GameCall<0x55882bd0, 3, &Enemy::local_constructCall>;
// Registered; the enemy base's damage and death calls are the ones sent.
using RpcSafeboxDamage = GameCall<0x3d0f717a, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                  gamecall::Vector2, gamecall::Bool>;
using RpcSafeboxDeath = GameCall<0xd1f351ae, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcSafeboxConstruct)
GAME_REGISTER_CALL(RpcSafeboxDamage)
GAME_REGISTER_CALL(RpcSafeboxDeath)

namespace {
constexpr float kSafeboxPi = 3.14159265358979323846f;
}  // namespace

// The texture must be found, because its skin count is read at once. That count sets the number of
// damage stages, one picture per stage.
Safebox::Safebox() {
    safeboxTexture = findResource<Texture>(L"safebox");
    spinSpeed = 0.0f;
    classprop_numDamageStages = static_cast<int32_t>(safeboxTexture->skins.size());
    points = 10000;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x40;
}

void Safebox::construct() { RpcSafeboxConstruct::send(this); }

// Hit points grow by 500 a planet, so planet 3 gives 6500, and fullHitPoints keeps that starting
// value. The spin's sign and then its size are drawn from the shared network random source. Every
// peer must draw in this order to end up with the same box.
void Safebox::local_construct() {
    Enemy::local_construct();
    GameController* gc = GameController::find();
    const int32_t h = hitPointsFor(gc ? gc->planet : 0);
    fullHitPoints = h;
    setHitPoints(h, -1);
    // Maps a draw of 0 or 1 to -1 or +1.
    const float s = static_cast<float>(2 * THEROLE->netRandom.getI(2) - 1);
    // The draw is centred on zero by taking away π/2, then given the drawn sign.
    spinSpeed = (THEROLE->netRandom.getF(kSafeboxPi) - kSafeboxPi / 2.0f) * s;
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, CIRCLE_RADIUS);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void Safebox::tick(double total, double dt) {
    followNavigator(total, dt);
    rotation.z += spinSpeed * static_cast<float>(dt);
    updateVisuals();
    EnemyDamageStage::tick(total, dt);
}

// Hands every skin of the texture and their count to the base, which shows the one for the current
// stage.
void Safebox::updateStageSkin() {
    showStageSkin(safeboxTexture->skins.data(), static_cast<int32_t>(safeboxTexture->skins.size()));
}

// Runs only on clients. Sparks need detail on, but debris, the crack sound and a light half-second
// shake come at every stage change.
void Safebox::onStageChange() {
    clientOnly([&] {
        GameController* gc = GameController::find();
        QelBase* top = ClientEffects::topLayer();
        if (ClientEffects::detailOn())
            ClientEffects::add(top, new EffectSparks(ClientEffects::skin(L"sparkB:0"), 10, position.x, position.y, position.z,
                                                     0.0f, 2.0f * kSafeboxPi, 200.0f, 400.0f, 0.5f, 1.0f, 3.0));
        ClientEffects::add(top, new EffectDebris(6, 6, true, position, position.z, kSafeboxPi / 2.0f, 3.0f * kSafeboxPi / 2.0f,
                                                 100.0f, 300.0f, 0.75f, 1.0f, 1.0, 0.0));
        playSoundAt(findResource<Sound>(L"eggShellCrack"), position, position.z, -0.25f, -0.25f);
        if (gc) gc->local_shakeScreen(0.025f, 0.5f);   // this peer only: the shake is a look
    });
}

// A killing hit plays no ricochet and leaves its sounds to local_onDeath. The ricochet is placed
// at the hit point, at the hit's depth.
void Safebox::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    if (!bKilled)
        clientOnly([&] {
            playSoundAt(findResource<SoundGroup>(L"ricochets")->pick(), Vector(where.x, where.y, depth), depth, -0.25f, 0.25f);
        });
}

// Only the server creates satellites: one per counted player, or one when no root object is found.
// Each is constructed at the box's place and depth before it is built over the network and added
// to the boss-front layer.
void Safebox::local_onDeath(GameObject* killer) {
    EnemyDamageStage::local_onDeath(killer);
    serverOnly([&] {
        MyRootObject* root = MyRootObject::find();
        GameController* gc = GameController::find();
        const int32_t players = root ? root->countPlayers() : 1;
        for (int32_t i = 0; i < players; ++i) {
            Satellite* satellite = registerNew(Satellite::createByType(Enemy::pickRandomSatelliteType(false)),
                                               "local_onDeath", __FILE__, __LINE__);
            satellite->construct(position, position.z);
            QelBase::rpcNetConstruct(satellite);
            QelBase::rpcNetPostConstruct(satellite);
            if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_BOSSFRONT), satellite);
        }
    });
    // Clients show more sparks at twice the speed, a panel burst on the low effects layer, and a
    // shake four times the stage crack's strength lasting 2 instead of 0.5.
    clientOnly([&] {
        GameController* gc = GameController::find();
        if (ClientEffects::detailOn())
            ClientEffects::add(ClientEffects::topLayer(),
                               new EffectSparks(ClientEffects::skin(L"sparkB:0"), 20, position.x, position.y, position.z, 0.0f,
                                                2.0f * kSafeboxPi, 400.0f, 800.0f, 0.5f, 1.0f, 2.0));
        ClientEffects::add(gc ? gc->layer(GameController::LAYER_EFFECTSLOW) : nullptr,
                           new EffectBurst(findResource<Texture>(L"debrisPanel"), 5, 0, position, position.z, kSafeboxPi / 2.0f,
                                           3.0f * kSafeboxPi / 2.0f, 200.0f, 400.0f, 0.5f, 1.0f, 1.0, 0.125));
        playSoundAt(findResource<Sound>(L"explosionMetalLarge"), position, position.z, -0.1f, 0.1f);
        if (gc) gc->local_shakeScreen(0.1f, 2.0f);
    });
}

// The spin travels as a 16-bit float after the base fields. A read that is not finite marks the
// whole packet broken.
void Safebox::netSerializeChildren(Packet* packet) {
    EnemyDamageStage::netSerializeChildren(packet);
    packet->doFloat16(&spinSpeed);
    if (packet->isReading() && !std::isfinite(spinSpeed)) {
        QEL_LOG(L"A safebox's state holds a spin that is not a number.");
        packet->markBroken();
    }
}
