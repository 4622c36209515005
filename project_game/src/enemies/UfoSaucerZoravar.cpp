// UfoSaucerZoravar: its pilot, overlay, strength and drops, the aimed egg and the chicken's
// bail-out.
#include "UfoSaucerZoravar.h"

#include <cmath>

#include "ClientEffects.h"
#include "Devirov.h"
#include "Egg.h"
#include "GameCall.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(UfoSaucerZoravar, L"_e293ad02", 0xe293ad02, Enemy::staticClass(),
                    (qelFactory<UfoSaucerZoravar, BasicLink>))

using RpcUfoSaucerZoravarConstruct = GameCall<0xd0f794ea, 3, &Enemy::local_constructCall>;
// Registered; the enemy base's death and attack calls are the ones sent.
using RpcUfoSaucerZoravarDeath = GameCall<0xf861ac48, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcUfoSaucerZoravarAttack = GameCall<0x7aca4b7d, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Varint>;
GAME_REGISTER_CALL(RpcUfoSaucerZoravarConstruct)
GAME_REGISTER_CALL(RpcUfoSaucerZoravarDeath)
GAME_REGISTER_CALL(RpcUfoSaucerZoravarAttack)

namespace {
constexpr float kUfoSaucerZoravarPi = 3.14159265358979323846f;
}

// The timed attacks come every 5 to 20 intervals. Hit points are 1000 plus 200 per planet index.
// The overlay gets its skin once here; tick then only moves it.
UfoSaucerZoravar::UfoSaucerZoravar() {
    setPilot(L"ufoPilot:4", L"ufoPilot:5");
    points = 5000;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x08;
    attackIntervalMin = 5.0;
    attackIntervalMax = 20.0;
    carryPilotDrops();
    baseHitPoints = 1000;
    hitPointsPerPlanet = 200;
    overlaySprite.setTransform(ClientEffects::skin(L"ufoPilot:6"), nullptr, nullptr, nullptr, nullptr);
}

UfoSaucerZoravar::~UfoSaucerZoravar() = default;

void UfoSaucerZoravar::construct() { RpcUfoSaucerZoravarConstruct::send(this); }

// The overlay copies the saucer's position and rotation after the base tick, so it follows the
// rock.
void UfoSaucerZoravar::tick(double total, double dt) {
    UfoSaucer::tick(total, dt);
    clientOnly([&] { overlaySprite.setTransform(nullptr, &position, &rotation, nullptr, nullptr); });
}

// The overlay is drawn last, on top of the body and the pilot.
void UfoSaucerZoravar::render() {
    UfoSaucer::render();
    overlaySprite.render();
}

// The kind is ignored. On the server, a random player's ship is targeted. If there is no root,
// player or ship, no egg is launched.
void UfoSaucerZoravar::local_attack(int32_t, Vector where, float depth) {
    serverOnly([&] {
        MyRootObject* root = MyRootObject::find();
        PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
        PlayerObject* ship = player ? player->ship.get() : nullptr;
        if (!ship) return;
        // The egg is aimed at the ship and starts up to 30 units to either side of that line,
        // along a + π/2. For example, with a = 0 and v = 20 it starts at (where.x, where.y + 20).
        // It moves at speed 150.
        const float a = std::atan2(ship->position.y - where.y, ship->position.x - where.x);
        const float v = ClientEffects::random01() * 60.0f - 30.0f;
        Egg* egg = registerNew(new Egg(), "local_attack", __FILE__, __LINE__);
        egg->launch(false, false,
                    Vector(where.x + std::cos(a + kUfoSaucerZoravarPi / 2) * v, where.y + std::sin(a + kUfoSaucerZoravarPi / 2) * v, 0.0f), depth, a,
                    150.0f);
        QelBase::rpcNetConstruct(egg);
        QelBase::rpcNetPostConstruct(egg);
        if (GameController* gc = GameController::find())
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), egg);
    });
    // The drop sound plays outside the server block, so it also plays when no egg was launched.
    playSoundAt(ClientEffects::sound(L"eggDrop"), Vector(where.x, where.y, depth), depth, -0.25f, 0.25f);
}

// After the base death creates the wreck, the server builds a Devirov, constructs and admits it,
// and gives it a skin style from nextRandom() % 48, which is 0 to 47. Its gaze mode is set to 2
// before it is sent off.
void UfoSaucerZoravar::local_onDeath(GameObject* killer) {
    UfoSaucer::local_onDeath(killer);
    serverOnly([&] {
        Devirov* pilot = registerNew(new Devirov(), "local_onDeath", __FILE__, __LINE__);
        pilot->construct();
        admitPilot(pilot);
        pilot->setSkinStyle(0, static_cast<int32_t>(nextRandom() % 48u));
        pilot->setGazeMode(2);
        sendPilotOff(pilot, "local_onDeath");
    });
}
