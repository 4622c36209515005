// The network wizard and the score upload against a loopback web service: the test reply in its
// plain and encoded forms (and the ways it can be wrong), the desktop switch, the stored master
// server, the firewall port held by someone else, the frame-rate page on a fixed clock, the
// players that follow the connection, the map that must be clicked before FINISH, and the score
// record with its post.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "Camera.h"
#include "ContextFpsTest.h"
#include "ContextNetConfig.h"
#include "ContextNetTest.h"
#include "ContextScoreUpload.h"
#include "ContextWorldMapLocation.h"
#include "Digest.h"
#include "Loader.h"
#include "MenuItemButton.h"
#include "MenuItemChoice.h"
#include "MenuItemToggle.h"
#include "MenuItemValueSelector.h"
#include "MessageConsole.h"
#include "NetTestReply.h"
#include "ProfileData.h"
#include "Skin.h"
#include "Texture.h"
#include "WebServiceTestSupport.h"
#include "WorldMap.h"

namespace {

using menutest::StackHarness;

std::string encodedReply(const std::string& payload, int32_t lengthDelta = 0, bool flipDigest = false) {
    std::string out = {'\x04', '\x03', '\x02', '\x01'};
    const uint32_t n = static_cast<uint32_t>(static_cast<int32_t>(payload.size()) + lengthDelta);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(n >> (8 * i)));
    MD5Digest digest;
    md5Block(digest, payload.data(), static_cast<int32_t>(payload.size()));
    // One bit of one digest byte is flipped, so the digest no longer matches the payload.
    if (flipDigest) digest.bytes[5] ^= 0x10;
    out.append(reinterpret_cast<const char*>(digest.bytes), sizeof digest.bytes);
    return out + payload;
}

// Lines of the console, oldest first.
std::vector<UString> consoleLines(const MessageConsole& console) {
    // The console lines are copied into a vector so a test can index them from the end.
    return std::vector<UString>(console.lines.begin(), console.lines.end());
}

class NetworkWizardTest : public ::testing::Test, public StackHarness {
protected:
    // The wizard's pictures beside the menu art the harness registers.
    NetworkWizardTest() {
        // These register before each test body, on top of the art the harness registers.
        Loader::textureRes(L"worldmap", new Texture(L"vindle-edition/gfx/system/worldmap_KR7.jpg", 0));
        Loader::textureRes(L"pushpin", new Texture(L"gfx/system/pushpin.tga", 0));
        Loader::textureRes(L"crosshair", new Texture(L"gfx/system/crosshair.tga", 0));
        Loader::textureRes(L"percentageBar", new Texture(L"vindle-edition/gfx/gui/game/percentageBar.tga", 0));
    }
    // Yields null when the top page is not a Page.
    template <class Page>
    Page* top() { return dynamic_cast<Page*>(stack->getTop()); }
    void clickItem(MenuItem* item) { click(item->getPointerTarget(0)); }
};

}  // namespace

// Plain bodies become console lines whatever their line ends. An encoded body gives a line only
// through "message=", and it gives a master server only for a dotted IPv4 address with octets up
// to 255 and a port up to 65535. Text after the port is dropped and the address is kept. A wrong
// length, a changed digest or a body cut short yields neither lines nor a master server.
TEST(NetTestReplyReading, EveryFormOfReply) {
    struct Case { const char* what; std::string body; std::vector<UString> lines; std::string master; };
    const Case cases[] = {
        {"plain lines", "Works\nfine", {L"Works", L"fine"}, ""},
        {"CRLF line ends", "Works\r\nfine\r\n", {L"Works", L"fine"}, ""},
        {"empty body", "", {}, ""},
        {"encoded", encodedReply("masterServer=192.0.2.7:23015\nmessage=Welcome\n"), {L"Welcome"}, "192.0.2.7:23015"},
        {"encoded, nothing in it", encodedReply(""), {}, ""},
        {"length one too many", encodedReply("masterServer=192.0.2.7:23015\n", 1), {}, ""},
        {"one digest bit changed", encodedReply("masterServer=192.0.2.7:23015\n", 0, true), {}, ""},
        {"magic but short", std::string("\x04\x03\x02\x01\x09\x00", 6), {}, ""},
        {"three unprintable bytes", std::string("\x04\x03\x02", 3), {}, ""},
        {"host name", encodedReply("masterServer=master.example:23015\n"), {}, ""},
        {"octet above 255", encodedReply("masterServer=192.0.256.7:23015\n"), {}, ""},
        {"port above 65535", encodedReply("masterServer=192.0.2.7:65536\n"), {}, ""},
        {"anything after the port", encodedReply("masterServer=10.0.0.1:80/x\n"), {}, "10.0.0.1:80"},
    };
    for (const Case& c : cases) {
        const ByteBuffer body(c.body.data(), static_cast<int32_t>(c.body.size()));
        const NetTestReply reply = NetTestReply::read(body);
        EXPECT_EQ(reply.consoleLines, c.lines) << c.what;
        // A master server must be reported exactly when the case expects one.
        EXPECT_EQ(reply.bHasMasterServer, !c.master.empty()) << c.what;
        if (reply.bHasMasterServer) {
            EXPECT_EQ(wideToUtf8(reply.masterServer.toString()), c.master) << c.what;
        }
    }
}

