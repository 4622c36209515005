// DataDatagram: the layout of a data datagram: the sender's host key (4 raw bytes), the sequence
// (varint), the more-fragments bit, the ack (varint), on a payload's first fragment at most one
// resend request (bit 0, varint), then the fragment (bit 1, varint length, CRC-32, the bytes).
// The CRC covers the whole datagram with its own four bytes taken as zero, so a damaged header
// is caught as surely as a damaged fragment.
#pragma once

#include <cstdint>

#include "Packet.h"

struct DataDatagram {
    static constexpr int32_t kMaxFragment = 512;

    uint32_t hostKey = 0;
    int32_t sequence = 0;
    bool bMoreFragments = false;
    int32_t ack = 0;
    int32_t resendRequest = 0;     // 0: nothing asked for
    int32_t fragmentLength = 0;
    uint32_t crc = 0;
    int32_t crcOffset = 0;         // where the CRC field sits in the datagram
    int32_t fragmentOffset = 0;    // where the fragment's bytes start

    // The whole datagram: the header written through the scratch packet, then length bytes of
    // the payload from offset. Fills in the CRC; the result is a new writing packet.
    Packet* build(Packet& scratch, const Packet& payload, int32_t offset);
    // Reads the fields after the host key and checks the shape: one fragment that ends exactly
    // at the datagram's end, sane numbers. False for anything cut short or malformed.
    static bool readAfterKey(Packet& datagram, DataDatagram& out);
    // True when the CRC field matches the datagram's bytes.
    bool verify(const Packet& datagram) const;
    static uint32_t computeCrc(const uint8_t* bytes, int32_t length, int32_t crcOffset);
};
