// RecordingRecord: the 12-byte head of one record of a game recording, little-endian: the time the
// payload arrived (seconds on the time keeper's clock) and the payload's length; the payload's
// bytes follow. The length comes from a file and is believed only within what a payload can be.
#pragma once

#include <cstddef>
#include <cstdint>

struct RecordingRecord {
    static constexpr size_t kTimeField = 0;
    static constexpr size_t kLengthField = 8;
    static constexpr size_t kSize = 12;
    static constexpr size_t kTimeSize = 8;
    static constexpr size_t kLengthSize = 4;

    double time = 0.0;
    int32_t length = 0;   // payload bytes after the head

    // The fields one at a time, as the player meets them: p points at the field itself.
    static double readTime(const uint8_t* p);
    static int32_t readLength(const uint8_t* p);
    // Writes kSize bytes.
    void write(uint8_t* p) const;

    // An 8-byte IEEE double, little-endian (the header stores its interval the same way).
    static double readDouble(const uint8_t* p);
    static void writeDouble(uint8_t* p, double value);

    // A length is usable when it is not negative, fits a packet of the given capacity and does
    // not reach past the bytes the file still holds.
    static bool isUsableLength(int64_t length, int64_t capacity, int64_t bytesLeft) {
        return length >= 0 && length <= capacity && length <= bytesLeft;
    }
};
