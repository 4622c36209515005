// NetAddress: the IPv4 address and UDP port of a host, kept as the 16-byte address record that the
// settings file stores. Converted to and from the operating system's own structure only at the
// socket calls, so the record's layout never depends on the platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TextUtils.h"

struct sockaddr_in;

class NetAddress {
public:
    // The record: 16 bytes, port and address in network byte order.
    static constexpr size_t kSize = 16;
    static constexpr uint8_t kFamilyInet = 2;

    NetAddress() = default;
    NetAddress(uint32_t ip, uint16_t port);   // both in host order

    static NetAddress fromHost(const UString& host, uint16_t port);
    // "host:port"; without a colon the port is 0.
    static NetAddress parse(const UString& text);
    // True when the text reads as "%d.%d.%d.%d:%d" with all five numbers.
    static bool isAddressText(const UString& text);

    // "localhost" is 127.0.0.1 without a lookup; a name that does not resolve gives 127.0.0.1:0.
    void setBoth(const UString& host, uint16_t port);
    void setIP(uint32_t ip);          // host order
    void setPort(uint16_t port);      // host order
    uint32_t getIP() const;
    uint16_t getPort() const;
    // "%d.%d.%d.%d:%d"
    UString toString() const;

    bool operator==(const NetAddress& o) const { return getIP() == o.getIP() && getPort() == o.getPort(); }
    bool operator!=(const NetAddress& o) const { return !(*this == o); }
    bool sameIP(const NetAddress& o) const { return getIP() == o.getIP(); }

    // The record as stored: writes kSize bytes. read() checks the length and the family.
    void write(uint8_t* p) const;
    static bool read(const uint8_t* p, size_t available, NetAddress& out);

    // The socket calls' structure.
    void toSockAddr(sockaddr_in& out) const;
    static NetAddress fromSockAddr(const sockaddr_in& in);

    uint8_t length = 0;
    uint8_t family = kFamilyInet;
    uint8_t port[2] = {0, 0};     // network order
    uint8_t ip[4] = {0, 0, 0, 0}; // network order
    uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
static_assert(sizeof(NetAddress) == NetAddress::kSize, "the address record is 16 bytes");
