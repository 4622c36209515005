// OwnerLink: a list node that stands for another object. Each object sits with one of these in
// the engine's list of all live objects; the list head itself stands for nothing.
#pragma once

#include "BasicLink.h"

class QelBase;

class OwnerLink : public BasicLink {
public:
    explicit OwnerLink(QelBase* object_ = nullptr) : object(object_) {}
    // The containing object unlinks this node first; destroying it touches neither list nor children.
    ~OwnerLink() override;

    QelBase* object;
};
