// The master-server datagrams byte for byte: the heartbeat, the unregister and the probe as the
// game writes them, and the replies as it reads them, with every malformed kind refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MasterServerMessage.h"
#include "Packet.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace masterservermessagetest {

namespace {

// Copies exactly getLength() bytes from the packet's start, so the comparisons below see only what
// was written and none of the unused buffer after it.
std::vector<uint8_t> bytesOf(Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.getLength()); }

// Builds a packet that reads back the given bytes. They are copied into its buffer and the read
// size is set to their count, so a reader runs out exactly where the vector ends; the cut-short
// reply cases below depend on that.
std::unique_ptr<Packet> readable(const std::vector<uint8_t>& bytes) {
    auto p = std::make_unique<Packet>(0, 2048);
    std::copy(bytes.begin(), bytes.end(), p->data());
    p->setReadSize(static_cast<int32_t>(bytes.size()));
    return p;
}

// Packets are engine objects.
class MasterServerMessageBytes : public ::testing::Test {
protected:
    // As a fixture member it is built before and destroyed after every packet made inside a test
    // body.
    qeltest::BareEngine engine;
};

}  // namespace

TEST_F(MasterServerMessageBytes, HeartbeatIsWrittenByteForByte) {
    MasterServerMessage::Heartbeat h;
    // The key goes out low byte first, as the expected table shows with 0x44 leading.
    h.heartbeatKey = 0x11223344u;
    h.bInGame = false;
    h.bReplyRequested = true;
    h.bDoNotMatch = false;
    h.language = 3;
    h.productId = L"KR7";
    h.version = 4.22;
    h.reserved = L"dropped";   // always sent empty
    h.bFriendsGame = true;
    h.searchRange = 2;
    h.players = 0;
    h.maxPlayers = 4;
    h.keyword = L"ab";
    Packet p(0, 512);
    MasterServerMessage::writeHeartbeat(p, h);
    // Every byte is compared, so reordering fields, changing a field's width or adding a byte to
    // the heartbeat breaks this table.
    const std::vector<uint8_t> expected = {
        0xFB, 0xFC, 0xFD, 0xFE,   // marker
        0x01,                     // type 1
        0x44, 0x33, 0x22, 0x11,   // heartbeat key
        0x0A,                     // bits: in-game 0, reply 1, do-not-match 0, friends 1 (bit 3)
        0x03,                     // language
        0x03, 0x11, 0x08, 0x6D,   // "KR7", masked
        0x3D, 0x0A, 0x87, 0x40,   // 4.22 as a float
        0x00,                     // reserved text, empty
        0, 0, 0, 0, 0, 0,         // location (0, 0, 0)
        0x02, 0x00, 0x04,         // search range, players, maximum players
        0x02, 0x3B, 0x38,         // "ab", masked
    };
    EXPECT_EQ(bytesOf(p), expected);

    // The one routine reads it back.
    auto rHolder = readable(expected);
    Packet& r = *rHolder;
    uint32_t marker = 0;
    // Consumes the four marker bytes first. The read routine starts after the marker, so without
    // this the marker would be read as the type and the fields after it.
    r.doDWORD(&marker);
    MasterServerMessage::Heartbeat back;
    ASSERT_TRUE(MasterServerMessage::readHeartbeatAfterMarker(r, back));
    EXPECT_EQ(back.heartbeatKey, 0x11223344u);
    EXPECT_TRUE(back.bReplyRequested);
    EXPECT_TRUE(back.bFriendsGame);
    EXPECT_FALSE(back.bInGame);
    EXPECT_EQ(back.keyword, L"ab");
    EXPECT_EQ(back.maxPlayers, 4);
}

TEST_F(MasterServerMessageBytes, HeartbeatKeepsItsTextsAndLanguageWithinTheirLimits) {
    struct Case { const char* what; int32_t language; std::wstring keyword; uint8_t languageByte; std::wstring sentKeyword; };
    // The cut applies to the keyword as sent: reading back the 20-character case gives the
    // 15-character form, not the original.
    const Case cases[] = {
        {"negative language goes as 0", -1, L"k", 0, L"k"},
        {"a keyword of 15 characters goes whole", 0, std::wstring(15, L'q'), 0, std::wstring(15, L'q')},
        {"a longer keyword is cut to 15", 0, std::wstring(20, L'q'), 0, std::wstring(15, L'q')},
    };
    for (const Case& c : cases) {
        MasterServerMessage::Heartbeat h;
        h.language = c.language;
        h.keyword = c.keyword;
        Packet p(0, 512);
        MasterServerMessage::writeHeartbeat(p, h);
        // Offset 10 is the language byte: 4 marker bytes, 1 type byte, 4 key bytes and 1 bit byte
        // come before it.
        EXPECT_EQ(p.data()[10], c.languageByte) << c.what;
        auto rHolder = readable(bytesOf(p));
        Packet& r = *rHolder;
        uint32_t marker = 0;
        r.doDWORD(&marker);
        MasterServerMessage::Heartbeat back;
        ASSERT_TRUE(MasterServerMessage::readHeartbeatAfterMarker(r, back)) << c.what;
        EXPECT_EQ(back.keyword, c.sentKeyword) << c.what;
    }
}

