// Packet: the varint, half-float, bit-stream, string and reference encodings, and the buffer
// surgery the transport uses. Every read checks what is really left before it trusts a count.
#include "Packet.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "ColorMatrix.h"
#include "Digest.h"
#include "ErrorManager.h"
#include "LittleEndian.h"
#include "NetRole.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "RuntimeClassManager.h"

namespace {
// Doubles beyond the float range would make the conversion undefined; they saturate instead.
float toFloat(double v) {
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

uint32_t floatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

float bitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
}  // namespace

// A negative capacity selects DEFAULT_CAPACITY, and zero allocates nothing. size starts at
// capacity and the cursor at the start of the buffer.
Packet::Packet(int32_t flags_, int32_t capacity_) : flags(flags_), capacity(capacity_ < 0 ? DEFAULT_CAPACITY : capacity_) {
    size = capacity;
    if (capacity > 0) buffer = new uint8_t[capacity];
    cursor = buffer;
}

Packet::~Packet() { delete[] buffer; }

void Packet::markBroken() {
    bBroken = true;
    // While reading, the cursor jumps to the end so that no bytes count as left. The bit state is
    // dropped so the next bool starts afresh.
    if (!bWriting) cursor = buffer + size;
    bitByte = nullptr;
    bitMask = 0;
    bitCount = 0;
}

void Packet::clear() {
    cursor = buffer;
    bitByte = nullptr;
    bitMask = 0;
    bitCount = 0;
    size = capacity;
    bBroken = false;
}

void Packet::rewindToRead() {
    if (!bWriting) ErrorManager::assertFailed(L"bWriting", __func__, __FILE__, __LINE__);
    // getLength becomes the readable size, so a packet that was filled can then be read back from
    // its start.
    size = getLength();
    cursor = buffer;
    bitByte = nullptr;
    bitMask = 0;
    bitCount = 0;
    bWriting = false;
}

void Packet::setReadSize(int32_t n) {
    // Switches to reading the first n bytes, which must already be in the buffer.
    QEL_ASSERT(n >= 0 && n <= capacity);
    bWriting = false;
    size = n;
    cursor = buffer;
    bitByte = nullptr;
    bitMask = 0;
    bitCount = 0;
    bBroken = false;
}

bool Packet::reserve(int32_t n) {
    // Writing past capacity is an assertion failure rather than a broken flag. Reading fails once
    // the packet is broken, and a negative count or one beyond what is left breaks it.
    if (bWriting) {
        if (n > capacity - getPosition())
            ErrorManager::assertFailed(L"cursor+n<=buffer+capacity", __func__, __FILE__, __LINE__);
        return true;
    }
    if (bBroken) return false;
    if (n < 0 || n > size - getPosition()) {
        markBroken();
        return false;
    }
    return true;
}

void Packet::doRaw(void* p, int32_t n) {
    if (n <= 0) return;
    // reserve fails only while reading, so the caller's variable is then zeroed rather than left
    // stale.
    if (!reserve(n)) {
        std::memset(p, 0, static_cast<size_t>(n));
        return;
    }
    if (bWriting) std::memcpy(cursor, p, static_cast<size_t>(n));
    else std::memcpy(p, cursor, static_cast<size_t>(n));
    cursor += n;
}

void Packet::doBytes(void* p, int32_t n) { doRaw(p, n); }

void Packet::doHeader() {
    // The sequence goes as a varint, then bMoreFragments as the first bit of a bit byte.
    doVarint(&sequence);
    doBool(&bMoreFragments);
}

void Packet::doVarint(uint32_t* value) {
    // Seven bits per byte, lowest bits first, with the top bit set while more bytes follow: 300
    // goes out as 0xAC 0x02.
    if (bWriting) {
        uint32_t v = *value;
        do {
            uint8_t b = static_cast<uint8_t>(v & 0x7F);
            v >>= 7;
            if (v) b |= 0x80;
            reserve(1);
            *cursor++ = b;
        } while (v);
        return;
    }
    uint32_t v = 0;
    // Five bytes at most cover 32 bits, and a sixth continuation byte breaks the packet. Reading
    // 0xAC 0x02 gives 44 plus 2 shifted by 7, which is 300.
    for (int i = 0; i < 5; ++i) {
        if (!reserve(1)) {
            *value = 0;
            return;
        }
        const uint8_t b = *cursor++;
        v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            *value = v;
            return;
        }
    }
    markBroken();   // longer than 5 bytes
    *value = 0;
}

