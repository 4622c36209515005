// RawSocket: a plain datagram socket on loopback, for forged, garbage and replayed datagrams that
// no host of the game would send.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "NetAddress.h"

class RawSocket {
public:
    explicit RawSocket(uint32_t ip) {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a;
        NetAddress(ip, 0).toSockAddr(a);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t n = sizeof(a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        address = NetAddress::fromSockAddr(a);
    }
    ~RawSocket() { close(fd); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;
    void send(const std::string& bytes, const NetAddress& to) {
        sockaddr_in a;
        to.toSockAddr(a);
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    int fd;
    NetAddress address;
};
