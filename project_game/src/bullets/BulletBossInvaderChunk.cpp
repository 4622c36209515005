// BulletBossInvaderChunk: launch, the turning fall, hit test and the trail of squares.
#include "BulletBossInvaderChunk.h"

#include <cmath>

#include "ClientEffects.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "ParticleBurst.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Texture.h"

// Registers the chunk as a subclass of Bullet, with a factory that builds it with a BasicLink.
QEL_IMPLEMENT_CLASS(BulletBossInvaderChunk, L"_0347b3a1", 0x0347b3a1, Bullet::staticClass(),
                    (qelFactory<BulletBossInvaderChunk, BasicLink>))

using RpcChunkLaunch = GameCall<0x1d2a2949, 3, &BulletBossInvaderChunk::local_launchCall, gamecall::Int,
                                gamecall::Vector2, gamecall::Float16, gamecall::Float16>;
// The launch travels as frame, position with depth, angle and speed, and arrives at
// local_launchCall.
GAME_REGISTER_CALL(RpcChunkLaunch)

namespace {
// Used to aim the trail opposite the chunk's travel and to spread it over a full circle.
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

BulletBossInvaderChunk::BulletBossInvaderChunk() { color = 0xffffd0ffu; }

// Examples: with 5 skins, 7 gives 4 and -2 gives 0; with 0 skins the answer is -1.
int32_t BulletBossInvaderChunk::clampFrame(int32_t wanted, int32_t skins) {
    if (skins <= 0) return -1;
    if (wanted < 0) return 0;
    return wanted < skins ? wanted : skins - 1;
}

void BulletBossInvaderChunk::launch(int32_t newFrame, Vector xy, float depth, float angle, float newSpeed) {
    RpcChunkLaunch::send(this, newFrame, Vector(xy.x, xy.y, depth), angle, newSpeed);
}

void BulletBossInvaderChunk::local_launch(int32_t newFrame, Vector xy, float depth, float angle, float newSpeed) {
    // onLaunch runs before the fields below are set.
    onLaunch(nullptr);
    frame = newFrame;
    // The launch depth becomes the position's z.
    position = Vector(xy.x, xy.y, depth);
    updateVisuals();
    direction = angle;
    // The tick moves along this unit vector: angle 0 gives (1, 0, 0).
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    speed = newSpeed;
}

// After replication the chunk picks its skin from the named texture by its frame number.
void BulletBossInvaderChunk::netPostReplicate() {
    Bullet::netPostReplicate();
    Texture* pieces = findResource<Texture>(L"invaderBoss");
    const int32_t index = clampFrame(frame, static_cast<int32_t>(pieces->skins.size()));
    // An empty texture leaves the current skin as it is.
    if (index < 0) return;
    Skin* wanted = pieces->skins[static_cast<size_t>(index)];
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}

void BulletBossInvaderChunk::tick(double total, double dt) {
    // Moves speed times dt along the launch direction.
    const Vector newPosition = position + directionVector * (speed * static_cast<float>(dt));
    // Adding dt to the z rotation turns the chunk one radian per second.
    const Vector newRotation(rotation.x, rotation.y, rotation.z + static_cast<float>(dt));
    setTransform(nullptr, &newPosition, &newRotation, nullptr, nullptr);
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        forEachCandidate(targetRegistry(false), [&](CollisionCircle* circle) {
            // A fixed radius of 18; the chunk has no size scaling.
            if (!circle->sweptHitsPoint(position, HIT_RADIUS)) return false;
            collide(circle);
            return true;
        });
        if (!isVisible()) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        // No trail at the lowest detail setting.
        if (ClientEffects::detail() <= 0) return;
        trailTimer += dt;
        if (trailTimer < trailInterval) return;
        // Resetting to zero drops the overshoot: with dt 0.15 one burst is made and the remaining
        // 0.05 is lost, so at most one burst per tick.
        trailTimer = 0.0;
        GameController* gc = GameController::find();
        if (!gc) return;
        // Counts only the bursts this peer made, since the trail is client-side.
        trailBursts += 1;
        // Aimed at direction plus pi, opposite to the chunk's travel, with a spread of a full
        // circle.
        gc->layer(GameController::LAYER_BACK)
            ->addTail(new ParticleBurst(2, false, 0xffffffffu, findResource<Texture>(L"invaderSquare"), position.x,
                                        position.y, position.z, 10.0f, 50.0f, direction + kPi, 2.0f * kPi, 0.5, 1.0,
                                        0.5f, 1.0f));
    });
    Bullet::tick(total, dt);
}

void BulletBossInvaderChunk::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    // The frame goes first, then speed; both ends share this order.
    packet->doInt(&frame);
    packet->doFloat16(&speed);
}
