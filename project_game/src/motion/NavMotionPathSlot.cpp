// NavMotionPathSlot: the slot index taken anew at every begin.
#include "NavMotionPathSlot.h"

#include "Enemy.h"
#include "GameObject.h"
#include "MotionWire.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(NavMotionPathSlot, L"_1fc03a7f", 0x1fc03a7f, NavMotionPathPoint::staticClass(),
                    (qelFactory<NavMotionPathSlot, BasicLink>))

using RpcPathSlotSetSlots = GameCall<0x045af4a7, 3, &NavMotionPathSlot::local_setSlots, gamecall::Pointer<PathWalker>,
                                     gamecall::Float16, gamecall::Float16>;
using RpcPathSlotBegin = GameCall<0xa6fc58b3, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                  gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcPathSlotSetSlots)
GAME_REGISTER_CALL(RpcPathSlotBegin)

void NavMotionPathSlot::local_begin(GameObject* startAnchor, Vector xy, float depth, float startAngle) {
    // The base begin runs first; the parameter is written after it, so the slot's value is the one
    // that stands once begin returns.
    NavMotionPathPoint::local_begin(startAnchor, xy, depth, startAngle);
    // Stays 0 when there is no owner or the owner has no parent, so a lone object takes the first
    // slot.
    int32_t index = 0;
    GameObject* owner = getOwner();
    if (owner && owner->owner) {
        int32_t count = 0;
        // Walks the parent's children in list order up to the owner; `count` ends as the number of
        // live siblings placed before it. Example: [collision circles, A alive, B dead, owner]
        // gives index 1.
        for (BasicLink* link = owner->owner->firstChild; link; link = link->next) {
            if (link == owner) {
                index = count;
                break;
            }
            // Only the group's live members count: every game object's first child is its own
            // list of collision circles, and a member that has died keeps no place on the track.
            const Enemy* member = dynamic_cast<const Enemy*>(static_cast<QelBase*>(link));
            // The owner itself is never counted: the loop breaks on it first.
            if (link->isActive() && member && !member->isDead()) count += 1;
        }
    }
    // Example: slotBase 0.1, slotStep 0.25, index 2 gives 0.1 + 2 × 0.25 = 0.6.
    param = static_cast<float>(index) * slotStep + slotBase;
}

void NavMotionPathSlot::local_setSlots(PathWalker* newWalker, float base, float step) {
    // The walker is set with a parameter of 0; the next begin replaces it with the slot's value.
    local_setPath(newWalker, 0.0f);
    slotBase = base;
    slotStep = step;
}

void NavMotionPathSlot::netSerializeChildren(Packet* packet) {
    NavMotionPathPoint::netSerializeChildren(packet);
    // Both slot fields follow the base fields as half floats, so writer and reader must keep this
    // order.
    packet->doFloat16(&slotBase);
    packet->doFloat16(&slotStep);
}

void NavMotionPathSlot::setSlots(PathWalker* newWalker, float base, float step) {
    RpcPathSlotSetSlots::send(this, newWalker, base, step);
}
