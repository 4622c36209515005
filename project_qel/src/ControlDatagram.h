// ControlDatagram: the layout of the connection-control datagrams between game hosts: the marker,
// a 32-bit type, then the fields of that type. Written and read by the one routine.
#pragma once

#include <cstdint>

#include "Packet.h"
#include "TextUtils.h"

struct ControlDatagram {
    static constexpr uint32_t kMarker = 0xFEFDFCFBu;   // FB FC FD FE on the wire
    static constexpr int32_t kTextLimit = 32;          // characters of product id and player name

    enum Type : uint32_t { CONNECT_REQUEST = 0, ACCEPTED = 1, REFUSED = 2, DISCONNECT_NOTIFY = 3 };

    uint32_t type = CONNECT_REQUEST;
    UString productId;     // request, accept
    double version = 0.0;  // request, accept: a 32-bit float on the wire
    UString playerName;    // request
    uint32_t serverKey = 0;   // accept: the server's host key
    uint32_t clientKey = 0;   // accept: the key the server gave the client's node
    UString reason;        // refusal, already in the sender's language
    uint32_t senderKey = 0;   // disconnect notify

    // Marker, type and the type's fields.
    void write(Packet& p);
    // Reads the type and its fields after the marker; false for an unknown type or a datagram
    // that is cut short or carries an over-long text.
    static bool readAfterMarker(Packet& p, ControlDatagram& out);

private:
    void serializeFields(Packet& p);
};
