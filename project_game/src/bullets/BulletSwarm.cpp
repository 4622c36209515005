// BulletSwarm: launch, the path laid in the launch frame, flight along it, the server's chord
// test over the way flown and the draining end.
#include "BulletSwarm.h"

#include <algorithm>
#include <cmath>

#include "BeamRibbon.h"
#include "ClientEffects.h"
#include "EffectFlash.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "PlayerInfo.h"
#include "Quad.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletSwarm, L"_7e71c9f2", 0x7e71c9f2, Bullet::staticClass(), (qelFactory<BulletSwarm, BasicLink>))

using RpcSwarmLaunch = GameCall<0xbd2e2f5a, 3, &BulletSwarm::local_launchCall, gamecall::Pointer<PlayerInfo>,
                                gamecall::Vector2, gamecall::Float16, gamecall::Float16>;
using RpcSwarmPathPoint = GameCall<0xf46ffb91, 3, &BulletSwarm::local_addPathPointCall, gamecall::Vector2,
                                   gamecall::Vector2>;
using RpcSwarmEndAt = GameCall<0x166769ea, 3, &BulletSwarm::local_endAt, gamecall::Float16>;
using RpcSwarmCollideAt = GameCall<0x452d62a3, 3, &BulletSwarm::local_onCollideAtCall,
                                   gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcSwarmLaunch)
GAME_REGISTER_CALL(RpcSwarmPathPoint)
GAME_REGISTER_CALL(RpcSwarmEndAt)
GAME_REGISTER_CALL(RpcSwarmCollideAt)

namespace {
// The point (x, y, z) turned about z by the angle.
Vector swarmRotateZ(Vector v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
}  // namespace

BulletSwarm::BulletSwarm() {
    bDestroyOnImpact = false;
    flare.bSkipVisibility = 1;
    bSkipVisibility = 1;
    bOwnsSkin = true;
    damageKind = 0x8;
    ribbon = new BeamRibbon(ClientEffects::detail() != 0 ? 8 : 4);
    ribbon->setPath(&path);
    ribbon->widthScale = ribbonWidthFactor;
    if (ClientEffects::detailOn()) ribbon->leadIn = 1.0f;
    setTransform(ribbon, nullptr, nullptr, nullptr, nullptr);
}

BulletSwarm::~BulletSwarm() = default;

void BulletSwarm::setLooks(const UString& trailName, const UString& flareName) {
    ribbon->setSkin(ClientEffects::quad(trailName));
    updateVisuals();
    flare.setTransform(ClientEffects::skin(flareName), nullptr, nullptr, nullptr, nullptr);
}

float BulletSwarm::trailLength() const { return ribbon && ribbon->sourceSkin ? ribbon->sourceSkin->width : 0.0f; }

void BulletSwarm::launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    RpcSwarmLaunch::send(this, owner, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletSwarm::addPathPoint(Vector point, float depth, Vector tangent, float tangentDepth) {
    RpcSwarmPathPoint::send(this, Vector(point.x, point.y, depth), Vector(tangent.x, tangent.y, tangentDepth));
}

void BulletSwarm::endAt(float distance) { RpcSwarmEndAt::send(this, distance); }

void BulletSwarm::local_launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    onLaunch(owner);
    targetsEnemies = playerOwner.get() != nullptr;
    launchPoint = Vector(where.x, where.y, 0.0f);
    launchZ = depth;
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    speed = newSpeed;
}

void BulletSwarm::local_addPathPoint(Vector point, float depth, Vector tangent, float tangentDepth) {
    Vector p = swarmRotateZ(Vector(point.x, point.y, depth), direction);
    p += Vector(launchPoint.x, launchPoint.y, launchZ);
    const Vector t = swarmRotateZ(Vector(tangent.x, tangent.y, tangentDepth), direction);
    path.addPoint(Vector(p.x, p.y, 0.0f), p.z, Vector(t.x, t.y, 0.0f), t.z);
}

void BulletSwarm::local_endAt(float distance) {
    endDistance = distance;
    hasEnded = true;
    flare.bHidden = true;
}

void BulletSwarm::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    Bullet::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;   // a hit this peer already had
    clientOnly([&] {
        ClientEffects::add(ClientEffects::topLayer(),
                           new EffectFlash(flare.pSkin, 0xffffffffu, where.x, where.y, depth, 1.0f, 4.0));
    });
}