TEST_F(MasterServerMessageBytes, UnregisterAndProbeAreTheMarkerAndTheirType) {
    Packet u(0, 16);
    MasterServerMessage::writeUnregister(u);
    EXPECT_EQ(bytesOf(u), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
    Packet probe(0, 16);
    MasterServerMessage::writeProbe(probe);
    // The probe is the four marker bytes alone, with no type byte after them, unlike the
    // unregister.
    EXPECT_EQ(bytesOf(probe), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
}

TEST_F(MasterServerMessageBytes, RepliesAreReadWithEveryFieldChecked) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool inGame;
        bool ok;
        int32_t type;
    };
    // The full 14-byte match. matchExtra appends one byte, so a complete reply followed by
    // anything more must be refused.
    const std::vector<uint8_t> match = {0x03, 0x01, 0x05, 0x00, 0x00, 0x0A, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> matchExtra = match;
    matchExtra.push_back(0x00);
    // Some cases share bytes but differ in the in-game flag. The 8-byte match without a location
    // is accepted in game and refused out of game, and a registration is accepted out of game but
    // refused in game.
    const Case cases[] = {
        {"an error with its text", {0x00, 0x02, 0x34, 0x35}, false, true, 0},
        {"registered with its interval", {0x02, 0x00, 0x00, 0xF0, 0x41}, false, true, 2},
        {"a match: host, peer and location", match, false, true, 3},
        {"an in-game match with the bit set: the address only", {0x03, 0x01, 0x05, 0x00, 0x00, 0x0A, 0xA0, 0x0F}, true, true, 3},
        {"an in-game match with the bit clear: nothing more", {0x03, 0x00}, true, true, 3},
        {"empty", {}, false, false, -1},
        {"an unknown type", {0x07}, false, false, 7},
        {"a heartbeat type from the server", {0x01}, false, false, 1},
        {"a cut interval", {0x02, 0x00, 0x00}, false, false, 2},
        {"an error text that is cut short", {0x00, 0x05, 0x34}, false, false, 0},
        {"an error text longer than any datagram holds", {0x00, 0xFF, 0x7F}, false, false, 0},
        {"a zero interval", {0x02, 0x00, 0x00, 0x00, 0x00}, false, false, 2},
        {"a negative interval", {0x02, 0x00, 0x00, 0xF0, 0xC1}, false, false, 2},
        {"an interval that is not a number", {0x02, 0x00, 0x00, 0xC0, 0x7F}, false, false, 2},
        {"a match cut inside the address", {0x03, 0x01, 0x05, 0x00}, false, false, 3},
        {"a match without its location", {0x03, 0x01, 0x05, 0x00, 0x00, 0x0A, 0xA0, 0x0F}, false, false, 3},
        {"a match with port 0", {0x03, 0x01, 0x05, 0x00, 0x00, 0x0A, 0x00, 0x00, 0, 0, 0, 0, 0, 0}, false, false, 3},
        {"a match with address 0.0.0.0", {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0}, false, false, 3},
        {"a match with a byte too many", matchExtra, false, false, 3},
        {"an in-game registration", {0x02, 0x00, 0x00, 0xF0, 0x41}, true, false, 2},
        {"a type varint that never ends", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, false, false, -1},
    };
    // On success the type and an empty reason are checked; on refusal only a non-empty reason is
    // checked. So the type in refused cases, such as -1, is never compared.
    for (const Case& c : cases) {
        auto pHolder = readable(c.bytes);
        Packet& p = *pHolder;
        MasterServerMessage::Reply reply;
        UString why;
        // The reason is printed with any mismatch, so an unexpected refusal shows its own text.
        EXPECT_EQ(MasterServerMessage::readReply(p, c.inGame, reply, why), c.ok) << c.what << ": " << wideToUtf8(why);
        if (c.ok) {
            EXPECT_EQ(reply.type, c.type) << c.what;
            EXPECT_TRUE(why.empty()) << c.what;
        } else {
            EXPECT_FALSE(why.empty()) << c.what << ": a refusal says why";
        }
    }
}

TEST_F(MasterServerMessageBytes, RepliesCarryTheirValues) {
    {
        auto pHolder = readable({0x00, 0x02, 0x34, 0x35});
        Packet& p = *pHolder;
        MasterServerMessage::Reply r;
        UString why;
        ASSERT_TRUE(MasterServerMessage::readReply(p, false, r, why));
        EXPECT_EQ(r.errorText, L"no");
    }
    {
        auto pHolder = readable({0x02, 0x00, 0x00, 0xF0, 0x41});
        Packet& p = *pHolder;
        MasterServerMessage::Reply r;
        UString why;
        ASSERT_TRUE(MasterServerMessage::readReply(p, false, r, why));
        EXPECT_DOUBLE_EQ(r.interval, 30.0);
    }
    {
        auto pHolder = readable({0x03, 0x01, 0x05, 0x00, 0x00, 0x0A, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0});
        Packet& p = *pHolder;
        MasterServerMessage::Reply r;
        UString why;
        ASSERT_TRUE(MasterServerMessage::readReply(p, false, r, why));
        EXPECT_TRUE(r.bHost);
        // The expected address text comes from the same bytes as the accepted match case in the
        // previous test.
        EXPECT_EQ(r.peer.toString(), L"10.0.0.5:4000");
    }
    // The server side writes what the game reads.
    MasterServerMessage::Reply out;
    out.type = MasterServerMessage::TYPE_MATCH;
    out.bHost = false;
    out.peer = NetAddress(0x7F000002u, 23017);
    out.location = Vector(0.0f, 1.0f, 0.0f);
    Packet w(0, 64);
    // The false flag matches the in-game argument of the read below. The round trip shows
    // writeReply and readReply agree on the layout, including the location that a read outside a
    // game requires.
    MasterServerMessage::writeReply(w, out, false);
    auto rHolder = readable(bytesOf(w));
    Packet& r = *rHolder;
    MasterServerMessage::Reply back;
    UString why;
    ASSERT_TRUE(MasterServerMessage::readReply(r, false, back, why)) << wideToUtf8(why);
    EXPECT_FALSE(back.bHost);
    EXPECT_EQ(back.peer, out.peer);
    EXPECT_FLOAT_EQ(back.location.y, 1.0f);
}

}  // namespace masterservermessagetest