void Packet::doVarint(int32_t* value) {
    uint32_t v = static_cast<uint32_t>(*value);
    doVarint(&v);
    *value = static_cast<int32_t>(v);
}

void Packet::doInt(int32_t* value) {
    // Sign and magnitude: the first byte holds six magnitude bits, 0x40 for the sign and 0x80 for
    // more; each later byte holds seven bits. -100 goes out as 0xE4 0x01.
    if (bWriting) {
        const bool negative = *value < 0;
        uint32_t m = negative ? 0u - static_cast<uint32_t>(*value) : static_cast<uint32_t>(*value);
        uint8_t first = static_cast<uint8_t>(m & 0x3F);
        if (negative) first |= 0x40;
        m >>= 6;
        if (m) first |= 0x80;
        reserve(1);
        *cursor++ = first;
        while (m) {
            uint8_t b = static_cast<uint8_t>(m & 0x7F);
            m >>= 7;
            if (m) b |= 0x80;
            reserve(1);
            *cursor++ = b;
        }
        return;
    }
    if (!reserve(1)) {
        *value = 0;
        return;
    }
    uint8_t b = *cursor++;
    const bool negative = (b & 0x40) != 0;
    uint32_t m = b & 0x3F;
    int shift = 6;
    int count = 1;
    // Decoding 0xE4 0x01 gives 36 plus 1 shifted by 6, which is 100, negated by the sign bit. Five
    // bytes at most, since 6 + 4 × 7 bits cover 32.
    while (b & 0x80) {
        if (count == 5 || !reserve(1)) {
            markBroken();
            *value = 0;
            return;
        }
        b = *cursor++;
        ++count;
        m |= static_cast<uint32_t>(b & 0x7F) << shift;
        shift += 7;
    }
    *value = static_cast<int32_t>(negative ? 0u - m : m);
}

// Bools share one byte, eight at a time, lowest bit first. A new byte is reserved at the cursor
// only when the current one is used up, so bytes written in between come after it, and both sides
// must make the same calls in the same order.
bool Packet::nextBit() {
    if (bitByte) {
        bitMask = static_cast<uint8_t>(bitMask << 1);
        ++bitCount;
    }
    if (!bitByte || bitMask == 0) {
        if (!reserve(1)) return false;
        if (bWriting) *cursor = 0;
        bitByte = cursor++;
        bitMask = 1;
        bitCount = 0;
    }
    return true;
}

void Packet::doBool(bool* value) {
    if (!nextBit()) {
        *value = false;
        return;
    }
    if (bWriting) {
        if (*value) *bitByte = static_cast<uint8_t>(*bitByte | bitMask);
        else *bitByte = static_cast<uint8_t>(*bitByte & ~bitMask);
    } else {
        *value = (*bitByte & bitMask) != 0;
    }
}

void Packet::doBit(uint8_t* byte, int32_t index) {
    // index & 7 picks the bit, so index 9 means bit 1.
    const uint8_t mask = static_cast<uint8_t>(1u << (index & 7));
    bool bit = (*byte & mask) != 0;
    doBool(&bit);
    if (bWriting) return;
    if (bit) *byte = static_cast<uint8_t>(*byte | mask);
    else *byte = static_cast<uint8_t>(*byte & ~mask);
}

void Packet::doBits(uint8_t* byte, int32_t n) {
    // Handles up to eight bits of the byte, lowest first, each as one bool.
    for (int32_t i = 0; i < n && i < 8; ++i) doBit(byte, i);
}

void Packet::doDWORD(uint32_t* value) {
    uint8_t b[4];
    // Always four little-endian bytes, whatever the machine. On a failed read doRaw zeroes them
    // and the value becomes 0.
    writeLittleEndian32(b, static_cast<int32_t>(*value));
    doRaw(b, 4);
    if (!bWriting) *value = static_cast<uint32_t>(readLittleEndian32(b));
}