TEST_F(NetworkWizardTest, TheTestPostsGoesOnAndStoresTheMasterServer) {
    // The loopback service answers every request with an encoded reply naming a master server.
    menutest::LoopbackWebService web("HTTP/1.0 200 OK\r\n\r\n" + encodedReply("masterServer=192.0.2.7:23015\n"));
    app.configuration.bFullscreen = 1;
    // An old stored address, so the test can see that the first NEXT clears it.
    app.configuration.masterServer = NetAddress(0x01020304u, 99);
    ContextNetTest* page = new ContextNetTest();
    stack->push(page);
    frames(2);
    EXPECT_TRUE(page->bRunTestOnDesktop) << "a first wizard runs on the desktop";
    // The wizard starts full screen, so the first NEXT leaves full screen and clears the address
    // without posting anything.
    clickItem(page->nextButton);
    EXPECT_EQ(page->formPost, nullptr) << "the first NEXT only switches to a window";
    EXPECT_EQ(app.configuration.bFullscreen, 0);
    EXPECT_EQ(app.configuration.masterServer, NetAddress()) << "an old address is cleared";
    clickItem(page->nextButton);
    ASSERT_NE(page->formPost, nullptr);
    // NEXT stays disabled while the post is under way. Frames are ticked until NEXT is enabled
    // again, and by then the reply has been read and its master server stored.
    ASSERT_TRUE(menutest::framesUntil(*this, [&] { return !page->nextButton->bDisabled; }));
    EXPECT_EQ(web.requestLine(), "POST http://www.brindlemark.example/kr7/nettest.php HTTP/1.0");
    EXPECT_EQ(wideToUtf8(app.configuration.masterServer.toString()), "192.0.2.7:23015");
    // The third NEXT opens the frame-rate page and restores full screen.
    clickItem(page->nextButton);
    frames(2);
    EXPECT_NE(top<ContextFpsTest>(), nullptr);
    EXPECT_EQ(app.configuration.bFullscreen, 1) << "full screen is back for the frame-rate test";
}

TEST_F(NetworkWizardTest, AFirewallPortHeldElsewhereIsLoggedAndTheTestGoesOn) {
    // A UDP socket is bound to the firewall port on every local address. While it holds the port,
    // touchFirewallPort must fail, and once it is closed the same call must succeed.
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(ContextNetTest::kFirewallPort);
    const bool held = bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (held) {
        EXPECT_FALSE(ContextNetTest::touchFirewallPort());
    }
    close(holder);
    // If the bind failed, some other program holds the port and the result could not be told
    // apart, so the test is skipped after the socket is closed.
    if (!held) GTEST_SKIP() << "port 23016 is in use here";
    EXPECT_TRUE(ContextNetTest::touchFirewallPort());
}

// At 64 ticks a second, three seconds are 192 frames. After 184 frames the page must still be
// measuring, and after 196 it must be done. 20 fps passes, 19.9 fails and a very high rate passes.
TEST_F(NetworkWizardTest, FrameRatePassesAtExactlyTwenty) {
    struct Case { double fps; bool passes; };
    for (const Case& c : {Case{20.0, true}, Case{19.9, false}, Case{100000.0, true}}) {
        theEngine->fps = c.fps;
        ContextFpsTest* page = new ContextFpsTest();
        stack->push(page);
        frames(64 * 3 - 8);
        EXPECT_EQ(page->state, ContextFpsTest::STATE_MEASURING) << "three seconds are not over yet";
        frames(12);
        EXPECT_EQ(page->state, ContextFpsTest::STATE_DONE);
        EXPECT_EQ(page->nextButton->bDisabled == 0, c.passes) << c.fps;
        EXPECT_NEAR(page->frameCount, 64 * 3, 4) << "one sample a tick";
        // The page is closed so that the next case measures its own new page.
        page->bDone = 1;
        frames(2);
    }
}

TEST_F(NetworkWizardTest, PlayersFollowTheConnection) {
    // The page is entered with maxPlayers below what connection 2 allows, to show that it resets
    // maxPlayers to 4.
    app.configuration.connectionType = 2;
    app.configuration.maxPlayers = 3;
    ContextNetConfig* page = new ContextNetConfig();
    stack->push(page);
    frames(2);
    EXPECT_EQ(app.configuration.maxPlayers, 4) << "each visit starts at the most the connection allows";
    struct Case { int32_t connection; int32_t players; };
    for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{0, 2}}) {
        // Each click on an arrow moves the connection one step. Going from 2 to 0 takes two clicks
        // on the left arrow, at local x -104; a step up uses the right arrow at +104.
        const int32_t steps = c.connection - app.configuration.connectionType;
        const float arrow = steps < 0 ? -104.0f : 104.0f;
        for (int32_t i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            const Vector w = page->connectionItem->local2world(Vector(arrow, 0.0f, 0.0f));
            // The arrow's local point goes to world space and then to screen space, and click
            // turns it into window pixels.
            click(page->camera->world2screen(w.x, w.y, w.z));
        }
        EXPECT_EQ(app.configuration.connectionType, c.connection);
        // Connection 0 allows 2 players and connection 1 allows 3, and the selector's upper limit
        // follows the connection.
        EXPECT_EQ(app.configuration.maxPlayers, c.players);
        EXPECT_EQ(page->maxPlayersItem->maxValue, c.players);
    }
    EXPECT_EQ(ContextNetConfig::maxPlayersByConnection(99), 2) << "a damaged value indexes nothing";
}

