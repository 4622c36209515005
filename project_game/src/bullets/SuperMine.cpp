// SuperMine: the charge effect, the fuse and the blast.
#include "SuperMine.h"

#include "ClientEffects.h"
#include "EffectEnergyPull.h"
#include "GameCall.h"
#include "PlayerInfo.h"
#include "RoleBlocks.h"
#include "SuperBlast.h"

QEL_IMPLEMENT_CLASS(SuperMine, L"_5fbd79f8", 0x5fbd79f8, GameObject::staticClass(), (qelFactory<SuperMine, BasicLink>))

using RpcSuperMineConstruct = GameCall<0x083e15e0, 3, &SuperMine::local_constructCall, gamecall::Pointer<PlayerInfo>,
                                       gamecall::Vector2>;
using RpcSuperMineExplode = GameCall<0x07b4f4cc, 3, &SuperMine::local_explode>;
GAME_REGISTER_CALL(RpcSuperMineConstruct)
GAME_REGISTER_CALL(RpcSuperMineExplode)

SuperMine::SuperMine() = default;

// The call carries a single vector, so the depth rides in its z; local_constructCall splits it
// back into a flat position and z.
void SuperMine::construct(PlayerInfo* owner, Vector where, float z) {
    RpcSuperMineConstruct::send(this, owner, Vector(where.x, where.y, z));
}

void SuperMine::explode() { RpcSuperMineExplode::send(this); }

// Reached on every peer through the construct call, so every peer counts the launch. The charge
// effect is added as a child, so it is removed together with the mine.
void SuperMine::local_construct(PlayerInfo* owner, Vector where, float z) {
    setPlayerOwner(owner);
    position = Vector(where.x, where.y, z);
    updateVisuals();
    SuperBlast::countLaunch();
    clientOnly([&] {
        // The charge is the mine's child: it goes with the mine.
        addTail(new EffectEnergyPull(0, position, z, 6.0, 2.0f, 1.0));
        playSoundAt(ClientEffects::sound(L"superMine"), position, z, 0.0f, 0.0f);
    });
}

// Only the server counts the fuse down and decides the blast; the base tick still runs on every
// peer.
void SuperMine::tick(double total, double dt) {
    serverOnly([&] {
        fuse -= dt;
        // The deletion mark keeps later ticks, before the mine is removed, from sending a second
        // explode call.
        if (fuse <= 0.0 && !bMarkedForDeletion) {
            explode();
            bMarkedForDeletion = 1;
        }
    });
    QelBase::tick(total, dt);
}

// The mine's blast shows the ring without the burst.
void SuperMine::local_explode() { SuperBlast::go(this, 0xffffc000u, false); }
