// The network service: its configuration key, the emulated local queue's order, expiry and flush.
#include "MemoryIniFile.h"
#include "NetTestSupport.h"

namespace {
// Each helper datagram is one byte long, and that byte is its tag, so a take can be matched to the
// queue call that produced it.
class QelNetworkTest : public nettest::NetFixture {
protected:
    void queue(const NetAddress& from, const NetAddress& to, uint8_t tag) {
        theEngine->network->queueEmulated(from, to, &tag, 1);
    }
    // Returns the tag of the next datagram waiting for `to`. Returns -1 when takeEmulated reports
    // nothing for that address, and -2 when a datagram arrives that is not exactly one byte.
    int take(const NetAddress& to) {
        uint8_t b[4] = {};
        int32_t n = 0;
        NetAddress from;
        if (!theEngine->network->takeEmulated(to, from, b, sizeof(b), n)) return -1;
        return n == 1 ? b[0] : -2;
    }
};
}  // namespace

// A fresh QelNetwork reads the key from the shared user config, so the false written just before
// is what `second` sees, in place of the default "Yes".
TEST_F(QelNetworkTest, WritesTheEmulationKeyWithItsDefault) {
    EXPECT_TRUE(theEngine->network->bEmulateLocalhost);
    EXPECT_TRUE(theEngine->userConfig->hasKey(L"QelNetwork", L"bEmulateLocalhost"));
    EXPECT_EQ(theEngine->userConfig->getString(L"QelNetwork", L"bEmulateLocalhost"), L"Yes");
    theEngine->userConfig->setBool(L"QelNetwork", L"bEmulateLocalhost", false);
    QelNetwork second;
    EXPECT_FALSE(second.bEmulateLocalhost);
    EXPECT_EQ(second.role, nullptr);
    // The counter hands out 1, then 2. After 65535 is set it returns 65535 and then 0, so it wraps
    // at sixteen bits.
    EXPECT_EQ(second.nextEmulatedPort(), 1);
    EXPECT_EQ(second.nextEmulatedPort(), 2);
    second.emulatedPort = 65535;
    EXPECT_EQ(second.nextEmulatedPort(), 65535);
    EXPECT_EQ(second.nextEmulatedPort(), 0);
}

TEST_F(QelNetworkTest, QueueKeepsOrderPerDestinationAndExpires) {
    const NetAddress a(0x7F000001u, 1), b(0x7F000001u, 2), c(0x7F000001u, 3);
    queue(a, b, 1);
    queue(a, c, 2);
    queue(a, b, 3);
    // Takes for b return 1 and then 3, passing over the datagram for c queued between them, so the
    // order is kept per destination rather than across the whole queue.
    EXPECT_EQ(take(b), 1);
    EXPECT_EQ(take(b), 3);
    EXPECT_EQ(take(b), -1);
    EXPECT_EQ(take(c), 2);

    queue(a, b, 4);
    advance(0.9);
    queue(a, b, 5);
    advance(0.2);   // the first is now older than a second
    // Nothing is queued for c, yet afterwards only datagram 5 remains. Datagram 4, now 1.1 s old,
    // is gone even though no one asked for b.
    EXPECT_EQ(take(c), -1);
    EXPECT_EQ(theEngine->network->emulatedQueue.getCount(), 1);
    EXPECT_EQ(take(b), 5);
    EXPECT_EQ(UString(theEngine->network->getErrorText(ECONNREFUSED)), L"Connection refused");
}

TEST_F(QelNetworkTest, FlushDropsOneDestinationAndLogs) {
    const NetAddress a(0x7F000001u, 1), b(0x7F000001u, 2);
    queue(a, b, 1);
    queue(b, a, 2);
    queue(a, b, 3);
    queue(b, a, 4);
    queue(a, b, 5);
    theEngine->network->flushEmulatedPackets(b);
    // Flushing b drops the three a-to-b datagrams (1, 3 and 5) and keeps the two sent to a.
    EXPECT_EQ(theEngine->network->emulatedQueue.getCount(), 2);
    EXPECT_NE(logText().find("flushEmulatedPackets(): Flushed packets for 127.0.0.1:2, queue length is now 2."), std::string::npos);
    EXPECT_NE(logText().find("QelNetwork(): Starting..."), std::string::npos);
}

TEST(LocalhostQueueTest, EachDatagramExpiresOnItsOwnTimeAlsoAfterTheClockSteppedBack) {
    const NetAddress a(0x7F000001u, 1), b(0x7F000001u, 2), c(0x7F000001u, 3);
    LocalhostQueue q;
    uint8_t bytes[4] = {7, 8, 9, 0};
    uint8_t out[4] = {};
    int32_t n = 0;
    NetAddress from;
    // In time order: the first two are past their second, the third is not.
    q.queue(a, b, &bytes[0], 1, 20.0);
    q.queue(a, b, &bytes[1], 1, 20.5);
    q.queue(a, b, &bytes[2], 1, 21.2);
    // At 21.6 the ages are 1.6, 1.1 and 0.4 s. The failed take for c still leaves only the third
    // datagram, byte 9.
    EXPECT_FALSE(q.take(c, 21.6, from, out, 4, n));
    EXPECT_EQ(q.getCount(), 1);
    ASSERT_TRUE(q.take(b, 21.6, from, out, 4, n));
    EXPECT_EQ(out[0], 9);

    // The engine clock steps back when a paused period ends: the later datagram waits at the
    // front, the earlier one behind it still expires on time.
    q.queue(a, b, &bytes[0], 1, 10.0);
    q.queue(a, b, &bytes[1], 1, 5.0);
    // At 6.5 the datagram stamped 10.0 lies in the future and stays at the front. The one stamped
    // 5.0 behind it is 1.5 s old and expires, so the queue keeps the first and hands out byte 7.
    EXPECT_FALSE(q.take(c, 6.5, from, out, 4, n));
    EXPECT_EQ(q.getCount(), 1);
    ASSERT_TRUE(q.take(b, 6.5, from, out, 4, n));
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(q.getCount(), 0);
}
