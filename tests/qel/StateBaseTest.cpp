// The timed state: immediate, forced and delayed changes, the tick that performs a pending change
// and drops the overshoot, the state's properties and its packet form.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Packet.h"
#include "RecordingPacket.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyInt.h"
#include "StateBase.h"
#include "TestSupport.h"

using qeltest::RecordingPacket;

namespace {

// Counts the hook and remembers what it saw.
class Machine : public StateBase {
public:
    // Called by the machine on each change of state; it copies state and timeInState at that
    // moment, so the tests can check what the hook saw as well as how often it ran.
    void onStateChange() override {
        ++changes;
        seen.push_back({state, timeInState});
    }
    // One snapshot per hook call, kept in call order.
    struct Seen { int32_t state; double timeInState; };
    int changes = 0;
    std::vector<Seen> seen;
};

}  // namespace

// A default-constructed machine has every field at zero, so nothing is pending and no change falls
// due on the first tick.
TEST(StateBase, StartsInStateZeroWithNothingPending) {
    Machine m;
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timeInState, 0.0);
    EXPECT_EQ(m.stateLeft, 0.0);
    EXPECT_EQ(m.stateGoto, 0);
}

// Each case builds a fresh machine, runs its before step, then makes a single setState call and
// checks all four fields against the row.
TEST(StateBase, SetStateRequestsOnceAndChangesAtOnceWithoutDelay) {
    struct Case {
        const char* what;
        std::function<void(Machine&)> before;   // brings the machine to its starting point
        int32_t newState;
        bool force;
        double delay;
        int32_t state, stateGoto;
        double stateLeft, timeInState;
        // Only hook calls made by the setState under test count, since a before step such as
        // inThreeForOneSecond already calls the hook once.
        int changes;   // hook calls made by the setState under test
    };
    const auto none = [](Machine&) {};
    const auto inThreeForOneSecond = [](Machine& m) {
        m.setState(3, false, 0.0);
        m.tick(0.0, 1.0);
    };
    const auto fivePending = [](Machine& m) { m.setState(5, false, 2.0); };
    const auto gotoSeven = [](Machine& m) { m.setStateGoto(7); };
    // Example rows: in state 3 for 1.0 s, a plain setState(3) changes nothing, but a forced one
    // resets timeInState from 1.0 to 0 and calls the hook. A negative delay changes the state at
    // once yet leaves stateLeft at -1.0.
    const Case cases[] = {
        {"fresh, state 0 again", none, 0, false, 0.0, 0, 0, 0.0, 0.0, 0},
        {"fresh, state 3", none, 3, false, 0.0, 3, 3, 0.0, 0.0, 1},
        {"current state again, no force", inThreeForOneSecond, 3, false, 0.0, 3, 3, 0.0, 1.0, 0},
        {"current state again, forced: restarts", inThreeForOneSecond, 3, true, 0.0, 3, 3, 0.0, 0.0, 1},
        {"state already pending", fivePending, 5, false, 0.0, 0, 5, 2.0, 0.0, 0},
        {"pending state forced now", fivePending, 5, true, 0.0, 5, 5, 0.0, 0.0, 1},
        {"state recorded by setStateGoto", gotoSeven, 7, false, 0.0, 0, 7, 0.0, 0.0, 0},
        {"negative delay acts like 0", none, 4, false, -1.0, 4, 4, -1.0, 0.0, 1},
        {"delayed", none, 4, false, 0.5, 0, 4, 0.5, 0.0, 0},
        {"delay replaces pending", fivePending, 6, false, 1.0, 0, 6, 1.0, 0.0, 0},
        {"no delay cancels pending", fivePending, 6, false, 0.0, 6, 6, 0.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        c.before(m);
        // Taken after the before step so that its own hook calls are subtracted.
        const int before = m.changes;
        m.setState(c.newState, c.force, c.delay);
        EXPECT_EQ(m.state, c.state);
        EXPECT_EQ(m.stateGoto, c.stateGoto);
        EXPECT_DOUBLE_EQ(m.stateLeft, c.stateLeft);
        EXPECT_DOUBLE_EQ(m.timeInState, c.timeInState);
        EXPECT_EQ(m.changes - before, c.changes);
    }
}

// The clock has run 0.75 s, yet the hook must see 0, so timeInState is reset before the hook runs.
TEST(StateBase, HookSeesTheNewStateWithItsClockAtZero) {
    Machine m;
    m.tick(0.0, 0.75);
    m.setState(9, false, 0.0);
    ASSERT_EQ(m.seen.size(), 1u);
    EXPECT_EQ(m.seen[0].state, 9);
    EXPECT_EQ(m.seen[0].timeInState, 0.0);
}

// A NaN delay is treated neither as zero nor as negative: the target is only recorded and no
// change happens.
TEST(StateBase, NotANumberDelayLeavesTheChangePending) {
    Machine m;
    m.setState(2, false, std::nan(""));
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.stateGoto, 2);
    EXPECT_EQ(m.changes, 0);
}

