// UfoSaucer: rocking, body and hum, the cracked dome, the hit sounds and the wreck it leaves.
#include "UfoSaucer.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectDebris.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "NavMotionRandomPoint.h"
#include "Navigator.h"
#include "NetRole.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"
#include "UfoSaucerWreck.h"

// Registers UfoSaucer with the object system, with EnemyDamageStage's class as its parent and
// qelFactory as its builder.
QEL_IMPLEMENT_CLASS(UfoSaucer, L"_f8c5fead", 0xf8c5fead, EnemyDamageStage::staticClass(),
                    (qelFactory<UfoSaucer, BasicLink>))

// Registered; the pilots' construct calls and the enemy base's damage and death calls are sent.
using RpcUfoSaucerConstruct = GameCall<0xa347c0d5, 3, &Enemy::local_constructCall>;
using RpcUfoSaucerDamage = GameCall<0xdaec00ff, 3, &EnemyDamageStage::local_onDamageTakenCall,
                                    gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
using RpcUfoSaucerDeath = GameCall<0x964fe173, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcUfoSaucerConstruct)
GAME_REGISTER_CALL(RpcUfoSaucerDamage)
GAME_REGISTER_CALL(RpcUfoSaucerDeath)

namespace {
// Single-precision pi, used for the quarter and half turns in the glass debris and in the wreck's
// launch direction.
constexpr float kUfoSaucerPi = 3.14159265358979323846f;

// Returns true when there is no role, or when the role's bNoOutput flag is clear. tick checks it
// before it starts or moves the engine loop, so a role without output never holds a hum.
bool playsSound() {
    NetRole* role = THEROLE;
    return !role || !role->bNoOutput;
}
}  // namespace

// Each saucer starts its body animation at a random phase, so saucers spawned together show
// different frames. The two damage stages match the two entries of stageSkins.
UfoSaucer::UfoSaucer() {
    bodyTexture = ClientEffects::texture(L"ufoSaucer");
    bodyPhase = ClientEffects::random01();
    bCarriesKey = true;
    keyGlowSize = 250.0f;
    classprop_numDamageStages = 2;
}

UfoSaucer::~UfoSaucer() = default;

// Gives six carried items, each with a count of 1. The chick and chicken constructors call it; the
// alien saucer sets a single coin instead.
void UfoSaucer::carryPilotDrops() {
    setCarried(CARRY_POWERUP, 1, 0.02f);
    setCarried(CARRY_GIFT, 1, 0.02f);
    setCarried(CARRY_FOOD9, 1, 0.02f);
    setCarried(CARRY_FOOD8, 1, 0.025f);
    setCarried(CARRY_FOOD7, 1, 1.0f / 30.0f);
    setCarried(CARRY_FOODRANDOM, 1, 0.05f);
}

// Both lookups are made once, when the pilot subclass is constructed. Stage 0 is the intact dome
// and stage 1 the cracked one; updateStageSkin passes the pair to showStageSkin.
void UfoSaucer::setPilot(const wchar_t* stage0, const wchar_t* stage1) {
    stageSkins[0] = ClientEffects::skin(stage0);
    stageSkins[1] = ClientEffects::skin(stage1);
}

// Clamps the phase to [0, 1], scales it by n, truncates, and caps the result at n - 1. With n = 8,
// a phase of 0.5 gives frame 4, a phase of 1.0 gives 8 capped to 7, and a phase of -0.3 gives 0.
// Both callers check n > 0 first.
int32_t UfoSaucer::bodyFrame(float phase, int32_t n) {
    const float clamped = std::min(1.0f, std::max(0.0f, phase));
    return std::min(n - 1, static_cast<int32_t>(clamped * static_cast<float>(n)));
}

// Adds one collision circle of radius 25 at the centre, built over the network and added to
// collisionCircles. Hit points follow the pilot's values: by the header's rule, a chick saucer on
// planet index 2 gets 500 + 2 × 200 = 900. fullHitPoints keeps that starting value.
void UfoSaucer::local_construct() {
    Enemy::local_construct();
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 25.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
    const int32_t hp = scaleByPlanet(baseHitPoints, hitPointsPerPlanet);
    fullHitPoints = hp;
    setHitPoints(hp, -1);
}

// The navigator is ticked first, so this tick uses its new position and sprite angle. Without a
// navigator, the saucer keeps its current position and rotation.z.
void UfoSaucer::tick(double total, double dt) {
    Navigator* nav = navigator.get();
    if (nav) nav->tick(total, dt);
    const float s = nav ? nav->getSpriteAngle() : rotation.z;
    // The rock is cos(32 × total) times 0.02 rad while intact and 0.08 rad once cracked. One swing
    // takes 2π / 32 ≈ 0.2 s.
    const float r = s + std::cos(32.0f * static_cast<float>(total)) * rockAmplitude(damageStage);
    const Vector at = nav ? Vector(nav->pos.x, nav->pos.y, nav->z) : position;
    const Vector turned(0.0f, 0.0f, r);
    setTransform(nullptr, &at, &turned, nullptr, nullptr);
    // The body phase advances by 8 per second and wraps into [0, 1), so the frames cycle every 1/8
    // s. For example, a phase of 0.95 with dt = 0.01 becomes 1.03 and then 0.03.
    clientOnly([&] {
        float p = static_cast<float>(bodyPhase + 8.0 * dt);
        p -= std::floor(p);
        if (p < 0.0f) p += 1.0f;
        bodyPhase = p;
        // The body sprite takes the same position and turn as the saucer, so it rocks along with
        // it.
        const int32_t n = bodyTexture ? static_cast<int32_t>(bodyTexture->skins.size()) : 0;
        if (n > 0)
            bodySprite.setTransform(bodyTexture->skins[static_cast<size_t>(bodyFrame(bodyPhase, n))], &at, &turned,
                                    nullptr, nullptr);
        // If a loop is already playing, only its position is moved. Otherwise "engineUfo" is
        // started at 0.5 plus half a random01 draw, so a loop that was stopped is restarted on a
        // later tick.
        if (bDormant || !playsSound()) return;
        if (engineSound.getSound())
            engineSound.setPosition(true, position, position.z);
        else
            engineSound.play(ClientEffects::sound(L"engineUfo"), position, position.z, 0.5f + 0.5f * ClientEffects::random01(),
                             1.0f, 1.0);
    });
    // Enemy::tick runs after the transform has been set for this step.
    Enemy::tick(total, dt);
}

