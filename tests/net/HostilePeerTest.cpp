// What a hostile peer can make a host do: replayed captures from another port move nothing,
// fragments far ahead and a peer that never acknowledges stay within their bounds at a flat cost
// per datagram, a flood of refused datagrams writes a bounded log, and a peer's text reaches the
// log escaped.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "ArrivalWindow.h"
#include "ControlDatagram.h"
#include "DataDatagram.h"
#include "HostHarness.h"
#include "RawSocket.h"

using nettest::TestHost;

namespace {

class HostilePeerTest : public nettest::NetFixture {
protected:
    // The peer's data datagram as its host builds it.
    static std::unique_ptr<Packet> dataDatagram(uint32_t key, int32_t sequence, int32_t ack, int32_t resend,
                                                const std::string& bytes, bool more = false) {
        Packet body(Packet::FLAG_REPLICATION, static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) body.doBytes(const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        DataDatagram d;
        d.hostKey = key;
        d.sequence = sequence;
        d.bMoreFragments = more;
        d.ack = ack;
        d.resendRequest = resend;
        d.fragmentLength = static_cast<int32_t>(bytes.size());
        // Room for the longest header (26 bytes): a packet of the default quarter megabyte for each
        // of the tens of thousands of datagrams below costs a sanitized build minutes.
        Packet scratch(Packet::FLAG_REPLICATION, 32);
        std::unique_ptr<Packet> datagram(d.build(scratch, body, 0));
        datagram->rewindToRead();
        return datagram;
    }
    // Hands the bytes to the host as if they had arrived from the address.
    static void arrive(NetHost& host, const std::string& bytes, const NetAddress& from) {
        Packet p(Packet::FLAG_REPLICATION, static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) p.doBytes(const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        p.rewindToRead();
        p.address = from;
        host.serviceInPacket(&p);
    }
    static std::string bytesOf(const Packet& p) {
        return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.getLength()));
    }
    // A control datagram as a peer writes it.
    static std::unique_ptr<Packet> controlDatagram(const ControlDatagram& c) {
        std::unique_ptr<Packet> p(new Packet(Packet::FLAG_REPLICATION, -1));
        ControlDatagram copy = c;
        copy.write(*p);
        return p;
    }
    static std::unique_ptr<Packet> acceptDatagram(uint32_t serverKey, uint32_t clientKey) {
        ControlDatagram accept;
        accept.type = ControlDatagram::ACCEPTED;
        accept.productId = L"KR7Vindledemo";
        accept.version = 4.22;
        accept.serverKey = serverKey;
        accept.clientKey = clientKey;
        return controlDatagram(accept);
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // A server host that sends into nothing, with one peer at the address.
    static Node* peerOf(TestHost& server, const NetAddress& at) {
        delete server.connection;
        server.connection = nullptr;
        Packet hello(Packet::FLAG_REPLICATION, 0);
        hello.address = at;
        return server.createNode(&hello, L"Peer");
    }
};

}  // namespace

TEST_F(HostilePeerTest, ReplayedDatagramsFromAnotherPortMoveNothing) {
    TestHost server(true, L"Server", L"127.0.0.2:0");
    TestHost client(false, L"Ann", L"127.0.0.3:0");
    connectHosts(server, client);
    ASSERT_EQ(server.countConnections(), 1);
    client.send("one");
    client.tick();
    usleep(1000);
    server.tick();
    ASSERT_EQ(server.messages, std::vector<std::string>{"one"});
    const std::string delivered = bytesOf(*client.first()->outQunacked.back());
    // "two" is lost on the way; "three" arrives and waits for it.
    NetConnection* real = client.connection;
    client.connection = nullptr;
    client.send("two");
    client.connection = real;
    client.send("three");
    usleep(1000);
    server.tick();
    const std::string waiting = bytesOf(*client.first()->outQunacked.back());
    ASSERT_EQ(server.first()->inQarrived.size(), 1u);

    Node* peer = server.first();
    const NetAddress victim = peer->address;
    server.send("for Ann");   // not acknowledged yet
    const int32_t sequenceIn = peer->sequenceIn, ackIn = peer->ackIn;
    const size_t unacked = peer->outQunacked.size();
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"a delivered one", delivered},
        {"a copy of one that waits", waiting},
    };
    RawSocket raw(0x7F000003u);   // the victim's machine, another port
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) raw.send(c.bytes, server.connection->address);
        usleep(1000);
        server.tick();
        EXPECT_EQ(peer->address, victim);
        EXPECT_EQ(peer->sequenceIn, sequenceIn);
        EXPECT_EQ(peer->ackIn, ackIn);
        EXPECT_EQ(peer->outQunacked.size(), unacked);
        EXPECT_EQ(peer->inQarrived.size(), 1u);
        EXPECT_EQ(server.messages, std::vector<std::string>{"one"});
    }
}

