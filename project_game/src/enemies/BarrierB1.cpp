// BarrierB1: constants and circles.
#include "BarrierB1.h"

#include "GameCall.h"

// Registers BarrierB1 under Barrier with its factory.
QEL_IMPLEMENT_CLASS(BarrierB1, L"_e6074dfa", 0xe6074dfa, Barrier::staticClass(), (qelFactory<BarrierB1, BasicLink>))

using RpcBarrierB1Construct = GameCall<0x8e9a5462, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                    gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcBarrierB1Construct)

BarrierB1::BarrierB1() { setBlock(L"barrier", 9, 1000, -0.1f, true, 10000, 1.0f / 60.0f); }

void BarrierB1::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    // Unlike in the A blocks, the middle circle sits at the origin. Three circles of radius 12, 22
    // apart, overlap their neighbours by 2, so the body spans x from -34 to 34.
    static const Circle kCircles[] = {{0.0f, 0.0f, 12.0f}, {-22.0f, 0.0f, 12.0f}, {22.0f, 0.0f, 12.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

// Sent under B1's own call id; the handler still dispatches through Barrier's virtual
// local_construct.
void BarrierB1::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierB1Construct::send(this, anchorEnemy, factor, newScale, arc, offset);
}
