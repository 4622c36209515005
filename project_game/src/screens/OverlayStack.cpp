// OverlayStack: the type call, replication, and the close request of the stand-in.
#include "OverlayStack.h"

#include "GameCall.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(OverlayStack, L"_02613118", 0x02613118, ContextOverlay::staticClass(),
                    (qelFactory<OverlayStack, BasicLink>))

using RpcSetType = GameCall<0xe78c9a80, 3, &OverlayStack::local_setType, gamecall::Int>;
GAME_REGISTER_CALL(RpcSetType)

namespace {
const bool kOverlayStackReceivable = [] {
    NetRole::allowReceivedContext(OverlayStack::staticClass());
    return true;
}();
}  // namespace

void OverlayStack::netSerializeChildren(Packet* packet) {
    (void)kOverlayStackReceivable;
    ContextOverlay::netSerializeChildren(packet);
    packet->doInt(&stackType);
    if (packet->isReading() && (stackType < 0 || stackType > 13)) packet->markBroken();
}

void OverlayStack::local_setType(int32_t type) { stackType = type; }
void OverlayStack::setType(int32_t type) { RpcSetType::send(this, type); }

void OverlayStack::tickContents(double total, double dt) {
    ContextOverlay::tickContents(total, dt);
    if (bCloseRequested) return;
    MyRootObject* root = MyRootObject::find();
    if (!root || root->contextOverlay.get() != this) return;
    bCloseRequested = true;
    QEL_LOG(L"stand-in: cutscene stack %d closes at once", stackType);
    root->closeOverlay(objectUID);
}
