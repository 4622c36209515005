// ShipAttachmentRings: the arrival rings. A ship makes them each time it flies onto the playfield;
// while they last (3 s) the ship cannot be damaged and makes no crash test. A pulsing ring and a
// glow in the player's colour surround the ship; in the last eighth of a half turn of seconds the
// ring flares outward and fades.
#pragma once

#include "ShipAttachment.h"

class Corona;
class FlareRing;

class ShipAttachmentRings : public ShipAttachment {
    QEL_DECLARE_CLASS()
public:
    ShipAttachmentRings();
    ~ShipAttachmentRings() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    virtual void local_construct(PlayerInfo* owner, double duration);

    void construct(PlayerInfo* owner, double duration);
    void local_constructCall(PlayerInfo* owner, double duration) { local_construct(owner, duration); }

    // The ring's outer and inner radius, the corona's scale and the alpha at `remaining` seconds.
    struct Look {
        float outer, inner, coronaScale;
        int32_t alpha;   // -1: unchanged (the pulsing phase)
    };
    static Look lookAt(double remaining);

    double remaining = 0.0;
    Corona* corona = nullptr;   // owned
    FlareRing* ring = nullptr;  // the skin, owned through bOwnsSkin
};
