// Properties: which fields a container serialises and in which packet form, the text forms of
// integers, doubles and containers, reading numbers back, and an object's property-driven
// serialisation.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "Packet.h"
#include "RecordingPacket.h"
#include "Property.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyBool.h"
#include "PropertyDWORD.h"
#include "PropertyFloat.h"
#include "PropertyInt.h"
#include "PropertyPointer.h"
#include "PropertyUColor.h"
#include "PropertyUString.h"
#include "QelBase.h"
#include "TestSupport.h"

namespace {

using qeltest::RecordingPacket;

using Calls = std::vector<std::string>;

// Builds the expected text for a recorded double with std::to_string, so 1.5 is written "1.500000"
// and expectations such as "double16 " + num(1.5) match what the packet records for that value.
std::string num(double v) { return std::to_string(v); }

// Each test gets its own qeltest::BareEngine as a member, so it exists before the test body runs
// and is torn down after it.
class PropertyTest : public ::testing::Test {
protected:
    qeltest::BareEngine engine;
};

}  // namespace

TEST_F(PropertyTest, ContainerSerialisesOnlyFieldsWithoutFlagOneOrTwo) {
    // Four fields with four different flag values: uid has 3 and stateLeft has 1, so both are kept
    // out; state has 0 and timeInState has 4, so both travel, and flag 4 makes the double go as
    // "double16".
    int32_t uid = 12;
    int32_t state = 7;
    double timeInState = 1.5;
    double stateLeft = 0.25;
    // The tree has the same layout as an object's own properties: the id, then a nested
    // "StateBase" container. The nested container's children are serialised in place, in list
    // order, with no record of the container itself.
    PropertyContainer outer(L"object", 0);
    outer.addTail(new PropertyInt(L"objectUID", 3, &uid));
    outer.addTail(new PropertyInt(L"state", 0, &state));
    PropertyContainer* inner = new PropertyContainer(L"StateBase", 0);
    inner->addTail(new PropertyDouble(L"timeInState", 4, &timeInState));
    inner->addTail(new PropertyDouble(L"stateLeft", 1, &stateLeft));
    // The container takes ownership of the raw new'd children through addTail; nothing here
    // deletes them.
    outer.addTail(inner);

    // The packet's mode does not matter here: flags 1 and 2 always keep a field out.
    for (int32_t mode : {0, 1, 2, 3}) {
        // The second constructor argument is the mode that the loop varies; each pass uses a fresh
        // packet, so the calls list holds only that pass.
        RecordingPacket out(false, mode);
        outer.serializeValue(&out);
        EXPECT_EQ(out.calls, (Calls{"int 7", "double16 " + num(1.5)})) << "mode " << mode;
    }

    RecordingPacket in(true);
    // Input values are used in order by the fields that are read: 9 goes to state and 0.5 to
    // timeInState. The two kept-out fields take no value, so two entries are enough.
    in.input = {9, 0.5};
    outer.serializeValue(&in);
    EXPECT_EQ(state, 9);
    EXPECT_EQ(timeInState, 0.5);
    // The fields with flags 3 and 1 keep their values, which shows that reading skips them too.
    EXPECT_EQ(uid, 12);
    EXPECT_EQ(stateLeft, 0.25);
}

TEST_F(PropertyTest, ContainerHonoursDirectionFlagsAndSkipsInactiveChildren) {
    // written and read give the expected outcome for each direction; marked and inactive are set
    // on the child before it is added.
    struct Case { int32_t flags; bool marked; bool inactive; bool written; bool read; };
    const Case cases[] = {
        {0, false, false, true, true},
        {0x200, false, false, true, false},   // only when the packet writes
        {0x400, false, false, false, true},   // only when the packet reads
        {0x600, false, false, false, false},
        {0, true, false, false, false},
        {0, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + (c.marked ? " marked" : "") + (c.inactive ? " inactive" : ""));
        int32_t v = 4;
        PropertyContainer box(L"box", 0);
        // A fresh container and field for each case, so one case's flags or markers cannot carry
        // into the next.
        PropertyInt* p = new PropertyInt(L"v", c.flags, &v);
        // A child that is marked for deletion or inactive is passed over in both directions,
        // whatever its flags.
        p->bMarkedForDeletion = c.marked;
        p->bInactive = c.inactive;
        box.addTail(p);
        // The write pass and the read pass each use their own packet, so each calls list counts
        // only that pass's single possible call.
        RecordingPacket out(false);
        box.serializeValue(&out);
        EXPECT_EQ(out.calls.size(), c.written ? 1u : 0u);
        RecordingPacket in(true);
        in.input = {5};
        box.serializeValue(&in);
        EXPECT_EQ(in.calls.size(), c.read ? 1u : 0u);
        // v stays 4 unless the read pass reached the field and stored the input 5.
        EXPECT_EQ(v, c.read ? 5 : 4);
    }
}

