// What the game-screen tests share: the menu fixture (application object, fonts, menu art, a
// screen stack run frame by frame) with the network service, the class registry and a manual
// game clock, the game's art on demand, and a stand-in master server on a loopback address.
#pragma once

#include <memory>
#include <vector>

#include "../menu/MenuTestSupport.h"
#include "ManualClock.h"
#include "MasterServerMessage.h"
#include "NetConnection.h"
#include "PoultrySupport.h"
#include "QelNetwork.h"
#include "RuntimeClassManager.h"

namespace screenstest {

class ScreensFixture : public menutest::StackHarness {
public:
    ScreensFixture() {
        clock = std::make_unique<qeltest::ManualClock>();
        theEngine->frameTimer.tickTime = theEngine->frameTimer.previousTickTime = 0.0;
        theEngine->network = new QelNetwork();
        RuntimeClassManager::getInstance()->buildClassArray();
        app.profileManager.init();
        app.profileManager.addProfile(L"Ann");
        app.profileManager.setCurrentProfile(0);
    }
    ~ScreensFixture() {
        // Screens (and the roles they hold) go before the network service.
        delete app.contextManager;
        app.contextManager = nullptr;
        THEROLE = nullptr;
        delete theEngine->network;
        theEngine->network = nullptr;
        clock.reset();
    }
    // One frame of the stack with the game clock moved on by the same step.
    void step() {
        clock->advance(kFrameTime);
        frame();
    }
    void stepFor(double seconds) {
        for (double t = 0.0; t < seconds - kFrameTime / 2; t += kFrameTime) step();
    }
    // Frames until done() holds, at most maxSeconds; true when it held.
    template <class F>
    bool stepUntil(F done, double maxSeconds) {
        for (double t = 0.0; t < maxSeconds; t += kFrameTime) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // The game's art from the archive (the logo's glows, a running game's effects) as the loader
    // registers it; gone with the fixture, after the screens that draw with it.
    void useGameArt() {
        if (art) return;
        const bool delayed = theEngine->bEnableDelayedLoad;
        theEngine->bEnableDelayedLoad = true;   // sounds are checked, not decoded: nothing plays here
        art = std::make_unique<poultrytest::ArchiveResources>();
        theEngine->bEnableDelayedLoad = delayed;
    }
    std::unique_ptr<poultrytest::ArchiveResources> art;
    std::unique_ptr<qeltest::ManualClock> clock;
};

// A master server on a loopback address that the test drives: it takes the game's datagrams and
// answers the address they came from.
class FakeMasterServer {
public:
    explicit FakeMasterServer(uint32_t ip = 0x7F000005u) : connection(NetAddress(ip, 0)) {}
    NetAddress address() const { return connection.address; }
    // Every datagram waiting, as bytes; the last one's source is remembered.
    std::vector<std::vector<uint8_t>> receiveAll() {
        std::vector<std::vector<uint8_t>> out;
        for (int i = 0; i < 64; ++i) {
            Packet* p = connection.receive();
            if (!p) break;
            out.emplace_back(p->data(), p->data() + p->getLength());
            lastSource = p->address;
            connection.release(p);
        }
        return out;
    }
    // The heartbeats among the datagrams (other datagrams are counted).
    std::vector<MasterServerMessage::Heartbeat> heartbeats() {
        std::vector<MasterServerMessage::Heartbeat> out;
        for (const auto& bytes : receiveAll()) {
            Packet p(0, 2048);
            std::copy(bytes.begin(), bytes.end(), p.data());
            p.setReadSize(static_cast<int32_t>(bytes.size()));
            uint32_t marker = 0;
            p.doDWORD(&marker);
            MasterServerMessage::Heartbeat h;
            if (marker == MasterServerMessage::kMarker && MasterServerMessage::readHeartbeatAfterMarker(p, h))
                out.push_back(h);
            else
                ++others;
        }
        return out;
    }
    void sendBytes(const std::vector<uint8_t>& bytes, const NetAddress& to) {
        Packet p(0, 2048);
        p.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        connection.sendRaw(&p, to);
    }
    void reply(const MasterServerMessage::Reply& r, const NetAddress& to, bool inGame = false) {
        Packet p(0, 2048);
        MasterServerMessage::writeReply(p, r, inGame);
        connection.sendRaw(&p, to);
    }
    NetConnection connection;
    NetAddress lastSource;
    int32_t others = 0;
};

}  // namespace screenstest
