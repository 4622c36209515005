// BarrierB2: constants and circles.
#include "BarrierB2.h"

#include "GameCall.h"

// Registers BarrierB2 under Barrier.
QEL_IMPLEMENT_CLASS(BarrierB2, L"_e6074dfb", 0xe6074dfb, Barrier::staticClass(), (qelFactory<BarrierB2, BasicLink>))

using RpcBarrierB2Construct = GameCall<0x13f709a3, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                    gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcBarrierB2Construct)

BarrierB2::BarrierB2() { setBlock(L"barrier", 12, 2000, -0.2f, true, 12000, 1.0f / 50.0f); }

void BarrierB2::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    // The widest of the three-circle blocks: radius 20 in the middle and 16 at x = ±22. The body
    // spans x from -38 to 38, and neighbours overlap by 14.
    static const Circle kCircles[] = {{0.0f, 0.0f, 20.0f}, {-22.0f, 0.0f, 16.0f}, {22.0f, 0.0f, 16.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

// Goes out as B2's own call, carrying the anchor, factor, scale, arc and offset.
void BarrierB2::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierB2Construct::send(this, anchorEnemy, factor, newScale, arc, offset);
}
