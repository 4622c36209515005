// Devirov: construction, the flap and gaze animation, hits, death and the egg it lays.
#include "Devirov.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "Egg.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "SmokeBurst.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

// Registers Devirov as a kind of Enemy, with its factory.
QEL_IMPLEMENT_CLASS(Devirov, L"_1fba92f5", 0x1fba92f5, Enemy::staticClass(), (qelFactory<Devirov, BasicLink>))

using RpcDevirovConstruct = GameCall<0x9bea861d, 3, &Enemy::local_constructCall>;
using RpcDevirovDamage = GameCall<0x46802a47, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                  gamecall::Vector2, gamecall::Bool>;
using RpcDevirovDeath = GameCall<0xc370b4bb, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcDevirovAttack = GameCall<0xfd109190, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
using RpcDevirovSkinStyle = GameCall<0xa2ec830a, 3, &Devirov::local_setSkinStyle, gamecall::Int, gamecall::Int>;
using RpcDevirovGazeMode = GameCall<0x1ba732ce, 3, &Devirov::local_setGazeMode, gamecall::Int>;
// Registers each of the six call types above with the call system.
GAME_REGISTER_CALL(RpcDevirovConstruct)
GAME_REGISTER_CALL(RpcDevirovDamage)
GAME_REGISTER_CALL(RpcDevirovDeath)
GAME_REGISTER_CALL(RpcDevirovAttack)
GAME_REGISTER_CALL(RpcDevirovSkinStyle)
GAME_REGISTER_CALL(RpcDevirovGazeMode)

namespace {
constexpr float kDevirovPi = 3.14159265358979323846f;
// 0..1, with NaN taken as the middle of the range it stands for.
float unitClamp(float v) {
    if (std::isnan(v)) return 0.5f;
    return std::min(1.0f, std::max(0.0f, v));
}
}  // namespace

Devirov::Devirov() {
    impactSounds = findResource<SoundGroup>(L"impactFurs");
    wingsTexture = findResource<Texture>(L"zoravarWings");
    faceTexture = findResource<Texture>(L"zoravarFace");
    // This random value differs per peer, but local_construct replaces it with a draw from the
    // shared net random.
    flapPhase = ClientEffects::random01();
    bCarriesKey = true;
    keyGlowSize = 200.0f;
    attackIntervalMin = 3.0;
    attackIntervalMax = 30.0;
    weakDamageMask = 0x80;
    setCarried(CARRY_FOODRANDOM, 1, 0.05f);
    setCarried(CARRY_FOOD0, 1, 0.8f);
    // Without any skins in a texture, the sprite keeps the skin it already has.
    if (!wingsTexture->skins.empty()) wings.pSkin = wingsTexture->skins[0];
    if (!faceTexture->skins.empty()) face.pSkin = faceTexture->skins[0];
}

Devirov::~Devirov() = default;

int32_t Devirov::faceFrame(Vector g, int32_t faceSkins) {
    // x maps -1..1 to 0..1 from left to right. y is flipped, so a gaze upward (y = 1) lands on row
    // 0.
    const float gx = unitClamp((g.x + 1.0f) / 2.0f);
    const float gy = unitClamp((1.0f - g.y) / 2.0f);
    // A gaze at the very edge (1 or -1) would make column or row 15, one past the grid.
    const int32_t column = std::min(FACE_COLUMNS - 1, static_cast<int32_t>(FACE_COLUMNS * gx));
    // Example: gaze (1, -1) gives gx = gy = 1, so both indices clamp to the last column and row:
    // the last frame of the grid.
    const int32_t row = std::min(FACE_ROWS - 1, static_cast<int32_t>(FACE_ROWS * gy));
    const int32_t index = column + FACE_COLUMNS * row;
    // The index is clamped again to the frames the texture holds, for a texture with fewer frames
    // than the grid.
    if (faceSkins <= 0) return 0;
    return std::min(index, faceSkins - 1);
}

int32_t Devirov::wingFrame(float phase, int32_t wingSkins) {
    if (wingSkins <= 1) return 0;
    // A triangle wave over one flap: 0 at phase 0, 1 at phase 0.5, and back to 0.
    const float tri = 2.0f * std::min(phase, 1.0f - phase);
    // Example with 5 skins: phase 0.25 gives frame 2, phase 0.5 gives frame 4, and phase 0.75
    // gives frame 2 again.
    const int32_t index = static_cast<int32_t>(tri * static_cast<float>(wingSkins - 1));
    return std::max(0, std::min(index, wingSkins - 1));
}

int32_t Devirov::wrapFrame(int32_t frame, int32_t skins) {
    if (skins <= 0) return 0;
    // C++ % keeps the sign of a negative frame. -1 % 4 is -1, and adding the count turns it into
    // frame 3.
    frame %= skins;
    if (frame < 0) frame += skins;
    return frame;
}

