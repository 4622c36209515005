// CrabTentacle: a jointed arm fixed to the crab boss: a chain of one to three metal links ending in
// a working link (a laser or a cargo launcher). It stays at its mount in the boss's frame, hands
// its frame to its root link every frame, and turns all its joints into a pose on command, the
// root first and the tip last. Arms mounted on the boss's left are built mirrored, so the same
// pose numbers give the mirror image. Its links are its members, root first.
#pragma once

#include <cstdint>

#include "CrabSegment.h"
#include "EnemyGroup.h"
#include "Packet.h"
#include "RequireRegistrations.h"

class CrabTentacle : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t MAXMETAL = 3;

    void tick(double total, double dt) override;
    virtual void local_construct(int32_t type, Vector where, float depth, float mountAngle);
    using EnemyGroup::local_construct;

    // The calls (flags 3).
    void setPose(float a, float b, float c, float d, float speed);
    void local_setPose(float a, float b, float c, float d, float speed);
    void local_constructCall(Vector where, float mountAngle, int32_t type) {
        local_construct(type, Vector(where.x, where.y, 0.0f), where.z, mountAngle);
    }

    // A metal link count a peer may send; any other is refused with a log line.
    static bool acceptsType(int32_t type);
    // The chain scale of the working link on an arm of `type` metal links.
    static float tipChainScale(int32_t type) { return type == 1 || type == 2 ? 0.75f : 0.5625f; }
    // The pose a link receives: which of a..d (0 for a), its delay and turn speed, for the k-th of n links.
    struct Joint {
        int32_t angleIndex;
        float delay;
        float speed;
    };
    static Joint jointOf(int32_t k, int32_t n, float speed);
    // The working link (the last member); fatal without any member.
    CrabSegment* workingSegment();

protected:
    // Builds one link of a kind at its place in the previous link's frame and makes it a member.
    template <class Link>
    Link* addLink(bool bFlip, Vector where, float linkScale, float linkChainScale) {
        Link* link = registerNew(new Link(), "local_construct", __FILE__, __LINE__);
        link->construct(bFlip, where, 0.0f, linkScale, linkChainScale);
        QelBase::rpcNetConstruct(link);
        QelBase::rpcNetPostConstruct(link);
        addMember(link);
        return link;
    }
};

// The metal link count of a construct call: one the arm can have, or the peer's data is refused.
struct CrabTentacleTypeWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return CrabTentacle::acceptsType(v); }
};