void Packet::doFloat(float* value) {
    uint32_t bits = floatBits(*value);
    doDWORD(&bits);
    if (!bWriting) *value = bitsFloat(bits);
}

uint16_t Packet::encodeHalf(float x) {
    const double xd = x;
    // Clamping keeps the float exponent within 112 to 143, so adding 16 and keeping five bits maps
    // it onto 0 to 31, with no codes for infinity or subnormals. The mantissa is cut to ten bits,
    // not rounded. 1.0f has exponent 127 and becomes 0x3C00.
    if (x > 0.0f) {
        if (xd < 3.1e-5) x = 3.1e-5f;
        if (x > 130000.0f) x = 130000.0f;
    } else if (x < 0.0f) {
        if (x < -130000.0f) x = -130000.0f;
        if (xd > -3.1e-5) x = -3.1e-5f;
    } else {
        return 0;   // either zero, and NaN, which has no code of its own
    }
    const uint32_t bits = floatBits(x);
    const uint32_t s = bits >> 31;
    const uint32_t e = (bits >> 23) & 0xFF;
    const uint32_t f = bits & 0x7FFFFF;
    return static_cast<uint16_t>((s << 15) | (((e + 16) & 31) << 10) | (f >> 13));
}

float Packet::decodeHalf(uint16_t h) {
    // Code 0 is reserved for zero, and no clamped nonzero value produces it. Adding 112 undoes the
    // shift, so 0x3C00 decodes to exponent 127, which is 1.0.
    if (h == 0) return 0.0f;
    const uint32_t s = (h >> 15) & 1;
    const uint32_t e = ((h >> 10) & 31) + 112;
    const uint32_t f = h & 0x3FFu;
    return bitsFloat((s << 31) | (e << 23) | (f << 13));
}

void Packet::doFloat16(float* value) {
    const uint16_t h = bWriting ? encodeHalf(*value) : 0;
    // The half goes out low byte first.
    uint8_t b[2] = {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8)};
    doRaw(b, 2);
    if (!bWriting) *value = decodeHalf(static_cast<uint16_t>(b[0] | b[1] << 8));
}

void Packet::doDouble16(double* value) {
    float f = bWriting ? toFloat(*value) : 0.0f;
    // While writing, the caller's double is replaced by its float form; the half precision is not
    // applied to it.
    if (bWriting) *value = f;
    doFloat16(&f);
    if (!bWriting) *value = f;
}

void Packet::doDoubleAsFloat(double* value) {
    float f = bWriting ? toFloat(*value) : 0.0f;
    // While writing, the caller's double becomes exactly the float the reader will get.
    if (bWriting) *value = f;
    doFloat(&f);
    if (!bWriting) *value = f;
}

void Packet::doFloat2(float* two) {
    doFloat16(&two[0]);
    doFloat16(&two[1]);
}

void Packet::doVector2(Vector* v) {
    doFloat16(&v->x);
    doFloat16(&v->y);
    v->z = 0.0f;
}

void Packet::doVector3(Vector* v) {
    doFloat16(&v->x);
    doFloat16(&v->y);
    doFloat16(&v->z);
}

void Packet::doVector2Raw(Vector* v) {
    doFloat(&v->x);
    doFloat(&v->y);
    v->z = 0.0f;
}

void Packet::doVector3Raw(Vector* v) {
    doFloat(&v->x);
    doFloat(&v->y);
    doFloat(&v->z);
}

// The first and third byte of the colour's memory form change places on the wire.
void Packet::doUColor(uint32_t* value) {
    uint32_t swapped = swapRedBlue(*value);
    doDWORD(&swapped);
    if (!bWriting) *value = swapRedBlue(swapped);
}

void Packet::doAddress(NetAddress* a) {
    // Six bytes: the IP as a little-endian DWORD, then the port low byte first.
    uint32_t ip = a->getIP();
    doDWORD(&ip);
    uint8_t p[2] = {static_cast<uint8_t>(a->getPort()), static_cast<uint8_t>(a->getPort() >> 8)};
    doRaw(p, 2);
    if (!bWriting) {
        a->setIP(ip);
        a->setPort(static_cast<uint16_t>(p[0] | p[1] << 8));
    }
}

