// Barrier: construction on every peer, the stage looks, the anchor rule and the effects.
#include "Barrier.h"
#include "RoleBlocks.h"

#include <cmath>

#include "CollisionCircle.h"
#include "EffectKit.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Navigator.h"
#include "Packet.h"
#include "QelMath.h"
#include "Quad.h"
#include "QuadStrip.h"
#include "Texture.h"
#include "Wave.h"
#include "WaveSpawn.h"

// Registers Barrier with the class system as an EnemyDamageStage, made through qelFactory.
QEL_IMPLEMENT_CLASS(Barrier, L"_c3174787", 0xc3174787, EnemyDamageStage::staticClass(), (qelFactory<Barrier, BasicLink>))

using namespace gamecall;
// The family's own calls: registered, though each block sends its own construct call and the
// enemy base sends damage, death and dismissal.
using RpcBarrierConstruct = GameCall<0x6097992f, 3, &Barrier::local_constructCall, Pointer<Enemy>, Float16, Float16,
                                     Float16, Float16>;
using RpcBarrierDamage = GameCall<0xf2c47659, 3, &Barrier::local_onDamageTakenCall, Pointer<GameObject>,
                                  gamecall::Vector2, Bool>;
using RpcBarrierDeath = GameCall<0xf139db4d, 3, &Barrier::local_onDeathCall, Pointer<GameObject>>;
using RpcBarrierDismiss = GameCall<0x4230b230, 3, &Barrier::local_onDismissCall>;
GAME_REGISTER_CALL(RpcBarrierConstruct)
GAME_REGISTER_CALL(RpcBarrierDamage)
GAME_REGISTER_CALL(RpcBarrierDeath)
GAME_REGISTER_CALL(RpcBarrierDismiss)

Barrier::Barrier() {
    bStatistics = false;
    keyGlowSize = 150.0f;
    classprop_numDamageStages = 3;
    damageCap = kDamageCap;
    // Drops any skin a base constructor left, deleting it only if owned; the block's look comes
    // from updateStageSkin once setBlock has given it a texture.
    if (pSkin) {
        if (bOwnsSkin) delete pSkin;
        pSkin = nullptr;
        bOwnsSkin = false;
        updateVisuals();
    }
}

Barrier::~Barrier() = default;

void Barrier::setBlock(const wchar_t* textureName, int32_t firstSkin, int32_t hp, float pitch, bool key, int32_t value,
                       float powerupChance) {
    // Sets up one kind of block: the texture and first skin index that updateStageSkin counts
    // from, base hit points, impact pitch, key, points and power-up chance.
    stageTexture = EffectKit::texture(textureName);
    firstStageSkin = firstSkin;
    baseHitPoints = hp;
    impactPitch = pitch;
    bCarriesKey = key;
    points = value;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x10;
    setCarried(CARRY_POWERUP, 1, powerupChance);
}

int32_t Barrier::fullHitPointsFor(int32_t base, int32_t planet, float factor) {
    // The planet adds 100 before the factor scales and truncates the result: base 500, planet 3
    // and factor 1.5 give 1200.
    return static_cast<int32_t>(static_cast<float>(base + 100 * planet) * factor);
}

float Barrier::blockAngle(float navigatorAngle) const {
    // Turns the block across the navigator's heading and centres its arc: an arc of pi/2 with no
    // offset sits at heading plus pi/4.
    return navigatorAngle + QEL_PI * 0.5f + angleOffset - 0.5f * arcAngle;
}

void Barrier::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Enemy::local_construct();
    anchor.set(anchorEnemy);
    // Records whether an anchor was given, so that a lost anchor can later be told apart from
    // never having one.
    hasAnchor = anchor.get() != nullptr;
    scale.x = scale.y = newScale;
    updateVisuals();
    // arcAngle and angleOffset are read later, by updateStageSkin and blockAngle.
    arcAngle = arc;
    angleOffset = offset;
    GameController* gc = GameController::find();
    fullHitPoints = fullHitPointsFor(baseHitPoints, gc ? gc->planet : 0, factor);
    setHitPoints(fullHitPoints, -1);
}

void Barrier::addCircles(const Circle* circles, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        CollisionCircle* c = new CollisionCircle();
        // Each circle is registered, attached at its offset and net-constructed; none is added to
        // a child list here.
        WaveSpawn::requireRegistrations("local_construct");
        THEROLE->registerObject(c);
        c->attach(this, Vector(circles[i].x, circles[i].y, 0.0f), 0.0f, circles[i].radius);
        QelBase::rpcNetConstruct(c);
        QelBase::rpcNetPostConstruct(c);
    }
}

