// A host that records what its hooks see, and helpers that connect hosts and run their frames on
// the manual clock.
#pragma once

#include <string>
#include <vector>

#include "NetConnection.h"
#include "NetHost.h"
#include "NetTestSupport.h"

namespace nettest {

class TestHost : public NetHost {
public:
    TestHost(bool server, const UString& name, const UString& address, double version_ = 4.22,
             const UString& product = L"KR7Vindledemo")
        : NetHost(product, name, 2, server, version_) {
        maxConnections = server ? 4 : 1;
        if (server) hostUID = Node::drawKey();
        connection = new NetConnection(NetAddress::parse(address));
        ownsConnection = true;
    }
    void onConnect(Node* n) override { connects.push_back(n->name); }
    void onDisconnect(Node* n) override { disconnects.push_back(n->name); }
    void processMessage(Packet* m) override {
        if (skipEmpty && m->getLength() == 0) return;   // keep-alives
        messages.push_back(std::string(reinterpret_cast<const char*>(m->data()), static_cast<size_t>(m->getLength())));
    }
    void onConnectRefused(const UString& reason) override { refusals.push_back(reason); }
    // The steady keep-alive of a role: one (empty) payload to every node.
    void keepAlive() {
        Packet empty(1, 0);
        sendToAll(&empty);
    }
    void send(const std::string& bytes, Node* to = nullptr) {
        Packet p(1, static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) p.doBytes(const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        if (to) sendToNode(&p, to);
        else sendToAll(&p);
    }
    Node* first() const { return nodes.empty() ? nullptr : nodes.front(); }

    std::vector<UString> connects, disconnects, refusals;
    std::vector<std::string> messages;
    bool skipEmpty = true;
};

// Deterministic payload bytes.
// Connects the client to the server over loopback in a few frames of both.
inline void connectHosts(TestHost& server, TestHost& client) {
    client.sendConnectRequest(server.connection->address);
    for (int i = 0; i < 3; ++i) {
        server.tick();
        client.tick();
    }
}

inline std::string payload(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s[i] = static_cast<char>(seed >> 24);
    }
    return s;
}

}  // namespace nettest