void Devirov::construct() { RpcDevirovConstruct::send(this); }
void Devirov::setSkinStyle(int32_t style, int32_t frame) { RpcDevirovSkinStyle::send(this, style, frame); }
void Devirov::setGazeMode(int32_t mode) { RpcDevirovGazeMode::send(this, mode); }

void Devirov::local_setSkinStyle(int32_t style, int32_t frame) {
    skinStyle = style;
    skinFrame = frame;
    updateSkinStyle();
}

// Style 0 picks between two body textures by unlockSwitches[15], style 1 is the metal body, and
// any other style is an error.
void Devirov::updateSkinStyle() {
    Texture* body = nullptr;
    GameController* gc = GameController::find();
    if (skinStyle == 0)
        body = findResource<Texture>(gc && gc->unlockSwitches[15] ? L"zoravarBodyLeotard" : L"zoravarBodyStripes");
    else if (skinStyle == 1)
        body = findResource<Texture>(L"zoravarBodyMetal");
    else
        QEL_ERROR(L"Unknown body skin.");
    const int32_t n = static_cast<int32_t>(body->skins.size());
    if (n <= 0) return;
    // The frame wraps around the skin count: frame 7 over 4 skins gives skin 3.
    Skin* wanted = body->skins[static_cast<size_t>(wrapFrame(skinFrame, n))];
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}

