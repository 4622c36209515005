// ObjectRefEntry: one entry of an ObjectRefList: a link to a game object that empties itself when
// the object is deleted. A plain local object, never registered or sent on its own.
#pragma once

#include "GameObject.h"
#include "ObjectLinkOf.h"

class ObjectRefEntry : public QelBase {
public:
    explicit ObjectRefEntry(GameObject* object) { target.set(object); }

    ObjectLinkOf<GameObject> target{this};
};
