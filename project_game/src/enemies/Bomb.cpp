// Bomb: construction, the fuse glints and the blast on death.
#include "Bomb.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectRing.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "GlintBurst.h"
#include "Navigator.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Shockwave.h"
#include "Skin.h"
#include "Sound.h"

// Registers Bomb directly under Enemy.
QEL_IMPLEMENT_CLASS(Bomb, L"_002617a0", 0x002617a0, Enemy::staticClass(), (qelFactory<Bomb, BasicLink>))

using RpcBombConstruct = GameCall<0xab4a2708, 3, &Bomb::local_constructCall, gamecall::FiniteFloat16>;
// Registered; the enemy base's death call is the one sent.
using RpcBombDeath = GameCall<0xba0d1ee6, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBombConstruct)
GAME_REGISTER_CALL(RpcBombDeath)

namespace {
constexpr float kBombPi = 3.14159265358979323846f;
}  // namespace

Bomb::Bomb() {
    points = 10;
    Skin* skin = findResource<Skin>(L"bomb:0");
    // Redraws only when the lookup changed the skin. A failed lookup on a bomb that has no skin
    // leaves both null and skips the update.
    if (skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
}

void Bomb::construct(float newBlastRadius) { RpcBombConstruct::send(this, newBlastRadius); }

// Runs through the construct call. Enemy's construction comes first, then the radius and the fixed
// 10 hit points.
void Bomb::local_construct(float newBlastRadius) {
    Enemy::local_construct();
    blastRadius = newBlastRadius;
    setHitPoints(HITPOINTS, -1);
    // Each peer tilts its own copy: a look, not a shared value.
    rotation.z = ClientEffects::random01() * kBombPi / 2.0f - kBombPi / 4.0f;
    // The tilt lies between -pi/4 and pi/4 (random01 of 0.5 gives 0); redrawing here makes it
    // show.
    updateVisuals();
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    // One circle of radius 20 at the centre. It is net-constructed and post-constructed before it
    // joins collisionCircles.
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, CIRCLE_RADIUS);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void Bomb::tick(double total, double dt) {
    // The bomb goes where its navigator goes but keeps its tilt.
    followNavigator(total, dt);
    clientOnly([&] {
        // With dt = 0.02 the timer reads 0.02, 0.04, 0.06: the third tick sparks, and the timer
        // restarts at 0, dropping the extra 0.01.
        glintTimer += dt;
        if (glintTimer < glintInterval) return;
        glintTimer = 0.0;
        // The fuse point is given in the bomb's own frame, so it turns with the tilt.
        const Vector fuse = local2world(Vector(20.0f, 5.0f, 0.0f));
        GameController* gc = GameController::find();
        ClientEffects::add(gc ? gc->layer(GameController::LAYER_EFFECTSLOW) : nullptr,
                           new GlintBurst(1, 0xffffffffu, fuse.x, fuse.y, fuse.z, 5.0f, 20.0f, 0.0f, 2.0f * kBombPi, 2.0));
    });
    Enemy::tick(total, dt);
}

void Bomb::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    serverOnly([&] {
        // A missing killer, or a killer with no player owner, leaves no shockwave; the clients'
        // ring and bang below still show.
        PlayerInfo* player = killer ? killer->playerOwner.get() : nullptr;
        if (player)
            Shockwave::create(player, BLAST_START_DAMAGE, BLAST_END_DAMAGE, BLAST_DAMAGE_KIND, position, position.z,
                              blastRadius, BLAST_RATE, "local_onDeath", __FILE__);
    });
    clientOnly([&] {
        // The ring grows to the blast radius at the blast's rate.
        ClientEffects::add(ClientEffects::topLayer(), new EffectRing(ClientEffects::skin(L"ringC:0"), 0xff0080ffu, position.x,
                                                                      position.y, position.z, blastRadius, 0.5, BLAST_RATE));
        playSoundAt(ClientEffects::sound(L"explosionMissile"), position, position.z, 0.0f, 0.25f);
    });
}

void Bomb::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // The value goes through a local copy, so a bad incoming value never reaches blastRadius; when
    // writing, the copy is simply sent.
    float radius = blastRadius;
    packet->doFloat16(&radius);
    if (!packet->isReading()) return;
    // A non-finite radius marks the whole packet broken and keeps the old radius.
    if (!std::isfinite(radius)) {
        QEL_LOG(L"Refusing a bomb whose blast radius is not a number.");
        packet->markBroken();
        return;
    }
    blastRadius = radius;
}
