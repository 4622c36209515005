// Satellite: the docking link and the placement at the dock.
#include "Satellite.h"

#include "GameCall.h"
#include "Logger.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "SatelliteDock.h"

QEL_IMPLEMENT_CLASS(Satellite, L"_1e2638e7", 0x1e2638e7, GameObject::staticClass(), (qelFactory<Satellite, BasicLink>))

using RpcSatelliteSetDock = GameCall<0x18a95363, 3, &Satellite::local_setDock, gamecall::Pointer<SatelliteDock>>;
GAME_REGISTER_CALL(RpcSatelliteSetDock)

void Satellite::tick(double total, double dt) {
    GameObject::tick(total, dt);
    if (SatelliteDock* d = dock.get()) placeAt(d->position);
}

void Satellite::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doVarint(&kind);
    packet->doVarint(&type);
    dock.netSerialize(packet);
}

void Satellite::setDock(SatelliteDock* newDock) { RpcSatelliteSetDock::send(this, newDock); }

void Satellite::local_setDock(SatelliteDock* newDock) {
    dock.set(newDock);
    local_setPlayerOwner(newDock ? newDock->player.get() : nullptr);
    QEL_LOG(newDock ? L"stand-in: satellite %d docks (no glide, no sound)" : L"stand-in: satellite %d released (it does not drift)",
            objectUID);
}
