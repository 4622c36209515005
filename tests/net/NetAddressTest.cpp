// Addresses: the 16-byte record, the lookups, the text forms and the socket conversion.
#include <arpa/inet.h>
#include <netinet/in.h>

#include "NetAddress.h"
#include "TestSupport.h"

// The record is 16 bytes: two bytes of family, the port and the IPv4 address, each high byte
// first, then eight zero bytes; reading rejects a buffer shorter than 16 or a family other than
// IPv4.
TEST(NetAddress, RecordLayoutIsFixed) {
    NetAddress a(0x0A000007u, 23016);
    uint8_t bytes[NetAddress::kSize];
    a.write(bytes);
    // Port 23016 is 0x59E8, so it is written as 0x59 then 0xE8, and 0x0A000007 appears as 10, 0,
    // 0, 7.
    const uint8_t expected[16] = {0, 2, 0x59, 0xE8, 10, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(bytes, expected, 16));
    NetAddress back;
    EXPECT_TRUE(NetAddress::read(bytes, 16, back));
    EXPECT_EQ(back, a);
    EXPECT_FALSE(NetAddress::read(bytes, 15, back));   // cut short
    bytes[1] = 10;                                      // not IPv4
    EXPECT_FALSE(NetAddress::read(bytes, 16, back));
    EXPECT_EQ(NetAddress().toString(), L"0.0.0.0:0");
}

// toSockAddr stores port and address in network byte order, which ntohs and ntohl undo before
// comparing.
TEST(NetAddress, SocketStructureRoundTrip) {
    NetAddress a(0x7F000002u, 40000);
    sockaddr_in s;
    a.toSockAddr(s);
    EXPECT_EQ(s.sin_family, AF_INET);
    EXPECT_EQ(ntohs(s.sin_port), 40000);
    EXPECT_EQ(ntohl(s.sin_addr.s_addr), 0x7F000002u);
    EXPECT_EQ(NetAddress::fromSockAddr(s), a);
}

TEST(NetAddress, LookupsAndTexts) {
    struct Case { std::wstring host; uint16_t port; std::wstring text; };
    const Case cases[] = {
        {L"localhost", 23016, L"127.0.0.1:23016"},
        {L"LOCALHOST", 23016, L"127.0.0.1:23016"},   // through the system's lookup
        {L"10.0.0.7", 5, L"10.0.0.7:5"},
        {L"", 5000, L"127.0.0.1:0"},                  // does not resolve: the port is not kept
    };
    for (const Case& c : cases) EXPECT_EQ(NetAddress::fromHost(c.host, c.port).toString(), c.text) << testing::PrintToString(c.host);

    EXPECT_EQ(NetAddress::parse(L"10.0.0.7:23016").toString(), L"10.0.0.7:23016");
    // parse accepts text without a port and gives port 0, yet isAddressText below accepts only
    // text that carries a port.
    EXPECT_EQ(NetAddress::parse(L"10.0.0.7").toString(), L"10.0.0.7:0");
    struct Text { std::wstring text; bool ok; };
    const Text texts[] = {{L"10.0.0.7", false}, {L"10.0.0.7:0", true}, {L"a.b.c.d:1", false}, {L"1.2.3:4", false}};
    for (const Text& t : texts) EXPECT_EQ(NetAddress::isAddressText(t.text), t.ok) << testing::PrintToString(t.text);
}
