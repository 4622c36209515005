// SuperMissile: aim at the centre, the accelerating flight with its trail, the blast.
#include "SuperMissile.h"

#include <cmath>

#include "ClientEffects.h"
#include "GameCall.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "RoleBlocks.h"
#include "SuperBlast.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(SuperMissile, L"_e5e2cbc5", 0xe5e2cbc5, GameObject::staticClass(), (qelFactory<SuperMissile, BasicLink>))

using RpcSuperMissileConstruct = GameCall<0xc4fd316d, 3, &SuperMissile::local_constructCall,
                                          gamecall::Pointer<PlayerInfo>, gamecall::Vector2>;
using RpcSuperMissileExplode = GameCall<0x12edc919, 3, &SuperMissile::local_explode>;
GAME_REGISTER_CALL(RpcSuperMissileConstruct)
GAME_REGISTER_CALL(RpcSuperMissileExplode)

namespace {
constexpr float kSuperMissilePi = 3.14159265358979323846f;
}

// The exhaust starts at zero speed until the first tick copies the missile's speed into it. The
// first skin is used as the picture only when the texture loaded with at least one skin.
SuperMissile::SuperMissile() {
    exhaust.width = 16.0f;
    exhaust.speed = 0.0f;
    texture = ClientEffects::texture(L"superMissile");
    if (texture && !texture->skins.empty()) setTransform(texture->skins[0], nullptr, nullptr, nullptr, nullptr);
}

SuperMissile::~SuperMissile() = default;

// The call carries a single vector, so the depth rides in its z and local_constructCall splits it
// back out.
void SuperMissile::construct(PlayerInfo* owner, Vector where, float z) {
    RpcSuperMissileConstruct::send(this, owner, Vector(where.x, where.y, z));
}

void SuperMissile::explode() { RpcSuperMissileExplode::send(this); }

// Aims from the position toward the origin: at (100, -100) the angle is atan2(100, -100), about
// 2.356 radians, so the missile heads up and to the left. The exhaust starts at the missile's own
// point so the trail does not begin with a jump.
void SuperMissile::local_construct(PlayerInfo* owner, Vector where, float z) {
    setPlayerOwner(owner);
    position = Vector(where.x, where.y, z);
    updateVisuals();
    // The world origin is the playfield's centre.
    const float a = std::atan2(0.0f - position.y, 0.0f - position.x);
    direction = a;
    directionVector = Vector(std::cos(a), std::sin(a), 0.0f);
    rotation.z = a;
    updateVisuals();
    exhaust.position = Vector(position.x, position.y, 0.0f);
    exhaust.z = z;
    SuperBlast::countLaunch();
}

// Speed grows before the move, so each step uses the new speed: from 25 at 150 a second squared,
// one second of ticks brings it to about 175. Every peer moves the missile itself, and only the
// server decides the blast.
void SuperMissile::tick(double total, double dt) {
    speed = static_cast<float>(static_cast<double>(speed) + static_cast<double>(acceleration) * dt);
    position += directionVector * static_cast<float>(static_cast<double>(speed) * dt);
    updateVisuals();
    serverOnly([&] {
        // Squared distance from the origin, z included, compared with 64 squared (4096) so no
        // square root is needed.
        const float d2 = position.x * position.x + position.y * position.y + position.z * position.z;
        if (d2 < BLASTRADIUS * BLASTRADIUS && !bMarkedForDeletion) {
            explode();
            bMarkedForDeletion = 1;
        }
    });
    clientOnly([&] {
        // Three animation cycles a second, kept in the range 0 to 1.
        phase = std::fmod(phase + 3.0f * static_cast<float>(dt), 1.0f);
        const int32_t n = texture ? static_cast<int32_t>(texture->skins.size()) : 0;
        if (n > 0) {
            // The last frame is never shown (the sprite holds its rest frame there).
            const int32_t frame = n > 1 ? static_cast<int32_t>(phase * static_cast<float>(n - 1)) : 0;
            Skin* wanted = texture->skins[static_cast<size_t>(frame)];
            if (wanted != pSkin) setTransform(wanted, nullptr, nullptr, nullptr, nullptr);
        }
        // The trail leaves a point 13 units behind the nose in the missile's own space, pointing
        // opposite the heading.
        const Vector tail = local2world(Vector(-13.0f, 0.0f, 0.0f));
        exhaust.position = Vector(tail.x, tail.y, 0.0f);
        exhaust.z = tail.z;
        exhaust.speed = speed;
        exhaust.angle = direction + kSuperMissilePi;
        exhaust.tick(total, dt);
    });
    QelBase::tick(total, dt);
}

// The exhaust is drawn before the missile.
void SuperMissile::render() {
    exhaust.render();
    GameObject::render();
}

// Speed travels as a 16-bit float after the base data, so writer and reader must keep this order.
// A received speed that is not finite marks the packet broken.
void SuperMissile::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    packet->doFloat16(&speed);
    if (packet->isReading() && !std::isfinite(speed)) packet->markBroken();
}

// The missile's blast shows the ring together with the burst.
void SuperMissile::local_explode() { SuperBlast::go(this, 0xff0080ffu, true); }
