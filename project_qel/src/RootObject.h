// RootObject: the base of the root of a replicated object tree, the object the server registers
// with id 1. Gives the game its three hooks (start, a player joined, a player left) and carries the
// two calls every machine runs for the engine: reseeding the shared generator, network deletion.
#pragma once

#include "QelBase.h"

class Node;

class RootObject : public QelBase {
    QEL_DECLARE_CLASS()
public:
    RootObject();
    ~RootObject() override;

    void addPropertiesTo(PropertyContainer* container) override;
    // The server has just registered the root; the game builds its world here.
    virtual void start();
    // Called on the server after the peer received the full state.
    virtual void server_playerConnected(Node* node);
    // Called on the server when a peer is about to be removed.
    virtual void server_playerDisconnected(Node* node);

    void sendSeedRandom(int32_t seed);
    // The network deletion: removes the object from the map and deletes it on every machine.
    void sendDeleteObject(QelBase* object);
    void local_seedRandom(int32_t seed);
    void local_deleteObject(QelBase* object);
};
