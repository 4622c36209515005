// Endpoints: real sockets on loopback and emulated ones on the in-memory queue, the statistics,
// a port in use reported instead of ending the program, and refused answers taken quietly.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NetConnection.h"
#include "NetTestSupport.h"

namespace {
class NetConnectionTest : public nettest::NetFixture {
protected:
    Packet* bytes(int32_t n) {
        Packet* p = new Packet(1, n);
        for (int32_t i = 0; i < n; ++i) {
            uint8_t b = static_cast<uint8_t>(i);
            p->doBytes(&b, 1);
        }
        return p;
    }
    // Whether the socket holds a pending error, without taking it.
    static bool hasSocketError(int socket) {
        pollfd entry{socket, POLLIN, 0};
        return poll(&entry, 1, 0) == 1 && (entry.revents & POLLERR) != 0;
    }
    // Waits at most five seconds for a pending error.
    static bool awaitSocketError(int socket) {
        for (int i = 0; i < 500; ++i) {
            if (hasSocketError(socket)) return true;
            usleep(10000);
        }
        return false;
    }
};
}  // namespace

TEST_F(NetConnectionTest, RealSocketsOnLoopbackExchangeDatagrams) {
    NetConnection a(NetAddress::parse(L"127.0.0.2:0"));
    NetConnection b(NetAddress::parse(L"127.0.0.3:0"));
    ASSERT_TRUE(a.isOpen());
    ASSERT_TRUE(b.isOpen());
    EXPECT_FALSE(a.isEmulated());
    EXPECT_NE(a.address.getPort(), 0);   // the port the system chose
    EXPECT_EQ(a.address.getIP(), 0x7F000002u);
    EXPECT_EQ(a.receiveRaw(), nullptr);

    std::unique_ptr<Packet> hundred(bytes(100));
    a.sendRaw(hundred.get(), b.address);
    EXPECT_EQ(hundred->time, now());
    Packet* got = nullptr;
    for (int i = 0; i < 100 && !got; ++i) {
        got = b.receiveRaw();
        if (!got) usleep(1000);
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getLength(), 100);
    EXPECT_TRUE(got->isReading());
    EXPECT_EQ(got->address, a.address);
    EXPECT_EQ(got->data()[99], 99);
    b.release(got);

    const NetStats* sent = a.getStats();
    EXPECT_EQ(sent->packetsSent, 1);
    EXPECT_EQ(sent->bytesSent, 128);
    EXPECT_EQ(sent->payloadSent, 100);
    const NetStats* received = b.getStats();
    EXPECT_EQ(received->packetsReceived, 1);
    EXPECT_EQ(received->bytesReceived, 128);
    EXPECT_EQ(received->payloadReceived, 100);
}

TEST_F(NetConnectionTest, LocalhostIsEmulatedWhileTheServiceSaysSo) {
    NetConnection a(NetAddress::parse(L"127.0.0.1:23016"));
    NetConnection b(NetAddress::parse(L"127.0.0.1:0"));
    EXPECT_TRUE(a.isEmulated());
    EXPECT_EQ(a.wsaSocket, -1);
    EXPECT_EQ(a.address.toString(), L"127.0.0.1:1");
    EXPECT_EQ(b.address.toString(), L"127.0.0.1:2");
    std::unique_ptr<Packet> p(bytes(3));
    a.sendRaw(p.get(), b.address);
    a.sendRaw(p.get(), b.address);
    Packet* got = b.receiveRaw();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(nettest::hex(*got), "00 01 02");
    EXPECT_EQ(got->address, a.address);
    {
        NetConnection c(NetAddress::parse(L"127.0.0.1:0"));
        a.sendRaw(p.get(), c.address);
    }
    // The closed endpoint took its datagram with it; b's second one is still there.
    EXPECT_EQ(theEngine->network->emulatedQueue.getCount(), 1);

    theEngine->network->bEmulateLocalhost = false;
    NetConnection real(NetAddress::parse(L"127.0.0.1:0"));
    EXPECT_FALSE(real.isEmulated());
    EXPECT_GE(real.wsaSocket, 0);
}

TEST_F(NetConnectionTest, PortInUseIsReportedNotFatal) {
    NetConnection first(NetAddress::parse(L"127.0.0.2:0"));
    ASSERT_TRUE(first.isOpen());
    NetConnection second(first.address);
    EXPECT_FALSE(second.isOpen());
    EXPECT_NE(second.errorText.find(L"bind()"), UString::npos);
    EXPECT_NE(second.errorText.find(L"Address already in use"), UString::npos);
    // A closed connection neither sends nor receives, and does not fail.
    std::unique_ptr<Packet> p(bytes(4));
    second.sendRaw(p.get(), first.address);
    EXPECT_EQ(second.receiveRaw(), nullptr);
}

TEST_F(NetConnectionTest, RefusedAnswerIsTakenLikeAReset) {
    NetConnection a(NetAddress::parse(L"127.0.0.2:0"));
    NetAddress gone;
    {
        NetConnection b(NetAddress::parse(L"127.0.0.3:0"));
        gone = b.address;
    }
    // A connected socket gets the port-unreachable answer reported; sendto on an unconnected one
    // may too, so both are driven through receiveRaw.
    sockaddr_in to;
    gone.toSockAddr(to);
    ASSERT_EQ(connect(a.wsaSocket, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 0);
    std::unique_ptr<Packet> p(bytes(4));
    a.sendRaw(p.get(), gone);
    // The answer is waiting once the socket reports an error; a late one fails here rather than
    // letting the reads below pass without it.
    ASSERT_TRUE(awaitSocketError(a.wsaSocket)) << "no refused answer within five seconds";
    EXPECT_EQ(a.receiveRaw(), nullptr);
    EXPECT_FALSE(hasSocketError(a.wsaSocket)) << "the first read takes the answer";
    EXPECT_EQ(a.receiveRaw(), nullptr);
    EXPECT_EQ(logText().find("recvfrom() failed"), std::string::npos);
    EXPECT_EQ(a.getStats()->packetsReceived, 0);
}

TEST_F(NetConnectionTest, StatisticsRollOneSecondPerCall) {
    NetConnection a(NetAddress::parse(L"127.0.0.1:0"));
    NetStats* first = a.getStats();
    first->packetsSent = 5;
    EXPECT_EQ(a.getHistory().size(), 1u);
    advance(15.5);   // inside a second, not on the boundary between two
    for (int i = 1; i <= 3; ++i) {
        a.getStats();
        EXPECT_EQ(a.getHistory().size(), static_cast<size_t>(1 + i));
    }
    EXPECT_EQ(a.total.packetsSent, 5);
    for (int i = 0; i < 20; ++i) a.getStats();
    EXPECT_EQ(a.getHistory().size(), 11u);   // the current second and the ten before it
    EXPECT_LE(a.getHistory().back().startTime, now());
    EXPECT_GT(a.getHistory().back().endTime, now());
}