TEST_F(NetworkWizardTest, FinishStaysOffUntilAClickOnTheMapSetsThePlace) {
    app.configuration.bNetworkConfigured = 0;
    // The comma operator sets all three components in one statement; (0, 0, -1) is the place the
    // page treats as unset.
    app.configuration.location[0] = 0.0f, app.configuration.location[1] = 0.0f, app.configuration.location[2] = -1.0f;
    ContextWorldMapLocation* page = new ContextWorldMapLocation();
    stack->push(page);
    frames(2);
    EXPECT_TRUE(page->finishButton->bDisabled);
    // A click on the map's centre lands on that same unset place, so FINISH stays disabled.
    const Vector centre = page->worldMap->local2world(Vector());
    click(page->camera->world2screen(centre.x, centre.y, centre.z));
    EXPECT_TRUE(page->finishButton->bDisabled) << "the map's centre is the unset place";
    // A quarter of the map's width east of the centre is 90 degrees of longitude, where the stored
    // x component comes out near 1.
    const Vector east = page->worldMap->local2world(Vector(page->worldMap->pSkin->width / 4, 0.0f, 0.0f));
    click(page->camera->world2screen(east.x, east.y, east.z));
    EXPECT_FALSE(page->finishButton->bDisabled);
    EXPECT_NEAR(app.configuration.location[0], 1.0f, 0.05f) << "a quarter of the width east is 90 degrees";
    clickItem(page->finishButton);
    frames(2);
    EXPECT_EQ(app.configuration.bNetworkConfigured, 1);
}

TEST_F(NetworkWizardTest, ScoreRecordIsStableSignedAndPosted) {
    app.configuration.insertHighScore(L"Ada", 12345, 7, 1, true, ProfileData::getSavegameSeed());
    // The record is built twice from the same configuration and must come out the same both times.
    const ContextScoreUpload::Record first = ContextScoreUpload::buildRecord(app.configuration);
    EXPECT_EQ(ContextScoreUpload::buildRecord(app.configuration), first) << "the record holds no time";
    ContextScoreUpload::Record unsigned_ = first;
    // The record is 3,072 bytes: a 16-byte digest, 88 bytes of the configuration at offset 16, and
    // 2,960 bytes of high scores at offset 104. The digest is a seeded MD5 over the whole record
    // with its own 16 bytes zeroed.
    std::memset(unsigned_.data(), 0, 16);
    MD5Digest digest;
    md5Seeded(digest, ProfileData::getSavegameSeed(), unsigned_.data(), 3072);
    EXPECT_EQ(std::memcmp(digest.bytes, first.data(), 16), 0) << "the digest can be recomputed";
    EXPECT_EQ(std::memcmp(first.data() + 16, &app.configuration, 88), 0);
    EXPECT_EQ(std::memcmp(first.data() + 104, app.configuration.highScores, 2960), 0);

    // The reply is two plain lines of text, and they must appear in the page's console.
    menutest::LoopbackWebService web("HTTP/1.0 200 OK\r\n\r\nRank 3\r\nWell done\r\n");
    ContextScoreUpload* page = new ContextScoreUpload();
    stack->push(page);
    frames(2);
    clickItem(page->nextButton);
    ASSERT_NE(page->formPost, nullptr);
    ASSERT_TRUE(menutest::framesUntil(*this, [&] { return !page->nextButton->bDisabled; }));
    const std::vector<UString> lines = consoleLines(*page->console);
    ASSERT_GE(lines.size(), 4u);
    // The reply's lines sit third and second from the end, so one further line follows them.
    EXPECT_EQ(lines[lines.size() - 3], L"Rank 3");
    EXPECT_EQ(lines[lines.size() - 2], L"Well done");
    const std::string request = web.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST http://www.brindlemark.example/kr7/highscoreupload.php HTTP/1.0");
    // The record goes out as the file part of a multipart form, under a fixed field name and file
    // name.
    EXPECT_NE(request.find("name=\"HSTfile\"; filename=\"KR7Vindledemo.hst\""), std::string::npos);
    EXPECT_NE(request.find(std::string(reinterpret_cast<const char*>(first.data()), first.size())), std::string::npos)
        << "the record's 3,072 bytes go out unchanged";
}
