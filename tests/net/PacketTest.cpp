// The packet codec byte for byte: every encoding written and read back by the same call, the bit
// stream's layout, references, buffer surgery, and a table of malformed inputs that must mark
// the packet broken instead of ending the program.
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "NetTestSupport.h"
#include "Packet.h"
#include "ResourceManager.h"
#include "RuntimeClassManager.h"

using nettest::hex;
using nettest::packetFromHex;

namespace {

class PacketTest : public nettest::NetFixture {};

// Writes value with doIt into a fresh writing packet and records its bytes as hex. It then rewinds
// and reads them back with the same call into a default-constructed T. The read must leave the
// packet unbroken and consume every byte written.
template <class T, class Do>
void roundTrip(T value, Do doIt, std::string& bytes, T& back) {
    Packet out(1, 64);
    T v = value;
    doIt(out, &v);
    bytes = hex(out);
    out.rewindToRead();
    back = T();
    doIt(out, &back);
    EXPECT_FALSE(out.isBroken());
    EXPECT_EQ(out.bytesLeft(), 0);
}

}  // namespace

// Seven bits go in each byte, low bits first, with the top bit marking that more bytes follow. For
// example, 300 is 0x12C: its low seven bits 0x2C plus the continuation bit give AC, and the
// remaining 2 gives 02. A full 32-bit value takes five bytes.
TEST_F(PacketTest, UnsignedVarints) {
    struct Case { uint32_t value; const char* bytes; };
    const Case cases[] = {
        {0, "00"}, {127, "7F"}, {128, "80 01"}, {300, "AC 02"}, {16384, "80 80 01"},
        {2147483647u, "FF FF FF FF 07"}, {4294967295u, "FF FF FF FF 0F"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        uint32_t back;
        roundTrip<uint32_t>(c.value, [](Packet& p, uint32_t* v) { p.doVarint(v); }, bytes, back);
        EXPECT_EQ(bytes, c.bytes) << c.value;
        EXPECT_EQ(back, c.value);
    }
}

// The first byte holds six magnitude bits, the sign in 0x40 and the continuation bit in 0x80, and
// each later byte holds seven bits. So −1 is 41, and 100 is 0x24 plus the continuation bit, giving
// A4, followed by 100 >> 6 = 1. INT_MIN's magnitude of 2^31 still fits in five bytes.
TEST_F(PacketTest, SignedVarints) {
    struct Case { int32_t value; const char* bytes; };
    const Case cases[] = {
        {0, "00"}, {1, "01"}, {-1, "41"}, {63, "3F"}, {-63, "7F"}, {64, "80 01"}, {-64, "C0 01"},
        {100, "A4 01"}, {8192, "80 80 01"}, {INT_MIN, "C0 80 80 80 10"}, {INT_MAX, "BF FF FF FF 0F"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        int32_t back;
        roundTrip<int32_t>(c.value, [](Packet& p, int32_t* v) { p.doInt(v); }, bytes, back);
        EXPECT_EQ(bytes, c.bytes) << c.value;
        EXPECT_EQ(back, c.value);
    }
}

// The writer truncates rather than rounds, and it saturates: 1000.7 reads back as 1000.5, and
// every value from 130000 up, infinity included, writes 7FEF, which reads as 129984. Values too
// small to hold become code 0010, negative zero writes as plain zero, and NaN writes zero.
TEST_F(PacketTest, HalfFloatsClampAndTruncate) {
    struct Case { float value; uint16_t code; float read; };
    const Case cases[] = {
        {1.0f, 0x3C00, 1.0f}, {0.5f, 0x3800, 0.5f}, {-2.0f, 0xC000, -2.0f}, {640.0f, 0x6100, 640.0f},
        {0.1f, 0x2E66, 0.0999755859375f}, {1000.7f, 0x63D1, 1000.5f}, {1e-6f, 0x0010, 3.0994415283203125e-5f},
        {2.0e-5f, 0x0010, 3.0994415283203125e-5f}, {130000.0f, 0x7FEF, 129984.0f}, {200000.0f, 0x7FEF, 129984.0f},
        {1e9f, 0x7FEF, 129984.0f}, {-1e9f, 0xFFEF, -129984.0f}, {65504.0f, 0x7BFF, 65504.0f},
        {0.0f, 0x0000, 0.0f}, {-0.0f, 0x0000, 0.0f}, {-1e-6f, 0x8010, -3.0994415283203125e-5f},
        {INFINITY, 0x7FEF, 129984.0f}, {NAN, 0x0000, 0.0f},
    };
    for (const Case& c : cases) {
        std::string bytes;
        float back;
        roundTrip<float>(c.value, [](Packet& p, float* v) { p.doFloat16(v); }, bytes, back);
        const uint16_t h = c.code;
        // The code is compared as it lies in memory, so the expected hex follows the host's byte
        // order.
        EXPECT_EQ(bytes, hex(reinterpret_cast<const uint8_t*>(&h), 2)) << c.value;
        EXPECT_EQ(back, c.read) << c.value;
        EXPECT_FALSE(std::signbit(back) && back == 0.0f) << "zero reads as +0";
    }
}

// Writing sets both variables to 0.1f's value. Reading shows what was stored: the two-byte half
// code reads back as 0.0999755859375, while the four-byte float keeps 0.1f.
TEST_F(PacketTest, DoublesKeepWhatAFloatHolds) {
    Packet out(1, 16);
    double a = 0.1, b = 0.1;
    out.doDouble16(&a);
    out.doDoubleAsFloat(&b);
    EXPECT_EQ(a, static_cast<double>(0.1f));
    EXPECT_EQ(b, static_cast<double>(0.1f));
    EXPECT_EQ(hex(out), "66 2E CD CC CC 3D");
    out.rewindToRead();
    double ra = 0, rb = 0;
    out.doDouble16(&ra);
    out.doDoubleAsFloat(&rb);
    EXPECT_EQ(ra, 0.0999755859375);
    EXPECT_EQ(rb, static_cast<double>(0.1f));
    // Beyond the float range the writer saturates instead of converting out of range.
    Packet big(1, 8);
    double huge = 1e300;
    big.doDoubleAsFloat(&huge);
    EXPECT_EQ(huge, static_cast<double>(FLT_MAX));
}

// The first bool reserves a byte at the cursor, and later bits fill that byte even after other
// data is written. True, false, true become bits 0 to 2, 0b101 = 05, ahead of the int's 05. Five
// more trues make FD, the ninth bit starts a new byte 01, and six bits of 0x2D go above it: 0x2D
// << 1 | 1 = 5B.
TEST_F(PacketTest, BitsShareAByteReservedByTheFirstBit) {
    Packet out(1, 16);
    bool t = true, f = false;
    int32_t five = 5;
    out.doBool(&t);
    out.doInt(&five);
    out.doBool(&f);
    out.doBool(&t);
    EXPECT_EQ(hex(out), "05 05");
    // Five more bits fill the byte; the ninth opens a new one at the cursor.
    for (int i = 0; i < 5; ++i) out.doBool(&t);
    EXPECT_EQ(hex(out), "FD 05");
    out.doBool(&t);
    EXPECT_EQ(hex(out), "FD 05 01");
    uint8_t code = 0x2D;   // 101101
    out.doBits(&code, 6);
    EXPECT_EQ(hex(out), "FD 05 5B");

    out.rewindToRead();
    bool a, b, c;
    int32_t v;
    out.doBool(&a);
    out.doInt(&v);
    out.doBool(&b);
    out.doBool(&c);
    EXPECT_TRUE(a);
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    for (int i = 0; i < 5; ++i) out.doBool(&a);
    out.doBool(&a);
    uint8_t back = 0xC0;   // bits above the six read stay as they were
    out.doBits(&back, 6);
    // 0xC0 | 0x2D = 0xED.
    EXPECT_EQ(back, 0xED);
    EXPECT_FALSE(out.isBroken());
}

// The first byte is the UTF-8 byte count, and the bytes after it are masked, so é (two bytes) and
// € (three) give a count of 05. The limit 2 counts characters, not bytes: é€ passes it, while
// three one-byte characters fail it in the malformed table.
TEST_F(PacketTest, WideStringsTravelAsMaskedUtf8) {
    struct Case { std::wstring text; const char* bytes; };
    const Case cases[] = {
        {L"", "00"},
        {L"AB", "02 1B 18"},
        {L"\u00E9\u20AC", "05 99 F3 B8 D8 F6"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        UString back;
        roundTrip<UString>(c.text, [](Packet& p, UString* v) { p.doUString(v, 2); }, bytes, back);
        EXPECT_EQ(bytes, c.bytes) << testing::PrintToString(c.text);
        EXPECT_EQ(back, c.text);
    }
    // A zero byte in the middle ends the text.
    std::unique_ptr<Packet> in(packetFromHex("03 3B 5A 38"));
    UString s;
    in->doUString(&s);
    EXPECT_EQ(s, L"a");
    EXPECT_FALSE(in->isBroken());
}

// With a role installed, a reference is written as the object's id: 40 becomes 28 and null becomes
// 00. Both calls report whether the reference is non-null. Reading resolves the id through the
// role's findObject and overwrites b with null.
TEST_F(PacketTest, ObjectReferencesAreIds) {
    nettest::MapRole role;
    theEngine->network->role = &role;
    QelBase target;
    target.objectUID = 40;
    role.objects[40] = &target;
    Packet out(1, 16);
    QelBase* p = &target;
    QelBase* none = nullptr;
    EXPECT_TRUE(out.doPointer2(&p));
    EXPECT_FALSE(out.doPointer(&none));
    EXPECT_EQ(hex(out), "28 00");
    out.rewindToRead();
    QelBase* a = nullptr;
    QelBase* b = &target;
    EXPECT_TRUE(out.doPointer2(&a));
    EXPECT_FALSE(out.doPointer(&b));
    EXPECT_EQ(a, &target);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(out.isBroken());
    theEngine->network->role = nullptr;

    // A local packet keeps raw addresses.
    Packet local(Packet::FLAG_LOCAL, 16);
    local.doPointer(&p);
    // Eight bytes, the raw address itself.
    EXPECT_EQ(local.getLength(), 8);
    local.rewindToRead();
    QelBase* raw = nullptr;
    local.doPointer(&raw);
    EXPECT_EQ(raw, &target);
}

// A class is normally written as the varint of its index in the array that buildClassArray fills.
// With FLAG_CLASS_IDS it is four bytes of id instead, and both forms read back to the same
// RuntimeClass.
TEST_F(PacketTest, ClassesAsRegistryIndicesOrIds) {
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    registry->buildClassArray();
    RuntimeClass* entry = QelBase::staticClass();
    ASSERT_GE(entry->index, 0);
    Packet out(1, 16);
    out.doClassID(&entry);
    uint32_t index = static_cast<uint32_t>(entry->index);
    Packet expect(1, 16);
    expect.doVarint(&index);
    EXPECT_EQ(hex(out), hex(expect));
    out.rewindToRead();
    RuntimeClass* back = nullptr;
    out.doClassID(&back);
    EXPECT_EQ(back, entry);

    Packet ids(Packet::FLAG_CLASS_IDS, 16);
    ids.doClassID(&entry);
    EXPECT_EQ(hex(ids), "DD 73 8E 4E");
    ids.rewindToRead();
    back = nullptr;
    ids.doClassID(&back);
    EXPECT_EQ(back, entry);
}

// A resource is written as its registered name, count first and masked like other strings, and
// null is written as an empty name, 00. Reading looks the name up again.
TEST_F(PacketTest, ResourceReferencesAreNames) {
    QelBase sprite;
    theEngine->resourceManager->addResource(L"sparkB:1", &sprite);
    Packet out(1, 32);
    QelBase* p = &sprite;
    QelBase* none = nullptr;
    out.doResourcePointer2(&p);
    out.doResourcePointer2(&none);
    EXPECT_EQ(hex(out), "08 29 2A 3B 28 31 18 60 6B 00");
    out.rewindToRead();
    QelBase* a = nullptr;
    QelBase* b = &sprite;
    out.doResourcePointer2(&a);
    out.doResourcePointer2(&b);
    EXPECT_EQ(a, &sprite);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(out.isBroken());
}

// The colour comes out as 22 33 44 11, with its top byte moved last. The address is the IP's four
// bytes low first, 07 00 00 0A, then port 23016 = 0x59E8 as E8 59. doVector2 takes two half floats
// (4 bytes), doVector3 three (6 bytes) and doVector2Raw two full floats (8 bytes), and both
// two-part writers zero the caller's z.
TEST_F(PacketTest, ColoursAddressesAndVectors) {
    Packet out(1, 64);
    uint32_t colour = 0x11223344;
    NetAddress address = NetAddress::parse(L"10.0.0.7:23016");
    Vector v2(1.0f, 2.0f, 9.0f), v3(1.0f, 2.0f, 3.0f), r2(0.1f, 0.2f, 7.0f);
    out.doUColor(&colour);
    out.doAddress(&address);
    out.doVector2(&v2);
    out.doVector3(&v3);
    out.doVector2Raw(&r2);
    EXPECT_EQ(v2.z, 0.0f);
    EXPECT_EQ(r2.z, 0.0f);
    EXPECT_EQ(hex(out.data(), 10), "22 33 44 11 07 00 00 0A E8 59");
    EXPECT_EQ(out.getLength(), 10 + 4 + 6 + 8);
    out.rewindToRead();
    uint32_t c = 0;
    NetAddress a;
    Vector b2(5, 5, 5), b3, br2(5, 5, 5);
    out.doUColor(&c);
    out.doAddress(&a);
    out.doVector2(&b2);
    out.doVector3(&b3);
    // Reading a two-part vector sets z to 0 over the 5 already there.
    out.doVector2Raw(&br2);
    EXPECT_EQ(c, 0x11223344u);
    EXPECT_EQ(a, address);
    EXPECT_EQ(b2, Vector(1, 2, 0));
    EXPECT_EQ(b3, Vector(1, 2, 3));
    EXPECT_EQ(br2, Vector(0.1f, 0.2f, 0.0f));
}

// A capacity of −1 gives 262144 bytes, and 0 allocates no buffer at all.
TEST_F(PacketTest, CapacityAndSurgery) {
    Packet big(1, -1);
    EXPECT_EQ(big.getCapacity(), 262144);
    Packet none(1, 0);
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(none.getLength(), 0);

    Packet a(1, 16);
    uint32_t w = 0x04030201;
    a.doDWORD(&w);
    a.node = nullptr;
    a.sequence = 7;
    a.bMoreFragments = true;
    // concat joins a's bytes with two of them starting at offset 1. The result keeps a's sequence
    // and bMoreFragments and is left writing.
    std::unique_ptr<Packet> joined(a.concat(&a, 1, 2));
    EXPECT_EQ(hex(*joined), "01 02 03 04 02 03");
    EXPECT_EQ(joined->sequence, 7);
    EXPECT_TRUE(joined->bMoreFragments);
    EXPECT_TRUE(joined->isWriting());

    joined->rewindToRead();
    uint8_t first;
    joined->doBytes(&first, 1);
    // After one byte is read, split(3) hands the next three over as a reading packet and moves
    // past them. Asking for more than the two bytes left gives null and marks the packet broken.
    std::unique_ptr<Packet> piece(joined->split(3));
    ASSERT_TRUE(piece);
    EXPECT_EQ(hex(*piece), "02 03 04");
    EXPECT_TRUE(piece->isReading());
    EXPECT_EQ(joined->bytesLeft(), 2);
    EXPECT_EQ(joined->split(3), nullptr);   // only two left
    EXPECT_TRUE(joined->isBroken());

    Packet target(1, 8);
    // setReadSize(0) empties target. Each append adds piece's three bytes, leaves target writing
    // and copies piece's sequence 7.
    target.setReadSize(0);
    piece->append(&target);
    piece->append(&target);
    EXPECT_TRUE(target.isWriting());
    EXPECT_EQ(hex(target), "02 03 04 02 03 04");
    EXPECT_EQ(target.sequence, 7);

    // An empty range gives 0. A length of −1 means the whole packet, and 0xCBF43926 is the
    // standard CRC-32 check value for 123456789.
    EXPECT_EQ(a.crc(0, 0), 0u);
    Packet text(1, 16);
    text.doBytes(const_cast<char*>("123456789"), 9);
    EXPECT_EQ(text.crc(0, -1), 0xCBF43926u);
    EXPECT_EQ(text.crc(0, 9), 0xCBF43926u);
}

TEST_F(PacketTest, MalformedInputMarksThePacketBroken) {
    nettest::MapRole role;
    // Id 3 is mapped to null, so an id the role knows can still resolve to no object.
    role.objects[3] = nullptr;
    RuntimeClassManager::getInstance()->buildClassArray();
    struct Case {
        const char* name;
        const char* bytes;
        int32_t flags;
        bool withRole;
        std::function<bool(Packet&)> read;   // true when the read gave back zero / empty / null
    };
    const Case cases[] = {
        {"varint of six bytes", "80 80 80 80 80 01", 1, false, [](Packet& p) { uint32_t v = 9; p.doVarint(&v); return v == 0; }},
        {"int of six bytes", "80 80 80 80 80 01", 1, false, [](Packet& p) { int32_t v = 9; p.doInt(&v); return v == 0; }},
        {"varint cut short", "80 80", 1, false, [](Packet& p) { uint32_t v = 9; p.doVarint(&v); return v == 0; }},
        {"raw past the end", "01 02", 1, false, [](Packet& p) { uint32_t v = 9; p.doDWORD(&v); return v == 0; }},
        {"half past the end", "01", 1, false, [](Packet& p) { float v = 9; p.doFloat16(&v); return v == 0; }},
        {"bit of nothing", "", 1, false, [](Packet& p) { bool v = true; p.doBool(&v); return !v; }},
        {"string of 1024 bytes", "80 08", 1, false, [](Packet& p) { UString s = L"x"; p.doUString(&s); return s.empty(); }},
        {"string past the end", "05 1B", 1, false, [](Packet& p) { UString s = L"x"; p.doUString(&s); return s.empty(); }},
        {"string over its limit", "03 1B 1B 1B", 1, false, [](Packet& p) { UString s = L"x"; p.doUString(&s, 2); return s.empty(); }},
        {"class index out of range", "E0 D4 03", 1, false,
         [](Packet& p) { RuntimeClass* c = QelBase::staticClass(); p.doClassID(&c); return c == nullptr; }},
        {"unknown class id", "EF BE AD DE", Packet::FLAG_CLASS_IDS, false,
         [](Packet& p) { RuntimeClass* c = QelBase::staticClass(); p.doClassID(&c); return c == nullptr; }},
        {"unknown object id", "05", 1, true, [](Packet& p) { QelBase* o = nullptr; p.doPointer2(&o); return o == nullptr; }},
        {"mapped to nothing", "03", 1, true, [](Packet& p) { QelBase* o = nullptr; p.doPointer2(&o); return o == nullptr; }},
        {"object id without a role", "05", 1, false, [](Packet& p) { QelBase* o = nullptr; p.doPointer2(&o); return o == nullptr; }},
        {"unregistered resource", "04 34 35 2A 3F", 1, false,
         [](Packet& p) { QelBase* o = nullptr; p.doResourcePointer2(&o); return o == nullptr; }},
    };
    // Each case installs the role or not and reads once with its own call. The read must return
    // the empty value, the packet must be broken, and the cursor must sit at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theEngine->network->role = c.withRole ? &role : nullptr;
        std::unique_ptr<Packet> p(packetFromHex(c.bytes, c.flags));
        EXPECT_TRUE(c.read(*p));
        EXPECT_TRUE(p->isBroken());
        EXPECT_EQ(p->bytesLeft(), 0);   // loops over the data end here
        // Every read after that yields zero and moves nothing.
        int32_t i = 7;
        uint32_t u = 7;
        double d = 7;
        UString s = L"x";
        p->doInt(&i);
        p->doVarint(&u);
        p->doDouble16(&d);
        p->doUString(&s);
        EXPECT_EQ(i, 0);
        EXPECT_EQ(u, 0u);
        EXPECT_EQ(d, 0.0);
        EXPECT_TRUE(s.empty());
    }
    theEngine->network->role = nullptr;
}

// Misuse by the caller ends the program: rewinding a packet that is already reading, writing a
// 1024-character string, writing an object whose objectUID is negative, and writing past capacity.
TEST_F(PacketTest, ProgramErrorsAreFatal) {
    EXPECT_QEL_FATAL({
        Packet p(1, 8);
        p.rewindToRead();
        p.rewindToRead();
    }, "bWriting");
    EXPECT_QEL_FATAL({
        Packet p(1, 4096);
        UString s(1024, L'a');
        p.doUString(&s);
    }, "length<BUFFERSIZE");
    EXPECT_QEL_FATAL({
        Packet p(1, 8);
        QelBase o;
        QelBase* ref = &o;
        p.doPointer2(&ref);
    }, "objectUID>=0");
    EXPECT_QEL_FATAL({
        Packet p(1, 2);
        uint32_t v = 1;
        p.doDWORD(&v);
    }, "cursor+n<=buffer+capacity");
}