TEST_F(PropertyTest, KindsChooseTheirPacketForm) {
    int32_t i = -3;
    int32_t u = 300;
    double d = 2.5;
    struct Case { Property* p; std::string call; };
    // Flag 0x40 turns an int into "varint", and flag 4 turns a double into "double16". A double
    // with neither flag is recorded as "doubleAsFloat".
    const Case cases[] = {
        {new PropertyInt(L"i", 0, &i), "int -3"},
        {new PropertyInt(L"u", 0x40, &u), "varint 300"},
        {new PropertyDouble(L"d16", 4, &d), "double16 " + num(2.5)},
        {new PropertyDouble(L"d", 0, &d), "doubleAsFloat " + num(2.5)},
    };
    for (const Case& c : cases) {
        RecordingPacket out(false);
        c.p->serializeValue(&out);
        EXPECT_EQ(out.calls, Calls{c.call}) << testing::PrintToString(c.p->name);
        // The properties are raw new'd in the table and owned by no container, so each one is
        // deleted once it has been checked.
        delete c.p;
    }
    // An unsigned varint read back lands in the signed field as its bits.
    RecordingPacket in(true);
    // 4294967295 is 2^32 - 1. Read through the varint form, it lands in the int32 field as all
    // ones, which is -1.
    in.input = {4294967295.0};
    PropertyInt back(L"u", 0x40, &u);
    back.serializeValue(&in);
    EXPECT_EQ(u, -1);
}

TEST_F(PropertyTest, NetSerializePassesOnlyToChildrenAndWritesNothingOfItsOwn) {
    int32_t v = 1;
    PropertyInt leaf(L"v", 0, &v);
    RecordingPacket out(false);
    // The same packet is used for the leaf and then for the container, so one empty check at the
    // end shows that neither call wrote anything.
    leaf.netSerialize(&out);
    EXPECT_TRUE(out.calls.empty());

    PropertyContainer box(L"box", 0);
    box.addTail(new PropertyInt(L"w", 0, &v));
    box.netSerialize(&out);
    EXPECT_TRUE(out.calls.empty());
}

TEST_F(PropertyTest, ObjectSerialisesItsStateThroughItsProperties) {
    QelBase o;
    // objectUID 33 is set only to show that the id does not travel: its property has flags 3.
    o.objectUID = 33;
    o.setState(4, false, 0.0);
    // tick adds dt to timeInState, so after setState(4) the state has run for 0.75.
    o.tick(0.0, 0.75);
    // Given 2.0 as its last argument, this setState leaves state and timeInState as they were: the
    // packet still records 4 and 0.75.
    o.setState(6, false, 2.0);
    RecordingPacket out(false);
    o.netSerialize(&out);
    // The state's fields, then the bit that says the object has no children.
    EXPECT_EQ(out.calls, (Calls{"int 4", "double16 " + num(0.75), "bool"}));

    QelBase copy;
    RecordingPacket in(true);
    // Only the two state fields take input. The new object's objectUID keeps its default of -1,
    // and stateGoto keeps 0.
    in.input = {4, 0.75};
    copy.netSerialize(&in);
    EXPECT_EQ(copy.state, 4);
    EXPECT_EQ(copy.timeInState, 0.75);
    EXPECT_EQ(copy.objectUID, -1);
    EXPECT_EQ(copy.stateGoto, 0);
}

TEST_F(PropertyTest, DoubleTextKeepsOneDigitAfterThePoint) {
    struct Case { double v; const wchar_t* text; };
    const Case cases[] = {
        {3.0, L"3.0"}, {0.1, L"0.1"}, {100.0, L"100.0"}, {1.5, L"1.5"}, {2.0, L"2.0"},
        {0.125, L"0.125"}, {-2.25, L"-2.25"}, {0.0, L"0.0"}, {1e-10, L"0.0"}, {1.000000001, L"1.000000001"},
    };
    for (const Case& c : cases) {
        double v = c.v;
        PropertyDouble p(L"d", 0, &v);
        EXPECT_EQ(p.getValueText(), c.text) << c.v;
        // toString is the name, a colon and exactly the value text.
        EXPECT_EQ(p.toString(), std::wstring(L"d:") + c.text);
    }
}

