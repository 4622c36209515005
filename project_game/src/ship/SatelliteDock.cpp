// SatelliteDock: placement beside the ship, display modes, and taking and releasing satellites.
#include "SatelliteDock.h"

#include "Skin.h"

#include <cmath>

#include "GameCall.h"
#include "GameController.h"
#include "NetRole.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Satellite.h"
#include "SavePacket.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(SatelliteDock, L"_00272f21", 0x00272f21, Renderable::staticClass(),
                    (qelFactory<SatelliteDock, BasicLink>))

using namespace gamecall;
using RpcDockSetup = GameCall<0xe88b53c9, 3, &SatelliteDock::local_setup, Varint, Pointer<PlayerInfo>,
                              Pointer<SatelliteDock>, gamecall::Vector2>;
using RpcDockSetSatellite = GameCall<0xe3baeb87, 3, &SatelliteDock::local_setSatellite, Pointer<Satellite>>;
using RpcDockSetLocked = GameCall<0x730fa4c8, 3, &SatelliteDock::local_setLocked, Bool>;
GAME_REGISTER_CALL(RpcDockSetup)
GAME_REGISTER_CALL(RpcDockSetSatellite)
GAME_REGISTER_CALL(RpcDockSetLocked)

SatelliteDock::SatelliteDock() {
    // With no engine or resource manager, texture stays null and showFrame then changes nothing.
    // Docks start hidden.
    if (theEngine && theEngine->resourceManager)
        texture = dynamic_cast<Texture*>(theEngine->resourceManager->find(L"dock", false));
    bHidden = true;
}

SatelliteDock::~SatelliteDock() = default;

// Follows the ship every frame, with its offset turned by the travel angle. At angle 0, offset
// (30, -20) sits at steeringPosition + (30, -20); at π/2 it becomes (20, 30). Without a ship, the
// dock keeps its last place.
void SatelliteDock::tick(double total, double dt) {
    QelBase::tick(total, dt);
    PlayerInfo* p = player.get();
    PlayerObject* ship = p ? p->ship.get() : nullptr;
    GameController* gc = GameController::find();
    if (ship) {
        const float a = gc ? gc->travelAngle.value : 0.0f;
        const float c = std::cos(a), s = std::sin(a);
        const Vector& base = ship->steeringPosition;
        position = Vector(base.x + offset.x * c - offset.y * s, base.y + offset.x * s + offset.y * c, base.z + offset.z);
    }
    // A target dock spins at 2 radians a second.
    if (mode == MODE_TARGET) rotation.z += static_cast<float>(2.0 * dt);
    updateVisuals();
    // A held satellite was removed from its parent when docked, so this dock is what ticks it. The
    // link is cleared before destroy, so the dock never points at a destroyed satellite.
    if (Satellite* held = satellite.get()) {
        held->tick(total, dt);
        if (held->bMarkedForDeletion) {
            satellite.set(nullptr);
            held->destroy();
        }
    }
}

void SatelliteDock::render() {
    Renderable::render();
    if (Satellite* held = satellite.get()) held->render();
}

// The offset travels as 2D, and its z is set to 0 on read. A mode outside 1 to 3 breaks the
// packet.
void SatelliteDock::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doVarint(&kind);
    player.netSerialize(packet);
    previousDock.netSerialize(packet);
    Vector o(offset.x, offset.y, 0.0f);
    packet->doVector2(&o);
    if (packet->isReading()) offset = Vector(o.x, o.y, 0.0f);
    satellite.netSerialize(packet);
    packet->doVarint(&mode);
    packet->doBool(&bLocked);
    if (packet->isReading() && (mode < MODE_HIDDEN || mode > MODE_TARGET)) packet->markBroken();
}