void Packet::doUString(UString* value, int32_t maxLength) {
    if (bWriting) {
        std::string bytes = wideToUtf8(*value);
        int32_t length = static_cast<int32_t>(bytes.size());
        // The length must stay below BUFFERSIZE, the same limit the reader enforces.
        if (!(length < BUFFERSIZE)) ErrorManager::assertFailed(L"length<BUFFERSIZE", __func__, __FILE__, __LINE__);
        doVarint(&length);
        // Each UTF-8 byte is XORed with STRING_MASK on the wire and again on reading.
        for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ STRING_MASK);
        doRaw(&bytes[0], length);
        return;
    }
    // The value is cleared first, so any failure below leaves it empty.
    value->clear();
    uint32_t length = 0;
    doVarint(&length);
    if (bBroken) return;
    // The length is checked before anything is allocated for it.
    if (length >= static_cast<uint32_t>(BUFFERSIZE)) {
        markBroken();
        return;
    }
    std::string bytes(length, '\0');
    doRaw(&bytes[0], static_cast<int32_t>(length));
    if (bBroken) return;
    for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ STRING_MASK);
    // The text ends at the first NUL found after unmasking.
    const size_t end = bytes.find('\0');
    if (end != std::string::npos) bytes.resize(end);
    UString text = utf8ToWide(bytes);
    // maxLength counts characters after conversion, not bytes; a negative maxLength sets no limit.
    if (maxLength >= 0 && text.size() > static_cast<size_t>(maxLength)) {
        markBroken();
        return;
    }
    *value = text;
}

bool Packet::doPointer(QelBase** object) {
    // With FLAG_LOCAL the raw pointer value travels as eight bytes, so it means something only in
    // the process that wrote it. Otherwise the object's id is sent.
    if (!(flags & FLAG_LOCAL)) return doPointer2(object);
    uint64_t raw = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(*object));
    doRaw(&raw, 8);
    if (!bWriting) *object = reinterpret_cast<QelBase*>(static_cast<uintptr_t>(raw));
    return *object != nullptr;
}

bool Packet::doPointer2(QelBase** object) {
    if (bWriting) {
        // Id 0 stands for null.
        uint32_t id = 0;
        if (*object) {
            if (!((*object)->objectUID >= 0)) ErrorManager::assertFailed(L"objectUID>=0", __func__, __FILE__, __LINE__);
            id = static_cast<uint32_t>((*object)->objectUID);
        }
        doVarint(&id);
        return *object != nullptr;
    }
    *object = nullptr;
    uint32_t id = 0;
    doVarint(&id);
    if (bBroken || id == 0) return false;
    // Ids are looked up through the current role. With no role, or an id the role does not know,
    // the packet breaks and the pointer stays null.
    NetRole* role = THEROLE;
    QelBase* found = role ? role->findObject(static_cast<int32_t>(id)) : nullptr;
    if (!found) {
        markBroken();   // an id this machine does not know: the peer's data is not usable
        return false;
    }
    *object = found;
    return true;
}

bool Packet::doResourcePointer2(QelBase** object) {
    ResourceManager* resources = theEngine ? theEngine->resourceManager : nullptr;
    if (bWriting) {
        UString s;
        if (*object) {
            // A resource travels as its name, so a non-null object must have one; the empty string
            // stands for null.
            s = resources ? resources->getName(*object) : UString();
            if (!(s != L"")) ErrorManager::assertFailed(L"s!=TT(\"\")", __func__, __FILE__, __LINE__);
        }
        doUString(&s, -1);
        return *object != nullptr;
    }
    *object = nullptr;
    UString s;
    doUString(&s, -1);
    if (bBroken || s.empty()) return false;
    // An unknown name breaks the packet.
    QelBase* found = resources ? resources->find(s, false) : nullptr;
    if (!found) {
        markBroken();
        return false;
    }
    *object = found;
    return true;
}

