// MasterServerMessage: one field list per message, for writing and for reading.
#include "MasterServerMessage.h"

#include <cmath>

namespace {

// The same field order serves writing and reading, so any change here changes the wire format in
// both directions.
void serializeHeartbeatFields(Packet& p, MasterServerMessage::Heartbeat& h) {
    p.doDWORD(&h.heartbeatKey);
    p.doBool(&h.bInGame);   // opens the bit byte
    p.doBool(&h.bReplyRequested);
    p.doBool(&h.bDoNotMatch);
    // The language is clamped to one byte before it is sent: 300 goes as 255 and -4 as 0. On
    // reading, the byte is copied back, so the read value is always 0 to 255.
    uint8_t language = static_cast<uint8_t>(h.language < 0 ? 0 : (h.language > 255 ? 255 : h.language));
    p.doBytes(&language, 1);
    h.language = language;
    p.doUString(&h.productId, MasterServerMessage::kTextLimit);
    p.doDoubleAsFloat(&h.version);
    p.doUString(&h.reserved, MasterServerMessage::kTextLimit);
    p.doBool(&h.bFriendsGame);   // bit 3 of the same byte
    p.doVector3(&h.location);
    p.doInt(&h.searchRange);
    p.doInt(&h.players);
    p.doInt(&h.maxPlayers);
    p.doUString(&h.keyword, MasterServerMessage::kKeywordLimit);
}

bool finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The caller's heartbeat is left unchanged. The copy is cut to 32 characters of product id and 15
// of keyword, and its reserved text is emptied before the shared fields are written.
void MasterServerMessage::writeHeartbeat(Packet& p, const Heartbeat& h) {
    Heartbeat copy = h;
    if (copy.productId.size() > static_cast<size_t>(kTextLimit)) copy.productId.resize(kTextLimit);
    if (copy.keyword.size() > static_cast<size_t>(kKeywordLimit)) copy.keyword.resize(kKeywordLimit);
    copy.reserved.clear();
    uint32_t marker = kMarker;
    int32_t type = TYPE_HEARTBEAT;
    p.doDWORD(&marker);
    p.doInt(&type);
    serializeHeartbeatFields(p, copy);
}

// out is reset first so a refused datagram leaves defaults. The heartbeat must fill the datagram
// exactly: trailing bytes refuse it as surely as missing ones.
bool MasterServerMessage::readHeartbeatAfterMarker(Packet& p, Heartbeat& out) {
    out = Heartbeat();
    int32_t type = -1;
    p.doInt(&type);
    if (p.isBroken() || type != TYPE_HEARTBEAT) return false;
    serializeHeartbeatFields(p, out);
    return !p.isBroken() && p.bytesLeft() == 0;
}

// Unregister carries the marker and type and no fields; the probe carries only the marker.
void MasterServerMessage::writeUnregister(Packet& p) {
    uint32_t marker = kMarker;
    int32_t type = TYPE_UNREGISTER;
    p.doDWORD(&marker);
    p.doInt(&type);
}

void MasterServerMessage::writeProbe(Packet& p) {
    uint32_t marker = kMarker;
    p.doDWORD(&marker);
}

// Checks run in order: empty, the type cut short, a non-match type during a game, then the type's
// fields, then cut-short or malformed fields, then trailing bytes. The first failure sets why.
bool MasterServerMessage::readReply(Packet& p, bool bInGame, Reply& out, UString& why) {
    out = Reply();
    why.clear();
    if (p.bytesLeft() <= 0) {
        why = L"empty datagram";
        return false;
    }
    p.doInt(&out.type);
    if (p.isBroken()) {
        why = L"the type is cut short";
        return false;
    }
    if (bInGame && out.type != TYPE_MATCH) {
        why = formatString(L"type %d is not read during a game", out.type);
        return false;
    }
    switch (out.type) {
    case TYPE_ERROR:
        p.doUString(&out.errorText, -1);
        break;
    case TYPE_REGISTERED:
        p.doDoubleAsFloat(&out.interval);
        // The interval is checked only when it was read whole, so a cut-short float gets the
        // generic message below. The negated test also refuses NaN.
        if (!p.isBroken() && !(std::isfinite(out.interval) && out.interval > 0.0)) {
            why = L"the heartbeat interval is not a positive number";
            return false;
        }
        break;
    case TYPE_MATCH:
        p.doBool(&out.bHost);
        // In a game a non-host match is only the type and the bit; only the host gets the peer's
        // address. The location is read only before a game.
        if (!bInGame || out.bHost) p.doAddress(&out.peer);
        if (!bInGame) p.doVector3(&out.location);
        // A peer with a zero address or zero port is refused wherever an address was read.
        if (!p.isBroken() && (!bInGame || out.bHost) && (out.peer.getIP() == 0 || out.peer.getPort() == 0)) {
            why = formatString(L"the peer address %s cannot be reached", out.peer.toString().c_str());
            return false;
        }
        if (!p.isBroken() && !finite(out.location)) {
            why = L"the peer location is not a direction";
            return false;
        }
        break;
    default:
        why = formatString(L"unknown type %d", out.type);
        return false;
    }
    if (p.isBroken()) {
        why = formatString(L"type %d is cut short or holds a malformed field", out.type);
        return false;
    }
    if (p.bytesLeft() != 0) {
        why = formatString(L"type %d carries %d bytes beyond its fields", out.type, p.bytesLeft());
        return false;
    }
    return true;
}

// The reply is written field by field in the order readReply expects, with nothing checked. An
// unknown type writes only its type, which readReply then refuses.
void MasterServerMessage::writeReply(Packet& p, const Reply& r, bool bInGame) {
    Reply copy = r;
    p.doInt(&copy.type);
    switch (copy.type) {
    case TYPE_ERROR: p.doUString(&copy.errorText, -1); break;
    case TYPE_REGISTERED: p.doDoubleAsFloat(&copy.interval); break;
    case TYPE_MATCH:
        p.doBool(&copy.bHost);
        if (!bInGame || copy.bHost) p.doAddress(&copy.peer);
        if (!bInGame) p.doVector3(&copy.location);
        break;
    default: break;
    }
}
