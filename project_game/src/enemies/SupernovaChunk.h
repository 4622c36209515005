// SupernovaChunk: a rock thrown by an exploding star. It flies straight at a constant speed and
// spins, in one of three sizes and nine shapes. A large or medium rock that is shot breaks into
// two of the next size, splayed to either side of its course, and lets go a floating coin; a
// small one crumbles to dust. The server removes rocks that have left the view for good. Every
// peer draws the shape, rotation and spin from the shared random source, so all see the same rock.
#pragma once

#include <cstdint>

#include "Enemy.h"

class Texture;

class SupernovaChunk : public Enemy {
    QEL_DECLARE_CLASS()
public:
    enum Size : int32_t { SMALL = 0, MEDIUM = 1, LARGE = 2 };
    static constexpr int32_t NUMSHAPES = 9;
    static constexpr int32_t HITPOINTS = 10;

    SupernovaChunk();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDeath(GameObject* killer) override;
    virtual void local_construct(int32_t type, Vector where, float depth, float speed, float angle);
    using Enemy::local_construct;

    // Per size: the share of the playfield scale it is drawn at, its points before the wave's
    // share, the coin kind it lets go (0 none) and the half angle between its two pieces.
    static float scaleOf(int32_t type);
    static int32_t basePointsOf(int32_t type);
    static int32_t coinKindOf(int32_t type);
    static float splitSpreadOf(int32_t type);

    // The remote call (flags 3).
    void construct(int32_t type, Vector where, float depth, float speed, float angle);
    void local_constructCall(int32_t type, Vector where, float speed, float angle) {
        local_construct(type, Vector(where.x, where.y, 0.0f), where.z, speed, angle);
    }

    int32_t frameIndex = 0;
    int32_t chunkType = LARGE;
    Vector velocity;
    Texture* chunkTexture = nullptr;
    float spinSpeed = 0.0f;

private:
    void split();
};
