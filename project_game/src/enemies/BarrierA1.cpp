// BarrierA1: constants and circles.
#include "BarrierA1.h"

#include "GameCall.h"

// Registers BarrierA1 under Barrier with its factory.
QEL_IMPLEMENT_CLASS(BarrierA1, L"_e6074dd9", 0xe6074dd9, Barrier::staticClass(), (qelFactory<BarrierA1, BasicLink>))

using RpcBarrierA1Construct = GameCall<0x5da6f701, 3, &Barrier::local_constructCall, gamecall::Pointer<Enemy>,
                                    gamecall::Float16, gamecall::Float16, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcBarrierA1Construct)

BarrierA1::BarrierA1() { setBlock(L"barrier", 0, 500, 0.0f, true, 10000, 1.0f / 90.0f); }

void BarrierA1::local_construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    Barrier::local_construct(anchorEnemy, factor, newScale, arc, offset);
    // The side circles sit 22 from the middle one with radius 12, so they overlap it and the body
    // runs from x = -34 to 34.
    static const Circle kCircles[] = {{0.0f, 2.0f, 12.0f}, {-22.0f, 0.0f, 12.0f}, {22.0f, 0.0f, 12.0f}};
    addCircles(kCircles, static_cast<int32_t>(sizeof kCircles / sizeof kCircles[0]));
}

// The call's handler is Barrier::local_constructCall, whose virtual local_construct reaches this
// class's override; the four floats travel as Float16 values.
void BarrierA1::construct(Enemy* anchorEnemy, float factor, float newScale, float arc, float offset) {
    RpcBarrierA1Construct::send(this, anchorEnemy, factor, newScale, arc, offset);
}
