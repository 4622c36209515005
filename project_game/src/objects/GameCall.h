// GameCall: the remote calls of the game classes in one template. A call names its class id, its
// flags, the handler it runs on the target and the wire form of each argument; its registry entry
// is "_" plus the id in eight hex digits. A received call whose target or object argument is no
// longer on this machine (a deletion crossed it on the wire) is skipped with a log line, never
// fatal; a target of the wrong class is refused as bad data.
#pragma once

#include <cmath>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Logger.h"
#include "NetRole.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "Vector.h"

namespace gamecall {

UString registryName(uint32_t classId);

// Reads or writes an object reference in the wire form of Packet::doPointer2; reading an id that
// this machine does not know leaves null and sets missing instead of breaking the packet.
void tolerantPointer(Packet* packet, QelBase** object, bool& missing);

struct Int {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value&) { return true; }
};
// A 32-bit integer that a received call must hold within Lo..Hi (else the peer's data is bad).
template <int32_t Lo, int32_t Hi>
struct IntIn {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return v >= Lo && v <= Hi; }
};
// The HUD's messengers: 1, 2, 3 or 9, as a varint.
struct Messenger {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doVarint(&v); }
    static bool ok(const Value& v) { return v == 1 || v == 2 || v == 3 || v == 9; }
};
struct Varint {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doVarint(&v); }
    static bool ok(const Value&) { return true; }
};
struct Float32 {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat(&v); }
    static bool ok(const Value&) { return true; }
};
struct Bool {
    using Value = bool;
    static void io(Packet* p, Value& v, bool&) { p->doBool(&v); }
    static bool ok(const Value&) { return true; }
};
struct Float16 {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value&) { return true; }
};
// A half float that a received call must hold within what the check allows (else the peer's
// data is bad); the check takes the value as a float or a double.
template <auto Check>
struct CheckedFloat16 {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return Check(v); }
};
// A time, a length or a scale: finite and not negative (NaN refused).
inline bool finiteNotNegative(double v) { return std::isfinite(v) && v >= 0.0; }
using NonNegativeFloat16 = CheckedFloat16<&finiteNotNegative>;
// The value as a sender puts it into a NonNegativeFloat16: one a receiver would refuse (and drop
// this peer for) leaves as 0.
inline float notNegativeOrZero(double v) { return finiteNotNegative(v) ? static_cast<float>(v) : 0.0f; }
struct Raw32 {
    using Value = uint32_t;
    static void io(Packet* p, Value& v, bool&) { p->doDWORD(&v); }
    static bool ok(const Value&) { return true; }
};
struct Vector2 {
    using Value = Vector;
    static void io(Packet* p, Value& v, bool&) { p->doVector2(&v); }
    static bool ok(const Value&) { return true; }
};
// A half float or a plane position that a received call must hold as finite numbers (the
// sender's game never makes others).
struct FiniteFloat16 {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return std::isfinite(v); }
};
struct FiniteVector2 {
    using Value = Vector;
    static void io(Packet* p, Value& v, bool&) { p->doVector2(&v); }
    static bool ok(const Value& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};
template <int32_t MaxLength>
struct Text {
    using Value = UString;
    // A longer text is cut to the limit before it is written (the writer would stop the game).
    static void io(Packet* p, Value& v, bool&) {
        if (p->isWriting() && static_cast<int32_t>(v.size()) > MaxLength) v.resize(static_cast<size_t>(MaxLength));
        p->doUString(&v, MaxLength);
    }
    static bool ok(const Value& v) { return static_cast<int32_t>(v.size()) <= MaxLength; }
};
// An object reference of class T (or none).
template <class T>
struct Pointer {
    using Value = T*;
    static void io(Packet* p, Value& v, bool& missing) {
        QelBase* o = v;
        tolerantPointer(p, &o, missing);
        if (p->isReading()) {
            v = dynamic_cast<T*>(o);
            if (o && !v) p->markBroken();   // an object of another class: the peer's data is bad
        }
    }
    static bool ok(const Value&) { return true; }
};

// A wire form may keep a part of its value with the sender (it never travels); such a form says
// so with keepUnsent(asSent, built), and the sender's copy read back from the wire takes it again.
template <class W, class = void>
struct KeepsUnsent : std::false_type {};
template <class W>
struct KeepsUnsent<W, std::void_t<decltype(W::keepUnsent(std::declval<typename W::Value&>(),
                                                         std::declval<const typename W::Value&>()))>>
    : std::true_type {};
template <class W>
void keepUnsent(typename W::Value& asSent, const typename W::Value& built) {
    if constexpr (KeepsUnsent<W>::value) W::keepUnsent(asSent, built);
}

template <class>
struct MemberOf;
template <class C, class... A>
struct MemberOf<void (C::*)(A...)> {
    using Class = C;
};

}  // namespace gamecall

