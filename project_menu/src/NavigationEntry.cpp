// NavigationEntry: the link is set once; the object's destruction clears it.
#include "NavigationEntry.h"

#include "SelectableRenderable.h"

NavigationEntry::NavigationEntry(SelectableRenderable* navigable) { link.set(navigable); }
