// DroidB: its heads, hit points, attack rhythm and the aimed bolt.
#include "DroidB.h"

#include <cmath>

#include "BulletBolt3.h"
#include "ClientEffects.h"
#include "GameCall.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelMath.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(DroidB, L"_a6ec5e14", 0xa6ec5e14, Droid::staticClass(), (qelFactory<DroidB, BasicLink>))

// Registered; the enemy base's attack call is the one sent.
using RpcDroidBAttack = GameCall<0xd53de74f, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Varint>;
GAME_REGISTER_CALL(RpcDroidBAttack)

DroidB::DroidB() {
    // The second pair of heads and more hit points than DroidA's 2000.
    setHeads(L"droidHead:2", L"droidHead:3");
    baseHitPoints = 3000;
    // Equal minimum and maximum make the interval fixed: the first shot comes after 3 seconds,
    // then one every 1.5. A burst count of 1 means a single bolt per attack.
    firstAttackDelay = 3.0;
    attackIntervalMin = 1.5;
    attackIntervalMax = 1.5;
    burstCount = 1;
    burstInterval = 0.25;
}

// The server creates and places the bolt, while every client plays the zap. Both run from the same
// attack call.
void DroidB::local_attack(int32_t, Vector where, float depth) {
    serverOnly([&] {
        MyRootObject* root = MyRootObject::find();
        PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
        PlayerObject* ship = player ? player->ship.get() : nullptr;
        // Without a root object, player or ship, no bolt is made. Clients still play the zap.
        if (!ship) return;
        // The aim uses only the x and y of the 3D direction. A ship at (100, 0) seen from (0, 0)
        // gives atan2(0, 1) = 0, straight along +x.
        const Vector d = normalize(Vector(ship->position.x - where.x, ship->position.y - where.y, ship->position.z - depth));
        BulletBolt3* bolt = registerNew(new BulletBolt3(), "local_attack", __FILE__, __LINE__);
        bolt->launch(Vector(where.x, where.y, 0.0f), depth, std::atan2(d.y, d.x), BOLT_SPEED);
        QelBase::rpcNetConstruct(bolt);
        QelBase::rpcNetPostConstruct(bolt);
        // The bolt joins the enemy shots layer only when a controller is found.
        if (GameController* gc = GameController::find())
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
    });
    clientOnly([&] {
        // Only a visible droid makes the sound.
        if (bVisible) playSoundAt(ClientEffects::sound(L"zap3"), where, depth, 0.0f, 0.0f);
    });
}
