// BarrierAppleCore: constants, circles and its bolt to the left.
#include "BarrierAppleCore.h"

#include "BossMoves.h"
#include "BulletBolt4A.h"
#include "EffectResources.h"
#include "GameCall.h"

// Registers BarrierAppleCore under Barrier, like the plain blocks.
QEL_IMPLEMENT_CLASS(BarrierAppleCore, L"_dde18b02", 0xdde18b02, Barrier::staticClass(), (qelFactory<BarrierAppleCore, BasicLink>))

using RpcBarrierAppleCoreConstruct = GameCall<0x75b2f2ea, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                              gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
// Every kind fires the same bolt: the kind is carried and never read.
using RpcBarrierAppleCoreAttack = GameCall<0x3412697d, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
GAME_REGISTER_CALL(RpcBarrierAppleCoreConstruct)
GAME_REGISTER_CALL(RpcBarrierAppleCoreAttack)

BarrierAppleCore::BarrierAppleCore() {
    // 3000 hit points from skin 0 of its own texture and a power-up chance of one half. It passes
    // false for the flag that the A and B blocks set.
    setBlock(L"barrierApplecore", 0, 3000, -0.4f, false, 25000, 0.5f);
    // Both masks are zero, so no damage kind is resisted and none counts as a weakness.
    resistantDamageMask = 0;
    weakDamageMask = 0;
    // The attack timer's gaps range from 3 to 7 seconds.
    attackIntervalMin = 3.0;
    attackIntervalMax = 7.0;
}

void BarrierAppleCore::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    static const Circle kCircles[] = {{0.0f, 0.0f, 22.0f}, {-22.0f, 0.0f, 12.0f}, {22.0f, 0.0f, 12.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

void BarrierAppleCore::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierAppleCoreConstruct::send(this, anchorEnemy, factor, newScale, arc, offset);
}

// The wire carries where as a two-dimensional value, so local_attack rebuilds it with z = 0 and
// takes the depth separately.
void BarrierAppleCore::sendAttack(int32_t kind, Vector where) { RpcBarrierAppleCoreAttack::send(this, where, kind); }

void BarrierAppleCore::local_attack(int32_t, Vector where, float depth) {
    BulletBolt4A* bolt = registerNew(new BulletBolt4A(), __func__, __FILE__, __LINE__);
    // The angle is fixed at pi, so the bolt always heads toward -x at speed 256, whatever the
    // block's rotation.
    bolt->launch(Vector(where.x, where.y, 0.0f), depth, 3.14159265358979323846f, 256.0f);
    BossMoves::fire(bolt);
    // The zap plays at the attack point on each peer that runs this.
    playSoundAt(EffectResources::sound(L"zap4"), where, depth, 0.0f, 0.0f);
}
