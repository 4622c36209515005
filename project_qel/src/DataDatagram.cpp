// DataDatagram: writing, reading and checking one data datagram.
#include "DataDatagram.h"

#include <cstring>
#include <vector>

#include "Digest.h"
#include "LittleEndian.h"

Packet* DataDatagram::build(Packet& scratch, const Packet& payload, int32_t offset) {
    // The scratch packet is reused for each datagram, so it is emptied first.
    scratch.clear();
    scratch.doDWORD(&hostKey);
    scratch.doVarint(&sequence);
    scratch.doBool(&bMoreFragments);
    scratch.doVarint(&ack);
    // A resend request is written only when positive. Its 0 bit comes before the fragment's 1 bit,
    // the order readAfterKey expects.
    if (resendRequest > 0) {
        bool command = false;
        scratch.doBool(&command);
        scratch.doVarint(&resendRequest);
    }
    bool command = true;
    scratch.doBool(&command);
    scratch.doVarint(&fragmentLength);
    // The offset is recorded so the zeroed CRC field can be patched once the whole datagram
    // exists.
    crcOffset = scratch.getPosition();
    uint32_t zero = 0;
    scratch.doDWORD(&zero);
    fragmentOffset = scratch.getPosition();
    Packet* datagram = scratch.concat(&payload, offset, fragmentLength);
    crc = crc32Block(datagram->data(), datagram->getLength());   // the CRC field is still zero here
    // Written little-endian into the zeroed field. verify zeroes the same four bytes before
    // recomputing, so the two sums match.
    writeLittleEndian32(datagram->data() + crcOffset, static_cast<int32_t>(crc));
    datagram->sequence = sequence;
    datagram->bMoreFragments = bMoreFragments;
    return datagram;
}

bool DataDatagram::readAfterKey(Packet& p, DataDatagram& out) {
    p.doVarint(&out.sequence);
    p.doBool(&out.bMoreFragments);
    p.doVarint(&out.ack);
    // Sequences start at 1, while an ack of 0 is accepted.
    if (p.isBroken() || out.sequence < 1 || out.ack < 0) return false;
    out.resendRequest = 0;
    while (p.bytesLeft() > 0) {
        bool command = false;
        p.doBool(&command);
        if (p.isBroken()) return false;
        if (!command) {
            // A second resend request in one datagram is malformed.
            if (out.resendRequest != 0) return false;   // at most one request
            p.doVarint(&out.resendRequest);
            if (p.isBroken() || out.resendRequest < 1) return false;
            continue;
        }
        p.doVarint(&out.fragmentLength);
        out.crcOffset = p.getPosition();
        p.doDWORD(&out.crc);
        // The length is range-checked only after the read, since a broken read leaves it unset.
        if (p.isBroken() || out.fragmentLength < 0 || out.fragmentLength > kMaxFragment) return false;
        out.fragmentOffset = p.getPosition();
        // One fragment a datagram, and it ends the datagram.
        return out.fragmentLength == p.bytesLeft();
    }
    // Running out of bytes before any fragment bit means the datagram carries no fragment, which
    // fails.
    return false;
}

uint32_t DataDatagram::computeCrc(const uint8_t* bytes, int32_t length, int32_t crcOffset) {
    // A CRC field that does not fit gives 0. For example, length 10 and offset 7 need bytes 7..10,
    // and 11 > 10.
    if (length <= 0 || crcOffset < 0 || crcOffset + 4 > length) return 0;
    std::vector<uint8_t> copy(bytes, bytes + length);
    // Zeroes a copy, so the caller's bytes keep their real CRC.
    std::memset(copy.data() + crcOffset, 0, 4);
    return crc32Block(copy.data(), length);
}

bool DataDatagram::verify(const Packet& datagram) const {
    // Uses crcOffset and crc as readAfterKey filled them from this same datagram.
    return computeCrc(datagram.data(), datagram.getLength(), crcOffset) == crc;
}