// Restores which satellite the dock held. A pointer to something that is not a satellite breaks
// the packet; the same satellite as now changes nothing.
void SatelliteDock::saveRestore(bool, SavePacket* packet) {
    packet->doObjectIndex(this);
    QelBase* held = satellite.get();
    packet->doPointer2(&held);
    if (packet->isReading()) {
        Satellite* s = dynamic_cast<Satellite*>(held);
        if (held && !s) {
            packet->markBroken();
            return;
        }
        if (s == satellite.get()) return;
        // The restored satellite is new to the clients: its restored state (a gun's rounds fired)
        // goes to them, then it is docked on every peer through the satellite call, which lets go
        // of one held before.
        NetRole* role = THEROLE;
        // Only on the server, and only for a satellite with an object UID of 1 or more, is its
        // state and post-construct sent before the docking call.
        if (s && role && role->isServer() && s->objectUID >= 1) {
            role->sendStateOf(s);
            QelBase::rpcNetPostConstruct(s);
        }
        setSatellite(s);
    }
}

void SatelliteDock::local_setup(int32_t newKind, PlayerInfo* newPlayer, SatelliteDock* newPrevious, Vector newOffset) {
    kind = newKind;
    player.set(newPlayer);
    previousDock.set(newPrevious);
    offset = Vector(newOffset.x, newOffset.y, 0.0f);
}

// Docks chained by previousDock fill in order. With A before B, B accepts a satellite only once A
// holds one.
bool SatelliteDock::canDock(Satellite* s) const {
    if (bLocked || satellite || !s) return false;
    if (s->kind != kind) return false;
    SatelliteDock* previous = previousDock.get();
    return !previous || previous->satellite;
}

void SatelliteDock::showFrame(int32_t frame) {
    // A frame past the texture's skins, or no texture at all, leaves the current skin in place.
    Skin* skin = texture && frame < static_cast<int32_t>(texture->skins.size()) ? texture->skins[static_cast<size_t>(frame)] : nullptr;
    if (skin && skin != pSkin) {
        // A skin of our own gives way to the texture's, which the resource manager keeps.
        if (bOwnsSkin && pSkin) pSkin->destroy();
        bOwnsSkin = false;
        pSkin = skin;
        updateVisuals();
    }
}

// Any other value is stored but changes neither visibility nor frame.
void SatelliteDock::setMode(int32_t newMode) {
    mode = newMode;
    if (newMode == MODE_HIDDEN) {
        bHidden = true;
    } else if (newMode == MODE_AVAILABLE) {
        bHidden = false;
        showFrame(0);
    } else if (newMode == MODE_TARGET) {
        bHidden = false;
        showFrame(1);
    }
}

void SatelliteDock::setup(int32_t newKind, PlayerInfo* newPlayer, SatelliteDock* newPrevious, Vector newOffset) {
    RpcDockSetup::send(this, newKind, newPlayer, newPrevious, newOffset);
}
void SatelliteDock::setLocked(bool flag) { RpcDockSetLocked::send(this, flag); }
void SatelliteDock::setSatellite(Satellite* s) { RpcDockSetSatellite::send(this, s); }

// The old satellite's link is cleared first; then it is released (on the server this sends its
// outward motion) and put back in the boss-front layer. The new one leaves its parent, so only
// this dock ticks and draws it, and the player gets bonus 13 with its type.
void SatelliteDock::local_setSatellite(Satellite* newSatellite) {
    GameController* gc = GameController::find();
    QelBase* layer = gc ? gc->layer(GameController::LAYER_BOSSFRONT) : nullptr;
    if (Satellite* old = satellite.get()) {
        satellite.set(nullptr);
        old->setDock(nullptr);
        if (layer) QelBase::rpcAddChild(layer, old);
    }
    satellite.set(newSatellite);
    if (newSatellite) {
        if (QelBase* parent = newSatellite->getParent()) QelBase::rpcRemoveChild(parent, newSatellite);
        newSatellite->setDock(this);
        if (PlayerInfo* p = player.get()) p->giveBonus(13, newSatellite->type);
    }
}
