// Fuzz target: any bytes as the web service's answer to the network test: plain text, or an
// encoded reply whose payload is ini text naming the master server. The reply comes from
// outside the game: nothing in it may crash it, and a stored address always reads back.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "Digest.h"
#include "FuzzSupport.h"
#include "NetTestReply.h"

namespace {

void run(const uint8_t* data, size_t size) {
    const ByteBuffer reply(data, static_cast<int32_t>(size));
    const NetTestReply result = NetTestReply::read(reply);
    if (result.bHasMasterServer) {
        NetAddress again;
        if (!NetTestReply::parseMasterServer(result.masterServer.toString(), again) || again != result.masterServer)
            std::abort();
    }
    std::unique_ptr<ByteBuffer> payload = NetTestReply::decodeReply(reply);
    if (payload && payload->length != static_cast<int32_t>(size) - NetTestReply::kPayloadOffset) std::abort();
}

std::string encoded(const std::string& payload) {
    std::string out = {'\x04', '\x03', '\x02', '\x01'};
    const uint32_t n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(n >> (8 * i)));
    MD5Digest digest;
    md5Block(digest, payload.data(), static_cast<int32_t>(payload.size()));
    out.append(reinterpret_cast<const char*>(digest.bytes), sizeof digest.bytes);
    return out + payload;
}

std::vector<FuzzSeed> seeds() {
    return {
        {"plain", "Your connection works.\r\nSee you online.\n"},
        {"encoded", encoded("masterServer=192.0.2.7:23015\nmessage=Welcome\n")},
        {"encoded-empty", encoded("")},
        {"out-of-range", encoded("masterServer=300.1.1.1:99999\n")},
        {"short-magic", std::string("\x04\x03\x02\x01\x05", 5)},
    };
}

}  // namespace

const FuzzTarget kFuzzTarget = {"nettestreply", false, nullptr, seeds, run};
