// RPCAfterStep: the server's mark in its outgoing stream that what follows was made after the
// object's step in this frame. A client holds the rest of the message until its own walk has
// stepped the same object, so every call meets its target in the state the server's did. Flags 2.
#pragma once

#include "RPC.h"

class RPCAfterStep : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCAfterStep() : RPC(ON_CLIENT) {}
    // The id travels as a plain number: an object the client no longer holds is no broken data,
    // the rest of the message then simply waits for the end of the frame.
    void netSerialize(Packet* packet) override;
    void execute() override;
    bool isAcceptable() const override;

    int32_t steppedId = 0;
};