TEST_F(HostilePeerTest, FragmentsFarAheadStayInTheWindowAtAFlatCost) {
    const size_t counts[] = {100, 2000, 10000, 60000};
    for (size_t n : counts) {
        SCOPED_TRACE(n);
        TestHost server(true, L"Server", L"127.0.0.1:0");
        const NetAddress at(0x7F000005u, 4000);
        Node* peer = peerOf(server, at);
        const std::string bytes(500, 'x');
        const int64_t before = peer->workSteps;
        // Descending, each one a fragment of an unfinished payload, none ever filling the gap at 1.
        for (size_t i = 0; i < n; ++i) {
            const int32_t sequence = static_cast<int32_t>(n + 1 - i);
            arrive(server, bytesOf(*dataDatagram(peer->nodeUID, sequence, 0, 0, bytes, true)), at);
        }
        const double perDatagram = static_cast<double>(peer->workSteps - before) / static_cast<double>(n);
        EXPECT_LE(perDatagram, 2.0);
        EXPECT_EQ(peer->inQarrived.size(), std::min(n, static_cast<size_t>(ArrivalWindow::kSize - 1)));
        EXPECT_LE(peer->heldBytes(), static_cast<int64_t>(ArrivalWindow::kSize) * 500);
        EXPECT_EQ(peer->sequenceIn, 0);
        EXPECT_EQ(server.countConnections(), 1);
        // The walk over the gaps stays inside the window too.
        EXPECT_EQ(peer->nextMissingSequence(), 1);
        EXPECT_EQ(peer->nextMissingSequence(), 1);
    }
}

