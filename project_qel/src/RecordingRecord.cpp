// RecordingRecord: encoding and decoding of a record's head, byte by byte.
#include "RecordingRecord.h"

#include <cstring>

#include "LittleEndian.h"

double RecordingRecord::readDouble(const uint8_t* p) {
    const uint64_t bits = static_cast<uint32_t>(readLittleEndian32(p)) |
                          static_cast<uint64_t>(static_cast<uint32_t>(readLittleEndian32(p + 4))) << 32;
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

void RecordingRecord::writeDouble(uint8_t* p, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    writeLittleEndian32(p, static_cast<int32_t>(static_cast<uint32_t>(bits)));
    writeLittleEndian32(p + 4, static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

double RecordingRecord::readTime(const uint8_t* p) { return readDouble(p); }

int32_t RecordingRecord::readLength(const uint8_t* p) { return readLittleEndian32(p); }

void RecordingRecord::write(uint8_t* p) const {
    writeDouble(p + kTimeField, time);
    writeLittleEndian32(p + kLengthField, length);
}