void Barrier::tick(double total, double dt) {
    // Without a navigator, the block keeps its current transform.
    if (Navigator* n = navigator.get()) {
        n->tick(total, dt);
        const Vector at(n->pos.x, n->pos.y, n->z);
        const Vector turn(rotation.x, rotation.y, blockAngle(n->displayAngle));
        setTransform(nullptr, &at, &turn, nullptr, nullptr);
    }
    serverOnly([&] {
        // The server removes a block whose anchor has gone; a block built with no anchor stays.
        if (hasAnchor && !anchor.get()) bMarkedForDeletion = 1;
    });
    Enemy::tick(total, dt);
}

void Barrier::netSerializeChildren(Packet* packet) {
    // Reads and writes share this order.
    EnemyDamageStage::netSerializeChildren(packet);
    QelBase* a = anchor.get();
    packet->doPointer2(&a);
    // On read, the pointer is cast back, and anything that is not an Enemy becomes null.
    if (packet->isReading()) anchor.set(dynamic_cast<Enemy*>(a));
    packet->doBool(&hasAnchor);
    packet->doFloat16(&arcAngle);
    packet->doFloat16(&angleOffset);
}

void Barrier::updateStageSkin() {
    if (!stageTexture) return;
    // Stage skins follow one another in the texture: first skin 2 at damage stage 1 uses skin 3.
    const int32_t index = firstStageSkin + damageStage;
    // An index past the texture's skins, or a skin that is not a Quad, leaves the current look.
    if (index < 0 || index >= static_cast<int32_t>(stageTexture->skins.size())) return;
    Quad* stageSkin = dynamic_cast<Quad*>(stageTexture->skins[static_cast<size_t>(index)]);
    if (!stageSkin) return;
    // A curved block wears a QuadStrip bent to arcAngle, built once with 8 or 4 pairs depending on
    // detail and afterwards only given the new stage skin; a straight block wears the plain quad.
    if (arcAngle != 0.0f) {
        if (QuadStrip* strip = bOwnsSkin ? dynamic_cast<QuadStrip*>(pSkin) : nullptr) {
            strip->setSkin(stageSkin);
        } else {
            strip = new QuadStrip();
            strip->setSkin(stageSkin);
            strip->pairCount = EffectKit::detail() ? 8 : 4;
            strip->rebuild();
            strip->setBend(arcAngle);
            strip->setBentOrigin(5);
            bOwnsSkin = true;
            pSkin = strip;
        }
        updateVisuals();
    } else if (pSkin != stageSkin) {
        pSkin = stageSkin;
        updateVisuals();
    }
}

void Barrier::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    // The impact sound gets impactPitch and 0.1 above it as its last two arguments.
    clientOnly([&] { playSoundAt(EffectKit::pick(L"impactIrons"), where, depth, impactPitch, impactPitch + 0.1f); });
}

void Barrier::local_onDeath(GameObject* killer) {
    EnemyDamageStage::local_onDeath(killer);
    clientOnly([&] {
        GameController* gc = GameController::find();
        QelBase* layer = gc ? gc->layer(GameController::LAYER_EFFECTSTOP) : nullptr;
        // Spark and explosion sizes follow the block's scale.
        const float s = scale.x;
        EffectKit::sparks(layer, 5, position, 50.0f * s, 300.0f * s, 4.0);
        EffectKit::explosion(layer, 8, 0xff0080ffu, position, 10.0f * s, 75.0f * s, 1.5, 2.0, 0.75f * s, 1.5f * s);
        playSoundAt(EffectKit::sound(L"explosionMedium"), position, position.z, 0.0f, 0.0f);
    });
}

void Barrier::local_onDismiss() {
    // A wave that had to dismiss a barrier instead of seeing it destroyed pays no kill bonus.
    GameController* gc = GameController::find();
    // This is set on every peer, outside the client-only block.
    if (gc && gc->currentWave) gc->currentWave->bKillBonusLost = true;
    clientOnly([&] {
        QelBase* layer = gc ? gc->layer(GameController::LAYER_EFFECTSTOP) : nullptr;
        // The smoke is sized by the block's bounds radius and scaled by the playfield.
        const float r = boundsRadius;
        const float p = gc ? gc->playfieldScale : 1.0f;
        EffectKit::smoke(layer, 5, 0xffffffffu, position, 0.5f * r, 1.5f * r, 2.0, 4.0, 0.5f * p, p);
        playSound(EffectKit::sound(L"vanish"), 1.0f);
    });
}
