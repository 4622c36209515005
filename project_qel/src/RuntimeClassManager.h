// RuntimeClassManager: the one class registry. Entries register themselves before main runs; the
// application sorts them by name once, which gives every class the index that travels in packets.
#pragma once

#include <cstdint>
#include <vector>
#include <utility>

class RuntimeClass;

class RuntimeClassManager {
public:
    static RuntimeClassManager* getInstance();

    void addClass(RuntimeClass* entry);
    // The most recently registered entry with this id, or null.
    RuntimeClass* findClass(uint32_t classId) const;
    // Sorts the entries by name into classArray once; sets bBadClasses on a duplicate name.
    void buildClassArray();
    RuntimeClass* getHead() const { return head; }

    bool bBadClasses = false;
    std::vector<RuntimeClass*> classArray;

private:
    RuntimeClassManager() = default;
    RuntimeClass* head = nullptr;
};
