// TestHttpServer: a one-connection HTTP server on 127.0.0.1 for the client's tests. It records
// the request bytes it received and then answers as the test asks: a reply, a reply cut by a
// reset, no answer at all, or a connection closed at once. Every wait is bounded.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

class TestHttpServer {
public:
    enum class Behaviour {
        Reply,          // reads the request, sends the reply, closes normally
        ResetAfter,     // reads the request, sends the reply, then resets the connection
        NeverAnswer,    // reads the request and keeps quiet until the client gives up
        CloseAtOnce,    // closes its end at once, then drops the connection unread; its
                        // receive buffer is kept small, so a long request cannot all be queued
    };

    TestHttpServer(Behaviour behaviour, std::string reply = std::string());
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return listenPort; }
    std::string address() const { return "127.0.0.1:" + std::to_string(listenPort); }
    // Waits for the connection to be over and returns what the client sent.
    std::string request();
    // Whether a connection was accepted at all (valid after request()).
    bool accepted() const { return bAccepted; }
    // Seconds from accepting to seeing the client close (NeverAnswer), after request().
    double secondsUntilClientClosed() const { return clientClosedAfter; }

private:
    void serve();

    Behaviour behaviour;
    std::string reply;
    int listenFd = -1;
    int listenPort = 0;
    std::string received;
    std::atomic<bool> bAccepted{false};
    double clientClosedAfter = 0.0;
    std::thread thread;
};

// A port on 127.0.0.1 where nobody listens (bound once, then released).
int unusedLoopbackPort();
// A request body longer than this machine's TCP send buffer can ever grow to (and the small
// receive buffer of CloseAtOnce on top): a client sending it to a server that reads nothing is
// still writing when that server drops the connection.
size_t bodyLongerThanSocketBuffers();
