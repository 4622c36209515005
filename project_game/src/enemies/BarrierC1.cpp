// BarrierC1: constants and circles.
#include "BarrierC1.h"

#include "GameCall.h"

// Registers BarrierC1 under Barrier.
QEL_IMPLEMENT_CLASS(BarrierC1, L"_e6074e1b", 0xe6074e1b, Barrier::staticClass(), (qelFactory<BarrierC1, BasicLink>))

using RpcBarrierC1Construct = GameCall<0xbf8db1c3, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                    gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcBarrierC1Construct)

BarrierC1::BarrierC1() { setBlock(L"barrier", 15, 4000, 0.0f, false, 100000, 1.0f); }

void BarrierC1::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    // One circle of radius 18 at the origin, the only single-circle block here; Barrier's
    // construction still runs first.
    static const Circle kCircles[] = {{0.0f, 0.0f, 18.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

// Sent under C1's own call id: the anchor goes as a pointer and the four floats as Float16 values.
void BarrierC1::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierC1Construct::send(this, anchorEnemy, factor, newScale, arc, offset);
}
