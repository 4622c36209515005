// RPCSeedRandom: the seed travels as 4 raw bytes.
#include "RPCSeedRandom.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"
#include "RootObject.h"

QEL_IMPLEMENT_CLASS(RPCSeedRandom, L"_cfad751b", 0xcfad751b, RPC::staticClass(), (qelFactory<RPCSeedRandom, RPC>))

void RPCSeedRandom::netSerialize(Packet* packet) {
    RPC::netSerialize(packet);
    packet->doBytes(&seed, 4);
}

void RPCSeedRandom::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyDWORD(L"", 0, reinterpret_cast<uint32_t*>(&seed)));
}

void RPCSeedRandom::execute() { static_cast<RootObject*>(target)->local_seedRandom(seed); }

bool RPCSeedRandom::isAcceptable() const { return dynamic_cast<RootObject*>(target) != nullptr; }
