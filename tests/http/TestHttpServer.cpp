// TestHttpServer: accept one connection, read one request (head and Content-Length bytes), act.
#include "TestHttpServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kWaitMilliseconds = 5000;   // bound of every wait of the server

bool waitReadable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, milliseconds) > 0;
}

void resetAndClose(int fd) {
    linger hard{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
    close(fd);
}

// Reads the head and as many body bytes as its Content-Length names.
std::string readRequest(int fd) {
    std::string bytes;
    size_t wanted = std::string::npos;
    char chunk[4096];
    while (wanted == std::string::npos || bytes.size() < wanted) {
        if (!waitReadable(fd, kWaitMilliseconds)) break;
        const ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
        if (wanted == std::string::npos) {
            const size_t headEnd = bytes.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            size_t length = 0;
            size_t line = 0;
            while ((line = bytes.find("\r\n", line)) != std::string::npos && line < headEnd) {
                line += 2;
                if (strncasecmp(bytes.c_str() + line, "Content-Length:", 15) == 0) {
                    length = std::strtoul(bytes.c_str() + line + 15, nullptr, 10);
                }
            }
            wanted = headEnd + 4 + length;
        }
    }
    return bytes;
}

}  // namespace

TestHttpServer::TestHttpServer(Behaviour behaviour, std::string reply)
    : behaviour(behaviour), reply(std::move(reply)) {
    listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (behaviour == Behaviour::CloseAtOnce && listenFd >= 0) {
        // Set before listen, so the accepted socket inherits it and never grows it.
        const int small = 4096;
        setsockopt(listenFd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    }
    if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listenFd, 4) != 0 || getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("test server cannot listen");
    }
    listenPort = ntohs(address.sin_port);
    thread = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
    if (thread.joinable()) thread.join();
    if (listenFd >= 0) close(listenFd);
}

std::string TestHttpServer::request() {
    if (thread.joinable()) thread.join();
    return received;
}

void TestHttpServer::serve() {
    if (!waitReadable(listenFd, kWaitMilliseconds)) return;
    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    bAccepted = true;
    if (behaviour == Behaviour::CloseAtOnce) {
        // The end-of-stream first, then the close with the request unread, which resets: a
        // client that has seen the end and still writes gets EPIPE (SIGPIPE without
        // MSG_NOSIGNAL).
        shutdown(fd, SHUT_WR);
        usleep(50 * 1000);
        close(fd);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    received = readRequest(fd);
    if (behaviour == Behaviour::NeverAnswer) {
        char byte;
        while (waitReadable(fd, kWaitMilliseconds) && recv(fd, &byte, 1, 0) > 0) {
        }
        clientClosedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        close(fd);
        return;
    }
    size_t sent = 0;
    while (sent < reply.size()) {
        const ssize_t n = send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    if (behaviour == Behaviour::ResetAfter) {
        // Let the bytes leave before the reset, so the client sees a reply cut short.
        usleep(50 * 1000);
        resetAndClose(fd);
    } else {
        close(fd);
    }
}

int unusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

size_t bodyLongerThanSocketBuffers() {
    // The kernel grows a socket's send buffer up to the third figure of tcp_wmem and no further;
    // a queue may overshoot it by a segment, and the receiver holds a few kilobytes more.
    size_t largest = 4u << 20;
    if (FILE* file = std::fopen("/proc/sys/net/ipv4/tcp_wmem", "r")) {
        unsigned long least = 0, initial = 0, most = 0;
        if (std::fscanf(file, "%lu %lu %lu", &least, &initial, &most) == 3) largest = std::max<size_t>(largest, most);
        std::fclose(file);
    }
    return 2 * largest + (1u << 20);
}
