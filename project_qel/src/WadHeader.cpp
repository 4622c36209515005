// WadHeader: reading and writing the archive's version and record count.
#include "WadHeader.h"

#include "LittleEndian.h"
#include "WadRecord.h"

bool WadHeader::read(const uint8_t* p, size_t available, WadHeader& out) {
    if (p == nullptr || available < kSize) return false;
    out.version = readLittleEndian32(p);
    out.count = readLittleEndian32(p + 4);
    return true;
}

void WadHeader::write(uint8_t* p) const {
    writeLittleEndian32(p, version);
    writeLittleEndian32(p + 4, count);
}

// The header plus count records of 92 bytes each: 3 records end at 8 + 276 = 284. A negative count
// gives less than 8.
int64_t WadHeader::directoryEnd(int32_t count) {
    return static_cast<int64_t>(kSize) + static_cast<int64_t>(count) * static_cast<int64_t>(WadRecord::kSize);
}