// Trace: stateLeft goes 0.5, then 0.3, then 0.1, then -0.1. The third tick makes it non-positive,
// so the change happens; timeInState restarts at 0 instead of 0.1, and stateLeft keeps the -0.1.
TEST(StateBase, PendingChangeFallsDueInTheTickThatReachesItAndDropsTheOvershoot) {
    Machine m;
    m.setState(8, false, 0.5);
    m.tick(100.0, 0.2);
    EXPECT_EQ(m.state, 0);
    EXPECT_DOUBLE_EQ(m.timeInState, 0.2);   // the clock runs while a change is pending
    EXPECT_NEAR(m.stateLeft, 0.3, 1e-12);
    m.tick(100.2, 0.2);
    EXPECT_EQ(m.state, 0);
    EXPECT_DOUBLE_EQ(m.timeInState, 0.4);
    EXPECT_EQ(m.changes, 0);
    m.tick(100.4, 0.2);
    EXPECT_EQ(m.state, 8);
    EXPECT_EQ(m.timeInState, 0.0);
    EXPECT_NEAR(m.stateLeft, -0.1, 1e-12);
    EXPECT_EQ(m.changes, 1);
    ASSERT_EQ(m.seen.size(), 1u);
    EXPECT_EQ(m.seen[0].state, 8);
    // Nothing pending any more: later ticks only run the clock.
    m.tick(100.6, 0.2);
    EXPECT_EQ(m.changes, 1);
    EXPECT_DOUBLE_EQ(m.timeInState, 0.2);
}

// Five 1.0 s ticks would have run out the old 2.0 s delay, so staying in 2 with one hook call
// shows that the immediate request cleared it.
TEST(StateBase, QuickRequestCancelsADelayedOne) {
    Machine m;
    m.setState(1, false, 2.0);
    m.tick(0.0, 1.0);
    m.setState(2, false, 0.0);
    EXPECT_EQ(m.state, 2);
    for (int i = 0; i < 5; ++i) m.tick(0.0, 1.0);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.changes, 1);
    EXPECT_DOUBLE_EQ(m.timeInState, 5.0);
}

TEST(StateBase, SetStateGotoOnlyRecords) {
    Machine m;
    m.setStateGoto(4);
    EXPECT_EQ(m.stateGoto, 4);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.stateLeft, 0.0);
    EXPECT_EQ(m.changes, 0);
}

// A machine in state 3 for 1.25 s with 6 pending after 4.0 s writes state, stateGoto and
// timeInState in that order. Reading the same three back sets them directly, leaves stateLeft at 0
// and calls no hook.
TEST(StateBase, PacketCarriesStateGotoAndTimeButNotTheDelay) {
    qeltest::BareEngine engine;   // packets are engine objects
    Machine writer;
    writer.setState(3, false, 0.0);
    writer.tick(0.0, 1.25);
    writer.setState(6, false, 4.0);
    RecordingPacket out(false);
    writer.netSerialize(&out);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"int 3", "int 6", "double16 " + std::to_string(1.25)}));

    Machine reader;
    RecordingPacket in(true);
    in.input = {3, 6, 1.25};
    reader.netSerialize(&in);
    EXPECT_EQ(reader.state, 3);
    EXPECT_EQ(reader.stateGoto, 6);
    EXPECT_EQ(reader.timeInState, 1.25);
    EXPECT_EQ(reader.stateLeft, 0.0);
    EXPECT_EQ(reader.changes, 0);
}

// getProperties returns a new container that the caller deletes; its entries must come in field
// order with the kinds and flags given in rows.
TEST(StateBase, PropertiesNameTheFourFieldsInOrder) {
    qeltest::BareEngine engine;
    Machine m;
    PropertyContainer* c = m.getProperties();
    EXPECT_EQ(c->name, L"StateBase");
    EXPECT_EQ(c->flags, 0);
    EXPECT_EQ(c->getClass(), PropertyContainer::staticClass());
    struct Row { const wchar_t* name; RuntimeClass* kind; int32_t flags; const void* field; };
    const Row rows[] = {
        {L"state", PropertyInt::staticClass(), 0, &m.state},
        {L"timeInState", PropertyDouble::staticClass(), 4, &m.timeInState},
        {L"stateLeft", PropertyDouble::staticClass(), 1, &m.stateLeft},
        {L"stateGoto", PropertyInt::staticClass(), 1, &m.stateGoto},
    };
    ASSERT_EQ(c->getCount(), 4u);
    int i = 0;
    for (const Row& r : rows) {
        Property* p = static_cast<Property*>(c->getAt(i++));
        SCOPED_TRACE(testing::PrintToString(std::wstring(r.name)));
        EXPECT_EQ(p->name, r.name);
        EXPECT_EQ(p->getClass(), r.kind);
        EXPECT_EQ(p->flags, r.flags);
        // value is declared separately in each property class, so the cast is chosen by the row's
        // kind; the pointer must be the machine's own field.
        const void* bound = r.kind == PropertyInt::staticClass() ? static_cast<const void*>(static_cast<PropertyInt*>(p)->value)
                                                                 : static_cast<const void*>(static_cast<PropertyDouble*>(p)->value);
        EXPECT_EQ(bound, r.field);
    }
    delete c;

    // The virtual form appends the same four to a container the caller gives.
    PropertyContainer other(L"other", 0);
    // Appends to the caller's container instead of creating one, so other, which starts empty,
    // ends with exactly four.
    m.addPropertiesTo(&other);
    EXPECT_EQ(other.getCount(), 4u);
}
