// SavePacket: the packet of saved progress. Uses the replication routines, but object references
// become indices local to the packet: an object reached for the first time is written in full
// where it is first referenced, and rebuilt there when read. A saved game comes from disk, so
// reading checks what it builds and marks the packet broken instead of stopping.
#pragma once

#include <unordered_map>
#include <vector>

#include "Packet.h"

class SavePacket : public Packet {
public:
    // Objects nested deeper than this inside one reference make a broken packet.
    static constexpr int32_t kMaxDepth = 1000;

    // flags | 2 (a local packet); capacity as Packet's.
    SavePacket(int32_t flags, int32_t capacity);
    ~SavePacket() override;

    bool doPointer2(QelBase** object) override;
    // The identity of an object whose state is written or read directly, not through a reference.
    void doObjectIndex(QelBase* object);

    // The objects this packet created while reading. After a broken read the owner calls
    // discardCreatedObjects: they are unregistered and those not linked anywhere are deleted.
    const std::vector<QelBase*>& getCreatedObjects() const { return created; }
    void discardCreatedObjects();

    bool bSerializeChildren = true;
    std::unordered_map<QelBase*, int32_t> indexByObject;
    std::unordered_map<int32_t, QelBase*> objectByIndex;
    int32_t nextIndex = 1;
    // The reader's count of the indices it has met; a new index must be the next one.
    int32_t nextReadIndex = 1;

private:
    std::vector<QelBase*> created;
    int32_t depth = 0;
};
