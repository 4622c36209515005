// BarrierA3: constants and circles.
#include "BarrierA3.h"

#include "GameCall.h"

// Registers BarrierA3 under Barrier; the ids of the three A blocks run in sequence.
QEL_IMPLEMENT_CLASS(BarrierA3, L"_e6074ddb", 0xe6074ddb, Barrier::staticClass(), (qelFactory<BarrierA3, BasicLink>))

using RpcBarrierA3Construct = GameCall<0x68606183, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                    gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcBarrierA3Construct)

BarrierA3::BarrierA3() { setBlock(L"barrier", 6, 2000, -0.2f, true, 15000, 1.0f / 70.0f); }

// Barrier's common construction must come first, because the circles are added after it.
void BarrierA3::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    // The circles are the same as BarrierA2's. The two blocks differ only in setBlock's constants:
    // here 2000 hit points and a pitch of -0.2.
    static const Circle kCircles[] = {{0.0f, 2.0f, 16.0f}, {-22.0f, 0.0f, 12.0f}, {22.0f, 0.0f, 12.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

void BarrierA3::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierA3Construct::send(this, anchorEnemy, factor, newScale, arc, offset);
}
