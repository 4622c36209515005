// BarrierA2: constants and circles.
#include "BarrierA2.h"

#include "GameCall.h"

// Registers BarrierA2 under Barrier; its id follows BarrierA1's by one.
QEL_IMPLEMENT_CLASS(BarrierA2, L"_e6074dda", 0xe6074dda, Barrier::staticClass(), (qelFactory<BarrierA2, BasicLink>))

using RpcBarrierA2Construct = GameCall<0xe303ac42, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                    gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcBarrierA2Construct)

BarrierA2::BarrierA2() { setBlock(L"barrier", 3, 1000, -0.1f, true, 12000, 1.0f / 80.0f); }

void BarrierA2::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    // Only the middle circle differs from BarrierA1's: radius 16 instead of 12. The body still
    // spans x from -34 to 34, since the side circles set its ends.
    static const Circle kCircles[] = {{0.0f, 2.0f, 16.0f}, {-22.0f, 0.0f, 12.0f}, {22.0f, 0.0f, 12.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

// Sent like BarrierA1's construct, but under this block's own call id.
void BarrierA2::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierA2Construct::send(this, anchorEnemy, factor, newScale, arc, offset);
}
