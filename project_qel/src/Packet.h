// Packet: the one byte buffer every networked value travels through. The same do-calls write a
// value while the packet writes and read it back while it reads, so each class states its wire
// form once. Bytes and a packed stream of single bits share the buffer. Reading never trusts the
// data: anything malformed marks the packet broken, and every read after that yields zero.
#pragma once

#include <cstdint>

#include "NetAddress.h"
#include "QelBase.h"
#include "TextUtils.h"
#include "Vector.h"

class Node;
class RuntimeClass;

class Packet : public QelBase {
public:
    static constexpr int32_t DEFAULT_CAPACITY = 262144;
    static constexpr int32_t BUFFERSIZE = 1024;       // a string's UTF-8 bytes stay below this
    static constexpr uint8_t STRING_MASK = 0x5A;      // string bytes travel XOR-ed with this

    // Mode flags.
    static constexpr int32_t FLAG_REPLICATION = 1;
    static constexpr int32_t FLAG_LOCAL = 2;          // object pointers as raw addresses
    static constexpr int32_t FLAG_CLASS_IDS = 4;      // classes as 32-bit ids, not registry indices

    // A negative capacity gives DEFAULT_CAPACITY; 0 gives no buffer at all.
    Packet(int32_t flags, int32_t capacity);
    ~Packet() override;

    bool isReading() const { return !bWriting; }
    bool isWriting() const { return bWriting; }
    int32_t getModeFlags() const { return flags; }
    // Bytes written so far while writing; the readable size while reading.
    int32_t getLength() const { return bWriting ? static_cast<int32_t>(cursor - buffer) : size; }
    int32_t getCapacity() const { return capacity; }
    int32_t getPosition() const { return static_cast<int32_t>(cursor - buffer); }
    // Readable bytes after the cursor (0 once broken).
    int32_t bytesLeft() const { return bWriting ? 0 : size - getPosition(); }
    uint8_t* data() { return buffer; }
    const uint8_t* data() const { return buffer; }

    bool isBroken() const { return bBroken; }
    // Malformed input: the cursor goes to the end, so loops over the data stop, and every later
    // read yields zero.
    void markBroken();

    // Cursor to the start, bits cleared, size = capacity, not broken; the direction stays.
    void clear();
    void rewindToRead();
    // Turns the packet into a reading one over its first n bytes (received data was put there).
    void setReadSize(int32_t n);
    void doHeader();

    virtual void doBytes(void* p, int32_t n);
    virtual void doInt(int32_t* value);
    virtual void doVarint(uint32_t* value);
    void doVarint(int32_t* value);
    virtual void doBool(bool* value);
    void doBit(uint8_t* byte, int32_t index);
    void doBits(uint8_t* byte, int32_t n);
    virtual void doDWORD(uint32_t* value);            // 4 raw bytes
    virtual void doFloat(float* value);               // 4 raw bytes
    virtual void doFloat16(float* value);
    virtual void doDouble16(double* value);
    virtual void doDoubleAsFloat(double* value);
    void doFloat2(float* two);
    void doVector2(Vector* v);
    void doVector3(Vector* v);
    void doVector2Raw(Vector* v);
    void doVector3Raw(Vector* v);
    virtual void doUColor(uint32_t* value);
    void doAddress(NetAddress* address);
    // maxLength >= 0: a received text may have at most that many characters.
    virtual void doUString(UString* value, int32_t maxLength = -1);
    // Object references; true when the reference is not none.
    virtual bool doPointer(QelBase** object);
    virtual bool doPointer2(QelBase** object);
    virtual bool doResourcePointer2(QelBase** object);
    void doClassID(RuntimeClass** entry);

    // The next n bytes after the cursor as a new packet; null (and this packet broken) when fewer
    // remain.
    Packet* split(int32_t n);
    // This packet's bytes followed by n bytes of other's from offset, as a new packet.
    Packet* concat(const Packet* other, int32_t offset, int32_t n) const;
    // A reading packet of its own that goes on where this reading one stands (cursor and bit group).
    Packet* copyForReading() const;
    // Copies this packet's bytes to to's cursor.
    void append(Packet* to) const;
    // CRC-32 of n bytes from offset; a negative n means the whole length from 0.
    uint32_t crc(int32_t offset, int32_t n) const;

    // The 16-bit half used on the wire (not IEEE: no subnormals, infinities or NaNs).
    static uint16_t encodeHalf(float x);
    static float decodeHalf(uint16_t h);

    int32_t flags;
    bool bWriting = true;
    Node* node = nullptr;
    NetAddress address;
    double time = 0.0;
    int32_t sequence = -1;
    bool bMoreFragments = false;
    uint8_t* bitByte = nullptr;
    uint8_t bitMask = 0;
    int32_t bitCount = 0;
    int32_t capacity;
    int32_t size;
    uint8_t* buffer = nullptr;
    uint8_t* cursor = nullptr;
    bool bBroken = false;

private:
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;

    // True when n more bytes can be read (otherwise broken) or written (otherwise fatal).
    bool reserve(int32_t n);
    void copyMetaFrom(const Packet& other);
    // Advances the bit group; false when a read finds no byte for a new group.
    bool nextBit();
    void doRaw(void* p, int32_t n);
};
