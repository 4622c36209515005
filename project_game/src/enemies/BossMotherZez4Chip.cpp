// BossMotherZez4Chip: the piece's circle, its skin, its wear and its break.
#include "BossMotherZez4Chip.h"

#include "BossMotherZez4.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "ColorMatrix.h"
#include "EffectTumblingSprite.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(BossMotherZez4Chip, L"_c8d8e479", 0xc8d8e479, Enemy::staticClass(),
                    (qelFactory<BossMotherZez4Chip, BasicLink>))

using RpcMotherZez4ChipConstruct =
    GameCall<0x9345b621, 3, &BossMotherZez4Chip::local_constructCall,
             gamecall::IntIn<0, BossMotherZez4::NUMCHIPS - 1>, gamecall::IntIn<1, 0x7fffffff>>;
using RpcMotherZez4ChipDamage = GameCall<0xd83bbc4b, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                         gamecall::Vector2, gamecall::Bool>;
using RpcMotherZez4ChipDeath = GameCall<0x9b7813bf, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcMotherZez4ChipConstruct)
GAME_REGISTER_CALL(RpcMotherZez4ChipDamage)
GAME_REGISTER_CALL(RpcMotherZez4ChipDeath)

namespace {
constexpr float kChipHalfPi = 1.5707964f;
}  // namespace

// The piece texture is found once here; its skin count later sets the hit radius and its skin for
// this index. bStatistics is false, so the piece stays out of the statistics. Damage is capped at
// 200 a hit, and weakDamageMask is set to 2.
BossMotherZez4Chip::BossMotherZez4Chip() {
    chipTexture = findResource<Texture>(L"bossMotherZez4Chips");
    bStatistics = false;
    points = 800;
    damageCap = 200;
    resistantDamageMask = 0;
    weakDamageMask = 2;
}

// Radius is 10 plus 25 times index over skins, computed in float so the division keeps its
// fraction. Piece 4 of 10 skins gives 10 + 25 × 0.4 = 20. Piece 0 gives 10, and a skin count of
// zero or less gives a flat 10.
float BossMotherZez4Chip::radiusFor(int32_t index, int32_t skins) {
    if (skins <= 0) return 10.0f;
    return 10.0f + 25.0f * static_cast<float>(index) / static_cast<float>(skins);
}

UColor BossMotherZez4Chip::wornTint(int32_t hp, int32_t full, UColor whole, UColor spent) {
    // (hp - full) / (0 - full) equals (full - hp) / full, the share lost. With full 1000 and hp
    // 250 that is 0.75, three quarters of the way to `spent`. A full of 0 yields t = 0, which
    // keeps `whole`.
    const float t = full == 0 ? 0.0f : static_cast<float>(hp - full) / static_cast<float>(0 - full);
    UColor out = whole;
    lerpColor(out, whole, spent, t);
    return out;
}

void BossMotherZez4Chip::construct(int32_t index, int32_t newHitPoints) {
    RpcMotherZez4ChipConstruct::send(this, index, newHitPoints);
}

// fullHitPoints keeps the starting value, because wornTint needs it after hitPoints falls.
void BossMotherZez4Chip::local_construct(int32_t index, int32_t newHitPoints) {
    Enemy::local_construct();
    chipIndex = index;
    fullHitPoints = newHitPoints;
    setHitPoints(newHitPoints, 0);
    const float r = radiusFor(chipIndex, static_cast<int32_t>(chipTexture->skins.size()));
    // The circle is attached at the piece's centre and constructed on the network before it joins
    // collisionCircles.
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, r);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void BossMotherZez4Chip::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // The fields are copied into locals, so a write sends the current values. A read changes
    // nothing until both values pass the checks below.
    int32_t index = chipIndex, full = fullHitPoints;
    packet->doInt(&index);
    packet->doInt(&full);
    if (!packet->isReading()) return;
    // The index must fall within 0 to NUMCHIPS - 1, and the full hit points must not be negative.
    // Otherwise the packet is marked broken and the old fields stand.
    if (index < 0 || index >= BossMotherZez4::NUMCHIPS || full < 0) {
        QEL_LOG(L"Refusing a shell piece with index %d and full hit points %d.", index, full);
        packet->markBroken();
        return;
    }
    chipIndex = index;
    fullHitPoints = full;
}

void BossMotherZez4Chip::netPostReplicate() {
    Enemy::netPostReplicate();
    // This checks against the texture's actual skin count, since a valid index can still exceed
    // it.
    if (chipIndex < 0 || chipIndex >= static_cast<int32_t>(chipTexture->skins.size())) return;
    Skin* wanted = chipTexture->skins[static_cast<size_t>(chipIndex)];
    // The skin is swapped and visuals rebuilt only when the piece's skin differs from the current
    // one.
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}

void BossMotherZez4Chip::tick(double total, double dt) {
    navigator->tick(total, dt);
    const Vector where(navigator->pos.x, navigator->pos.y, navigator->z);
    // The quarter turn is subtracted from the heading: a heading of π/2 gives a z rotation of 0.
    const Vector turned(rotation.x, rotation.y, navigator->heading - kChipHalfPi);
    setTransform(nullptr, &where, &turned, nullptr, nullptr);
    // The tint is recomputed each tick on clients, white fading toward the second colour as hit
    // points drop.
    clientOnly([&] { color = wornTint(hitPoints, fullHitPoints, 0xffffffffu, 0xffccccccu); });
    Enemy::tick(total, dt);
}

void BossMotherZez4Chip::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    // The crack sound plays only on hits that do not kill; a kill has its break sound in
    // local_onDeath.
    if (!bKilled)
        clientOnly([&] { playSoundAt(findResource<SoundGroup>(L"yolkCracks")->pick(), where, depth, 0.0f, 0.1f); });
}

void BossMotherZez4Chip::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        // Away from whoever broke it; without a killer, straight out from the egg's centre.
        const GameObject* from = killer ? killer : group.get();
        // d is the unit vector from the killer or group to the piece, and it is zero when neither
        // exists. The shard gets 256 times its x and y as velocity, and 256 times d.z as its last
        // argument.
        const Vector d = from ? Enemy::unitOrZero(position - from->position) : Vector();
        auto* shard = new EffectTumblingSprite(pSkin, position, position.z, Vector(d.x * 256.0f, d.y * 256.0f, 0.0f), d.z * 256.0f);
        shard->scale = scale;
        shard->updateVisuals();
        ClientEffects::add(ClientEffects::topLayer(), shard);
        playSoundAt(findResource<Sound>(L"eggShellBreak"), position, position.z, -0.4f, -0.2f);
    });
}
