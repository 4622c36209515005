// The class registry: a list of static entries and, once built, the array sorted by name.
#include "RuntimeClassManager.h"

#include "RuntimeClass.h"

RuntimeClassManager* RuntimeClassManager::getInstance() {
    // Never destroyed: static entries of other files may still reach it during exit.
    static RuntimeClassManager* instance = new RuntimeClassManager();
    return instance;
}

void RuntimeClassManager::addClass(RuntimeClass* entry) {
    entry->nextClass = head;
    head = entry;
}

RuntimeClass* RuntimeClassManager::findClass(uint32_t classId) const {
    for (RuntimeClass* c = head; c; c = c->nextClass)
        if (c->classId == classId) return c;
    return nullptr;
}

void RuntimeClassManager::buildClassArray() {
    if (!classArray.empty()) return;
    for (RuntimeClass* c = head; c; c = c->nextClass) classArray.push_back(c);
    // Selection sort by code value; equal names are found while scanning, which is how duplicate
    // registrations are detected. Every copy of the program gets the same order.
    const size_t n = classArray.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        size_t smallest = i;
        for (size_t j = i + 1; j < n; ++j) {
            const int cmp = classArray[j]->name.compare(classArray[smallest]->name);
            if (cmp == 0) bBadClasses = true;
            if (cmp < 0) smallest = j;
        }
        std::swap(classArray[i], classArray[smallest]);
    }
    for (size_t i = 0; i < n; ++i) classArray[i]->index = static_cast<int32_t>(i);
}
