// CollectiblePowerUp: the fall, the glow of an assigned power-up and the level rise.
#include "CollectiblePowerUp.h"

#include "CollectibleGift.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(CollectiblePowerUp, L"_f87cd314", 0xf87cd314, Collectible::staticClass(),
                    (qelFactory<CollectiblePowerUp, BasicLink>))

using RpcPowerUpSpawn = GameCall<0xda4ce27c, 3, &CollectiblePowerUp::local_spawnAt, gamecall::Vector2,
                                 gamecall::Pointer<PlayerInfo>>;
using RpcPowerUpCollect = GameCall<0x6bef305a, 3, &CollectiblePowerUp::local_collectCall,
                                   gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcPowerUpSpawn)
GAME_REGISTER_CALL(RpcPowerUpCollect)

CollectiblePowerUp::CollectiblePowerUp() {
    animTexture = EffectResources::texture(L"atom");
    animPhase = static_cast<float>(nextRandom()) / 65536.0f;
    if (Skin* first = EffectResources::frame(animTexture, 0)) setTransform(first, nullptr, nullptr, nullptr, nullptr);
    // The glow skin is set once; it is drawn only when a player is assigned.
    if (Skin* glow = EffectResources::skin(L"circleBlur:1")) glowSprite.setTransform(glow, nullptr, nullptr, nullptr, nullptr);
}

void CollectiblePowerUp::spawnAt(PlayerInfo* player, Vector where, float depth) {
    pendingDepth = depth;
    // The call carries where before player, the reverse of spawnAt's order. pendingDepth holds
    // only around the send.
    RpcPowerUpSpawn::send(this, where, player);
    pendingDepth = 0.0f;
}

void CollectiblePowerUp::local_spawnAt(Vector where, PlayerInfo* player) {
    // Position is set before the fall starts from the same point and depth.
    position = Vector(where.x, where.y, pendingDepth);
    updateVisuals();
    // A null player leaves the power-up open to anyone.
    setAssignedPlayer(player);
    startFall(where, pendingDepth);
    // Only unassigned power-ups count as spawned, so catch-up ones stay out of the statistics.
    if (!player) countStat(POWERUPS_SPAWNED, 1);
}

void CollectiblePowerUp::tick(double, double dt) {
    Collectible::tick(0.0, dt);
    fallStep(dt);
    animateFrames(dt);
    clientOnly([&] {
        if (!assignedPlayer) return;
        // Colour comes from the assigned player's ID and is refreshed each tick, with the glow
        // following the atom.
        glowSprite.color = PlayerInfo::playerID2color(assignedPlayer->playerID);
        glowSprite.position = position;
        glowSprite.updateVisuals();
    });
}

void CollectiblePowerUp::render() {
    // The glow is drawn first, under the atom.
    if (assignedPlayer) glowSprite.render();
    GameObject::render();
}

void CollectiblePowerUp::netSerializeChildren(Packet* packet) {
    Collectible::netSerializeChildren(packet);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = Vector(v.x, v.y, 0.0f);
}

void CollectiblePowerUp::local_onCollected(CollisionCircle* collector) {
    Collectible::local_onCollected(collector);
    PlayerInfo* p = collectorPlayer(collector);
    PlayerObject* ship = p ? p->ship.get() : nullptr;
    if (ship) {
        const int32_t level = ship->getWeaponLevel();
        // Keeps the weapon and raises the level: 19 becomes 20. Bonus 5 carries the new level, and
        // reaching CollectibleGift::MAXPOWER also gives bonus 3, after the install.
        ship->installWeapon(ship->getWeaponType(), level + 1);
        p->giveBonus(5, level + 1);
        if (level + 1 == CollectibleGift::MAXPOWER) p->giveBonus(3, 0);
        playSoundAt(EffectResources::sound(L"powerupWeaponSound"), position, position.z, 0.0f, 0.0f);
    }
    // Same rule as at spawn: assigned power-ups are left out of the statistics.
    if (!assignedPlayer) countStat(POWERUPS_COLLECTED, 1);
}
