// NavigationEntry: one entry of a menu screen's navigation list, a tracked link to a navigable
// object that empties itself when the object is destroyed; the list drops such entries lazily.
#pragma once

#include "ObjectLinkOf.h"
#include "QelBase.h"

class SelectableRenderable;

class NavigationEntry : public QelBase {
public:
    explicit NavigationEntry(SelectableRenderable* navigable);

    ObjectLinkOf<SelectableRenderable> link{this};
};
