// ObjectLinkOf: an object link typed by the class of its target. Same layout and behaviour as
// ObjectLink; only the reading side knows the type, so holders need no casts.
#pragma once

#include "ObjectLink.h"

template <class T>
class ObjectLinkOf : public ObjectLink {
public:
    explicit ObjectLinkOf(QelBase* holder_) : ObjectLink(holder_) {}

    void set(T* object) { ObjectLink::set(object); }
    T* get() const { return static_cast<T*>(target); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return target != nullptr; }
};
