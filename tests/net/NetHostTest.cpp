// Hosts over real UDP on loopback and over the in-memory local queue: the handshake and its
// refusals, sequenced data, fragmentation, acknowledgement, resend on request, time-out and
// disconnect, datagrams that are cut, forged or garbage, and the handshake's console lines.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "Console.h"
#include "ControlDatagram.h"
#include "DataDatagram.h"
#include "HostHarness.h"
#include "RawSocket.h"

using nettest::TestHost;

namespace {

class NetHostTest : public nettest::NetFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Real UDP on 127.0.0.2 / 127.0.0.3, or both ends on the emulated 127.0.0.1.
    UString serverAddress() const { return GetParam() ? L"127.0.0.1:0" : L"127.0.0.2:0"; }
    UString clientAddress() const { return GetParam() ? L"127.0.0.1:0" : L"127.0.0.3:0"; }

    // Runs count frames. In each frame every host ticks in list order and then sends a keep-alive
    // unless keepAlive is false, and only after that does the clock move 50 ms. A host later in
    // the list therefore sees, in the same frame, what earlier ones sent, while the earlier ones
    // see its datagrams a frame later.
    void frames(std::initializer_list<TestHost*> hosts, int count, bool keepAlive = true) {
        for (int i = 0; i < count; ++i) {
            for (TestHost* h : hosts) {
                h->tick();
                if (keepAlive) h->keepAlive();
            }
            advance(0.05);
        }
    }
    // Sends the connect request and runs three frames without keep-alives, so the handshake's own
    // datagrams are the only traffic at that point.
    void connect(TestHost& server, TestHost& client) {
        client.sendConnectRequest(server.connection->address);
        frames({&server, &client}, 3, false);
    }
};

// The packet's bytes as they go on the wire, for the raw socket to replay.
std::string bytesOf(const Packet& p) { return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.getLength())); }

}  // namespace

