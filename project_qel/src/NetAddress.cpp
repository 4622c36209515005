// NetAddress: host-name lookup, text forms and the conversions of the address record.
#include "NetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <cwchar>

// Each setter writes its host-order value big-endian into the byte arrays, so the record's fields
// end up in network order.
NetAddress::NetAddress(uint32_t ip_, uint16_t port_) {
    setIP(ip_);
    setPort(port_);
}

NetAddress NetAddress::fromHost(const UString& host, uint16_t port_) {
    NetAddress a;
    a.setBoth(host, port_);
    return a;
}

NetAddress NetAddress::parse(const UString& text) {
    const size_t colon = text.find(L':');
    if (colon == UString::npos) return fromHost(text, 0);
    const int32_t p = parseInt(text.substr(colon + 1));
    return fromHost(text.substr(0, colon), static_cast<uint16_t>(p));
}

bool NetAddress::isAddressText(const UString& text) {
    int a, b, c, d, e;
    return std::swscanf(text.c_str(), L"%d.%d.%d.%d:%d", &a, &b, &c, &d, &e) == 5;
}

// Resetting the whole record first means a failed lookup cannot leave the previous address behind.
void NetAddress::setBoth(const UString& host, uint16_t port_) {
    *this = NetAddress();
    if (host == L"localhost") {
        setIP(0x7F000001u);
        setPort(port_);
        return;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    // Only IPv4 datagram results are requested, because the record has four address bytes; the
    // loop still skips any other family.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    const std::string name = wideToUtf8(host);
    // An empty name is never passed to getaddrinfo; the first IPv4 entry wins and the list is
    // freed before the early return.
    if (!name.empty() && getaddrinfo(name.c_str(), nullptr, &hints, &result) == 0 && result) {
        for (addrinfo* r = result; r; r = r->ai_next) {
            if (r->ai_family != AF_INET || !r->ai_addr) continue;
            *this = fromSockAddr(*reinterpret_cast<const sockaddr_in*>(r->ai_addr));
            setPort(port_);
            freeaddrinfo(result);
            return;
        }
    }
    if (result) freeaddrinfo(result);
    // Every failed lookup ends in the localhost branch with port 0, not with the caller's port.
    setBoth(L"localhost", 0);
}

// 0x7F000001 becomes the bytes 127, 0, 0, 1.
void NetAddress::setIP(uint32_t v) {
    ip[0] = static_cast<uint8_t>(v >> 24);
    ip[1] = static_cast<uint8_t>(v >> 16);
    ip[2] = static_cast<uint8_t>(v >> 8);
    ip[3] = static_cast<uint8_t>(v);
}

void NetAddress::setPort(uint16_t v) {
    port[0] = static_cast<uint8_t>(v >> 8);
    port[1] = static_cast<uint8_t>(v);
}

uint32_t NetAddress::getIP() const {
    return (static_cast<uint32_t>(ip[0]) << 24) | (static_cast<uint32_t>(ip[1]) << 16) |
           (static_cast<uint32_t>(ip[2]) << 8) | ip[3];
}

uint16_t NetAddress::getPort() const { return static_cast<uint16_t>((port[0] << 8) | port[1]); }

UString NetAddress::toString() const {
    return formatString(L"%d.%d.%d.%d:%d", ip[0], ip[1], ip[2], ip[3], static_cast<int>(getPort()));
}

// p needs room for kSize bytes: length, family, port, address, then the eight zero bytes.
void NetAddress::write(uint8_t* p) const {
    p[0] = length;
    p[1] = family;
    std::memcpy(p + 2, port, 2);
    std::memcpy(p + 4, ip, 4);
    std::memcpy(p + 8, zero, 8);
}

// The family byte must be 2 and at least kSize bytes must be available; the zero bytes come from
// the default record, not from p.
bool NetAddress::read(const uint8_t* p, size_t available, NetAddress& out) {
    if (!p || available < kSize || p[1] != kFamilyInet) return false;
    out = NetAddress();
    out.length = p[0];
    std::memcpy(out.port, p + 2, 2);
    std::memcpy(out.ip, p + 4, 4);
    return true;
}

// Zeroing the whole structure first clears sin_zero and any platform-specific fields before the
// host-order values are converted.
void NetAddress::toSockAddr(sockaddr_in& out) const {
    std::memset(&out, 0, sizeof(out));
    out.sin_family = AF_INET;
    out.sin_port = htons(getPort());
    out.sin_addr.s_addr = htonl(getIP());
}

NetAddress NetAddress::fromSockAddr(const sockaddr_in& in) {
    return NetAddress(ntohl(in.sin_addr.s_addr), ntohs(in.sin_port));
}
