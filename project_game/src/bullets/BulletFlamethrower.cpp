// BulletFlamethrower: launch, the path, the hit passes and the erasing of enemy shots.
#include "BulletFlamethrower.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ClientEffects.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "Skin.h"

QEL_IMPLEMENT_CLASS(BulletFlamethrower, L"_b82659f8", 0xb82659f8, Bullet::staticClass(),
                    (qelFactory<BulletFlamethrower, BasicLink>))

using RpcFlameLaunch = GameCall<0x4ea75660, 3, &BulletFlamethrower::local_launchCall, gamecall::Pointer<PlayerInfo>,
                                gamecall::Vector2, gamecall::Float16>;
using RpcFlameDamage = GameCall<0x92b9160e, 3, &BulletFlamethrower::local_setDamage, gamecall::Int>;
GAME_REGISTER_CALL(RpcFlameLaunch)
GAME_REGISTER_CALL(RpcFlameDamage)

namespace {
constexpr int32_t kFlameDebugBit = 0x100;
}

BulletFlamethrower::BulletFlamethrower() {
    damageKind = 0x2;
    damage = 1;
    bDestroyOnImpact = true;
    bCountsAsShot = true;
    // One pass hits every circle the flame overlaps, each with its own collide call.
    bSingleHit = false;
}

void BulletFlamethrower::launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    RpcFlameLaunch::send(this, owner, Vector(where.x, where.y, depth), angle);
}

void BulletFlamethrower::setDamage(int32_t amount) { RpcFlameDamage::send(this, amount); }

void BulletFlamethrower::local_launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    onLaunch(owner);
    // A damaged angle would send the flame nowhere: it then burns where it starts.
    const float a = std::isfinite(angle) ? angle : 0.0f;
    direction = a;
    directionVector = Vector(std::cos(a), std::sin(a), 0.0f);
    flightPath.set(Vector(where.x, where.y, depth));
    lastPass = flightPath.value;
    flightPath.setTarget(Vector(where.x + REACH * std::cos(a), where.y + REACH * std::sin(a), depth));
}

float BulletFlamethrower::pathProgress() const { return std::min(1.0f, std::max(0.0f, flightPath.progress)); }

void BulletFlamethrower::tick(double total, double dt) {
    flightPath.update(total, dt);
    const float q = pathProgress();
    const float r = radius();
    position = flightPath.value;
    updateVisuals();
    if (theEngine && (theEngine->debugLevel & kFlameDebugBit)) {
        Skin* circle = ClientEffects::skin(L"debugCircle:0");
        const float s = circle && circle->width > 0.0f ? 2.0f * r / circle->width : 1.0f;
        const Vector size(s, s, scale.z);
        setTransform(circle, nullptr, nullptr, &size, nullptr);
    }
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        if (THEROLE && !THEROLE->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", "tick", "BulletFlamethrower", __LINE__);
        if (q >= 1.0f) bMarkedForDeletion = 1;
        hitTimer += dt;
        // A pass burns the whole way since the last one, widened by the radius: passes come on whole
        // frames, far apart at a low frame rate, and the circle alone would leave gaps between them.
        // The end of the path has a last pass of its own, so the flame burns as far at every rate.
        if (hitTimer >= hitInterval || (q >= 1.0f && lastPass != position)) {
            hitTimer = 0.0;
            const int32_t amount = static_cast<int32_t>(700.0f - 600.0f * q);
            std::vector<CollisionCircle*> hits;
            forEachCandidate(targetRegistry(true), [&](CollisionCircle* c) {
                if (c->pathEntry(lastPass, position, r) >= 0.0f) hits.push_back(c);
                return false;
            });
            lastPass = position;
            for (CollisionCircle* c : hits) {
                setDamage(amount);
                collide(c);
            }
        }
        GameController* gc = GameController::find();
        QelBase* shots = gc ? gc->layer(GameController::LAYER_ENEMYSHOTS) : nullptr;
        if (!shots) return;
        const float r2 = r * r;
        shots->walk([&](BasicLink* link) {
            QelBase* o = static_cast<QelBase*>(link);
            if (!o->bMarkedForDeletion && !o->bInactive) {
                if (Renderable* shot = dynamic_cast<Renderable*>(o)) {
                    const Vector d = shot->position - position;
                    if (d.x * d.x + d.y * d.y + d.z * d.z < r2) o->bMarkedForDeletion = 1;
                }
            }
            if (o->bMarkedForDeletion) o->destroy();
        });
    });
}

void BulletFlamethrower::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    flightPath.netSerializeChildren(packet);
    if (packet->isReading() && !std::isfinite(flightPath.progress)) packet->markBroken();
}
