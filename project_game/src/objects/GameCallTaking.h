// GameCallTaking: a game call sent with the values its receivers read back. A server that corrects
// its clients with a call of theirs alone (a motion, an angle) takes these values itself, so that
// its copy goes on from the same numbers as theirs instead of from what the wire rounded away.
#pragma once

#include <memory>
#include <tuple>

#include "GameCall.h"
#include "NetRole.h"
#include "QelNetwork.h"

namespace gamecall {

// Sends the call as Call::send does and leaves in each value what its receivers read from the
// wire (half floats rounded; what a wire form keeps with the sender kept). A call that travels
// nowhere leaves the values as they are.
template <class Call, class... Value>
void sendTaking(typename Call::Target* target, Value&... values) {
    Call call;
    call.target = target;
    call.args = std::make_tuple(values...);
    const bool travels = call.executeRemotely();
    call.RPC::send();
    if (!travels) return;
    std::unique_ptr<RPC> read(THEROLE->readBackAsSent(&call));
    if (read) std::tie(values...) = static_cast<const Call*>(read.get())->args;
}

}  // namespace gamecall
