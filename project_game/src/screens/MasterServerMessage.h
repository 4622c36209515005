// MasterServerMessage: the datagrams between a game and the master server that pairs players for
// internet games. Messages to the server open with the control marker; the server's replies
// carry none and start with their type. Every field is read with its length checked; a reply that
// is cut short, carries an unknown type, an impossible value or bytes beyond its fields is refused.
#pragma once

#include <cstdint>

#include "NetAddress.h"
#include "Packet.h"
#include "TextUtils.h"
#include "Vector.h"

class MasterServerMessage {
public:
    static constexpr uint32_t kMarker = 0xFEFDFCFBu;
    static constexpr int32_t kTextLimit = 32;      // product id and the reserved text
    static constexpr int32_t kKeywordLimit = 15;

    enum Type : int32_t { TYPE_ERROR = 0, TYPE_HEARTBEAT = 1, TYPE_REGISTERED = 2, TYPE_MATCH = 3, TYPE_UNREGISTER = 4 };

    // A game's report to the master server.
    struct Heartbeat {
        uint32_t heartbeatKey = 0;
        bool bInGame = false;          // a hosting game reports during play
        bool bReplyRequested = false;
        bool bDoNotMatch = false;
        int32_t language = 0;          // one byte on the wire; negative goes as 0
        UString productId;
        double version = 0.0;          // a 32-bit float on the wire
        UString reserved;              // always sent empty
        bool bFriendsGame = false;     // bit 3 of the bit byte the in-game bit opened
        Vector location;               // three 16-bit halves
        int32_t searchRange = 2;
        int32_t players = 0;
        int32_t maxPlayers = 4;
        UString keyword;               // at most kKeywordLimit characters are sent
    };

    // A reply of the master server: an error text, the registration with the heartbeat interval,
    // or a match (who hosts, the peer's address and, before a game, its location).
    struct Reply {
        int32_t type = -1;
        UString errorText;
        double interval = 0.0;
        bool bHost = false;
        NetAddress peer;
        Vector location;
    };

    static void writeHeartbeat(Packet& p, const Heartbeat& h);
    // The marker already read; false for a datagram that does not hold a whole heartbeat.
    static bool readHeartbeatAfterMarker(Packet& p, Heartbeat& out);
    static void writeUnregister(Packet& p);
    static void writeProbe(Packet& p);

    // A reply read whole. bInGame reads the short in-game match (type 3 only: the bit and, when it
    // is set, the address). False, with why set, for anything malformed or unexpected.
    static bool readReply(Packet& p, bool bInGame, Reply& out, UString& why);
    // The server side of a reply (the tests' stand-in master server writes with it).
    static void writeReply(Packet& p, const Reply& r, bool bInGame);
};
