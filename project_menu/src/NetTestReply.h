// NetTestReply: what the network test page makes of the web service's reply: plain text lines
// for the console, or an encoded reply (magic, payload length, MD5 of the payload, then ini
// text) naming the master server and a message. Nothing in the reply is trusted beyond these
// checks; a master-server value outside the dotted address form, with an octet above 255 or a
// port above 65535, is ignored with a log line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "NetAddress.h"
#include "TextUtils.h"

class ByteBuffer;

struct NetTestReply {
    // The encoded reply's header fields.
    static constexpr uint32_t kMagic = 0x01020304u;
    static constexpr int32_t kMagicOffset = 0;
    static constexpr int32_t kLengthOffset = 4;
    static constexpr int32_t kDigestOffset = 8;
    static constexpr int32_t kPayloadOffset = 24;

    std::vector<UString> consoleLines;   // between NETTESTSUCCESS and DONEDOT
    bool bHasMasterServer = false;
    NetAddress masterServer;

    // The payload of a well-formed encoded reply, or null.
    static std::unique_ptr<ByteBuffer> decodeReply(const ByteBuffer& reply);
    // The whole handling of a reply body (log lines for what it rejects).
    static NetTestReply read(const ByteBuffer& reply);
    // "a.b.c.d:port" with every number in range; false (and out unchanged) otherwise.
    static bool parseMasterServer(const UString& value, NetAddress& out);
};
