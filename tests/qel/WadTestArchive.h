// Builds small data archives in memory for the file tests, through the engine's own record and
// header writers, so a test can damage any field of a sound archive before writing it out.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LittleEndian.h"
#include "WadHeader.h"
#include "WadRecord.h"

namespace wadtest {

struct Entry {
    std::string name;
    std::string data;
    bool compress = false;   // zlib-compress the data (it must shrink, or the entry reads as stored)
};

inline std::string zlibCompress(const std::string& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    out.resize(length);
    return out;
}

// A sound archive: header, records, then the data in the order of the entries.
inline std::string build(const std::vector<Entry>& entries, int32_t version = WAD_VERSION) {
    const size_t directoryEnd = static_cast<size_t>(WadHeader::directoryEnd(static_cast<int32_t>(entries.size())));
    std::string bytes(directoryEnd, '\0');
    WadHeader header;
    header.version = version;
    header.count = static_cast<int32_t>(entries.size());
    header.write(reinterpret_cast<uint8_t*>(&bytes[0]));
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string stored = entries[i].compress ? zlibCompress(entries[i].data) : entries[i].data;
        WadRecord record;
        record.name = entries[i].name;
        record.offset = static_cast<int32_t>(bytes.size());
        record.size = static_cast<int32_t>(entries[i].data.size());
        record.storedSize = static_cast<int32_t>(stored.size());
        record.write(reinterpret_cast<uint8_t*>(&bytes[WadHeader::kSize + i * WadRecord::kSize]));
        bytes += stored;
    }
    return bytes;
}

// Offset of a field of record i within the archive bytes.
inline size_t recordField(size_t i, size_t field) { return WadHeader::kSize + i * WadRecord::kSize + field; }

inline void put32(std::string& bytes, size_t at, int32_t value) {
    writeLittleEndian32(reinterpret_cast<uint8_t*>(&bytes[at]), value);
}

inline int32_t get32(const std::string& bytes, size_t at) {
    return readLittleEndian32(reinterpret_cast<const uint8_t*>(&bytes[at]));
}

}  // namespace wadtest
