// Context: a screen-level object, the root of one tree with its own clock, camera and pointer.
#pragma once

#include "QelBase.h"

class Context : public QelBase {
    QEL_DECLARE_CLASS()
public:
    Context() = default;
};
