// SupernovaChunk: construction by shape, the flight and its removal, and the split or the dust.
#include "SupernovaChunk.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollectibleFloatingCoin.h"
#include "CollisionCircle.h"
#include "EffectKit.h"
#include "ErrorManager.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "SoundGroup.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(SupernovaChunk, L"_319ab85c", 0x319ab85c, Enemy::staticClass(), (qelFactory<SupernovaChunk, BasicLink>))

using RpcSupernovaChunkConstruct =
    GameCall<0x4d6e6fc4, 3, &SupernovaChunk::local_constructCall, gamecall::IntIn<SupernovaChunk::SMALL, SupernovaChunk::LARGE>,
             gamecall::FiniteVector2, gamecall::FiniteFloat16, gamecall::FiniteFloat16>;
// Registered; the enemy base's death call is the one sent.
using RpcSupernovaChunkDeath = GameCall<0xdfd008a2, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
// The construct call's size must lie between SMALL and LARGE, and its point, speed and angle must
// be finite. The depth rides in the sent vector beside x and y.
GAME_REGISTER_CALL(RpcSupernovaChunkConstruct)
GAME_REGISTER_CALL(RpcSupernovaChunkDeath)

namespace {
constexpr float kSupernovaChunkPi = 3.14159265358979323846f;

// The hit circles of each rock shape: offset and radius in the rock's own frame.
struct ChunkCircle {
    float x, y, radius;
};
// Rows with fewer than three circles leave the rest zeroed, and count says how many are read.
struct ChunkShape {
    int32_t count;
    ChunkCircle circles[3];
};
// Indexed by frameIndex, so row i goes with skin i of the rock texture. Row 5, for example, has
// one central circle plus one above and one below.
constexpr ChunkShape kChunkShapes[SupernovaChunk::NUMSHAPES] = {
    {2, {{0, 25, 35}, {4, -30, 30}}},
    {2, {{28, 8, 50}, {-33, -20, 38}}},
    {1, {{6, 0, 45}}},
    {2, {{-20, -10, 34}, {25, 18, 22}}},
    {2, {{23, -19, 44}, {-18, 18, 42}}},
    {3, {{8, 0, 31}, {0, -50, 25}, {0, 47, 21}}},
    {2, {{-16, -21, 34}, {20, 21, 34}}},
    {3, {{40, 20, 55}, {-50, -10, 48}, {3, -44, 33}}},
    {3, {{32, -14, 56}, {-50, -40, 46}, {-31, 40, 44}}},
};

// Guards every lookup by size in the tables below.
bool chunkTypeInRange(int32_t type) { return type >= SupernovaChunk::SMALL && type <= SupernovaChunk::LARGE; }
}  // namespace

SupernovaChunk::SupernovaChunk() {
    chunkTexture = findResource<Texture>(L"supernova");
    setCarried(CARRY_GIFT, 1, 0.025f);
    setCarried(CARRY_POWERUP, 1, 0.025f);
}

// Sizes out of range fall back to full scale and 0 points. A MEDIUM rock, for example, is drawn at
// half the playfield scale and is worth 1000 before the wave's share.
float SupernovaChunk::scaleOf(int32_t type) {
    static const float kScales[] = {0.25f, 0.5f, 1.0f};
    return chunkTypeInRange(type) ? kScales[type] : 1.0f;
}
int32_t SupernovaChunk::basePointsOf(int32_t type) {
    static const int32_t kPoints[] = {500, 1000, 2000};
    return chunkTypeInRange(type) ? kPoints[type] : 0;
}
// SMALL and any unknown size give no coin, MEDIUM gives kind 1 and LARGE kind 2.
int32_t SupernovaChunk::coinKindOf(int32_t type) { return type == MEDIUM ? 1 : (type == LARGE ? 2 : 0); }
// A LARGE rock spreads its pieces π/8 to either side of its course and a MEDIUM π/16. SMALL gets
// 0, since it never splits.
float SupernovaChunk::splitSpreadOf(int32_t type) {
    return type == MEDIUM ? kSupernovaChunkPi / 16.0f : (type == LARGE ? kSupernovaChunkPi / 8.0f : 0.0f);
}

void SupernovaChunk::construct(int32_t type, Vector where, float depth, float speed, float angle) {
    RpcSupernovaChunkConstruct::send(this, type, Vector(where.x, where.y, depth), speed, angle);
}

// Three draws come from the shared random source in this order: shape, starting rotation, spin.
// Every peer must make them in the same order. The shape is drawn over the texture's skins and
// then must fall below NUMSHAPES, or the game stops with a fatal error.
void SupernovaChunk::local_construct(int32_t type, Vector where, float depth, float speed, float angle) {
    Enemy::local_construct();
    frameIndex = THEROLE->netRandom.getI(static_cast<int32_t>(chunkTexture->skins.size()));
    chunkType = type;
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    // Velocity is the unit heading scaled by speed, so speed 100 at angle 0 gives (100, 0).
    velocity = Vector(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    rotation.z = THEROLE->netRandom.getF(2.0f * kSupernovaChunkPi);
    updateVisuals();
    // Drawing up to π/2 and taking away π/4 keeps the spin within π/4 of zero.
    spinSpeed = THEROLE->netRandom.getF(kSupernovaChunkPi / 2.0f) - kSupernovaChunkPi / 4.0f;
    GameController* gc = GameController::find();
    // For example, a SMALL rock on a playfield scale of 2 is drawn at 0.5.
    setScaleXY((gc ? gc->playfieldScale : 1.0f) * scaleOf(chunkType));
    setHitPoints(HITPOINTS, -1);
    if (frameIndex < 0 || frameIndex >= NUMSHAPES) ErrorManager::fatal(L"Unknown chunk", "local_construct", __FILE__, __LINE__);
    const ChunkShape& shape = kChunkShapes[frameIndex];
    for (int32_t i = 0; i < shape.count; ++i) {
        const ChunkCircle& c = shape.circles[i];
        CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
        circle->attach(this, Vector(c.x, c.y, 0.0f), 0.0f, c.radius);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&collisionCircles, circle);
    }
}

