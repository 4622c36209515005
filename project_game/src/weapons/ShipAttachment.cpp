// ShipAttachment: the owner and its call.
#include "ShipAttachment.h"

#include "GameCall.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"

// Gives an attachment its owning player, either directly or through a remote call that runs on
// every peer, and finds that player's ship for placing the attachment.
QEL_IMPLEMENT_CLASS(ShipAttachment, L"_91fd4ac6", 0x91fd4ac6, GameObject::staticClass(),
                    (qelFactory<ShipAttachment, BasicLink>))

using RpcAttachmentAttach = GameCall<0x28128eae, 3, &ShipAttachment::local_attachCall, gamecall::Pointer<PlayerInfo>>;
GAME_REGISTER_CALL(RpcAttachmentAttach)

void ShipAttachment::attach(PlayerInfo* owner) { setPlayerOwner(owner); }

void ShipAttachment::sendAttach(PlayerInfo* owner) { RpcAttachmentAttach::send(this, owner); }

// Null when there is no owner or the owner has no ship; callers must check.
PlayerObject* ShipAttachment::ownerShip() const {
    PlayerInfo* owner = playerOwner.get();
    return owner ? owner->ship.get() : nullptr;
}
