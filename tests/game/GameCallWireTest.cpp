// Every remote call class of the game, with awkward values in each of its arguments: what the
// sender runs (its call read back from its own bytes) equals, bit for bit, what a receiver reads,
// and for half floats that differs from the values the call was built with.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace gamecallwiretest {

using namespace gametest;

namespace {

// A packet without bytes that visits a call's arguments: filling, it hands each argument a value of
// its own (halves that the wire cannot hold); recording, it notes each argument as the call holds
// it, floats by their bits and objects by their ids.
class ArgumentTap : public Packet {
public:
    enum Mode { FILL, RECORD };
    struct Slot {
        char kind;   // 'h' half, 'f' float, 'i' integer, 'p' object, 's' text, 'b' bytes
        uint64_t value;
        bool operator==(const Slot& o) const { return kind == o.kind && value == o.value; }
    };

    explicit ArgumentTap(Mode mode) : Packet(FLAG_REPLICATION, 0) { bWriting = mode == RECORD; }

    void doBytes(void* p, int32_t n) override {
        if (!bWriting) std::memset(p, 0x5A, static_cast<size_t>(n));
        uint64_t sum = 0;
        for (int32_t i = 0; i < n; ++i) sum = sum * 131 + static_cast<uint8_t*>(p)[i];
        note('b', sum);
    }
    void doInt(int32_t* v) override { integer(v); }
    void doVarint(uint32_t* v) override {
        if (!bWriting) *v = 0;   // object references read as none, varint arguments as 0
        note('i', *v);
    }
    void doBool(bool* v) override {
        if (!bWriting) *v = true;
        note('i', *v ? 1 : 0);
    }
    void doDWORD(uint32_t* v) override {
        if (!bWriting) *v = 0x12345678u + static_cast<uint32_t>(slots.size());
        note('i', *v);
    }
    void doUColor(uint32_t* v) override { doDWORD(v); }
    void doFloat(float* v) override {
        if (!bWriting) *v = 1.1f + static_cast<float>(slots.size());
        note('f', bits(*v));
    }
    void doFloat16(float* v) override {
        if (!bWriting) *v = 100.3f + 17.13f * static_cast<float>(slots.size());
        note('h', bits(*v));
    }
    void doUString(UString* v, int32_t) override {
        if (!bWriting) *v = L"wire";
        note('s', std::hash<UString>()(*v));
    }
    bool doPointer(QelBase** o) override { return doPointer2(o); }
    bool doPointer2(QelBase** o) override {
        if (!bWriting) *o = nullptr;
        note('p', *o ? static_cast<uint64_t>((*o)->objectUID) : 0);
        return *o != nullptr;
    }
    bool doResourcePointer2(QelBase** o) override { return doPointer2(o); }

    std::vector<Slot> slots;

private:
    void integer(int32_t* v) {
        if (!bWriting) *v = 3 + static_cast<int32_t>(slots.size());
        note('i', static_cast<uint32_t>(*v));
    }
    void note(char kind, uint64_t value) { slots.push_back({kind, value}); }
    static uint64_t bits(float f) {
        uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    }
};

std::vector<ArgumentTap::Slot> record(RPC* call) {
    ArgumentTap tap(ArgumentTap::RECORD);
    call->netSerialize(&tap);
    return tap.slots;
}

std::string describe(const std::vector<ArgumentTap::Slot>& slots) {
    std::string out;
    for (const ArgumentTap::Slot& s : slots) out += std::string(1, s.kind) + ":" + std::to_string(s.value) + " ";
    return out;
}

}  // namespace

TEST(GameCallWire, EverySenderRunsWhatItsReceiversRead) {
    GameHarness game(1);
    ASSERT_TRUE(game.everyoneIn());
    QelBase* serverTarget = game.server()->findObject(1);
    ASSERT_NE(serverTarget, nullptr);
    ASSERT_NE(game.client()->findObject(1), nullptr);

    int32_t withHalves = 0, compared = 0;
    bool sawStateCall = false;
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->getHead(); c; c = c->nextClass) {
        if (c == RPC::staticClass() || !c->factory || !c->isKindOf(RPC::staticClass())) continue;
        const std::string name = wideToUtf8(c->name);
        std::unique_ptr<RPC> built(static_cast<RPC*>(c->createObject()));
        {
            ArgumentTap fill(ArgumentTap::FILL);
            built->netSerialize(&fill);
        }
        built->target = serverTarget;
        if (c->name == L"_7b13321b") sawStateCall = true;   // the engine's state change with its delay

        // The sender's run: its call read back from its own bytes.
        THEROLE = game.server();
        std::unique_ptr<RPC> asSent(game.server()->readBackAsSent(built.get()));
        THEROLE = nullptr;
        ASSERT_NE(asSent, nullptr) << name;

        // A receiver's run: the bytes the sender writes, read on the client.
        Packet wire(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
        THEROLE = game.server();
        built->netSerialize(&wire);
        wire.rewindToRead();
        THEROLE = game.client();
        std::unique_ptr<RPC> received(static_cast<RPC*>(c->createObject()));
        received->netSerialize(&wire);
        THEROLE = nullptr;
        ASSERT_FALSE(wire.isBroken()) << name;

        const auto sent = record(asSent.get()), got = record(received.get()), original = record(built.get());
        EXPECT_EQ(sent, got) << name << "\n  sender   " << describe(sent) << "\n  receiver " << describe(got);
        ++compared;
        bool hasHalf = false;
        for (size_t i = 0; i < original.size() && i < got.size(); ++i)
            if (original[i].kind == 'h') {
                hasHalf = true;
                EXPECT_NE(original[i].value, got[i].value) << name << " argument " << i << " is a half the wire holds";
            }
        withHalves += hasHalf ? 1 : 0;
    }
    EXPECT_TRUE(sawStateCall);
    EXPECT_GT(compared, 200);     // the game's calls are in the registry, not only the engine's
    EXPECT_GT(withHalves, 40);
}

}  // namespace gamecallwiretest
