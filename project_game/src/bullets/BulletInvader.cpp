// BulletInvader: launch, the exact flight and its grid-snapped shown position, hit test.
#include "BulletInvader.h"

#include <cmath>

#include "FindResource.h"
#include "GameCall.h"
#include "Invader.h"
#include "RoleBlocks.h"
#include "Skin.h"

QEL_IMPLEMENT_CLASS(BulletInvader, L"_ccb9d891", 0xccb9d891, Bullet::staticClass(),
                    (qelFactory<BulletInvader, BasicLink>))

using RpcInvaderShotLaunch = GameCall<0x79de99b9, 3, &BulletInvader::local_launchCall, gamecall::Vector2,
                                      gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcInvaderShotLaunch)

BulletInvader::BulletInvader() { pSkin = findResource<Skin>(L"invaderBullet:0"); }

void BulletInvader::launch(Vector xy, float depth, float angle, float newSpeed) {
    RpcInvaderShotLaunch::send(this, Vector(xy.x, xy.y, depth), angle, newSpeed);
}

void BulletInvader::local_launch(Vector xy, float depth, float angle, float newSpeed) {
    // Invader shots have no player owner, so onLaunch gets nullptr.
    onLaunch(nullptr);
    // exactPosition keeps the true path with its fractions, so slow speeds still build up between
    // grid steps. position is only its snapped copy, set each tick.
    exactPosition = Vector(xy.x, xy.y, depth);
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    rotation.z = angle;
    // position is not set here; until the first tick it keeps its earlier value.
    updateVisuals();
    speed = newSpeed;
}

void BulletInvader::tick(double total, double dt) {
    exactPosition = exactPosition + directionVector * (speed * static_cast<float>(dt));
    // The shown and tested point is snapped to CELL 10 by Invader::snapToGrid. z is taken from
    // exactPosition unsnapped.
    const Vector shown = Invader::snapToGrid(CELL, exactPosition);
    position = Vector(shown.x, shown.y, exactPosition.z);
    updateVisuals();
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        forEachCandidate(targetRegistry(false), [&](CollisionCircle* circle) {
            // Tested against the snapped position with HIT_RADIUS 10, the same point the clients
            // draw.
            if (!circle->sweptHitsPoint(position, HIT_RADIUS)) return false;
            collide(circle);
            return true;
        });
        // Runs after the hit test, so a shot on the edge of view can still hit this tick.
        if (!isVisible()) bMarkedForDeletion = 1;
    });
    Bullet::tick(total, dt);
}

void BulletInvader::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    // Both are sent so that clients carry the exact path on and snap it the same way the server
    // does.
    packet->doVector2(&exactPosition);
    packet->doFloat16(&speed);
}
