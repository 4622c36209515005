// Shared pieces of the network tests: a hand-driven engine clock, a fixture with a bare engine and
// the network service, a role stand-in that resolves object ids, and hex helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Logger.h"
#include "ManualClock.h"
#include "NetRole.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "TestSupport.h"

namespace nettest {

// A bare engine in a private HOME with the network service and the manual clock.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.reset(new qeltest::BareEngine());
        clock = std::make_unique<qeltest::ManualClock>();
        // The engine started its frame clock on the real clock, at whatever time that read. Steps
        // added to such a start are not exact, and a sum of steps then misses an interval by a
        // rounding; on the manual clock the frame clock starts at 0.
        theEngine->frameTimer.tickTime = theEngine->frameTimer.previousTickTime = 0.0;
        theEngine->network = new QelNetwork();
    }
    void TearDown() override {
        delete theEngine->network;
        theEngine->network = nullptr;
        clock.reset();
        engine.reset();
    }
    void advance(double seconds) { clock->advance(seconds); }
    double now() const { return theEngine->timeKeeper->getTime(); }
    // The log so far.
    std::string logText() {
        theEngine->logger->stream->flush();
        return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
    }

    std::unique_ptr<qeltest::BareEngine> engine;
    std::unique_ptr<qeltest::ManualClock> clock;
};

// Resolves the ids it was given; everything else is unknown.
class MapRole : public NetRole {
public:
    void sendDeleteObject(QelBase*) override {}
    QelBase* findObject(int32_t id) override {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }
    std::map<int32_t, QelBase*> objects;
};

inline std::string hex(const uint8_t* p, int32_t n) {
    std::string s;
    char b[4];
    for (int32_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof(b), "%02X", p[i]);
        if (!s.empty()) s += ' ';
        s += b;
    }
    return s;
}
inline std::string hex(const Packet& p) { return hex(p.data(), p.getLength()); }

// A reading packet over the bytes given as hex text ("80 01").
inline Packet* packetFromHex(const std::string& text, int32_t flags = 1) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 3) bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    if (text.empty()) bytes.clear();
    Packet* p = new Packet(flags, static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) p->doBytes(&bytes[0], static_cast<int32_t>(bytes.size()));
    p->rewindToRead();
    return p;
}

}  // namespace nettest
