// Helpers for the tests of the player's records: little-endian reads of a record's bytes at an
// offset, and the run's log text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Logger.h"
#include "Qel.h"
#include "TestSupport.h"

namespace recordtest {

template <class T>
const uint8_t* bytesOf(const T& record) {
    return reinterpret_cast<const uint8_t*>(&record);
}

template <class T>
uint8_t* mutableBytesOf(T& record) {
    return reinterpret_cast<uint8_t*>(&record);
}

inline int64_t readLE(const uint8_t* p, size_t offset, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(p[offset + i]) << (8 * i);
    if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t(0) << (8 * width);   // sign-extend
    return static_cast<int64_t>(v);
}

inline void writeLE(uint8_t* p, size_t offset, size_t width, int64_t value) {
    for (size_t i = 0; i < width; ++i) p[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

// The text of a NUL-terminated field at offset.
inline std::string textAt(const uint8_t* p, size_t offset) { return std::string(reinterpret_cast<const char*>(p + offset)); }

// Flushes the running engine's log first.
inline std::string logText(const qeltest::TempHome& home) {
    if (theEngine && theEngine->logger && theEngine->logger->stream) theEngine->logger->stream->flush();
    return qeltest::readFileBytes(home.userFolder() + "KR7Vindledemo.log");
}

inline size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace recordtest
