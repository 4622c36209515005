// PlayerObject: the least ship.
#include "PlayerObject.h"

#include "GameCall.h"
#include "Logger.h"
#include "PlayerInfo.h"
#include "SavePacket.h"

QEL_IMPLEMENT_CLASS(PlayerObject, L"_62d4dd84", 0x62d4dd84, GameObject::staticClass(),
                    (qelFactory<PlayerObject, BasicLink>))

using RpcShipConstruct = GameCall<0x40a3bdec, 3, &PlayerObject::local_construct,
                                  gamecall::Pointer<PlayerInfo>>;
GAME_REGISTER_CALL(RpcShipConstruct)

void PlayerObject::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    packet->doVarint(&weaponType);
    packet->doVarint(&weaponLevel);
    if (packet->isReading() && (weaponType < -1 || weaponType > 9 || weaponLevel < 0 || weaponLevel > 100))
        packet->markBroken();
}

void PlayerObject::construct(PlayerInfo* player) { RpcShipConstruct::send(this, player); }

void PlayerObject::local_construct(PlayerInfo* player) {
    playerOwner.set(player);
    QEL_LOG(L"stand-in: ship of player %d has no model, weapons or circles yet", player ? player->playerID : -1);
}

void PlayerObject::installWeapon(int32_t type, int32_t level) {
    weaponType = type;
    weaponLevel = level;
    QEL_LOG(L"stand-in: weapon %d at level %d noted, not installed", type, level);
}

void PlayerObject::saveRestore(int32_t, SavePacket* packet) {
    packet->doObjectIndex(this);
    packet->doVarint(&weaponType);
    packet->doVarint(&weaponLevel);
    if (packet->isReading() && (weaponType < -1 || weaponType > 9 || weaponLevel < 0 || weaponLevel > 100))
        packet->markBroken();
}

void PlayerObject::say(int32_t, const UString& text, double) {
    lastSaid = text;
    QEL_LOG(L"stand-in: the ship would say: %s", text.c_str());
}
