// SavePacket: local indices, objects written inline at their first reference, and the rebuild.
#include "SavePacket.h"

#include <algorithm>

#include "Logger.h"
#include "NetRole.h"
#include "QelNetwork.h"
#include "RuntimeClass.h"

SavePacket::SavePacket(int32_t flags_, int32_t capacity_) : Packet(flags_ | FLAG_LOCAL, capacity_) {
    indexByObject.reserve(193);
    objectByIndex.reserve(193);
}

SavePacket::~SavePacket() = default;

bool SavePacket::doPointer2(QelBase** object) {
    if (bWriting) {
        QelBase* o = *object;
        int32_t index = 0;
        if (!o) {
            doVarint(&index);
            return false;
        }
        auto it = indexByObject.find(o);
        if (it != indexByObject.end()) {
            index = it->second;
            doVarint(&index);
            return true;
        }
        index = nextIndex++;
        indexByObject.emplace(o, index);
        doVarint(&index);
        RuntimeClass* c = o->getClass();
        doClassID(&c);
        o->netSerializeChildren(this);
        bool registered = o->objectUID >= 1;
        doBool(&registered);
        return true;
    }

    *object = nullptr;
    int32_t index = 0;
    doVarint(&index);
    if (bBroken || index == 0) return false;
    auto it = objectByIndex.find(index);
    if (it != objectByIndex.end()) {
        *object = it->second;
        return true;
    }
    // A new index must be the next one the writer gave out; anything else is damaged data.
    if (index != nextReadIndex) {
        markBroken();
        return false;
    }
    RuntimeClass* c = nullptr;
    doClassID(&c);
    if (bBroken) return false;
    QelBase* o = NetRole::createReceivedObject(c);
    if (!o) {
        markBroken();
        return false;
    }
    created.push_back(o);
    nextReadIndex += 1;
    // Entered before its state is read, so references back to it from inside resolve.
    objectByIndex.emplace(index, o);
    // Nesting follows the data; a damaged file must not run the stack out.
    if (++depth > kMaxDepth) {
        markBroken();
        --depth;
        return false;
    }
    o->netSerializeChildren(this);
    --depth;
    bool registered = false;
    doBool(&registered);
    if (bBroken) return false;
    if (registered) {
        o->netPostReplicate();
        o->netPostConstruct();
        NetRole* role = THEROLE;
        if (role) role->registerObject(o, 0);
        else QEL_LOG(L"WARNING: no network role to register a saved %s", c->name.c_str());
    }
    *object = o;
    return true;
}

void SavePacket::doObjectIndex(QelBase* object) {
    if (bWriting) {
        int32_t index = 0;
        if (indexByObject.find(object) == indexByObject.end()) {
            index = nextIndex++;
            indexByObject.emplace(object, index);
        }
        doVarint(&index);
        return;
    }
    int32_t index = 0;
    doVarint(&index);
    if (bBroken || index == 0) return;
    if (objectByIndex.find(index) == objectByIndex.end()) {
        if (index != nextReadIndex) {
            markBroken();
            return;
        }
        nextReadIndex += 1;
        objectByIndex.emplace(index, object);
    }
}

void SavePacket::discardCreatedObjects() {
    NetRole* role = THEROLE;
    for (QelBase* o : created)
        if (o->isValidUID()) {
            if (role) role->unregisterObject(o);
            else o->objectUID = -1;
        }
    // Only the tops of what was built: deleting one deletes its children with it.
    std::vector<QelBase*> tops;
    for (QelBase* o : created)
        if (!o->owner) tops.push_back(o);
    for (QelBase* o : tops) delete o;
    created.clear();
    indexByObject.clear();
    objectByIndex.clear();
}