// Points are ten per wave plus the size's base, so a MEDIUM on wave 3 is 30 + 1000 = 1030. The
// skin changes only when the replicated shape names a different picture. An index outside the
// skins leaves the skin as it is.
void SupernovaChunk::netPostReplicate() {
    Enemy::netPostReplicate();
    GameController* gc = GameController::find();
    points = 10 * (gc ? gc->waveInPlanet : 0) + basePointsOf(chunkType);
    if (frameIndex < 0 || frameIndex >= static_cast<int32_t>(chunkTexture->skins.size())) return;
    Skin* wanted = chunkTexture->skins[static_cast<size_t>(frameIndex)];
    if (wanted != pSkin) setTransform(wanted, nullptr, nullptr, nullptr, nullptr);
}

// Moves by velocity times dt and turns by the spin before the base tick.
void SupernovaChunk::tick(double total, double dt) {
    driftStraight(velocity, spinSpeed, dt);
    Enemy::tick(total, dt);
}

// Only the server splits, creating the coin and pieces itself. On clients only SMALL rocks make
// smoke.
void SupernovaChunk::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    serverOnly([&] { split(); });
    clientOnly([&] {
        const float s = scale.x;
        if (chunkType == SMALL)
            EffectKit::smoke(ClientEffects::topLayer(), 5, 0xffffffffu, position, 10.0f * s, 50.0f * s, 2.0, 3.0, 1.5f * s,
                             3.0f * s);
        // The bigger the rock, the deeper its sound.
        const float low = chunkType == LARGE ? -0.5f : (chunkType == MEDIUM ? -0.25f : 0.0f);
        // LARGE rocks play between -0.5 and -0.4, MEDIUM between -0.25 and -0.15, and SMALL
        // between 0 and 0.1.
        playSoundAt(findResource<SoundGroup>(L"rocks")->pick(), position, position.z, low, low + 0.1f);
    });
}

// Without a controller there is no layer to add to, so neither coin nor pieces appear. The coin
// drifts against the travel angle at a quarter of the rock's speed, so speed 200 gives a drift of
// 50.
void SupernovaChunk::split() {
    GameController* gc = GameController::find();
    if (!gc) return;
    if (const int32_t coinKind = coinKindOf(chunkType)) {
        const float a = gc->travelAngle.value + kSupernovaChunkPi;
        const float drift = 0.25f * velocity.length();
        CollectibleFloatingCoin* coin = registerNew(new CollectibleFloatingCoin(), "local_onDeath", __FILE__, __LINE__);
        coin->spawnAt(coinKind, position, position.z, Vector(std::cos(a), std::sin(a), 0.0f) * drift, 0.0f);
        QelBase::rpcNetConstruct(coin);
        QelBase::rpcNetPostConstruct(coin);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), coin);
    }
    // SMALL rocks stop here, after the coin step that gave them none.
    if (chunkType != MEDIUM && chunkType != LARGE) return;
    // The piece speed is the parent's speed cut to a whole number, so 123.7 becomes 123.
    const float speed = static_cast<float>(static_cast<int32_t>(velocity.length()));
    const float d = splitSpreadOf(chunkType);
    // Makes two pieces one size smaller, at the heading minus and plus the spread. A LARGE at
    // heading 0 gives two MEDIUMs at -π/8 and +π/8, and each of those can split again into SMALLs
    // π/16 to either side.
    for (const float side : {-d, d}) {
        SupernovaChunk* piece = registerNew(new SupernovaChunk(), "local_onDeath", __FILE__, __LINE__);
        piece->construct(chunkType - 1, position, position.z, speed, direction + side);
        QelBase::rpcNetConstruct(piece);
        QelBase::rpcNetPostConstruct(piece);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMIES), piece);
    }
}

// Velocity, size, shape and spin go through locals in that fixed order on both write and read. On
// read they are all checked before any member is set, so a refused packet leaves the rock as it
// was.
void SupernovaChunk::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    Vector v(velocity.x, velocity.y, 0.0f);
    int32_t type = chunkType, shape = frameIndex;
    float spin = spinSpeed;
    packet->doVector2(&v);
    packet->doInt(&type);
    packet->doInt(&shape);
    packet->doFloat16(&spin);
    if (!packet->isReading()) return;
    // A size or shape out of range would pick a row or a picture that does not exist: the peer's
    // data is bad and none of it is kept.
    const int32_t skins = static_cast<int32_t>(chunkTexture->skins.size());
    // The shape must index both the skins and kChunkShapes, so the smaller count bounds it: with
    // 12 skins, shapes 0 to 8 are still the only ones allowed.
    const int32_t shapes = skins < NUMSHAPES ? skins : NUMSHAPES;
    if (!chunkTypeInRange(type) || shape < 0 || shape >= shapes || !std::isfinite(v.x) || !std::isfinite(v.y) ||
        !std::isfinite(spin)) {
        QEL_LOG(L"Refusing a supernova rock of size %d and shape %d.", type, shape);
        packet->markBroken();
        return;
    }
    velocity = Vector(v.x, v.y, 0.0f);
    chunkType = type;
    frameIndex = shape;
    spinSpeed = spin;
}