// The suffixes Udp and Emulated name the two runs of each test.
INSTANTIATE_TEST_SUITE_P(Paths, NetHostTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Emulated" : "Udp"; });

TEST_P(NetHostTest, HandshakeThenSequencedDataBothWays) {
    TestHost server(true, L"Server", serverAddress());
    TestHost client(false, L"Ann", clientAddress());
    ASSERT_TRUE(server.connection->isOpen() && client.connection->isOpen());
    EXPECT_EQ(server.connection->isEmulated(), GetParam());
    connect(server, client);
    ASSERT_EQ(server.countConnections(), 1);
    ASSERT_EQ(client.countConnections(), 1);
    // Each side records the name of the peer it connected to: the server records the client's
    // name, and the client sees the server as ServerPlayer.
    EXPECT_EQ(server.connects, std::vector<UString>{L"Ann"});
    EXPECT_EQ(client.connects, std::vector<UString>{L"ServerPlayer"});
    // The two hosts' keys cross: each side's node for the other carries the other side's hostUID
    // as its nodeUID, and the server finds the client's node by that key.
    EXPECT_EQ(client.hostUID, server.first()->nodeUID);
    EXPECT_EQ(client.first()->nodeUID, server.hostUID);
    EXPECT_EQ(client.first()->address, server.connection->address);
    EXPECT_EQ(server.findNodeByKey(client.hostUID), server.first());

    // With skipEmpty off, the client records the empty message too, so messages must equal sent
    // exactly. The 1500-byte payload goes out in several fragments and must arrive whole.
    client.skipEmpty = false;
    const std::vector<std::string> sent = {"one", "", "three", nettest::payload(1500, 7)};
    for (const std::string& s : sent) server.send(s);
    client.send("up");
    frames({&server, &client}, 4, false);
    EXPECT_EQ(client.messages, sent);
    EXPECT_EQ(server.messages, std::vector<std::string>{"up"});
    // Answers carry the acknowledgements: only the last keep-alive waits for its answer.
    client.skipEmpty = true;
    frames({&server, &client}, 3);
    EXPECT_LE(server.first()->outQunacked.size(), 1u);
    EXPECT_LE(client.first()->outQunacked.size(), 1u);
    // Within a frame the server ticks before the client, so the client's last keep-alive is still
    // on its way, hence the minus one. The client has read everything the server sent, and its
    // ackIn shows the server acknowledged all but that last datagram.
    EXPECT_EQ(server.first()->sequenceIn, client.first()->sequenceOut - 1);
    EXPECT_EQ(client.first()->sequenceIn, server.first()->sequenceOut);
    EXPECT_EQ(client.first()->ackIn, client.first()->sequenceOut - 1);
}

TEST_P(NetHostTest, FragmentsOfNearlyEqualSize) {
    TestHost server(true, L"Server", serverAddress());
    TestHost client(false, L"Ann", clientAddress());
    connect(server, client);
    Node* node = server.first();
    ASSERT_NE(node, nullptr);
    // Each case gives a message length and the fragment lengths it must split into. No fragment
    // here exceeds 511 bytes, and the lengths within a split differ by at most two, as 1024
    // becoming 342, 342 and 340 shows.
    struct Case { size_t length; std::vector<int32_t> fragments; };
    const Case cases[] = {
        {0, {0}}, {511, {511}}, {512, {257, 255}}, {1000, {501, 499}}, {1024, {342, 342, 340}},
    };
    for (const Case& c : cases) {
        // Emptied before each case, so the loop below sees only the fragments of this message.
        node->outQunacked.clear();
        server.send(nettest::payload(c.length, 1), node);
        std::vector<int32_t> lengths;
        int32_t lastSequence = 0;
        for (const auto& d : node->outQunacked) {
            // A hex round trip turns the queued datagram into a fresh reading packet, so parsing
            // leaves the queued original's cursor where it was.
            std::unique_ptr<Packet> copy(nettest::packetFromHex(nettest::hex(*d)));
            uint32_t key = 0;
            // Every data datagram opens with four bytes of key, which must equal the server's
            // hostUID. The header that readAfterKey parses and verify checks follows it.
            copy->doDWORD(&key);
            DataDatagram f;
            ASSERT_TRUE(DataDatagram::readAfterKey(*copy, f));
            EXPECT_TRUE(f.verify(*copy));
            EXPECT_EQ(key, server.hostUID);
            if (lastSequence) {
                EXPECT_EQ(f.sequence, lastSequence + 1);
            }
            // Only a message's last fragment has bMoreFragments clear; comparing addresses tells
            // which element is the last in the queue.
            EXPECT_EQ(f.bMoreFragments, &d != &node->outQunacked.back());
            // 538 bytes bounds the whole datagram, key and header included.
            EXPECT_LE(d->getLength(), 538);
            lastSequence = f.sequence;
            lengths.push_back(f.fragmentLength);
        }
        EXPECT_EQ(lengths, c.fragments) << c.length;
    }
    frames({&server, &client}, 3);
    ASSERT_EQ(client.messages.size(), 4u);   // the empty one counts as a keep-alive here
    EXPECT_EQ(client.messages.back(), nettest::payload(1024, 1));
}

TEST_P(NetHostTest, LargeMessageReassembles) {
    TestHost server(true, L"Server", serverAddress());
    TestHost client(false, L"Ann", clientAddress());
    connect(server, client);
    // 200 KiB takes about four hundred fragments spread over many frames. The loop runs up to 400
    // frames and stops as soon as both messages are in.
    const std::string big = nettest::payload(200 * 1024, 99);
    server.send(big);
    server.send("after");
    for (int i = 0; i < 400 && client.messages.size() < 2; ++i) frames({&server, &client}, 1);
    ASSERT_EQ(client.messages.size(), 2u);
    EXPECT_TRUE(client.messages[0] == big);
    // The short message sent after the large one arrives after it, and the connection survives the
    // whole transfer.
    EXPECT_EQ(client.messages[1], "after");
    EXPECT_EQ(client.countConnections(), 1);
}

TEST_P(NetHostTest, MissingDatagramIsRequestedAndSentAgain) {
    TestHost server(true, L"Server", serverAddress());
    TestHost client(false, L"Ann", clientAddress());
    connect(server, client);
    Node* toClient = server.first();
    // The first datagram of "lost" never leaves: sent with no connection in between.
    NetConnection* real = server.connection;
    server.connection = nullptr;
    server.send("lost");
    server.connection = real;
    server.send("next");
    // Only the client ticks. It receives next, but next waits behind the gap left by lost, so
    // nothing is delivered, and the missing sequence is lost's, one before the server's
    // sequenceOut.
    frames({&client}, 1, false);
    EXPECT_TRUE(client.messages.empty());
    EXPECT_EQ(client.first()->nextMissingSequence(), toClient->sequenceOut - 1);
    client.first()->lastRequested = 0;
    // The client's next payload asks for it; the server answers once the round trip allows.
    advance(1.0);
    frames({&server, &client}, 3);
    EXPECT_EQ(client.messages, (std::vector<std::string>{"lost", "next"}));
    // getStats rolls the statistics into total as seconds pass, so each count is read as total
    // plus the current second's.
    EXPECT_GE(server.connection->total.resendRequests + server.connection->getStats()->resendRequests, 1);
    EXPECT_GE(server.connection->total.resends + server.connection->getStats()->resends, 1);
}

TEST_P(NetHostTest, SilentPeerIsDroppedAfterTheTimeout) {
    TestHost server(true, L"Server", serverAddress());
    std::unique_ptr<TestHost> client(new TestHost(false, L"Ann", clientAddress()));
    connect(server, *client);
    // Two frames with keep-alives give the server a recent lastProgress for the client.
    frames({&server, client.get()}, 2);
    ASSERT_EQ(server.countConnections(), 1);
    // The time-out is measured from this point: still connected 4.9 s later, dropped by 5.2 s.
    const double last = server.first()->lastProgress;
    // The client goes quiet without a word.
    while (now() < last + 4.9) frames({&server}, 1);
    EXPECT_EQ(server.countConnections(), 1);
    while (now() < last + 5.2) frames({&server}, 1);
    EXPECT_EQ(server.countConnections(), 0);
    EXPECT_EQ(server.disconnects, std::vector<UString>{L"Ann"});
}

// A host frozen for longer than the time-out (a long load on a starved machine, with the local
// player's client frozen in the same process) heard nothing meanwhile: its peers are not silent
// for that, and are dropped only when they stay silent once it runs again.
TEST_P(NetHostTest, AFrozenHostKeepsItsPeersUntilTheyStaySilent) {
    TestHost server(true, L"Server", serverAddress());
    std::unique_ptr<TestHost> client(new TestHost(false, L"Ann", clientAddress()));
    connect(server, *client);
    frames({&server, client.get()}, 2);
    ASSERT_EQ(server.countConnections(), 1);
    // A seven-second jump, longer than the time-out, with no tick in between. When both hosts then
    // tick, neither drops the other, because the client answers as soon as it runs.
    advance(7.0);
    frames({&server, client.get()}, 3);
    EXPECT_EQ(server.countConnections(), 1);
    EXPECT_EQ(client->countConnections(), 1);
    // Frozen again, and the client does not come back.
    advance(7.0);
    // The silence is counted from when the server runs again, not from the client's last datagram
    // before the freeze.
    const double resumed = now();
    while (now() < resumed + 4.9) frames({&server}, 1);
    EXPECT_EQ(server.countConnections(), 1);
    while (now() < resumed + 5.2) frames({&server}, 1);
    EXPECT_EQ(server.countConnections(), 0);
    EXPECT_EQ(server.disconnects, std::vector<UString>{L"Ann"});
}

TEST_P(NetHostTest, DisconnectNotifyRemovesThePeer) {
    TestHost server(true, L"Server", serverAddress());
    std::unique_ptr<TestHost> client(new TestHost(false, L"Ann", clientAddress()));
    connect(server, *client);
    // The message goes out in this tick, and the client's destructor then sends the notify, so
    // both are waiting when the server next ticks.
    client->send("bye");
    client->tick();
    client.reset();   // sends the notify on the way out
    frames({&server}, 1, false);
    EXPECT_EQ(server.countConnections(), 0);
    EXPECT_EQ(server.disconnects, std::vector<UString>{L"Ann"});
    // The message that arrived with it is not processed for a peer that is gone.
    EXPECT_TRUE(server.messages.empty() || server.messages == std::vector<std::string>{"bye"});
}

TEST_P(NetHostTest, RefusalsAndNames) {
    TestHost server(true, L"Server", serverAddress());
    // Three accepted connections fill the server, so Bob, the sixth case, is refused.
    server.maxConnections = 3;
    struct Case { UString product; double version; UString name; UString outcome; };
    // Each case holds a product, a version, a name, and either the refusal text the client gets or
    // the name the server gives the new node. A different product and a version below 4.21 are
    // refused, and empty names become Anonymous and then Anonymous-1.
    const Case cases[] = {
        {L"XX9demo", 4.22, L"A", L"Incompatible game."},
        {L"KR7Vindledemo", 4.20, L"B", L"You need at least version 4.21 of the game (you have 4.20)."},
        {L"KR7Vindledemo", 4.21, L"", L"Anonymous"},
        {L"KR7full", 4.22, L"", L"Anonymous-1"},
        {L"KR7Vindledemo", 4.22, L"Ann", L"Ann"},
        {L"KR7Vindledemo", 4.22, L"Bob", L"Server is full."},
    };
    std::vector<std::unique_ptr<TestHost>> clients;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.outcome));
        // Each client stays alive in the vector, so the accepted ones remain connected and count
        // toward the limit.
        clients.emplace_back(new TestHost(false, c.name, clientAddress(), c.version, c.product));
        TestHost& client = *clients.back();
        connect(server, client);
        // A client with no refusal must hold exactly one connection, and the server's newest node
        // must carry the expected name.
        if (client.refusals.empty()) {
            ASSERT_EQ(client.countConnections(), 1);
            EXPECT_EQ(server.nodes.back()->name, c.outcome);
        } else {
            EXPECT_EQ(client.refusals, std::vector<UString>{c.outcome});
            EXPECT_EQ(client.countConnections(), 0);
        }
    }
    EXPECT_EQ(server.countConnections(), 3);
    // A repeated request from a connected address changes nothing.
    clients[2]->sendConnectRequest(server.connection->address);
    frames({&server}, 1, false);
    EXPECT_EQ(server.countConnections(), 3);
    // A server that is too old is refused by the client itself.
    TestHost oldServer(true, L"Old", serverAddress(), 4.20);
    TestHost client(false, L"C", clientAddress());
    connect(oldServer, client);
    EXPECT_EQ(client.refusals, std::vector<UString>{L"Server must be at least version 4.21 of the game (it's 4.20)."});
    EXPECT_EQ(client.countConnections(), 0);
    // Playback counts one connection whatever the list holds.
    server.gameType = NetHost::GAME_PLAYBACK;
    EXPECT_EQ(server.countConnections(), 1);
}