template <uint32_t Id, int32_t Flags, auto Handler, class... Wire>
class GameCall : public RPC {
public:
    using Target = typename gamecall::MemberOf<decltype(Handler)>::Class;

    GameCall() : RPC(Flags) {}

    static RuntimeClass* staticClass() {
        static RuntimeClass entry(Id, gamecall::registryName(Id), RPC::staticClass(), &factory);
        return &entry;
    }
    RuntimeClass* getClass() const override { return staticClass(); }

    // Builds the call, sends it where its flags say and runs it here where they allow.
    static void send(Target* target, typename Wire::Value... values) {
        GameCall call;
        call.target = target;
        call.args = std::make_tuple(values...);
        call.RPC::send();
    }

    void netSerialize(Packet* packet) override {
        tolerantTarget(packet);
        ioAll(packet, std::index_sequence_for<Wire...>{});
    }
    bool isAcceptable() const override {
        if (bMissing) return true;   // skipped in execute
        return dynamic_cast<Target*>(target) != nullptr && allOk(std::index_sequence_for<Wire...>{});
    }
    void keepUnsentFrom(const RPC& built) override {
        keepAll(static_cast<const GameCall&>(built), std::index_sequence_for<Wire...>{});
    }
    void execute() override {
        if (bMissing) {
            QEL_LOG(L"Skipping call %s: it names an object this machine no longer has.", getClass()->name.c_str());
            return;
        }
        Target* t = dynamic_cast<Target*>(target);
        if (!t) return;
        run(t, std::index_sequence_for<Wire...>{});
    }

    std::tuple<typename Wire::Value...> args;
    bool bMissing = false;

private:
    static void* factory() { return static_cast<RPC*>(new GameCall()); }

    void tolerantTarget(Packet* packet) {
        if (packet->isWriting()) {
            packet->doPointer2(&target);
            return;
        }
        gamecall::tolerantPointer(packet, &target, bMissing);
        if (!target && !bMissing) packet->markBroken();   // a call needs a target
    }
    template <size_t... I>
    void ioAll(Packet* packet, std::index_sequence<I...>) {
        (void)packet;   // calls without arguments
        (Wire::io(packet, std::get<I>(args), bMissing), ...);
    }
    template <size_t... I>
    void keepAll(const GameCall& built, std::index_sequence<I...>) {
        (void)built;   // calls without arguments
        (gamecall::keepUnsent<Wire>(std::get<I>(args), std::get<I>(built.args)), ...);
    }
    template <size_t... I>
    bool allOk(std::index_sequence<I...>) const {
        return (true && ... && Wire::ok(std::get<I>(args)));
    }
    template <size_t... I>
    void run(Target* t, std::index_sequence<I...>) {
        (t->*Handler)(std::get<I>(args)...);
    }
};

// Puts a call class into the registry at start-up (in the source file of the class it calls).
#define GAME_REGISTER_CALL(Alias) static RuntimeClass* const gameCallRegistered_##Alias = Alias::staticClass();
