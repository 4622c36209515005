// ControlDatagram: one field list for both directions.
#include "ControlDatagram.h"

void ControlDatagram::serializeFields(Packet& p) {
    // The do-calls serve both writing and reading. An unknown type carries no fields.
    switch (type) {
    case CONNECT_REQUEST:
        p.doUString(&productId, kTextLimit);
        p.doDoubleAsFloat(&version);
        p.doUString(&playerName, kTextLimit);
        break;
    case ACCEPTED:
        p.doUString(&productId, kTextLimit);
        p.doDoubleAsFloat(&version);
        p.doDWORD(&serverKey);
        p.doDWORD(&clientKey);
        break;
    case REFUSED:
        // The reason is given -1 as its limit, unlike the kTextLimit of the other texts.
        p.doUString(&reason, -1);
        break;
    case DISCONNECT_NOTIFY:
        p.doDWORD(&senderKey);
        break;
    default:
        break;
    }
}

void ControlDatagram::write(Packet& p) {
    uint32_t marker = kMarker;
    p.doDWORD(&marker);
    p.doDWORD(&type);
    serializeFields(p);
}

bool ControlDatagram::readAfterMarker(Packet& p, ControlDatagram& out) {
    // Resets first, so no field from an earlier datagram survives a short or failed read.
    out = ControlDatagram();
    if (p.bytesLeft() < 4) return false;
    p.doDWORD(&out.type);
    // The type is unsigned, so one upper bound rejects every unknown value.
    if (out.type > DISCONNECT_NOTIFY) return false;
    out.serializeFields(p);
    // A datagram cut short or with an over-long text leaves the packet broken, and that makes the
    // read fail.
    return !p.isBroken();
}
