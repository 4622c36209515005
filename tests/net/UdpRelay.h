// A UDP relay for tests on loopback: it sits between a client and a server and drops,
// duplicates, delays (and so reorders), corrupts and truncates datagrams on a seeded schedule,
// and injects garbage, so that the hosts and roles can be checked against a hostile link.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "HostHarness.h"

namespace nettest {

// Each field is a probability from 0 to 1 that roll tests against a uniform draw, so 0 turns a
// fault off and 1 applies it to every forwarded datagram.
struct Faults {
    double drop = 0, duplicate = 0, delay = 0, corrupt = 0, truncate = 0, garbage = 0;
};

// Sits between client and server: the client talks to a socket on the server's IP, the server
// sees the relay's other socket on the client's IP, so both hosts accept what it forwards.
class Relay {
public:
    // Both sockets bind with port 0, and open writes back the ports the kernel chose. The seeded
    // generator makes the same seed and the same traffic give the same fault schedule.
    Relay(uint32_t seed, const NetAddress& server_) : server(server_), rng(seed) {
        clientSide = open(0x7F000002u, clientSideAddress);
        serverSide = open(0x7F000003u, serverSideAddress);
    }
    ~Relay() {
        close(clientSide);
        close(serverSide);
    }
    // The address a client should be given in place of the server's.
    const NetAddress& address() const { return clientSideAddress; }

    // Drains both sockets without blocking, then sends the held datagrams that are due. Steps are
    // the caller's counter, not time. A held datagram goes out after the ones forwarded in the
    // same call, which is how delay reorders. The last client source seen becomes the target for
    // server replies.
    void pump(int step) {
        // This is larger than any UDP payload, so no datagram is cut by the buffer. receive
        // restores the size before each read.
        std::string bytes(70000, '\0');
        NetAddress from;
        while (receive(clientSide, bytes, from)) {
            client = from;
            forward(bytes, serverSide, server, step);
        }
        while (receive(serverSide, bytes, from)) forward(bytes, clientSide, client, step);
        // erase returns the next element, so the loop steps only past entries it keeps.
        for (auto it = held.begin(); it != held.end();) {
            if (it->due <= step) {
                send(it->socket, it->bytes, it->to);
                it = held.erase(it);
            } else {
                ++it;
            }
        }
    }

    Faults faults;
    // While false, forward passes every datagram through unchanged and no counter moves.
    bool enabled = false;
    // Counts of datagrams each fault touched. A duplicated datagram counts once in duplicated, but
    // each of its copies that is held counts in delayed.
    int dropped = 0, duplicated = 0, delayed = 0, corrupted = 0, truncated = 0, injected = 0;

private:
    // due is the pump step from which the copy is sent.
    struct Held { int due; int socket; std::string bytes; NetAddress to; };

    // The receive buffer grows to 4 << 20 bytes so that datagrams queued between pumps are less
    // likely to overflow it.
    static int open(uint32_t ip, NetAddress& bound) {
        int fd = socket(AF_INET, SOCK_DGRAM, 0);
        int size = 4 << 20;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
        fcntl(fd, F_SETFL, O_NONBLOCK);
        sockaddr_in a;
        NetAddress(ip, 0).toSockAddr(a);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t n = sizeof(a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        bound = NetAddress::fromSockAddr(a);
        return fd;
    }
    // A failed recvfrom, which on a nonblocking socket includes an empty queue, returns false and
    // ends the drain loop. On success bytes shrinks to the datagram's length.
    static bool receive(int fd, std::string& bytes, NetAddress& from) {
        bytes.resize(70000);
        sockaddr_in a;
        socklen_t n = sizeof(a);
        const ssize_t got = recvfrom(fd, &bytes[0], bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), &n);
        if (got < 0) return false;
        bytes.resize(static_cast<size_t>(got));
        from = NetAddress::fromSockAddr(a);
        return true;
    }
    static void send(int fd, const std::string& bytes, const NetAddress& to) {
        sockaddr_in a;
        to.toSockAddr(a);
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    // Every call takes a draw even when p is 0, so the schedule depends on the order of the checks
    // in forward.
    bool roll(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }
    // The result is uniform in 0..n-1. n must be at least 1, which the size guards in forward
    // ensure.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // bytes is taken by value so that faults change only this copy. Garbage is sent before the
    // drop check, so it can arrive even when the real datagram is dropped.
    void forward(std::string bytes, int socket, const NetAddress& to, int step) {
        if (!enabled) {
            send(socket, bytes, to);
            return;
        }
        if (roll(faults.garbage)) {
            ++injected;
            send(socket, nettest::payload(static_cast<size_t>(1 + upTo(600)), static_cast<uint32_t>(rng())), to);
        }
        if (roll(faults.drop)) {
            ++dropped;
            return;
        }
        if (!bytes.empty() && roll(faults.corrupt)) {
            ++corrupted;
            // Flips one bit of one random byte.
            bytes[static_cast<size_t>(upTo(static_cast<int>(bytes.size())))] ^= static_cast<char>(1 << upTo(8));
        }
        if (bytes.size() > 1 && roll(faults.truncate)) {
            ++truncated;
            // Keeps 1 to size-1 bytes. For a 10-byte datagram, 1 + upTo(9) gives 1 to 9.
            bytes.resize(static_cast<size_t>(1 + upTo(static_cast<int>(bytes.size()) - 1)));
        }
        const int copies = roll(faults.duplicate) ? 2 : 1;
        if (copies == 2) ++duplicated;
        // Each copy rolls for delay on its own, so one copy can go now and the other later.
        for (int i = 0; i < copies; ++i) {
            if (roll(faults.delay)) {
                ++delayed;
                // Due one to four steps after this pump.
                held.push_back({step + 1 + upTo(4), socket, bytes, to});
            } else {
                send(socket, bytes, to);
            }
        }
    }

    NetAddress server;
    NetAddress client;
    int clientSide, serverSide;
    NetAddress clientSideAddress, serverSideAddress;
    std::mt19937 rng;
    std::vector<Held> held;
};

}  // namespace nettest