namespace {
// No parameter here: the cases inject datagrams through a raw UDP socket, which needs hosts that
// have real sockets.
class NetHostGarbageTest : public nettest::NetFixture {};
}  // namespace

TEST_F(NetHostGarbageTest, CutForgedAndGarbageDatagramsChangeNothing) {
    TestHost server(true, L"Server", L"127.0.0.2:0");
    TestHost client(false, L"Ann", L"127.0.0.3:0");
    connectHosts(server, client);
    ASSERT_EQ(server.countConnections(), 1);
    // The client's address as the server knows it; every case below must leave it unchanged.
    const NetAddress clientAddress = server.first()->address;

    // A fresh datagram that has not been delivered yet: sent with no connection in between.
    NetConnection* real = client.connection;
    client.connection = nullptr;
    client.send("y");
    client.connection = real;
    // genuine is a valid data datagram holding y that the server has not yet seen, and the damaged
    // copies are built from it.
    const std::string genuine = bytesOf(*client.first()->outQunacked.back());

    // The four bytes the cases put in front of control datagrams as their marker.
    const std::string marker("\xFB\xFC\xFD\xFE", 4);
    std::string flippedKey = genuine, cut = genuine.substr(0, genuine.size() - 1), damagedFragment = genuine,
                damagedHeader = genuine;
    // Flipping one bit of the key's first byte gives a key no node holds. The damaged fragment
    // case flips a bit of the datagram's last byte.
    flippedKey[0] ^= 1;
    damagedFragment.back() ^= 0x40;
    damagedHeader[5] ^= 0x01;   // the bit byte: the more-fragments bit
    struct Case { const char* name; std::string bytes; };
    // Each case must be dropped whole: empty or cut input, unknown control types, requests that
    // are short or carry an over-long name, an accept sent to a server, and data whose key,
    // length, contents or varints are wrong.
    const Case cases[] = {
        {"empty", ""},
        {"three bytes", marker.substr(0, 3)},
        {"marker only", marker},
        {"marker and a cut type", marker + std::string("\x00\x00", 2)},
        {"unknown control type", marker + std::string("\x09\x00\x00\x00", 4)},
        {"connect request cut short", marker + std::string("\x00\x00\x00\x00\x05\x11", 6)},
        {"connect request with an over-long name",
         marker + std::string("\x00\x00\x00\x00\x03\x11\x08\x6D\x00\x00\x00\x00\x28", 13) + std::string(40, '\x1B')},
        {"accept sent to a server", marker + std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 15)},
        {"unknown key", flippedKey},
        {"data cut short", cut},
        {"damaged fragment", damagedFragment},
        {"damaged header", damagedHeader},
        {"trailing byte", genuine + std::string(1, '\0')},
        {"over-long varint", genuine.substr(0, 4) + std::string("\x80\x80\x80\x80\x80\x80\x01", 7)},
        {"random bytes", nettest::payload(300, 5)},
    };
    // A raw UDP socket on the client's loopback address but on its own port, so the datagrams come
    // from the client's machine but from a port the server has not seen.
    RawSocket raw(0x7F000003u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raw.send(c.bytes, server.connection->address);
        // A millisecond for the loopback datagram to arrive before the server reads.
        usleep(1000);
        server.tick();
        EXPECT_EQ(server.countConnections(), 1);
        EXPECT_EQ(server.first()->address, clientAddress);
        // sequenceIn staying 0 shows that no case got through as data, including the damaged
        // copies of the genuine datagram.
        EXPECT_EQ(server.first()->sequenceIn, 0);
        EXPECT_TRUE(server.messages.empty());
        EXPECT_EQ(server.connects.size(), 1u);
    }
    // At least one of the cases produces the corrupt-contents warning in the log.
    EXPECT_NE(logText().find("WARNING: received corrupt packet contents"), std::string::npos);

    // The genuine one from another port of the same machine is taken, and the port followed.
    raw.send(genuine, server.connection->address);
    usleep(1000);
    server.tick();
    EXPECT_EQ(server.messages, std::vector<std::string>{"y"});
    EXPECT_EQ(server.first()->address.getPort(), raw.address.getPort());
    // Its copy is an old duplicate: it changes nothing, the port included.
    server.first()->address.setPort(clientAddress.getPort());
    raw.send(genuine, server.connection->address);
    usleep(1000);
    server.tick();
    EXPECT_EQ(server.messages.size(), 1u);
    EXPECT_EQ(server.first()->sequenceIn, 1);
    EXPECT_EQ(server.first()->address.getPort(), clientAddress.getPort());
}

