// NetTestReply: decoding, the ini keys, plain lines.
#include "NetTestReply.h"

#include <cstring>
#include <cwchar>

#include "ByteBuffer.h"
#include "Digest.h"
#include "Logger.h"
#include "MemoryIniFile.h"

namespace {
// Reads four bytes as a little-endian 32-bit value.
uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
// Every reply log line carries the tickContents prefix.
void logReply(const wchar_t* what) { QEL_LOG(L"%s(): %s", L"tickContents", what); }
}  // namespace

// The layout is: magic at byte 0, payload length at 4, the payload's MD5 from 8, and the payload
// from 24. A 124-byte reply must declare 100.
std::unique_ptr<ByteBuffer> NetTestReply::decodeReply(const ByteBuffer& reply) {
    if (!reply.data) return nullptr;
    const int32_t n = reply.length - kPayloadOffset;
    // Anything shorter than the header is rejected before any header field is read.
    if (n < 0) return nullptr;
    if (readU32(reply.data + kMagicOffset) != kMagic || readU32(reply.data + kLengthOffset) != static_cast<uint32_t>(n))
        return nullptr;
    MD5Digest digest;
    md5Block(digest, reply.data + kPayloadOffset, n);
    // The MD5 of the payload must equal the stored digest, or the reply is rejected.
    if (!digestEquals(digest, readDigest(reply.data + kDigestOffset))) return nullptr;
    // The result is a copy of the payload bytes alone.
    return std::make_unique<ByteBuffer>(reply.data + kPayloadOffset, n);
}

bool NetTestReply::parseMasterServer(const UString& value, NetAddress& out) {
    long long a = 0, b = 0, c = 0, d = 0, port = 0;
    // All five numbers must be read. Signs are accepted here, which is why each number is
    // range-checked after.
    if (std::swscanf(value.c_str(), L"%lld.%lld.%lld.%lld:%lld", &a, &b, &c, &d, &port) != 5) return false;
    for (long long octet : {a, b, c, d})
        if (octet < 0 || octet > 255) {
            QEL_LOG(L"Master server %s ignored: an address number is out of range.", value.c_str());
            return false;
        }
    if (port < 0 || port > 65535) {
        QEL_LOG(L"Master server %s ignored: the port is out of range.", value.c_str());
        return false;
    }
    out = NetAddress(static_cast<uint32_t>(a << 24 | b << 16 | c << 8 | d), static_cast<uint16_t>(port));
    return true;
}

NetTestReply NetTestReply::read(const ByteBuffer& reply) {
    NetTestReply result;
    if (!reply.data) {
        logReply(L"Received unprintable reply!");
        return result;
    }
    // A reply whose first four bytes hold the magic is treated as encoded. If it fails to decode,
    // it yields nothing but a log line.
    if (reply.length >= 4 && readU32(reply.data) == kMagic) {
        std::unique_ptr<ByteBuffer> payload = decodeReply(reply);
        if (!payload) {
            logReply(L"Could not decode reply!");
            return result;
        }
        MemoryIniFile ini(*payload);
        // The master server is taken only when its value parses. The message, if present, becomes
        // the single console line.
        if (ini.hasKey(L"", L"masterServer")) {
            NetAddress address;
            if (parseMasterServer(ini.getString(L"", L"masterServer"), address)) {
                result.bHasMasterServer = true;
                result.masterServer = address;
            }
        }
        if (ini.hasKey(L"", L"message")) result.consoleLines.push_back(ini.getString(L"", L"message"));
        return result;
    }
    // A plain reply's first four bytes (or fewer, if the reply is shorter) must all be ASCII from
    // 32 to 127, or the whole reply is rejected.
    const int32_t head = reply.length < 4 ? reply.length : 4;
    for (int32_t i = 0; i < head; ++i)
        if (reply.data[i] < 32 || reply.data[i] >= 128) {
            logReply(L"Received unprintable reply!");
            return result;
        }
    UString text;
    bufferToText(text, reply);
    // Each newline-separated piece becomes one console line.
    result.consoleLines = splitString(text, L'\n');
    return result;
}