void BulletSwarm::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    path.netSerializeChildren(packet);
    packet->doBool(&hasEnded);
    packet->doFloat16(&endDistance);
    packet->doFloat16(&headDistance);
    Vector from(launchPoint.x, launchPoint.y, launchZ);
    packet->doVector2(&from);
    launchPoint = Vector(from.x, from.y, 0.0f);
    launchZ = from.z;
    packet->doFloat16(&speed);
    if (!packet->isReading()) return;
    // A path of fewer than two points has nothing to fly along; evaluating it would be fatal.
    if (!packet->isBroken() && path.segmentCount() < 1) {
        QEL_LOG(L"swarm missile %d: its path has fewer than two points; refused", objectUID);
        packet->markBroken();
    }
    flare.bHidden = hasEnded;
}

void BulletSwarm::tick(double total, double dt) {
    // Only a path of one segment or more can be flown (the launcher lays it in the launch call).
    if (path.segmentCount() < 1) {
        Bullet::tick(total, dt);
        return;
    }
    const float lastHead = headDistance;
    headDistance = static_cast<float>(headDistance + static_cast<double>(speed) * dt);
    const float length = trailLength();
    const float head = std::min(endDistance, headDistance);
    const float tail = std::min(head, std::max(0.0f, headDistance - length));
    const Vector tailPoint = path.evaluate(nullptr, true, true, tail);
    clientOnly([&] {
        // The trail never reaches past the end distance nor before the path's start.
        ribbon->layout(headDistance - length, headDistance, 0.0f, head);
        if (hasEnded) return;
        const Vector at = path.evaluate(nullptr, true, true, std::min(head, std::max(tail, headDistance - 10.0f)));
        flare.setTransform(nullptr, &at, nullptr, nullptr, nullptr);
        const float flicker = 0.75f + 0.25f * ClientEffects::random01();
        const Vector size(flicker, flicker, flare.scale.z);
        flare.setTransform(nullptr, nullptr, nullptr, &size, nullptr);
    });
    position = tailPoint;
    updateVisuals();
    serverOnly([&] {
        if (headDistance > path.totalLength) {
            GameController* gc = GameController::find();
            const PlayRect r = gc ? gc->getPlayfieldRect() : PlayRect();
            const bool inside = r.left <= tailPoint.x && tailPoint.x < r.right && r.bottom < tailPoint.y && tailPoint.y <= r.top;
            if (!inside) bMarkedForDeletion = 1;
        }
        if (hasEnded && headDistance > endDistance + length) bMarkedForDeletion = 1;
        if (!hasEnded) findHit(head, lastHead);
    });
    Bullet::tick(total, dt);
}

void BulletSwarm::findHit(float head, float lastHead) {
    if (THEROLE && !THEROLE->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", "tick", "BulletSwarm", __LINE__);
    // The front of the trail, and at least the way flown since the last frame: at a low frame rate the
    // head moves further in a frame than that front is long, and a shorter test would jump over thin
    // targets. A longer way is tested as chords no longer than the front, first to last, so that it
    // follows the curve as closely as at a high frame rate.
    const float front = probeFraction * trailLength();
    if (lastHead >= headDistance - front || front <= 0.0f) {
        hitOnChord(std::min(head, std::max(0.0f, headDistance - front)), head);
        return;
    }
    const float from = std::min(head, std::max(0.0f, lastHead));
    const int32_t chords = std::max(1, static_cast<int32_t>(std::ceil((head - from) / front)));
    const float each = (head - from) / static_cast<float>(chords);
    for (int32_t i = 0; i < chords; ++i) {
        const float start = from + each * static_cast<float>(i);
        if (hitOnChord(start, i + 1 == chords ? head : start + each)) return;
    }
}

bool BulletSwarm::hitOnChord(float d, float head) {
    const Vector from = path.evaluate(nullptr, true, true, d);
    const Vector v = path.evaluate(nullptr, true, true, head) - from;
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    const float a = std::atan2(v.y, v.x);
    float best = 99999.0f;
    CollisionCircle* hit = nullptr;
    forEachCandidate(targetRegistry(targetsEnemies), [&](CollisionCircle* c) {
        float delta = 0.0f;
        if (c->intersectRay(from, false, &delta, nullptr, a, len, 0.0f) && delta < best) {
            best = delta;
            hit = c;
        }
        return false;
    });
    if (!hit) return false;
    const float t = len == 0.0f ? 0.0f : best / len;
    const float e = d + (head - d) * t;
    endAt(e);
    const Vector q = path.evaluate(nullptr, true, false, e);
    RpcSwarmCollideAt::send(this, hit, q);
    return true;
}

void BulletSwarm::render() {
    GameObject::render();
    if (ClientEffects::detailOn()) flare.Renderable::render();
}