void Packet::doClassID(RuntimeClass** entry) {
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    // Two forms, chosen by FLAG_CLASS_IDS: the class's four-byte classId looked up in the
    // registry, or a varint index into classArray. The index form reads correctly only when both
    // machines order classArray the same way.
    if (flags & FLAG_CLASS_IDS) {
        uint32_t id = (bWriting && *entry) ? (*entry)->classId : 0;
        doDWORD(&id);
        if (bWriting) return;
        *entry = bBroken ? nullptr : registry->findClass(id);
        if (!*entry) markBroken();
        return;
    }
    if (bWriting) {
        QEL_ASSERT(*entry != nullptr && (*entry)->index >= 0);
        uint32_t index = static_cast<uint32_t>((*entry)->index);
        doVarint(&index);
        return;
    }
    uint32_t index = 0;
    doVarint(&index);
    *entry = nullptr;
    if (bBroken) return;
    // An index past the end of classArray breaks the packet instead of reading out of bounds.
    if (index >= registry->classArray.size()) {
        markBroken();
        return;
    }
    *entry = registry->classArray[index];
}

void Packet::copyMetaFrom(const Packet& other) {
    node = other.node;
    address = other.address;
    time = other.time;
    sequence = other.sequence;
    bMoreFragments = other.bMoreFragments;
}

Packet* Packet::split(int32_t n) {
    // The bytes left run to capacity while writing and to size while reading.
    const int32_t left = (bWriting ? capacity : size) - getPosition();
    if (n < 0 || n > left || bBroken) {
        markBroken();
        return nullptr;
    }
    // The caller owns the new packet: exactly n bytes from the cursor, with the same direction and
    // metadata and its own cursor at the start. The source cursor moves past those bytes.
    Packet* p = new Packet(flags, n);
    if (n > 0) std::memcpy(p->buffer, cursor, static_cast<size_t>(n));
    cursor += n;
    p->bWriting = bWriting;
    p->copyMetaFrom(*this);
    p->size = n;
    p->cursor = p->buffer;
    return p;
}

Packet* Packet::copyForReading() const {
    const int32_t length = getLength();
    // Capacity is at least one byte, so an empty packet still gets a buffer. The cursor and bit
    // state are carried over, so reading resumes where this packet stands.
    Packet* p = new Packet(flags, std::max(length, 1));
    if (length > 0) std::memcpy(p->buffer, buffer, static_cast<size_t>(length));
    p->bWriting = false;
    p->copyMetaFrom(*this);
    p->size = length;
    p->cursor = p->buffer + getPosition();
    p->bitByte = bitByte ? p->buffer + (bitByte - buffer) : nullptr;
    p->bitMask = bitMask;
    p->bitCount = bitCount;
    p->bBroken = bBroken;
    return p;
}

Packet* Packet::concat(const Packet* other, int32_t offset, int32_t n) const {
    QEL_ASSERT(offset >= 0 && n >= 0 && offset + n <= other->getLength());
    const int32_t length = getLength();
    // A new packet holding this one's bytes followed by n bytes of other from offset, with the
    // cursor at the end and this packet's metadata.
    Packet* p = new Packet(flags, length + n);
    if (length > 0) std::memcpy(p->buffer, buffer, static_cast<size_t>(length));
    if (n > 0) std::memcpy(p->buffer + length, other->buffer + offset, static_cast<size_t>(n));
    p->cursor = p->buffer + length + n;
    p->bWriting = bWriting;
    p->copyMetaFrom(*this);
    return p;
}

void Packet::append(Packet* to) const {
    // The first append to an empty target gives it this packet's metadata and turns it to writing.
    // Each append then copies getLength bytes at the target's cursor, so fragments of 300, 300 and
    // 100 bytes leave the cursor at 700.
    const bool empty = to->bWriting ? to->cursor == to->buffer : to->size == 0;
    if (empty) {
        to->copyMetaFrom(*this);
        to->bWriting = true;
        to->size = to->capacity;
        to->cursor = to->buffer;
    }
    const int32_t length = getLength();
    to->reserve(length);
    if (length > 0) std::memcpy(to->cursor, buffer, static_cast<size_t>(length));
    to->cursor += length;
}

uint32_t Packet::crc(int32_t offset, int32_t n) const {
    // A negative n means the whole length from offset 0. Zero bytes give 0 without computing
    // anything.
    if (n < 0) {
        offset = 0;
        n = getLength();
    }
    if (n == 0) return 0;
    QEL_ASSERT(offset >= 0 && offset + n <= getLength());
    return crc32Block(buffer + offset, n);
}
