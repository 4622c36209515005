// A peer's node: ordering and reassembly, duplicates, the walk over gaps, acknowledgement and the
// round-trip estimate, and the key rule.
#include "NetConnection.h"
#include "NetHost.h"
#include "NetTestSupport.h"
#include "Node.h"

namespace {
// Node objects are driven directly here, with no host, through hand-made fragments.
class NodeTest : public nettest::NetFixture {
protected:
    // A received fragment holding one byte.
    Packet* fragment(int32_t sequence, bool more, uint8_t byte) {
        // Rewound so the node gets a reading packet, as it would for one taken off the wire.
        Packet* p = new Packet(1, 1);
        p->doBytes(&byte, 1);
        p->rewindToRead();
        p->sequence = sequence;
        p->bMoreFragments = more;
        return p;
    }
};
}  // namespace

TEST_F(NodeTest, ReassemblesOutOfOrderFragmentsOnce) {
    Node node;
    Node::Queue ready;
    // Fragment 3 ends a message and fragment 1 starts it, so nothing is ready until 2 closes the
    // gap, and the second 3 is dropped as a duplicate. Once the message is complete, the bytes a,
    // b and c join in sequence order into one reading packet that carries the first fragment's
    // sequence, and both holding queues are empty.
    node.newIncoming(fragment(3, false, 'c'), ready, nullptr);
    node.newIncoming(fragment(1, true, 'a'), ready, nullptr);
    EXPECT_TRUE(ready.empty());
    node.newIncoming(fragment(3, false, 'x'), ready, nullptr);   // duplicate of a pending one
    EXPECT_EQ(node.inQarrived.size(), 1u);
    node.newIncoming(fragment(2, true, 'b'), ready, nullptr);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(nettest::hex(*ready.front()), "61 62 63");
    EXPECT_TRUE(ready.front()->isReading());
    EXPECT_EQ(ready.front()->sequence, 1);
    EXPECT_EQ(node.sequenceIn, 3);
    EXPECT_TRUE(node.inQarrived.empty());
    EXPECT_TRUE(node.inQcontiguous.empty());
}

TEST_F(NodeTest, CountsOutOfOrderArrivals) {
    NetConnection connection(NetAddress(0x7F000001u, 0));
    Node node;
    Node::Queue ready;
    node.newIncoming(fragment(3, false, 'c'), ready, &connection);
    node.newIncoming(fragment(1, true, 'a'), ready, &connection);
    node.newIncoming(fragment(2, true, 'b'), ready, &connection);
    // 1 and then 2 each went in front of the waiting 3.
    EXPECT_EQ(connection.getStats()->outOfOrder, 2);
}

TEST_F(NodeTest, SingleFragmentIsDeliveredWithoutCopy) {
    Node node;
    Node::Queue ready;
    Packet* f = fragment(1, false, 'z');
    node.newIncoming(f, ready, nullptr);
    ASSERT_EQ(ready.size(), 1u);
    // A message of one fragment is handed on as the same packet, not as a copy, and each delivery
    // moves lastProgress forward.
    EXPECT_EQ(ready.front().get(), f);
    const double before = node.lastProgress;
    advance(2.0);
    node.newIncoming(fragment(2, false, 'y'), ready, nullptr);
    EXPECT_GT(node.lastProgress, before);
}

TEST_F(NodeTest, RequestsWalkThroughTheGaps) {
    Node node;
    Node::Queue ready;
    EXPECT_EQ(node.nextMissingSequence(), 0);
    // With sequenceIn 3 and fragments 5 and 9 held, the gaps are 4 and 6 to 8. Each call returns
    // the next one, and after 8 the walk starts over at 4.
    node.sequenceIn = 3;
    node.newIncoming(fragment(5, true, 0), ready, nullptr);
    node.newIncoming(fragment(9, true, 0), ready, nullptr);
    const int32_t expected[] = {4, 6, 7, 8, 4, 6};
    for (int32_t e : expected) EXPECT_EQ(node.nextMissingSequence(), e);
    // The widest gap the arrival window holds; one fragment further is not kept.
    Node wide;
    // From sequenceIn 0, a fragment kSize+1 ahead is discarded and one kSize ahead is held, which
    // leaves 1 up to kSize-1 as gaps.
    wide.newIncoming(fragment(ArrivalWindow::kSize + 1, true, 0), ready, nullptr);
    EXPECT_TRUE(wide.inQarrived.empty());
    wide.newIncoming(fragment(ArrivalWindow::kSize, true, 0), ready, nullptr);
    EXPECT_EQ(wide.inQarrived.size(), 1u);
    EXPECT_EQ(wide.nextMissingSequence(), 1);
    EXPECT_EQ(wide.nextMissingSequence(), 2);
}

TEST_F(NodeTest, AcknowledgementDropsSentAndSmoothsPing) {
    Node node;
    for (int32_t s = 1; s <= 4; ++s) {
        Packet* p = new Packet(1, 4);
        p->sequence = s;
        p->time = now();
        node.addSent(p);
        advance(0.1);
    }
    // Sent 0.4, 0.3, 0.2 and 0.1 s ago.
    node.ackIn = 0;
    node.onAck();
    EXPECT_EQ(node.outQunacked.size(), 4u);
    EXPECT_DOUBLE_EQ(node.ping, 0.25);
    EXPECT_NE(node.findSent(2), nullptr);
    node.ackIn = 3;
    node.onAck();   // the smallest of 0.4, 0.3, 0.2 counts
    // Acknowledging up to 3 drops sequences 1 to 3, and ping moves a tenth of the way toward the
    // youngest of them: 0.9 × 0.25 + 0.1 × 0.2 = 0.245.
    EXPECT_NEAR(node.ping, 0.9 * 0.25 + 0.1 * 0.2, 1e-9);
    EXPECT_EQ(node.outQunacked.size(), 1u);
    EXPECT_EQ(node.findSent(2), nullptr);
    EXPECT_EQ(node.findSent(4)->sequence, 4);
}

TEST_F(NodeTest, KeysFollowTheGeneratorAndNeverTheMarker) {
    randomSeed = 12345;
    uint32_t s = 12345;
    // Keys come from the step s = s × 214013 + 2531011, starting at randomSeed. A key takes the
    // high half of the second state as its high half and the high half of the first state as its
    // low half.
    s = s * 214013u + 2531011u;
    const uint32_t s1 = s;
    s = s * 214013u + 2531011u;
    const uint32_t s2 = s;
    EXPECT_EQ(Node::drawKey(), (s2 & 0xFFFF0000u) | (s1 >> 16));
    // A thousand further draws never produce kControlMarker, the value that starts control
    // datagrams.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(Node::drawKey(), NetHost::kControlMarker);
}

TEST_F(NodeTest, FragmentAtOrBelowSequenceInIsAProgramError) {
    // A fragment whose sequence is not above sequenceIn counts as the caller's error and ends the
    // program.
    EXPECT_QEL_FATAL({
        Node node;
        Node::Queue ready;
        node.sequenceIn = 2;
        node.newIncoming(fragment(2, false, 0), ready, nullptr);
    }, "p->sequence>sequenceIn");
}