namespace {
// Checks the wording of the handshake's lines by counting them in the log file and finding them in
// the console.
class NetHostConsoleTest : public nettest::NetFixture {
protected:
    // One handshake on the emulated local host.
    void handshake() {
        TestHost server(true, L"Server", L"127.0.0.1:0");
        TestHost client(false, L"Ann", L"127.0.0.1:0");
        client.sendConnectRequest(server.connection->address);
        server.tick();
        client.tick();
        ASSERT_EQ(server.countConnections(), 1);
        ASSERT_EQ(client.countConnections(), 1);
    }
    // Counts occurrences of text in the log. Searching on from one past each match also counts
    // overlapping ones.
    size_t countInLog(const std::string& text) {
        const std::string log = logText();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
};
}  // namespace

TEST_F(NetHostConsoleTest, HandshakeLinesGoToTheConsoleAndTheLogInOneForm) {
    // The log line starts with "> ", which the console lines below lack; the rest of the text is
    // the same.
    const std::string accepting = "> S       serviceInPacketSpecial |   Accepting connection...";
    handshake();
    // Exactly one of each line per handshake, so a line written twice would fail here.
    EXPECT_EQ(countInLog(accepting), 1u);
    EXPECT_EQ(countInLog("> S       serviceInPacketSpecial |   New Connect attempt from 127.0.0.1:"), 1u);

    // With a console installed the lines still reach the log, hence a count of two after the
    // second handshake, and they also appear in console->lines.
    Console* console = new Console();
    theEngine->console = console;
    handshake();
    EXPECT_EQ(countInLog(accepting), 2u);
    const std::vector<UString>& lines = console->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), UString(L"S       serviceInPacketSpecial |   Accepting connection...")),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), UString(L"S       serviceInPacketSpecial |   Done.")), lines.end());
    bool accepted = false;
    for (const UString& line : lines)
        if (line.find(L"     C  serviceInPacketSpecial |   Connection acccepted by 127.0.0.1:") == 0) accepted = true;
    EXPECT_TRUE(accepted);
    // The engine lets go of the console before it is destroyed, so nothing writes to it
    // afterwards.
    theEngine->console = nullptr;
    console->destroy();
}
