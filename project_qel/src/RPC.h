// RPC: one remote procedure call: where it runs (server, clients), whether a client may send it,
// the target object and, in each call class, the arguments. A sender builds the call on the
// stack, hands it to the role (sendRemote) and runs it here where its flags allow (executeLocally).
#pragma once

#include <cstdint>

#include "RuntimeClass.h"

class Packet;
class PropertyContainer;
class QelBase;

class RPC {
    QEL_DECLARE_ROOT_CLASS()
public:
    // Flags: 1 runs on the server, 2 runs on the clients, 4 a client may send it.
    static constexpr int32_t ON_SERVER = 1;
    static constexpr int32_t ON_CLIENT = 2;
    static constexpr int32_t FROM_CLIENT = 4;

    explicit RPC(int32_t flags = 0);
    virtual ~RPC();
    RPC(const RPC&) = delete;
    RPC& operator=(const RPC&) = delete;

    // The target as an object reference; call classes add their arguments after it.
    virtual void netSerialize(Packet* packet);
    virtual void addPropertiesTo(PropertyContainer* container);
    virtual void execute();
    // A call read from a peer runs only when this holds: a target, and arguments its handler can
    // take without harm (checked before execute, never trusted from the wire).
    virtual bool isAcceptable() const;
    // On the sender's copy read back from its own bytes: what the arguments hold that travels no
    // wire (a point's depth that stays with the sender) is taken again from the call as built.
    virtual void keepUnsentFrom(const RPC& built);

    // Whether this machine must transmit the call (fatal for a server call a client may not send).
    bool executeRemotely() const;
    void sendRemote();
    void executeLocally();
    // Transmits the call where its flags say and runs it here where they allow. A transmitted
    // call runs here as every receiver runs it: from its own bytes read back, so that values the
    // wire rounds (half floats) start the same motion from the same numbers on every peer.
    void send();

    bool bExecutesOnServer;
    bool bExecutesOnClient;
    bool bAllowedFromClient;
    QelBase* target = nullptr;
    bool savedExecutesOnServer = false;
    bool savedExecutesOnClient = false;
};