TEST_F(PropertyTest, IntTextRoundTripsAndUnreadableTextLeavesTheField) {
    struct Case { const wchar_t* text; int32_t expected; };
    const Case cases[] = {
        {L"42", 42}, {L"  -7", -7}, {L"12abc", 12}, {L"abc", 99}, {L"", 99}, {L"-", 99},
        {L"99999999999", 2147483647},
    };
    for (const Case& c : cases) {
        // The field starts at 99 in every case, so an unchanged 99 marks text that was not read.
        int32_t v = 99;
        PropertyInt p(L"hp", 0, &v);
        p.setValueText(c.text);
        EXPECT_EQ(v, c.expected) << testing::PrintToString(std::wstring(c.text));
    }
    int32_t v = -15;
    PropertyInt p(L"hp", 0, &v);
    EXPECT_EQ(p.getValueText(), L"-15");
    EXPECT_EQ(p.toString(), L"hp:-15");
}

TEST_F(PropertyTest, DoubleReadsNumbersAndLeavesTheFieldOnNone) {
    struct Case { const wchar_t* text; double expected; };
    // "3" is read as 3.0. Text without a digit, including a lone ".", leaves the field at its
    // starting 9.0.
    const Case cases[] = {{L"2.5", 2.5}, {L" -0.75", -0.75}, {L"3", 3.0}, {L"abc", 9.0}, {L"", 9.0}, {L".", 9.0}};
    for (const Case& c : cases) {
        double v = 9.0;
        PropertyDouble p(L"d", 0, &v);
        p.setValueText(c.text);
        EXPECT_EQ(v, c.expected) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(PropertyTest, ContainerTextListsItsChildren) {
    PropertyContainer position(L"position", 0);
    // With no children the value text is "(empty)" and toString gives only the name with empty
    // parentheses.
    EXPECT_EQ(position.getValueText(), L"(empty)");
    EXPECT_EQ(position.toString(), L"position()");

    double x = 1.0;
    double y = -2.5;
    int32_t hidden = 5;
    position.addTail(new PropertyDouble(L"x", 0, &x));
    position.addTail(new PropertyDouble(L"y", 0, &y));
    // Once the container has children its value text is just "...", and toString lists each
    // child's own toString in list order, separated by commas.
    EXPECT_EQ(position.getValueText(), L"...");
    EXPECT_EQ(position.toString(), L"position(x:1.0,y:-2.5)");

    PropertyContainer outer(L"o", 0);
    PropertyInt* skipped = new PropertyInt(L"h", 0, &hidden);
    skipped->bInactive = 1;
    outer.addTail(skipped);
    // A nested container that is empty shows as "e()" inside its parent's list.
    PropertyContainer* empty = new PropertyContainer(L"e", 0);
    outer.addTail(empty);
    // The inactive child is left out, and so is its comma.
    EXPECT_EQ(outer.toString(), L"o(e())");
    skipped->bInactive = 0;
    EXPECT_EQ(outer.toString(), L"o(h:5,e())");
    // Plain properties have no value text of their own.
    Property bare(L"bare", 0);
    EXPECT_EQ(bare.getValueText(), L"");
    EXPECT_EQ(bare.toString(), L"bare:");
}

TEST_F(PropertyTest, KindsAreRegisteredUnderPropertyWithoutFactories) {
    for (RuntimeClass* kind : {PropertyContainer::staticClass(), PropertyDouble::staticClass(), PropertyInt::staticClass(),
                               PropertyBool::staticClass(), PropertyDWORD::staticClass(), PropertyFloat::staticClass(),
                               PropertyPointer::staticClass(), PropertyUColor::staticClass(),
                               PropertyUString::staticClass()}) {
        EXPECT_EQ(kind->parent, Property::staticClass()) << testing::PrintToString(kind->name);
        EXPECT_EQ(kind->factory, nullptr);
    }
    // Property itself is registered under QelBase, again with no factory.
    EXPECT_EQ(Property::staticClass()->parent, QelBase::staticClass());
    EXPECT_EQ(Property::staticClass()->factory, nullptr);
}

TEST_F(PropertyTest, EveryKindWritesAndReadsItsTextForm) {
    bool b = true;
    uint32_t dw = 0xBEEF;
    float f = 1.5f;
    int32_t i = -42;
    double d = 0.125;
    uint32_t color = 0x44332211;   // memory bytes 11 22 33 44: red, green, blue, alpha
    UString s = L"Pilot";
    QelBase* none = nullptr;
    struct Case {
        Property* p;
        const wchar_t* text;       // getValueText
        const wchar_t* shown;      // toString
        const wchar_t* input;      // setValueText ...
        // Each case checks the value text, then toString, then a setValueText call and the text it
        // leaves, then a text with no number.
        const wchar_t* after;      // ... and the text it gives then
    };
    const Case cases[] = {
        {new PropertyBool(L"b", 0, &b), L"\x0e", L"b:true", L"0", L"\x0e"},   // no text form to read
        {new PropertyDWORD(L"dw", 0, &dw), L"0000beef", L"dw:0000beef", L"ff00", L"0000ff00"},
        {new PropertyFloat(L"f", 0, &f), L"1.5", L"f:1.5", L"2.25", L"2.25"},
        {new PropertyInt(L"i", 0, &i), L"-42", L"i:-42", L"17", L"17"},
        {new PropertyDouble(L"d", 0, &d), L"0.125", L"d:0.125", L"3", L"3.0"},
        {new PropertyUColor(L"c", 0, &color), L"44112233", L"c:44112233", L"80aabbcc", L"80aabbcc"},
        {new PropertyUString(L"s", 0, &s), L"Pilot", L"s:Pilot", L"Ace", L"Ace"},
        {new PropertyPointer(L"p", 0, &none, QelBase::staticClass()), L"NULL", L"p:NULL", L"0", L"NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.p->name));
        EXPECT_EQ(c.p->getValueText(), c.text);
        EXPECT_EQ(c.p->toString(), c.shown);
        c.p->setValueText(c.input);
        EXPECT_EQ(c.p->getValueText(), c.after);
        c.p->setValueText(L"zz");   // no number: unchanged
        // "zz" is not a number, so every kind keeps its last value except the string, which takes
        // the text as given.
        EXPECT_EQ(c.p->getValueText(), std::wstring(c.p->name == L"s" ? L"zz" : c.after));
        delete c.p;
    }
    bool off = false;
    PropertyBool pb(L"b", 0, &off);
    // A false bool gives its own value text, different from true's, while toString shows "false"
    // rather than that text.
    EXPECT_EQ(pb.getValueText(), L"\x0d");
    EXPECT_EQ(pb.toString(), L"b:false");
    // The colour text restores the same memory bytes.
    uint32_t back = 0;
    PropertyUColor pc(L"c", 0, &back);
    // Reading the colour text back restores the same four memory bytes that produced it.
    pc.setValueText(L"44112233");
    EXPECT_EQ(back, 0x44332211u);
    // A pointer to an object without a resource name shows its class and id; an address is not
    // taken back.
    QelBase target;
    target.objectUID = 9;
    QelBase* field = &target;
    PropertyPointer pp(L"p", 0, &field, QelBase::staticClass());
    // The text is the class name followed by the objectUID, here "QelBase" and 9.
    EXPECT_EQ(pp.toString(), L"p:QelBase9");
    // Setting the pointer's own text back leaves it on the same object; "0" then clears it.
    pp.setValueText(pp.getValueText());
    EXPECT_EQ(field, &target);
    pp.setValueText(L"0");
    EXPECT_EQ(field, nullptr);
}

TEST_F(PropertyTest, NewKindsChooseTheirPacketForm) {
    bool b = true;
    uint32_t dw = 1;
    float f = 1.0f;
    uint32_t c = 2;
    UString s = L"x";
    QelBase* p = nullptr;
    struct Case { Property* p; std::string call; };
    const Case cases[] = {
        {new PropertyBool(L"b", 0, &b), "bool"},
        {new PropertyDWORD(L"dw", 0, &dw), "dword"},
        {new PropertyFloat(L"f", 0, &f), "float"},
        {new PropertyFloat(L"f16", 4, &f), "float16"},
        {new PropertyUColor(L"c", 0, &c), "ucolor"},
        {new PropertyUString(L"s", 0, &s), "ustring"},
        {new PropertyPointer(L"p", 0, &p, QelBase::staticClass()), "pointer2"},
        {new PropertyPointer(L"r", 0x20, &p, QelBase::staticClass()), "resourcePointer2"},
    };
    for (const Case& k : cases) {
        RecordingPacket out(false);
        k.p->serializeValue(&out);
        EXPECT_EQ(out.calls, Calls{k.call}) << testing::PrintToString(k.p->name);
        // As above, each unowned property is deleted after its check.
        delete k.p;
    }
}
