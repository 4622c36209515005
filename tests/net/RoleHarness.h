// Shared pieces of the role tests: a small replicated object, a test root that carries the id
// counter, remote calls of each flag combination that log where they ran, a server role, and a
// fixture that runs frames of several roles on the hand-driven clock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "NetConnection.h"
#include "NetTestSupport.h"
#include "Packet.h"
#include "RPC.h"
#include "RootObject.h"
#include "RuntimeClassManager.h"
#include "SavePacket.h"
#include "Server.h"

namespace roletest {

// A replicated thing: a value, a reference to a partner, and the calls it has run here.
class Thing : public QelBase {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override { ++postReplicates; }
    void netPostConstruct() override { ++postConstructs; }
    // Sends a recording call of the given flags with the argument.
    void call(int32_t flags, int32_t argument);

    int32_t value = 0;
    QelBase* partner = nullptr;
    std::vector<int32_t> ran;
    int32_t postReplicates = 0;
    int32_t postConstructs = 0;
};

// The game's root in small: the id counter travels in its state, as the game's root does it.
class TestRoot : public RootObject {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override;
    void server_playerConnected(Node*) override { ++joined; }
    void server_playerDisconnected(Node*) override { ++left; }
    int32_t joined = 0;
    int32_t left = 0;
};

// Recording calls: the flags are the class's; execute appends the argument to the target's log.
template <int32_t Flags>
class RecordCall : public RPC {
public:
    RecordCall() : RPC(Flags) {}
    void netSerialize(Packet* packet) override {
        RPC::netSerialize(packet);
        packet->doInt(&argument);
    }
    void execute() override { static_cast<Thing*>(target)->ran.push_back(argument); }
    bool isAcceptable() const override { return dynamic_cast<Thing*>(target) != nullptr; }
    int32_t argument = 0;
};
class Call1 : public RecordCall<1> { QEL_DECLARE_CLASS() };
class Call2 : public RecordCall<2> { QEL_DECLARE_CLASS() };
class Call3 : public RecordCall<3> { QEL_DECLARE_CLASS() };
class Call5 : public RecordCall<5> { QEL_DECLARE_CLASS() };

class TestServer : public Server {
public:
    TestServer(int32_t gameType = GAME_LAN, double interval = 0.05) : Server(L"KR7Vindledemo", L"Host", gameType, 4, 4.22, interval) {}
    QelBase* createRootObject() override { return new TestRoot(); }
    TestRoot* testRoot() const { return static_cast<TestRoot*>(root); }
};

// Makes the role current for the statement's duration, as the role's own tick does.
class AsRole {
public:
    explicit AsRole(NetRole* role) { THEROLE = role; }
    ~AsRole() { THEROLE = nullptr; }
};

class RoleFixture : public nettest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        RuntimeClassManager::getInstance()->buildClassArray();
    }
    void TearDown() override {
        THEROLE = nullptr;
        clients.clear();
        server.reset();
        NetFixture::TearDown();
    }

    // A started server whose connection is bound to the address ("127.0.0.1:0" is emulated).
    void startServer(const std::string& address, int32_t gameType = NetRole::GAME_LAN, double interval = 0.05) {
        server.reset(new TestServer(gameType, interval));
        server->connection = new NetConnection(NetAddress::parse(utf8ToWide(address)));
        server->ownsConnection = true;
        server->start();
        THEROLE = nullptr;
    }
    // A started client bound to the address; it connects to the server, or to `to` when given.
    Client* addClient(const std::string& address, const NetAddress* to = nullptr, double interval = 0.05) {
        clients.emplace_back(new Client(L"KR7Vindledemo", L"Ann", NetRole::GAME_LAN, 4.22, interval));
        Client* c = clients.back().get();
        c->connection = new NetConnection(NetAddress::parse(utf8ToWide(address)));
        c->ownsConnection = true;
        c->start(to ? *to : server->connection->address);
        THEROLE = nullptr;
        return c;
    }
    // One engine frame of dt seconds for every role that is not left out.
    void frame(double dt = 0.01) {
        advance(dt);
        theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
        theEngine->frameTimer.tickTime += dt;
        gameTime += dt;
        if (server && !serverSilent) server->tick(gameTime, dt);
        if (pump) pump();
        for (auto& c : clients)
            if (silent.count(c.get()) == 0) c->tick(gameTime, dt);
        if (pump) pump();
    }
    // Frames until the condition holds or the bound is reached; true when it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 500, double dt = 0.01) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame(dt);
        }
        return done();
    }
    bool connectAll() {
        // Clients left out of the frames are gone and not counted.
        return runUntil([&] {
            int32_t live = 0;
            for (auto& c : clients) {
                if (silent.count(c.get())) continue;
                ++live;
                if (c->countConnections() != 1 || c->root == nullptr) return false;
            }
            return server->countConnections() == live;
        });
    }
    // The creation pattern on the server: register, construct everywhere, link under the parent.
    Thing* create(QelBase* parent, int32_t value = 0) {
        AsRole as(server.get());
        Thing* t = new Thing();
        server->registerObject(t);
        t->value = value;
        QelBase::rpcNetConstruct(t);
        QelBase::rpcNetPostConstruct(t);
        QelBase::rpcAddChild(parent, t);
        return t;
    }
    template <class T>
    static T* find(NetRole* role, int32_t id) {
        return dynamic_cast<T*>(role->findObject(id));
    }
    // id -> class name of every mapped object.
    static std::map<int32_t, std::wstring> mapOf(NetRole* role) {
        std::map<int32_t, std::wstring> out;
        for (auto& e : role->objectMap) out[e.first] = e.second->getClass()->name;
        return out;
    }

    std::unique_ptr<TestServer> server;
    std::vector<std::unique_ptr<Client>> clients;
    std::map<Client*, int> silent;
    bool serverSilent = false;
    std::function<void()> pump;   // runs after each side's tick (a relay between them)
    double gameTime = 0.0;
};

}  // namespace roletest
