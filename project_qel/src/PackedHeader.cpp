// PackedHeader: reading and writing the fixed 68 bytes in front of a packed container's stream.
#include "PackedHeader.h"

#include <cstring>

#include "FixedText.h"
#include "Folders.h"
#include "LittleEndian.h"

namespace {

UString readText(const uint8_t* p, size_t fieldSize) {
    // A field without a NUL is read to its end, so the text never runs past its field.
    const void* nul = std::memchr(p, 0, fieldSize);
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : fieldSize;
    return utf8ToWide(std::string(reinterpret_cast<const char*>(p), length));
}

}  // namespace

PackedHeader PackedHeader::forProduct() {
    PackedHeader header;
    header.productId = kProductId;
    header.version = kProductVersion;
    return header;
}

void PackedHeader::write(uint8_t* p) const {
    // Every one of the kSize bytes is rewritten, the digest field included, taken from the member
    // as it stands.
    std::memset(p, 0, kSize);
    UString id = productId;
    UString text = version;
    storeFixedText(reinterpret_cast<char*>(p + kProductIdField), kProductIdSize, id);
    storeFixedText(reinterpret_cast<char*>(p + kVersionField), kVersionSize, text);
    std::memcpy(p + kDigestField, digest.bytes, kDigestSize);
    writeLittleEndian32(p + kRecordLengthField, recordLength);
}

bool PackedHeader::read(const uint8_t* p, size_t available, PackedHeader& out) {
    if (p == nullptr || available < kSize) return false;
    out.productId = readText(p + kProductIdField, kProductIdSize);
    out.version = readText(p + kVersionField, kVersionSize);
    // Fields are taken as stored; the product id and version are not compared here.
    out.digest = readDigest(p + kDigestField);
    out.recordLength = readLittleEndian32(p + kRecordLengthField);
    return true;
}

bool PackedHeader::isPlausibleRecordLength(int32_t recordLength, size_t streamLength) {
    if (recordLength <= 0 || recordLength > kMaxRecordLength) return false;
    // Computed in 64 bits so the product cannot overflow. A 100-byte stream admits a record of at
    // most 103200 bytes, and any record over 64 MiB fails whatever the stream.
    return static_cast<int64_t>(recordLength) <= static_cast<int64_t>(streamLength) * kMaxInflateRatio;
}
