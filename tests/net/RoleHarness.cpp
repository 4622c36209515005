// The test classes' registrations and wire forms.
#include "RoleHarness.h"

namespace roletest {

// Each registration pairs a class with a name, a numeric id, its base class and a factory; logs
// name the class by the string given here.
QEL_IMPLEMENT_CLASS(Thing, L"_7e570001", 0x7e570001, QelBase::staticClass(), (qelFactory<Thing, BasicLink>))
QEL_IMPLEMENT_CLASS(TestRoot, L"_7e570002", 0x7e570002, RootObject::staticClass(), (qelFactory<TestRoot, BasicLink>))
QEL_IMPLEMENT_CLASS(Call1, L"_7e570011", 0x7e570011, RPC::staticClass(), (qelFactory<Call1, RPC>))
QEL_IMPLEMENT_CLASS(Call2, L"_7e570012", 0x7e570012, RPC::staticClass(), (qelFactory<Call2, RPC>))
QEL_IMPLEMENT_CLASS(Call3, L"_7e570013", 0x7e570013, RPC::staticClass(), (qelFactory<Call3, RPC>))
QEL_IMPLEMENT_CLASS(Call5, L"_7e570015", 0x7e570015, RPC::staticClass(), (qelFactory<Call5, RPC>))

void Thing::netSerializeChildren(Packet* packet) {
    // Only a save packet gets the object's index written first; network packets start with the
    // child list.
    if (SavePacket* save = dynamic_cast<SavePacket*>(packet)) save->doObjectIndex(this);
    QelBase::netSerializeChildren(packet);
    // Value and partner follow the child list, which is the byte order the hex checks in
    // ReplicationTest expect.
    packet->doInt(&value);
    packet->doPointer2(&partner);
}

namespace {
template <class C>
void sendRecord(Thing* target, int32_t argument) {
    C c;
    c.target = target;
    c.argument = argument;
    c.send();
}
}  // namespace

// Flags 1, 2 and 3 pick their own call class, and every other value, including 5, sends Call5.
void Thing::call(int32_t flags, int32_t argument) {
    switch (flags) {
    case 1: sendRecord<Call1>(this, argument); break;
    case 2: sendRecord<Call2>(this, argument); break;
    case 3: sendRecord<Call3>(this, argument); break;
    default: sendRecord<Call5>(this, argument); break;
    }
}

void TestRoot::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    NetRole* role = THEROLE;
    // With no current role, 0 is written. When reading, the counter is taken only from an intact
    // packet, so a client's counter matches the server's after the full state.
    int32_t next = role ? role->nextObjectUID : 0;
    packet->doVarint(&next);
    if (role && packet->isReading() && !packet->isBroken()) role->nextObjectUID = next;
}

}  // namespace roletest
