// What the tests of the web-service pages share: a loopback HTTP server that http_proxy points
// the game's posts at for the object's lifetime (the old http_proxy comes back afterwards), and
// a wait that runs the screen stack until a page's post has finished.
#pragma once

#include <cstdlib>
#include <string>

#include "Folders.h"
#include "MenuTestSupport.h"
#include "TestHttpServer.h"

namespace menutest {

class LoopbackWebService {
public:
    explicit LoopbackWebService(const std::string& reply) : server(TestHttpServer::Behaviour::Reply, reply) {
        const char* old = std::getenv("http_proxy");
        hadProxy = old != nullptr;
        if (old) savedProxy = old;
        setenv("http_proxy", ("http://" + server.address()).c_str(), 1);
    }
    ~LoopbackWebService() {
        if (hadProxy) setenv("http_proxy", savedProxy.c_str(), 1);
        else unsetenv("http_proxy");
    }
    LoopbackWebService(const LoopbackWebService&) = delete;
    LoopbackWebService& operator=(const LoopbackWebService&) = delete;

    // The request the game sent (waits for the connection to end).
    std::string request() { return server.request(); }
    // The request line, e.g. "POST http://<host>/kr7/nettest.php HTTP/1.0".
    std::string requestLine() {
        const std::string r = request();
        return r.substr(0, r.find("\r\n"));
    }

    TestHttpServer server;

private:
    std::string savedProxy;
    bool hadProxy = false;
};

// Runs frames (sleeping a little between them) until done() holds, at most about five seconds.
template <class Done>
bool framesUntil(StackHarness& h, Done done) {
    for (int32_t i = 0; i < 1000; ++i) {
        if (done()) return true;
        h.frame();
        sleepMilliseconds(5);
    }
    return done();
}

}  // namespace menutest
