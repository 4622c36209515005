// KeyGlow: the set-size call, the phase timeline, the halo on clients and replication.
#include "KeyGlow.h"

#include "Corona.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "RoleBlocks.h"
#include "Skin.h"

QEL_IMPLEMENT_CLASS(KeyGlow, L"_819f3222", 0x819f3222, GameObject::staticClass(), (qelFactory<KeyGlow, BasicLink>))

using RpcKeyGlowSetSize = GameCall<0xb0adc18a, 3, &KeyGlow::local_setSize, gamecall::Float16>;
using RpcKeyGlowStateChange = GameCall<0x80885149, 3, &KeyGlow::local_onStateChangeGlowCall>;
GAME_REGISTER_CALL(RpcKeyGlowSetSize)
GAME_REGISTER_CALL(RpcKeyGlowStateChange)

KeyGlow::KeyGlow() : level(3, true, false, 2.0f) {
    halo = new Corona(EffectResources::skin(L"godcorona2:0"), 0.0f, 4.0);
    halo->color = 0xffa0ffffu;
    // Zero scale hides the halo until a size arrives.
    halo->scale = Vector(0.0f, 0.0f, 1.0f);
    halo->updateVisuals();
}

KeyGlow::~KeyGlow() { delete halo; }

void KeyGlow::setSize(float size) { RpcKeyGlowSetSize::send(this, size); }

void KeyGlow::local_setSize(float size) {
    const float frameWidth = halo->pSkin ? halo->pSkin->width : 0.0f;
    // Size 300 on a 150-wide frame gives a scale of 2; without a frame width, the size itself is
    // used as the scale.
    sizeFactor = frameWidth > 0.0f ? size / frameWidth : size;
    // Entering the shining phase starts the timeline in local_onStateChange.
    QelBase::rpcSetState(this, PHASE_SHINING, 0.0);
}

void KeyGlow::local_onStateChange() {
    switch (state) {
    case PHASE_SHINING:
        level.set(0.0f);
        level.setTarget(1.0f, 0.0f);
        // The glow shines for kShineSeconds before fading starts.
        requestState(PHASE_FADING, kShineSeconds);
        break;
    case PHASE_FADING:
        level.set(1.0f);
        level.setTarget(0.0f, 0.0f);
        // Fading lasts one second, after which only the server removes the object.
        requestState(PHASE_FINISHED, 1.0);
        break;
    case PHASE_FINISHED: serverOnly([&] { bMarkedForDeletion = 1; }); break;
    default: break;
    }
}

void KeyGlow::tick(double total, double dt) {
    GameObject::tick(total, dt);
    clientOnly([&] {
        level.update(total, dt);
        // Halo size is sizeFactor times the level, so it grows in, holds and then shrinks out.
        const float s = sizeFactor * level.value;
        halo->scale = Vector(s, s, 1.0f);
        halo->updateVisuals();
        halo->tick(total, dt);
    });
}

void KeyGlow::render() {
    // The halo follows the glow's position every frame.
    halo->position = position;
    halo->updateVisuals();
    halo->render();
}

void KeyGlow::netSerializeChildren(Packet* packet) {
    // Reads and writes must keep this order: base, state, level, then sizeFactor as a 16-bit
    // float.
    GameObject::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    level.netSerializeChildren(packet);
    packet->doFloat16(&sizeFactor);
}
