// GameCall: the registry name of a call and the object reference that tolerates a crossed deletion.
#include "GameCall.h"

namespace gamecall {

UString registryName(uint32_t classId) {
    return formatString(L"_%08x", static_cast<unsigned>(classId));
}

void tolerantPointer(Packet* packet, QelBase** object, bool& missing) {
    if (packet->isWriting()) {
        packet->doPointer2(object);
        return;
    }
    *object = nullptr;
    uint32_t id = 0;
    packet->doVarint(&id);
    if (packet->isBroken() || id == 0) return;
    NetRole* role = THEROLE;
    *object = role ? role->findObject(static_cast<int32_t>(id)) : nullptr;
    if (!*object) missing = true;
}

}  // namespace gamecall