// The body sprite is drawn after the enemy itself. It is skipped until a client tick has given it
// a skin.
void UfoSaucer::render() {
    Enemy::render();
    if (bodySprite.pSkin) bodySprite.render();
}

void UfoSaucer::updateStageSkin() { showStageSkin(stageSkins, 2); }

// Runs when the stage changes. Glass debris flies from 30 units along the saucer's local y axis, a
// shatter sound plays, and the engine loop is started again with the damaged sound. tick then only
// moves that loop, so the intact hum does not come back.
void UfoSaucer::onStageChange() {
    clientOnly([&] {
        const Vector glass = local2world(Vector(0.0f, 30.0f, 0.0f));
        ClientEffects::add(ClientEffects::topLayer(),
                           new EffectDebris(8, 6, true, Vector(glass.x, glass.y, 0.0f), 0.0f, kUfoSaucerPi / 2, kUfoSaucerPi, 100.0f,
                                            300.0f, 1.0f, 1.0f, 1.0, 0.0));
        playSoundAt(ClientEffects::sound(L"glassShatterLight"), position, position.z, -0.25f, -0.25f);
        engineSound.play(ClientEffects::sound(L"engineUfoDamaged"), position, position.z,
                         0.5f + 0.5f * ClientEffects::random01(), 1.0f, 1.0);
    });
}

// A ricochet plays at the hit point, using depth as its z, only for hits that do not kill. A
// killing hit leaves its sounds to local_onDeath.
void UfoSaucer::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    if (!bKilled)
        clientOnly([&] {
            playSoundAt(findResource<SoundGroup>(L"ricochets")->pick(), Vector(where.x, where.y, depth), depth, -0.25f, 0.25f);
        });
}

// Only the server builds the wreck, and its construct call reaches the other peers. The wreck
// keeps the saucer's heading and gets a speed of 100 along r + π/2: with r = 0 the velocity is (0,
// 100). Clients play the metal impact and the engine sputter.
void UfoSaucer::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    serverOnly([&] {
        const float r = rotation.z;
        UfoSaucerWreck* wreck = registerNew(new UfoSaucerWreck(), "local_onDeath", __FILE__, __LINE__);
        wreck->construct(Vector(position.x, position.y, 0.0f), position.z, r,
                         Vector(std::cos(r + kUfoSaucerPi / 2), std::sin(r + kUfoSaucerPi / 2), 0.0f) * 100.0f, 0.0f);
        QelBase::rpcNetConstruct(wreck);
        QelBase::rpcNetPostConstruct(wreck);
        if (GameController* gc = GameController::find()) gc->attachToFirstLayer(wreck);
    });
    clientOnly([&] {
        playSoundAt(findResource<SoundGroup>(L"impactMetal2s")->pick(), position, position.z, 0.0f, 0.2f);
        playSoundAt(ClientEffects::sound(L"engineSputter"), position, position.z, -0.25f, 0.25f);
    });
}

// Constructs the pilot over the network and attaches it to the controller's first layer. If no
// controller is found, it is not attached.
void UfoSaucer::admitPilot(Enemy* pilot) {
    QelBase::rpcNetConstruct(pilot);
    QelBase::rpcNetPostConstruct(pilot);
    if (GameController* gc = GameController::find()) gc->attachToFirstLayer(pilot);
}

// A pilot without a navigator is left where it is. Otherwise it jumps to 10 units along the
// saucer's local y axis, at the saucer's depth. A random-point motion, registered under the
// caller's function name and constructed over the network, is then added to its navigator.
void UfoSaucer::sendPilotOff(Enemy* pilot, const char* function) {
    Navigator* nav = pilot->navigator.get();
    if (!nav) return;
    nav->setOrientationMode(1);
    nav->setLoop(2);
    const Vector seat = local2world(Vector(0.0f, 10.0f, 0.0f));
    nav->jumpTo(nullptr, Vector(seat.x, seat.y, 0.0f), position.z, 0.0f);
    NavMotionRandomPoint* away = registerNew(new NavMotionRandomPoint(), function, __FILE__, __LINE__);
    away->setTargetArea(false, 100.0f, -0.8f, 0.8f, 0.8f, -0.5f, 100.0f);
    QelBase::rpcNetConstruct(away);
    QelBase::rpcNetPostConstruct(away);
    nav->addMotion(away);
}