void Devirov::local_construct() {
    Enemy::local_construct();
    // The hit points scale with the planet.
    setHitPoints(scaleByPlanet(baseHitPoints, hitPointsPerPlanet), -1);
    NetRandom& shared = THEROLE->netRandom;
    // Both draws come from THEROLE's netRandom in a fixed order: a 1 in 200 chance of three coins,
    // then the flap phase. Moving or adding a draw changes the values the later ones get.
    if (shared.getI(200) == 0) setCarried(CARRY_COIN2, 3, 1.0f);
    flapPhase = shared.getF(1.0f);
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    // One hit circle of radius 16, 4 units below the centre, net-constructed and kept in
    // collisionCircles.
    circle->attach(this, Vector(0.0f, -4.0f, 0.0f), 0.0f, 16.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void Devirov::netPostReplicate() {
    Enemy::netPostReplicate();
    points = scaleByPlanet(basePoints, pointsPerPlanet);
    GameController* gc = GameController::find();
    const float p = gc ? gc->waveProgress : 0.0f;
    // The carry chances grow with wave progress p. At p = 0 they are 1/45 for a power-up and 1/50
    // for a gift; at p = 1 both are 1/30. Without a controller p is 0.
    setCarried(CARRY_POWERUP, 1, 1.0f / (45.0f - 15.0f * p));
    setCarried(CARRY_GIFT, 1, 1.0f / (50.0f - 20.0f * p));
    setCarried(CARRY_FOOD1, 1, 1.0f / 70.0f);
    updateSkinStyle();
}

void Devirov::tick(double total, double dt) {
    // The navigator moves first, so the transform below uses this frame's position and angle.
    navigator->tick(total, dt);
    flapPhase = flapPhase + flapSpeed * static_cast<float>(dt);
    // Keeps the phase in [0, 1): 0.9 + 0.3 = 1.2 becomes 0.2.
    flapPhase -= std::floor(flapPhase);
    const int32_t wingIndex = wingFrame(flapPhase, wingsTexture ? static_cast<int32_t>(wingsTexture->skins.size()) : 0);
    // Squash and stretch within 1 ± 1/32. At phase 0, c = 1.03125, so the width grows by that
    // factor while the height shrinks by it and the area stays the same.
    const float c = 1.0f + std::cos(2.0f * kDevirovPi * flapPhase) / 32.0f;
    const Vector newScale(size * c, size / c, 1.0f);
    const float a = navigator->getSpriteAngle();
    // The bob runs across the sprite's facing (a + π/2): -4 units at phase 0 and +4 at phase 0.5.
    // The recoil offset is added on top.
    const float bob = -4.0f * std::cos(2.0f * kDevirovPi * flapPhase);
    const Vector newPosition = navigator->pos + recoil.value +
                               Vector(std::cos(a + kDevirovPi / 2), std::sin(a + kDevirovPi / 2), 0.0f) * bob;
    const Vector where(newPosition.x, newPosition.y, navigator->z + recoil.value.z);
    const Vector newRotation(0.0f, 0.0f, a);
    setTransform(nullptr, &where, &newRotation, &newScale, nullptr);
    clientOnly([&] {
        // Mode 0 centres the gaze and rechecks every 10 s. Mode 1 eases towards a random point in
        // [-1, 1]² every 0.5 to 2 s. Mode 2 looks at the local ship every 0.25 s, relative to the
        // body's own rotation, and keeps its last target while there is no ship. Any other mode
        // leaves nextGazeTime alone, so this switch is entered again every tick.
        if (total > nextGazeTime) {
            switch (gazeMode) {
            case 0:
                gaze.set(Vector());
                nextGazeTime = total + 10.0;
                break;
            case 1: {
                const float u1 = ClientEffects::random01(), u2 = ClientEffects::random01();
                gaze.setTarget(Vector(2.0f * u1 - 1.0f, 2.0f * u2 - 1.0f, 0.0f));
                nextGazeTime = total + 0.5 + 1.5 * ClientEffects::random01();
                break;
            }
            case 2: {
                MyRootObject* root = MyRootObject::find();
                PlayerInfo* local = root ? root->findLocalPlayerInfo() : nullptr;
                PlayerObject* ship = local ? local->ship.get() : nullptr;
                if (ship) {
                    const float g = std::atan2(ship->position.y - position.y, ship->position.x - position.x) -
                                    rotation.z;
                    gaze.setTarget(Vector(std::cos(g), std::sin(g), 0.0f));
                }
                nextGazeTime = total + 0.25;
                break;
            }
            default:
                break;
            }
        }
        gaze.update(total, dt);
        Skin* faceSkin = face.pSkin;
        const int32_t faceSkins = static_cast<int32_t>(faceTexture->skins.size());
        if (faceSkins > 0) faceSkin = faceTexture->skins[static_cast<size_t>(faceFrame(gaze.value, faceSkins))];
        Skin* wingSkin = wings.pSkin;
        if (!wingsTexture->skins.empty()) wingSkin = wingsTexture->skins[static_cast<size_t>(wingIndex)];
        // The face and wings copy the body's position, rotation and scale, which setTransform set
        // above in this tick.
        face.setTransform(faceSkin, &position, &rotation, &scale, nullptr);
        wings.setTransform(wingSkin, &position, &rotation, &scale, nullptr);
    });
    recoil.update(total, dt);
    Enemy::tick(total, dt);
}

void Devirov::render() {
    // The wings are drawn behind the body and the face over it.
    wings.render();
    Enemy::render();
    face.render();
}

void Devirov::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    // Pushes the body 8 units away from the hit point, then eases back to rest. A hit exactly at
    // the centre gives no push.
    recoil.set(Enemy::unitOrZero(position - Vector(where.x, where.y, depth)) * 8.0f);
    recoil.setTarget(Vector());
    // The impact sound plays only for a hit that does not kill. A killing hit gets the death
    // effects in local_onDeath instead.
    if (!bKilled) clientOnly([&] { playSoundAt(impactSounds->pick(), where, depth, 0.0f, 0.2f); });
}

void Devirov::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        // The smoke appears only if a controller exists. The death sound plays on every client
        // either way.
        if (GameController* gc = GameController::find())
            gc->layer(GameController::LAYER_EFFECTSTOP)
                ->addTail(new SmokeBurst(4, 0xffffffffu, position.x, position.y, position.z, 10.0f, 50.0f, 0.0f,
                                         2.0f * kDevirovPi, 1.0, 2.0, 0.5f, 1.0f));
        playSoundAt(findResource<SoundGroup>(L"deathFurs")->pick(), position, position.z, 0.0f, 0.2f);
    });
}

void Devirov::local_attack(int32_t, Vector where, float depth) {
    Egg* egg = registerNew(new Egg(), __func__, __FILE__, __LINE__);
    // The egg starts 10 × size below the attack point and flies straight down (-π/2).
    const Vector start(where.x, where.y - 10.0f * size, depth);
    GameController* gc = GameController::find();
    const float progress = gc ? gc->waveProgress : 0.0f;
    // The speed is 50 plus a shared random amount: up to 50 more at wave progress 0, and up to 250
    // more at progress 1.
    const float speed = 50.0f + THEROLE->netRandom.getF(50.0f + 200.0f * progress);
    egg->launch(true, false, start, depth, -kDevirovPi / 2, speed);
    QelBase::rpcNetConstruct(egg);
    QelBase::rpcNetPostConstruct(egg);
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), egg);
    playSoundAt(findResource<Sound>(L"eggDrop"), where, depth, -0.25f, 0.25f);
}

void Devirov::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // Reading and writing must keep this order. The skin style and frame feed updateSkinStyle in
    // netPostReplicate, and the gaze mode drives the client gaze in tick.
    packet->doInt(&skinStyle);
    packet->doInt(&skinFrame);
    packet->doInt(&gazeMode);
}