TEST_F(HostilePeerTest, APeerThatNeverAcknowledgesIsDroppedWithinTheTimeOut) {
    struct Case {
        const char* name;
        size_t payload;   // bytes the host sends the peer every network frame
        bool acks;        // an honest peer acknowledges what it got
    };
    const Case cases[] = {
        {"keep-alives, never acknowledged", 0, false},
        {"1,500 bytes a frame, never acknowledged", 1500, false},
        {"20,000 bytes a frame, never acknowledged", 20000, false},
        {"20,000 bytes a frame, acknowledged", 20000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost server(true, L"Server", L"127.0.0.1:0");
        const NetAddress at(0x7F000006u, 4000);
        Node* peer = peerOf(server, at);
        const std::string payload = nettest::payload(c.payload, 3);
        const size_t perPayload = c.payload / 512 + 1;
        const double start = now();
        size_t mostHeld = 0, frames = 0;
        int64_t work = 0;
        int32_t sequence = 0;
        // The peer talks every frame (so it is never silent) and asks for the oldest datagram again.
        while (server.countConnections() == 1 && now() < start + 60.0) {
            server.send(payload, peer);
            const int32_t ack = c.acks ? peer->sequenceOut : 0;
            const int64_t before = peer->workSteps;
            arrive(server, bytesOf(*dataDatagram(peer->nodeUID, ++sequence, ack, 1, "")), at);
            work = std::max(work, peer->workSteps - before);
            server.tick();
            if (server.countConnections() == 1) mostHeld = std::max(mostHeld, peer->outQunacked.size());
            ++frames;
            advance(0.05);
        }
        if (c.acks) {
            EXPECT_EQ(server.countConnections(), 1);
            EXPECT_LE(mostHeld, perPayload);
        } else {
            EXPECT_EQ(server.countConnections(), 0);
            EXPECT_EQ(server.disconnects, std::vector<UString>{L"Peer"});
            EXPECT_LE(now(), start + server.timeout + 0.2);
            // What it sent within the time-out, no more.
            EXPECT_LE(mostHeld, perPayload * static_cast<size_t>((server.timeout + 0.1) / 0.05 + 1));
        }
        EXPECT_GT(frames, 0u);
        // Serving the resend request does not search the sent datagrams.
        EXPECT_LE(work, static_cast<int64_t>(perPayload) + 3) << "steps for one datagram";
    }
    EXPECT_NE(logText().find("nothing acknowledged for"), std::string::npos);
}

TEST_F(HostilePeerTest, AFloodOfRefusedRequestsWritesABoundedLog) {
    struct Case {
        const char* name;
        size_t requests;
        uint32_t addresses;   // the flood comes from this many machines
        UString product;
    };
    const Case cases[] = {
        {"10 requests, server full", 10, 1, L"KR7Vindledemo"},
        {"20,000 requests, server full", 20000, 1, L"KR7Vindledemo"},
        {"20,000 requests of another game", 20000, 1, L"XX9demo"},
        {"20,000 requests from 1,000 machines", 20000, 1000, L"KR7Vindledemo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost server(true, L"Server", L"127.0.0.1:0");
        server.maxConnections = c.product == L"XX9demo" ? 4 : 0;
        ControlDatagram request;
        request.type = ControlDatagram::CONNECT_REQUEST;
        request.productId = c.product;
        request.version = 4.22;
        request.playerName = L"Flood";
        Packet p(Packet::FLAG_REPLICATION, -1);
        request.write(p);
        const std::string bytes = bytesOf(p);
        const size_t logBefore = logText().size();
        for (size_t i = 0; i < c.requests; ++i) {
            const uint32_t machine = static_cast<uint32_t>(i % c.addresses);
            arrive(server, bytes, NetAddress(0x0A000000u + machine, static_cast<uint16_t>(1000 + i % 50000)));
        }
        server.tick();
        const size_t grown = logText().size() - logBefore;
        // Two lines for each of the 64 machines followed, one for the rest, whatever the count.
        EXPECT_LE(grown, static_cast<size_t>(RefusalLog::kAddresses) * 2 * 200 + 400);
        EXPECT_EQ(server.countConnections(), 0);
        // Once the interval is over the counts are written.
        advance(RefusalLog::kInterval + 0.1);
        server.tick();
        if (c.addresses == 1 && c.requests > 1) {
            const std::string counted = "Refused " + std::to_string(c.requests - 1) + " more connect requests from 10.0.0.0";
            EXPECT_NE(logText().find(counted), std::string::npos);
        }
        // A new interval writes the next refusal again.
        const size_t linesBefore = logText().size();
        arrive(server, bytes, NetAddress(0x0A000000u, 999));
        EXPECT_NE(logText().find("New Connect attempt from 10.0.0.0:999", linesBefore), std::string::npos);
    }
}

// A stranger's refusal reaches the hook, which shows and logs it, with what could forge or hide a
// line escaped and its length bounded; a refusal a game sends comes through as it was.
TEST_F(HostilePeerTest, ARefusalFromAPeerArrivesEscaped) {
    struct Case {
        const char* name;
        UString sent;
        UString arrives;
    };
    const UString longText(1000, L'a');   // a text on the wire stays below 1,024 bytes
    const Case cases[] = {
        {"a game's own", L"You need at least version 4.21 of the game (you have 4.20).",
         L"You need at least version 4.21 of the game (you have 4.20)."},
        {"another language", L"\u05D4\u05E9\u05E8\u05EA \u05DE\u05DC\u05D0.", L"\u05D4\u05E9\u05E8\u05EA \u05DE\u05DC\u05D0."},
        {"forged lines", L"x\r\n+12\tserviceInPacket(): Done.\n", L"x\\x0D\\x0A+12\\x09serviceInPacket(): Done.\\x0A"},
        {"terminal controls", L"\x1B[2J\x07\x7F\x9B", L"\\x1B[2J\\x07\\x7F\\x9B"},
        {"hidden direction", L"\u202Etxt.exe\u2066\u2028", L"\\u{202E}txt.exe\\u{2066}\\u{2028}"},
        {"a backslash that looks escaped", L"\\x0A", L"\\\\x0A"},
        {"longer than a line", longText, UString(256, L'a') + L"... (744 more characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost server(true, L"Server", L"127.0.0.1:0");
        ControlDatagram refusal;
        refusal.type = ControlDatagram::REFUSED;
        refusal.reason = c.sent;
        Packet p(Packet::FLAG_REPLICATION, -1);
        refusal.write(p);
        arrive(server, bytesOf(p), NetAddress(0x0A000009u, 777));
        ASSERT_EQ(server.refusals.size(), 1u);
        EXPECT_EQ(wideToUtf8(server.refusals[0]), wideToUtf8(c.arrives));
    }
}

// A client heeds a refusal only from the server it asked: from anywhere else it is counted, its
// text goes nowhere, and a flood of them writes a line and a count every interval. Asked by
// broadcast, it heeds the first from each machine on the game's port an interval, and counts the rest.
TEST_F(HostilePeerTest, AClientHeedsRefusalsOnlyFromItsServer) {
    struct Case {
        const char* name;
        NetAddress asked;
        NetAddress from;
        size_t heeded;   // of 2,000 sent
    };
    const NetAddress server(0x7F000002u, 4000);
    const NetAddress broadcast(0xFFFFFFFFu, 4000);
    const Case cases[] = {
        {"its server", server, server, 2000},
        {"its server's machine, another port", server, NetAddress(0x7F000002u, 4001), 0},
        {"another machine", server, NetAddress(0x7F000009u, 4000), 0},
        {"a machine answering a broadcast request: once an interval", broadcast, NetAddress(0xC0A80105u, 4000), 1},
        {"another port after a broadcast request", broadcast, NetAddress(0xC0A80105u, 4001), 0},
    };
    ControlDatagram refusal;
    refusal.type = ControlDatagram::REFUSED;
    refusal.reason = L"Stranger's text";
    Packet p(Packet::FLAG_REPLICATION, -1);
    refusal.write(p);
    const std::string bytes = bytesOf(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost client(false, L"Ann", L"127.0.0.1:0");
        delete client.connection;   // what it sends goes nowhere
        client.connection = nullptr;
        client.sendConnectRequest(c.asked);
        const size_t logBefore = logText().size();
        for (int i = 0; i < 2000; ++i) arrive(client, bytes, c.from);
        client.tick();
        EXPECT_EQ(client.refusals.size(), c.heeded);
        if (c.heeded == 2000) continue;
        const std::string flooded = logText().substr(logBefore);
        EXPECT_EQ(flooded.find("Stranger"), std::string::npos);
        EXPECT_LT(flooded.size(), 300u) << flooded;
        EXPECT_EQ(flooded.find("Ignoring a refusal from " + wideToUtf8(c.from.toString())) != std::string::npos,
                  c.heeded == 0);
        advance(RefusalLog::kInterval + 0.1);
        client.tick();
        const std::string ip = wideToUtf8(c.from.toString().substr(0, c.from.toString().rfind(L':')));
        EXPECT_NE(logText().find("Refused 1999 more refusals from " + ip + " in the last 10 s.", logBefore), std::string::npos);
    }
}

// Over loopback, before it joins: a client that asked by broadcast takes a refusal from any machine
// on the game's port, but as a server takes them: the first from each machine an interval, then a
// count. The server's own refusal still arrives, and a server with room is joined as before.
TEST_F(HostilePeerTest, ABroadcastClientTakesOneRefusalAMachineAnIntervalBeforeItJoins) {
    struct Case {
        const char* name;
        bool serverFull;
    };
    const Case cases[] = {{"the server refuses too", true}, {"the server has room", false}};
    const int kSent = 100;
    ControlDatagram refusal;
    refusal.type = ControlDatagram::REFUSED;
    refusal.reason = L"Stranger's text";
    const std::unique_ptr<Packet> datagram = controlDatagram(refusal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost server(true, L"Server", L"127.0.0.2:0");
        if (c.serverFull) server.maxConnections = 0;
        TestHost client(false, L"Ann", L"127.0.0.3:0");
        const NetAddress serverAt = server.connection->address;
        NetConnection stranger(NetAddress(0x7F000004u, serverAt.getPort()));
        ASSERT_TRUE(stranger.isOpen());
        const size_t logBefore = logText().size();
        qeltest::askByBroadcast(client, serverAt);
        for (int i = 0; i < kSent; ++i) stranger.sendRaw(datagram.get(), client.connection->address);
        for (int i = 0; i < 3; ++i) {
            server.tick();
            client.tick();
        }
        std::vector<std::string> heard;
        for (const UString& reason : client.refusals) heard.push_back(wideToUtf8(reason));
        std::vector<std::string> expected{"Stranger's text"};
        if (c.serverFull) expected.push_back(wideToUtf8(NetHost::ERRORSERVERISFULL));
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(client.countConnections(), c.serverFull ? 0 : 1);
        if (!c.serverFull) {
            EXPECT_EQ(wideToUtf8(client.first()->address.toString()), wideToUtf8(serverAt.toString()));
        }
        advance(RefusalLog::kInterval + 0.1);
        client.tick();
        const std::string log = logText().substr(logBefore);
        EXPECT_EQ(count(log, "Refused " + std::to_string(kSent - 1) + " more refusals from 127.0.0.4 in the last 10 s."), 1u)
            << log;
    }
}

// Over loopback: an accept from anyone but the server asked (for a broadcast request: on the port
// asked) is ignored and logged, whether it comes before the request or races the server's reply;
// the client joins the real server.
TEST_F(HostilePeerTest, AClientTakesAnAcceptOnlyFromTheServerItAsked) {
    struct Case {
        const char* name;
        bool broadcast;
        uint32_t strangerIP;
        bool beforeRequest;
    };
    const Case cases[] = {
        {"a stranger answers before the request", false, 0x7F000004u, true},
        {"a stranger races the server's reply", false, 0x7F000004u, false},
        {"the server's machine, another port, races it", false, 0x7F000002u, false},
        {"another port races the reply to a broadcast request", true, 0x7F000004u, false},
    };
    const std::unique_ptr<Packet> accept = acceptDatagram(0x1234u, 0x5678u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost server(true, L"Server", L"127.0.0.2:0");
        TestHost client(false, L"Ann", L"127.0.0.3:0");
        NetConnection stranger(NetAddress(c.strangerIP, 0));
        ASSERT_TRUE(stranger.isOpen());
        const NetAddress serverAt = server.connection->address;
        const size_t logBefore = logText().size();
        if (c.beforeRequest) {
            stranger.sendRaw(accept.get(), client.connection->address);
            client.tick();
        }
        if (c.broadcast) qeltest::askByBroadcast(client, serverAt);
        else client.sendConnectRequest(serverAt);
        if (!c.beforeRequest) stranger.sendRaw(accept.get(), client.connection->address);   // ahead of the server's
        for (int i = 0; i < 3; ++i) {
            server.tick();
            client.tick();
        }
        ASSERT_EQ(client.countConnections(), 1);
        ASSERT_EQ(server.countConnections(), 1);
        EXPECT_EQ(wideToUtf8(client.first()->address.toString()), wideToUtf8(serverAt.toString()));
        EXPECT_EQ(client.first()->nodeUID, server.hostUID);
        EXPECT_EQ(client.hostUID, server.first()->nodeUID);
        server.send("welcome");
        server.tick();
        client.tick();
        EXPECT_EQ(client.messages, std::vector<std::string>{"welcome"});
        const std::string log = logText().substr(logBefore);
        const std::string from = wideToUtf8(stranger.address.toString());
        EXPECT_EQ(count(log, "Ignoring an accept from " + from + ": not the server this client asked."), 1u) << log;
        EXPECT_EQ(count(log, "acccepted by " + from), 0u) << log;
    }
}

// Over loopback, once joined: a flood from anyone but the server joined (for a broadcast join also
// another machine on the game's port) moves nothing, none of its text or payload arrives, and the
// log has one line and then a count. The server is still heard.
TEST_F(HostilePeerTest, AJoinedClientActsOnlyOnItsServersDatagrams) {
    enum Kind { REFUSAL, ACCEPT, NOTIFY, DATA };
    struct Case {
        const char* name;
        bool broadcast;
        uint32_t strangerIP;
        bool onGamePort;
        Kind kind;
        const char* ignored;
        const char* counted;
    };
    const Case cases[] = {
        {"refusals after a broadcast join, another machine on the game's port", true, 0x7F000004u, true, REFUSAL,
         "a refusal", "refusals"},
        {"accepts after a broadcast join, another machine on the game's port", true, 0x7F000004u, true, ACCEPT,
         "an accept", "accepts"},
        {"notifies with the server's key, its machine, another port", false, 0x7F000002u, false, NOTIFY,
         "a disconnect notify", "disconnect notifies"},
        {"data with the server's key, its machine, another port", false, 0x7F000002u, false, DATA, "data",
         "data datagrams"},
    };
    const int kSent = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost server(true, L"Server", L"127.0.0.2:0");
        TestHost client(false, L"Ann", L"127.0.0.3:0");
        const NetAddress serverAt = server.connection->address;
        if (c.broadcast) qeltest::askByBroadcast(client, serverAt);
        else client.sendConnectRequest(serverAt);
        for (int i = 0; i < 3; ++i) {
            server.tick();
            client.tick();
        }
        ASSERT_EQ(client.countConnections(), 1);
        NetConnection stranger(NetAddress(c.strangerIP, c.onGamePort ? serverAt.getPort() : 0));
        ASSERT_TRUE(stranger.isOpen());
        std::unique_ptr<Packet> datagram;
        if (c.kind == REFUSAL) {
            ControlDatagram refusal;
            refusal.type = ControlDatagram::REFUSED;
            refusal.reason = L"Stranger's text";
            datagram = controlDatagram(refusal);
        } else if (c.kind == ACCEPT) {
            datagram = acceptDatagram(0x1234u, 0x5678u);
        } else if (c.kind == NOTIFY) {
            ControlDatagram notify;
            notify.type = ControlDatagram::DISCONNECT_NOTIFY;
            notify.senderKey = server.hostUID;
            datagram = controlDatagram(notify);
        } else {
            datagram = dataDatagram(server.hostUID, client.first()->sequenceIn + 1, 0, 0, "Stranger's data");
        }
        const size_t logBefore = logText().size();
        for (int i = 0; i < kSent; ++i) stranger.sendRaw(datagram.get(), client.connection->address);
        client.tick();
        ASSERT_EQ(client.countConnections(), 1);
        EXPECT_EQ(wideToUtf8(client.first()->address.toString()), wideToUtf8(serverAt.toString()));
        EXPECT_TRUE(client.refusals.empty());
        EXPECT_TRUE(client.disconnects.empty());
        server.send("still yours");
        server.tick();
        client.tick();
        EXPECT_EQ(client.messages, std::vector<std::string>{"still yours"});
        const std::string from = wideToUtf8(stranger.address.toString());
        const std::string ip = from.substr(0, from.rfind(':'));
        std::string log = logText().substr(logBefore);
        EXPECT_EQ(count(log, std::string("Ignoring ") + c.ignored + " from " + from + ": not the server this client asked."),
                  1u) << log;
        EXPECT_EQ(log.find("Stranger"), std::string::npos) << log;
        EXPECT_LT(log.size(), 400u) << log;
        advance(RefusalLog::kInterval + 0.1);
        client.tick();
        log = logText().substr(logBefore);
        EXPECT_EQ(count(log, "Refused " + std::to_string(kSent - 1) + " more " + c.counted + " from " + ip + " in the last 10 s."),
                  1u) << log;
    }
}
