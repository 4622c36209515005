// MotionWire: the argument forms that the motion calls add to the game's call template: a point
// whose depth stays with the sender, a varint held to a range, a double sent as a half float.
#pragma once

#include "GameCall.h"
#include "GameObject.h"

namespace gamecall {

// x and y as half floats; the depth in z stays with the sender and reaches a receiver as 0.
struct Point2 {
    using Value = Vector;
    static void io(Packet* p, Value& v, bool&) {
        p->doFloat16(&v.x);
        p->doFloat16(&v.y);
        if (p->isReading()) v.z = 0.0f;
    }
    static void keepUnsent(Value& asSent, const Value& built) { asSent.z = built.z; }
    static bool ok(const Value&) { return true; }
};

// A signed varint that a received call must hold within Lo..Hi (an easing or path style: one out
// of range would stop the game at its first use, so the peer's call is refused as bad data).
template <int32_t Lo, int32_t Hi>
struct VarintIn {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doVarint(&v); }
    static bool ok(const Value& v) { return v >= Lo && v <= Hi; }
};

// A style read from a received state: out of range, the state is bad data.
inline void checkStyle(Packet* p, int32_t style, int32_t hi) {
    if (p->isReading() && (style < 0 || style > hi)) p->markBroken();
}

struct Double16 {
    using Value = double;
    static void io(Packet* p, Value& v, bool&) { p->doDouble16(&v); }
    static bool ok(const Value&) { return true; }
};

}  // namespace gamecall
